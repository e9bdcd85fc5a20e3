// The remembered-chains file as a crash or anyone may have left it: every
// database it seems to name is recalled, one more is remembered, and the
// file written then recalls the same.

#include "allocation_watch.h"
#include "fuzz_check.h"
#include "scratch_file.h"

#include "records/chain_memory.h"

#include <QDir>

using namespace records::chain;

namespace {

// The paths the file's lines seem to name, to ask for; the checks never
// rely on this being the memory's own reading.
QStringList pathsIn(QByteArrayView file)
{
    QStringList paths;
    for (const QByteArray& line : file.toByteArray().split('\n')) {
        const qsizetype blank = line.lastIndexOf(' ');
        const QString path = QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(blank + 1)));
        if (QDir::isAbsolutePath(path) && paths.size() < 32)
            paths.append(path);
    }
    return paths;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const fuzz::ScratchFolder folder;
    const QByteArrayView file = fuzz::bytesOf(data, size);
    const QString memoryPath = folder.write(QStringLiteral("chains"), file);
    const QStringList paths = pathsIn(file);

    const fuzz::AllocationWatch watch;
    ChainMemory memory(memoryPath);
    memory.setSyncEnabled(false);
    QList<std::optional<RememberedChain>> recalled;
    for (const QString& path : paths)
        recalled.append(memory.recall(path));
    FUZZ_CHECK(watch.largestAllocation() <= fuzz::AllocationWatch::allowanceFor(size));

    const RememberedChain added{QByteArray(64, 'a'), 3, QByteArray(64, 'b'), 1, QByteArray(64, 'c')};
    const QString addedPath = QStringLiteral("/fuzz/added database.csv");
    QString problem;
    if (!memory.remember(addedPath, added, &problem)) {
        // A file it could not read stays as it was.
        FUZZ_CHECK(!problem.isEmpty());
        QFile kept(memoryPath);
        FUZZ_CHECK(kept.open(QIODevice::ReadOnly) && kept.readAll() == file);
        return 0;
    }
    for (const std::optional<RememberedChain>& chain : recalled) {
        if (chain) {
            FUZZ_CHECK(chain->start.size() == 64 && chain->last.size() == 64 && chain->chained >= 0 && chain->unchained >= 0);
        }
    }

    // What was read comes back from the file written, and the new one too.
    const ChainMemory reread(memoryPath);
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (ChainMemory::keyFor(paths[i]) != ChainMemory::keyFor(addedPath))
            FUZZ_CHECK(reread.recall(paths[i]) == recalled[i]);
    }
    FUZZ_CHECK(reread.recall(addedPath) == added);
    return 0;
}
