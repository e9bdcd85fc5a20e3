// The spool of waiting records as a crash or anyone may have left it: read,
// a database's records added and another's dropped, and read again.

#include "allocation_watch.h"
#include "fuzz_check.h"
#include "scratch_file.h"

#include "records/chain_memory.h"
#include "records/record_spool.h"

using namespace records;

namespace {

bool sameSections(const QList<RecordSpool::Section>& a, const QList<RecordSpool::Section>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].databasePath != b[i].databasePath || a[i].lines != b[i].lines)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const fuzz::ScratchFolder folder;
    const QByteArrayView file = fuzz::bytesOf(data, size);
    const QString spoolPath = folder.write(QStringLiteral("waiting"), file);
    RecordSpool spool(spoolPath);

    QList<RecordSpool::Section> sections;
    QString problem;
    {
        const fuzz::AllocationWatch watch;
        const bool read = spool.read(sections, &problem);
        FUZZ_CHECK(watch.largestAllocation() <= fuzz::AllocationWatch::allowanceFor(size));
        if (!read) {
            FUZZ_CHECK(!problem.isEmpty() && sections.isEmpty());
            // A spool that cannot be read is never written over.
            FUZZ_CHECK(!spool.add(QStringLiteral("/fuzz/records.csv"), "1,x\r\n").ok);
            QFile kept(spoolPath);
            FUZZ_CHECK(kept.open(QIODevice::ReadOnly) && kept.readAll() == file);
            return 0;
        }
    }
    for (const RecordSpool::Section& section : sections) {
        for (const QByteArray& line : section.lines)
            FUZZ_CHECK(!line.isEmpty() && !line.contains('\n'));
    }

    // Records added for a database of its own come last, in their own
    // section; what was there reads back as it was.
    const QString added = QStringLiteral("/fuzz/added %0A database.csv");
    FUZZ_CHECK(spool.add(added, "7,added\r\n8,also added\r\n").ok);
    QList<RecordSpool::Section> after;
    FUZZ_CHECK(spool.read(after, &problem));
    QList<RecordSpool::Section> expected = sections;
    bool merged = false;
    for (RecordSpool::Section& section : expected) {
        if (!merged && records::chain::ChainMemory::keyFor(section.databasePath)
                           == records::chain::ChainMemory::keyFor(added)) {
            section.lines += QByteArrayList{"7,added", "8,also added"};
            merged = true;
        }
    }
    if (!merged)
        expected.append({added, {"7,added", "8,also added"}});
    FUZZ_CHECK(sameSections(after, expected));

    // Dropping it leaves the rest as read.
    FUZZ_CHECK(spool.removeDatabase(added).ok);
    FUZZ_CHECK(spool.read(after, &problem));
    expected.removeIf([&](const RecordSpool::Section& s) {
        return records::chain::ChainMemory::keyFor(s.databasePath) == records::chain::ChainMemory::keyFor(added);
    });
    FUZZ_CHECK(sameSections(after, expected));
    folder.remove(QStringLiteral("waiting"));
    return 0;
}
