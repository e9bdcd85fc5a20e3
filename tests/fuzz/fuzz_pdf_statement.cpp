// A file handed to --check-certificate: the statement it carries in its
// metadata is found and read before anything else of the PDF.

#include "allocation_watch.h"
#include "fuzz_check.h"

#include "app/certificate_property.h"
#include "records/certificate_statement.h"

using namespace records;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView pdf = fuzz::bytesOf(data, size);

    const fuzz::AllocationWatch watch;
    const QByteArray statement = app::embeddedCertificateStatement(pdf);
    const ParsedStatement parsed = parseStatement(statement);
    FUZZ_CHECK(watch.largestAllocation() <= fuzz::AllocationWatch::allowanceFor(size));

    // The statement a file carries comes out of a file that carries it.
    if (!statement.isEmpty()) {
        FUZZ_CHECK(statement.size() <= pdf.size());
        const QString value = app::certificateStatementProperty(statement).value;
        const QByteArray carrier = "%PDF-1.4\n<tolm:statement>" + value.toLatin1() + "</tolm:statement>\n%%EOF\n";
        FUZZ_CHECK(app::embeddedCertificateStatement(carrier) == statement);
    }
    if (parsed.ok())
        FUZZ_CHECK(parseStatement(parsed.signedText()).statement == parsed.statement);
    return 0;
}
