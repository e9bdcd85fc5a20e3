/*
 * Keeps records that a database could not take in a file with a section for each database, and
 * later moves them into that database. keepWaitingRecords tries the database first and discards
 * its pending records only once the spool holds them. writeSpooledRecords skips what the database
 * already ends with, appends the rest and then removes the section. The spool's own changes read
 * all sections, alter them in memory and write the whole file again, or remove it when no section
 * is left.
 */
#include "record_spool.h"

#include "chain_memory.h"
#include "database_file_calls.h"
#include "file_io.h"
#include "replacement_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace records {

namespace {

constexpr QByteArrayView kFormatLine = "# TOLM Logger waiting records 1";
constexpr QByteArrayView kDatabasePrefix = "# database ";

// Callers pass errno straight after the failing call, before another call can overwrite it.
FileResult failure(int error)
{
    return FileResult{false, file_io::errorText(error)};
}

// Paths are compared by their chain key, not as text, so adding, removing and writing back agree
// on which section belongs to a database.
bool sameDatabase(const QString& first, const QString& second)
{
    return chain::ChainMemory::keyFor(first) == chain::ChainMemory::keyFor(second);
}

// A record line without its number.
QByteArrayView withoutNumber(QByteArrayView line)
{
    // The rest begins at the comma: "12, a, b" gives ", a, b". Spooled records are numbered on
    // from the database when written, so their spooled numbers need not match the stored ones.
    const qsizetype comma = line.indexOf(',');
    return comma < 0 ? line : line.sliced(comma);
}

// How many of the spooled records the database ends with already: a start
// that wrote them but could not take them out of the spool, or an append
// torn at close that left the first of them whole in the file before they
// were spooled.
qsizetype alreadyWritten(const RecordLines& lines, const QByteArrayList& spooled)
{
    // The longest overlap is tried first, the last `present` lines against the first `present`
    // spooled. If the database ends X, A, B and A, B, C are spooled, 3 fails and 2 matches,
    // leaving C to write. Starting from 1 would go wrong with equal records: A, A stored and
    // spooled would count as one, and the second would be written again.
    for (qsizetype present = qMin(lines.count(), spooled.size()); present > 0; --present) {
        const qsizetype from = lines.count() - present;
        bool same = true;
        for (qsizetype i = 0; i < present && same; ++i)
            same = withoutNumber(lines.rawLine(from + i)) == withoutNumber(spooled[i]);
        if (same)
            return present;
    }
    return 0;
}

} // namespace

RecordSpool::RecordSpool(QString filePath) : m_filePath(std::move(filePath)) {}

bool RecordSpool::read(QList<Section>& sections, QString* systemError) const
{
    sections.clear();
    using namespace file_io;
    const FileDescriptor file(openFile(m_filePath, O_RDONLY));
    if (!file.isOpen()) {
        // No file means nothing is waiting, which is success; add relies on this to start the
        // first spool.
        if (errno == ENOENT)
            return true;
        if (systemError)
            *systemError = errorText(errno);
        return false;
    }
    struct stat info;
    if (::fstat(file.get(), &info) != 0) {
        if (systemError)
            *systemError = errorText(errno);
        return false;
    }
    QByteArray bytes(info.st_size, '\0');
    if (readAt(file.get(), bytes.data(), bytes.size(), 0) != bytes.size()) {
        if (systemError)
            *systemError = errorText(errno);
        return false;
    }
    const QList<QByteArray> lines = bytes.split('\n');
    // An empty file is refused here too. add and removeDatabase return on this failure before they
    // write, so a file of another kind is not replaced.
    if (lines.isEmpty() || lines.front() != kFormatLine) {
        if (systemError)
            *systemError = QCoreApplication::translate("RecordSpool", "not a file of waiting records");
        return false;
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        // Record lines are written with CR LF but the "#" lines with LF alone, so the CR is taken
        // off only where there is one.
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith(kDatabasePrefix)) {
            sections.append({QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(kDatabasePrefix.size()))), {}});
        } else if (!line.isEmpty() && !sections.isEmpty()) {
            sections.last().lines.append(line);
        }
    }
    return true;
}

FileResult RecordSpool::add(const QString& databasePath, QByteArrayView pendingLines)
{
    QList<Section> sections;
    QString error;
    // The file is replaced whole, so going on after a failed read would drop the records already
    // waiting in it.
    if (!read(sections, &error))
        return FileResult{false, error};
    auto section = std::find_if(sections.begin(), sections.end(),
                                [&](const Section& s) { return sameDatabase(s.databasePath, databasePath); });
    if (section == sections.end()) {
        sections.append({databasePath, {}});
        // The append may move the list's storage, so the iterator from the search is no longer
        // valid and is taken anew.
        section = sections.end() - 1;
    }
    for (QByteArray line : pendingLines.toByteArray().split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        // The line break after the last record leaves an empty piece at the end, which must not
        // become a record.
        if (!line.isEmpty())
            section->lines.append(line);
    }
    return write(sections);
}

FileResult RecordSpool::removeDatabase(const QString& databasePath)
{
    QList<Section> sections;
    QString error;
    if (!read(sections, &error))
        return FileResult{false, error};
    sections.removeIf([&](const Section& s) { return sameDatabase(s.databasePath, databasePath); });
    if (sections.isEmpty()) {
        if (!file_io::removeFile(m_filePath))
            return failure(errno);
        return {};
    }
    return write(sections);
}

FileResult RecordSpool::write(const QList<Section>& sections)
{
    QByteArray text = kFormatLine.toByteArray() + '\n';
    for (const Section& section : sections) {
        // Encoding keeps a line break in a path from splitting this line, and a percent sign from
        // being decoded wrongly in read. Slashes and blanks stay readable.
        text += kDatabasePrefix.toByteArray() + section.databasePath.toUtf8().toPercentEncoding("/ ") + '\n';
        for (const QByteArray& line : section.lines)
            text += line + "\r\n";
    }
    if (!file_io::replaceFile(m_filePath, text))
        return failure(errno);
    return {};
}

QString CloseOutcome::text() const
{
    switch (kind) {
    case Kind::NothingWaiting:
    case Kind::Written:
        return {};
    case Kind::Spooled:
        return recordsSpooledText(count, databasePath, spoolPath);
    case Kind::NotSpooled:
        return recordsNotSpooledText(count, databasePath, spoolPath, systemError);
    }
    return {};
}

CloseOutcome keepWaitingRecords(RecordDatabase& database, RecordSpool& spool)
{
    CloseOutcome outcome;
    outcome.databasePath = database.path();
    outcome.spoolPath = spool.filePath();
    outcome.count = database.pendingCount();
    if (outcome.count == 0)
        return outcome;
    if (database.writePending().ok) {
        outcome.kind = CloseOutcome::Kind::Written;
        return outcome;
    }
    // Counted again after the failed try, so that the number shown belongs to the pending lines
    // spooled next.
    outcome.count = database.pendingCount();
    const FileResult spooled = spool.add(database.path(), database.pendingLines());
    // The records stay pending in the database object here, as nothing else holds them.
    if (!spooled.ok) {
        outcome.kind = CloseOutcome::Kind::NotSpooled;
        outcome.systemError = spooled.systemError;
        return outcome;
    }
    database.discardPending();
    outcome.kind = CloseOutcome::Kind::Spooled;
    return outcome;
}

SpoolOutcome writeSpooledRecords(RecordSpool& spool, RecordDatabase& database, RecordLines& lines)
{
    SpoolOutcome outcome;
    QList<RecordSpool::Section> sections;
    // How many records an unreadable spool holds is not known; the 1 only marks that something is
    // left.
    if (!spool.read(sections, &outcome.systemError)) {
        // A spool that cannot be read is left for the supervisor to see.
        outcome.notWritten = 1;
        return outcome;
    }
    QByteArrayList ours;
    // Sections of the database in use are joined in file order; those of others are only counted
    // and stay in the spool.
    for (const RecordSpool::Section& section : sections) {
        if (sameDatabase(section.databasePath, database.path())) {
            ours += section.lines;
        } else if (!section.lines.isEmpty()) {
            if (outcome.forOthers == 0)
                outcome.otherDatabase = section.databasePath;
            outcome.forOthers += section.lines.size();
        }
    }
    if (ours.isEmpty())
        return outcome;
    ours.remove(0, alreadyWritten(lines, ours));
    // All of them were in the database before this start, so only the section has to go, and
    // `written` stays 0.
    if (ours.isEmpty()) {
        if (const FileResult removed = spool.removeDatabase(database.path()); !removed.ok)
            outcome.notRemoved = removed.systemError;
        return outcome;
    }
    const FileResult written = database.appendKeptRecords(lines, ours);
    // The spool is left untouched, so the next start tries again, and alreadyWritten then skips
    // any leading records that did get in.
    if (!written.ok) {
        outcome.notWritten = ours.size();
        outcome.systemError = written.systemError;
        return outcome;
    }
    outcome.written = ours.size();
    // Relies on appendKeptRecords having added the new records to `lines`. With 100 lines before
    // and 3 written, the count is 103 and the numbers run from 101 to 103.
    outcome.lastNumber = lines.count();
    outcome.firstNumber = outcome.lastNumber - outcome.written + 1;
    // Written: a spool that keeps them now would write them twice.
    if (const FileResult removed = spool.removeDatabase(database.path()); !removed.ok)
        outcome.notRemoved = removed.systemError;
    return outcome;
}

} // namespace records
