#pragma once

#include "record_database.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace records {

// An archive copy of the database: the header line, then the database file's
// lines byte for byte, each ended by CR LF (a line ended by LF alone gets its
// CR, a last line without a line break gets one), then any records still
// waiting for the file. Beside it, "<archive>.sha256" holds the copy's
// SHA-256 as sha256sum writes it, so the copy can be checked later with
// `sha256sum -c` from the archive's folder.
//
// The copy is written to a temporary file in the archive's folder, reaches
// the disk, and only then takes the archive's name: an archive exists whole
// or not at all, and a file already of that name stays until then.

// "<archive>.sha256".
QString checksumPathFor(const QString& archivePath);

// The checksum file's one line: the hash in hex, two blanks, the archive's
// name without its folder (escaped as sha256sum does when it holds a
// backslash or a line break), LF.
QByteArray checksumLine(QByteArrayView sha256, const QString& archivePath);

// True when both names lead to the same file: for two files that exist, the
// same file whatever links or relative parts lead to it; otherwise the same
// absolute path once cleaned.
bool isSameFile(const QString& first, const QString& second);

// True when an archive at `archivePath` would write over, or have its
// checksum or chain written over, the database at `databasePath`, its chain,
// or their ".sha256" and ".chain" companions. Also used the other way round,
// for a new database that must not take an archive's names.
bool archiveNamesCollide(const QString& archivePath, const QString& databasePath);

struct ArchiveCopyResult {
    bool ok = false;
    QString systemError;   // the operating system's reason when not ok
    QByteArray sha256;     // the copy's hash (32 bytes) when ok
    // Not ok, yet the archive itself is in place: `notInPlace` names the
    // companion (checksum or chain copy) that could not be renamed beside
    // it, when one could not.
    bool archiveInPlace = false;
    QString notInPlace;
};

// Writes the archive copy of the database file at `databasePath` (none when
// empty), followed by `pendingLines` (whole lines, each ended by CR LF),
// together with its checksum file and, when `chainPath` names a file, a copy
// of that chain as "<archive>.chain". The database file is only read. On
// failure no temporary file is left, and until the archive itself is in
// place files already at the archive's names are as they were.
//
// The hash runs on a thread of its own while the copy is written, and the
// disk is set writing each piece as soon as it is written.
ArchiveCopyResult writeArchiveCopy(const QString& databasePath, QByteArrayView pendingLines,
                                   const QString& archivePath, const QString& chainPath = QString());

enum class ArchiveOutcome {
    Archived,            // the copy is on disk and the database file is gone
    NothingToArchive,    // no database file and no record waiting for one
    Failed,              // nothing changed
    CompanionNotInPlace, // the copy is in place, its checksum or chain copy
                         // is not; the database is unchanged
};

struct ArchiveResult {
    ArchiveOutcome outcome = ArchiveOutcome::Failed;
    QString systemError;
    QString notInPlace; // the companion that is not in place
    // Why the station could not note where the archive went (chain_memory.h);
    // empty when it did.
    QString notRemembered;
};

// Archives the database and removes its file. Records still waiting for the
// file are written to it first; any that still cannot be go into the copy
// after the file's lines. Only once the copy is complete and on disk is the
// database file removed and the waiting records forgotten.
ArchiveResult archiveDatabase(RecordDatabase& database, const QString& archivePath);

// Creates an empty file at `path`, emptying a file that is there.
FileResult createEmptyFile(const QString& path);

} // namespace records
