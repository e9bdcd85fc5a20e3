// A certificate statement as a customer, a scanner or anyone may hand it in:
// one that parses is the one way of writing what it says, and signed again
// it parses to the same statement.

#include "allocation_watch.h"
#include "fuzz_check.h"
#include "scratch_file.h"

#include "records/certificate_statement.h"
#include "records/station_key.h"

using namespace records;

namespace {

const StationKey& stationKey()
{
    static const fuzz::ScratchFolder folder;
    static const StationKey key = [] {
        const StationKey::Result made = StationKey::loadOrCreate(folder.path(QStringLiteral("station.key")));
        FUZZ_CHECK(!made.key.isNull());
        return made.key;
    }();
    return key;
}

// The text without the line ending a scanner may add.
QByteArrayView withoutScannerEnding(QByteArrayView text)
{
    if (text.endsWith("\r\n"))
        text.chop(2);
    else if (text.endsWith('\n'))
        text.chop(1);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView text = fuzz::bytesOf(data, size);
    const StationKey& key = stationKey();

    const fuzz::AllocationWatch watch;
    const ParsedStatement parsed = parseStatement(text);
    FUZZ_CHECK(watch.largestAllocation() <= fuzz::AllocationWatch::allowanceFor(size));
    FUZZ_CHECK(parsed.ok() || !parsed.notAStatement || !parsed.problem.isEmpty());
    if (!parsed.ok()) {
        FUZZ_CHECK(!parsed.signatureValid(key.publicKey()));
        return 0;
    }

    // What it says, written again, is the text it was read from.
    const CertificateStatement& statement = parsed.statement;
    FUZZ_CHECK(statement.body() == parsed.body);
    FUZZ_CHECK(parsed.signedText().startsWith(withoutScannerEnding(text)));
    const ParsedStatement reread = parseStatement(parsed.signedText());
    FUZZ_CHECK(reread.ok() && reread.statement == statement && reread.signature == parsed.signature);

    // Signed by this station, it checks with this station's key only.
    const QByteArray signedText = statement.signedText(key);
    const ParsedStatement ours = parseStatement(signedText);
    FUZZ_CHECK(ours.ok() && ours.statement == statement && ours.signatureValid(key.publicKey()));
    FUZZ_CHECK(ours.signedText() == signedText);
    FUZZ_CHECK(parsed.signatureValid(key.publicKey()) == (parsed.signature == ours.signature));
    return 0;
}
