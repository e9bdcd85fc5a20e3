// Measures archiving the database at a million records: the time against
// `cp` of the same file, taken in turns in the same run, and the memory an
// archive takes, which must not grow with the file.
//
//   archive_bench [folder]      folder for the generated files (default: a
//                               new folder under the system temp folder,
//                               removed afterwards)

#include "bench_measures.h"
#include "record_generator.h"

#include "records/database_archive.h"
#include "records/record_fields.h"
#include "records/sha256.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using records::RecordDatabase;

namespace {

using bench::bestOf;
using bench::childPeakBytes;
using bench::secondsOf;

// The generated file's name in main spells this number out on its own, so a change here needs one
// there too.
constexpr int kCount = 1'000'000;
constexpr int kRounds = 3;

// Blocks until the program ends, however long that takes, and drops its output. A timing around
// this call therefore includes starting the process, which main measures separately with `true`.
void run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, args);
    process.waitForFinished(-1);
}

// fsync works on the file and not on the descriptor that wrote it, so opening the finished copy
// read-only is enough to push the pages cp left in the cache to disk.
bool syncFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}


} // namespace

int main(int argc, char** argv)
{
    // childPeakBytes runs this same program again with these arguments. Both modes return before
    // the temporary folder and the generated records exist, so the child's peak holds the
    // archive's own memory and nothing of the benchmark's.
    if (argc == 4 && std::strcmp(argv[1], "--archive") == 0) {
        RecordDatabase database(QFile::decodeName(argv[2]));
        return records::archiveDatabase(database, QFile::decodeName(argv[3])).outcome
                == records::ArchiveOutcome::Archived
            ? 0
            : 1;
    }
    if (argc == 2 && std::strcmp(argv[1], "--idle") == 0) {
        // What the archive run holds before it reads a byte.
        RecordDatabase database(QStringLiteral("/nonexistent"));
        // Built but not fed, so that what a hash object needs counts in the baseline and drops out
        // of the growth.
        records::Sha256 hash;
        // A normal return is needed here: the peak is reported by an exit handler, which _exit
        // would skip.
        return 0;
    }

    QTemporaryDir temporary(QDir::tempPath() + QStringLiteral("/tolm-archive-bench-XXXXXX"));
    const QString folder = argc > 1 ? QFile::decodeName(argv[1]) : temporary.path();
    QDir().mkpath(folder);
    const QString large = folder + QStringLiteral("/records_1000000.csv");
    const QString work = folder + QStringLiteral("/work.csv");
    const QString archive = folder + QStringLiteral("/archive.csv");

    std::printf("generating %d records ...\n", kCount);
    if (!bench::generateRecordFile(large, kCount)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(large));
        return 1;
    }
    const qint64 fileSize = QFileInfo(large).size();
    std::printf("  %s: %.1f MB\n", qPrintable(large), fileSize / 1e6);

    // Each round: cp makes the database to archive, then the archive copies
    // it; taken in turns, so other work on the machine weighs on both alike.
    // The page cache is warm for both.
    run(QStringLiteral("cp"), {large, work});
    // Larger than any real timing, so the first round always replaces it.
    double cpSeconds = 1e30;
    double cpSyncSeconds = 1e30;
    double archiveSeconds = 1e30;
    bool archivesRight = true;
    for (int round = 0; round < kRounds; ++round) {
        // Removed outside the timed part, so that cp creates a new file each time and the deletion
        // is not charged to it.
        QFile::remove(work);
        cpSeconds = std::min(cpSeconds, secondsOf([&] { run(QStringLiteral("cp"), {large, work}); }));
        QFile::remove(work);
        cpSyncSeconds = std::min(cpSyncSeconds, secondsOf([&] {
                                     run(QStringLiteral("cp"), {large, work});
                                     syncFile(work);
                                 }));
        // Archives the copy the synced cp just left. A successful archive removes that file, which
        // is why each round has to make it again.
        RecordDatabase database(work);
        archiveSeconds = std::min(archiveSeconds, secondsOf([&] { records::archiveDatabase(database, archive); }));
        // The archive is expected to be the database plus the header and two bytes: with a
        // 100-byte header, a file of 50,000,000 bytes must give 50,000,102. One wrong round keeps
        // archivesRight false for good.
        const qint64 headerSize = records::MakeFileHeader().size() + 2;
        archivesRight = archivesRight && !QFileInfo::exists(work)
            && QFileInfo(archive).size() == fileSize + headerSize;
    }
    // cp pays for a process start while the archive runs inside this process; this figure shows
    // how much of cp's time that is.
    const double startSeconds = std::min({secondsOf([] { run(QStringLiteral("true"), {}); }),
                                          secondsOf([] { run(QStringLiteral("true"), {}); }),
                                          secondsOf([] { run(QStringLiteral("true"), {}); })});

    // Where the archive's time goes: the same streamed copy to disk without
    // the hash, and the hash alone.
    QByteArray piece(1 << 20, '\0');
    // Overwrites the last round's archive, whose size has been checked by now.
    const double plainCopySeconds = secondsOf([&] {
        QFile in(large);
        QFile out(archive);
        in.open(QIODevice::ReadOnly);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (qint64 n; (n = in.read(piece.data(), piece.size())) > 0;)
            out.write(piece.constData(), n);
        // Empties QFile's own buffer into the kernel first, as fsync only reaches what the kernel
        // already holds.
        out.flush();
        ::fsync(out.handle());
    });
    // The digest is taken inside the timing, so the final block counts too.
    const double hashSeconds = secondsOf([&] {
        QFile file(large);
        file.open(QIODevice::ReadOnly);
        records::Sha256 hash;
        for (qint64 n; (n = file.read(piece.data(), piece.size())) > 0;)
            hash.addData(QByteArrayView(piece.constData(), n));
        hash.digest();
    });

    // The last round's archive took the working copy away, and the child needs one.
    run(QStringLiteral("cp"), {large, work});
    const long idlePeak = childPeakBytes({QStringLiteral("--idle")});
    const long archivePeak = childPeakBytes({QStringLiteral("--archive"), work, archive});
    // Peaks of 30 MB and 22 MB give a growth of 8.0. A failed child yields -1, which would make
    // the growth look small, so the verdict also asks for a positive archive peak.
    const double growthMb = (archivePeak - idlePeak) / 1e6;

    const auto verdict = [](bool ok) { return ok ? "ok" : "OVER"; };
    const double ratio = archiveSeconds / cpSeconds;
    std::printf("archive, best of %d:   %.3f s for %.1f MB (%s)\n", kRounds, archiveSeconds, fileSize / 1e6,
                archivesRight ? "header + every byte, database removed" : "WRONG ARCHIVE");
    std::printf("cp, best of %d:        %.3f s; ratio %.2f (limit 2) %s\n", kRounds, cpSeconds, ratio,
                verdict(ratio <= 2));
    std::printf("cp + fsync, best of %d: %.3f s; ratio %.2f\n", kRounds, cpSyncSeconds,
                archiveSeconds / cpSyncSeconds);
    std::printf("                      (starting a program takes %.3f s)\n", startSeconds);
    std::printf("streamed copy + fsync without the hash: %.3f s; ratio to cp %.2f\n", plainCopySeconds,
                plainCopySeconds / cpSeconds);
    std::printf("SHA-256 of the file alone (libcrypto, as the archive hashes): %.3f s, %.0f MB/s\n", hashSeconds,
                fileSize / 1e6 / hashSeconds);
    std::printf("peak memory growth of an archive: %.1f MB (archive %.1f MB, program alone %.1f MB; limit 16 MB) %s\n",
                growthMb, archivePeak / 1e6, idlePeak / 1e6, verdict(archivePeak > 0 && growthMb < 16));
    // The generated records are left in a folder named by the caller; a temporary one goes with
    // them when main ends.
    QFile::remove(work);
    QFile::remove(archive);
    QFile::remove(records::checksumPathFor(archive));
    // Only a wrong archive fails the run; a limit that is exceeded is just printed as OVER.
    return archivesRight ? 0 : 1;
}
