// A chain file as a crash or anyone may have left it, read by the reader at
// start and by the check: both take the same entries, and what one finds
// the other confirms.

#include "allocation_watch.h"
#include "fuzz_check.h"
#include "scratch_file.h"

#include "records/record_chain.h"
#include "records/record_verification.h"

using namespace records::chain;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const fuzz::ScratchFolder folder;
    const QByteArrayView file = fuzz::bytesOf(data, size);
    const QString database = folder.write(QStringLiteral("records.csv"), QByteArrayView());
    const QString chainPath = folder.write(QStringLiteral("records.csv.chain"), file);

    const fuzz::AllocationWatch watch;
    ChainState state;
    const ReadStatus status = readChainState(chainPath, state);
    FUZZ_CHECK(status == ReadStatus::Ok || status == ReadStatus::Malformed);
    const VerifyReport report = verifyDatabase(database);
    if (status == ReadStatus::Malformed) {
        FUZZ_CHECK(!report.failure.isEmpty());
        FUZZ_CHECK(watch.largestAllocation() <= fuzz::AllocationWatch::allowanceFor(size));
        return 0;
    }

    // The header read back is written the same way.
    FUZZ_CHECK(file.startsWith(state.headerText()));
    FUZZ_CHECK(state.count >= 0 && state.adopted >= 0 && isHexValue(state.last));
    QByteArray value;
    FUZZ_CHECK(chainValueAfter(chainPath, state, state.count, value) && value == state.last);
    FUZZ_CHECK(!chainValueAfter(chainPath, state, state.count + 1, value));

    // A chain the check reads whole is the one the start found: as many
    // entries, ending on the same value, and the same value halfway.
    if (report.failure.isEmpty()) {
        FUZZ_CHECK(report.chained == state.count);
        const qsizetype half = state.count / 2;
        FUZZ_CHECK(chainValueAfter(chainPath, state, half, value));
        for (const qsizetype record : {state.count, half}) {
            QByteArray after;
            FUZZ_CHECK(chainValueAfter(chainPath, state, record, after));
            const RememberedChain remembered{state.start, record, after, 0, QByteArray()};
            const VerifyReport again = verifyDatabase(database, remembered);
            FUZZ_CHECK(again.chainLost.isEmpty());
        }
    }
    FUZZ_CHECK(watch.largestAllocation() <= fuzz::AllocationWatch::allowanceFor(size));

    // An entry the start reader appends is one the check reads on from.
    if (report.failure.isEmpty() && file.endsWith('\n')) {
        ChainState appended = state;
        const QByteArray grown = file.toByteArray() + appended.chainLine("1,appended");
        folder.write(QStringLiteral("records.csv.chain"), grown);
        const VerifyReport after = verifyDatabase(database);
        FUZZ_CHECK(after.failure.isEmpty() && after.chained == state.count + 1);
        ChainState reread;
        FUZZ_CHECK(readChainState(chainPath, reread) == ReadStatus::Ok);
        FUZZ_CHECK(reread.count == appended.count && reread.last == appended.last);
    }
    return 0;
}
