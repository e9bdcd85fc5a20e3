/*
 * Hands out certificate numbers that go up by one, with the last one kept in a small text file.
 * take() locks a companion file, reads and checks the numbers file, and replaces it whole with one
 * holding the next number. The lock has to come before the read, since two programs reading the
 * same last number would both hand out the one after it.
 */
#include "certificate_numbers.h"

#include "file_io.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace records {

namespace {

constexpr QByteArrayView kFormatLine = "# TOLM Logger certificate numbers 1";

// The last number the file gives, 0 for a file that does not exist yet;
// nothing for one that is not ours.
std::optional<qint64> lastNumberIn(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return 0;
    const QList<QByteArray> lines = bytes.split('\n');
    // The line feed after the number makes split() give an empty third piece, so a file cut off
    // before it has two pieces and is refused.
    if (lines.size() != 3 || lines[0] != kFormatLine || !lines[2].isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 last = lines[1].toLongLong(&ok);
    // Refuses spellings that toLongLong() takes but take() does not write, such as "007" or "+7".
    if (!ok || last < 0 || lines[1] != QByteArray::number(last))
        return std::nullopt;
    return last;
}

} // namespace

CertificateNumbers::CertificateNumbers(QString filePath) : m_filePath(std::move(filePath))
{
}

std::optional<qint64> CertificateNumbers::take(QString* problem)
{
    using namespace file_io;
    const auto fail = [&](const QString& why) {
        if (problem)
            *problem = QStringLiteral("The station's certificate numbers (%1) %2").arg(m_filePath, why);
        return std::nullopt;
    };
    const QByteArray name = QFile::encodeName(m_filePath);
    // The numbers file itself is replaced on each take: the lock is on a
    // file beside it that stays.
    FileDescriptor lock(openNative(name + ".lock", O_RDWR | O_CREAT));
    if (!lock.isOpen() || ::flock(lock.get(), LOCK_EX) != 0)
        return fail(QStringLiteral("cannot be locked: %1").arg(errorText(errno)));

    QByteArray bytes;
    FileDescriptor current(openNative(name, O_RDONLY));
    if (current.isOpen()) {
        char buffer[256];
        qsizetype count = 0;
        while ((count = readSome(current.get(), buffer, sizeof buffer)) > 0 && bytes.size() < 4096)
            bytes.append(buffer, count);
        if (count < 0)
            return fail(QStringLiteral("cannot be read: %1").arg(errorText(errno)));
    } else if (errno != ENOENT) {
        // A missing file leaves `bytes` empty and the first number is 1; any other failure to open
        // must not restart the numbering.
        return fail(QStringLiteral("cannot be read: %1").arg(errorText(errno)));
    }
    const std::optional<qint64> last = lastNumberIn(bytes);
    if (!last)
        return fail(QStringLiteral("are not in the form they are kept in; the file is left as it is"));

    const qint64 next = *last + 1;
    const QByteArray text = kFormatLine.toByteArray() + '\n' + QByteArray::number(next) + '\n';
    const QByteArray temporary = name + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
    FileDescriptor file(openNative(temporary, O_WRONLY | O_CREAT | O_EXCL));
    // The content is synced before the rename, so the name does not lead to a half-written file,
    // and the folder after it, so that the rename itself lasts.
    if (!file.isOpen() || !writeAll(file.get(), text.constData(), text.size()) || ::fsync(file.get()) != 0
        || !file.close() || ::rename(temporary.constData(), name.constData()) != 0
        || !syncFolder(QFileInfo(m_filePath).absolutePath())) {
        // Kept at once, as the clean-up below can change errno.
        const int error = errno;
        file.reset();
        ::unlink(temporary.constData());
        return fail(QStringLiteral("cannot be written: %1").arg(errorText(error)));
    }
    return next;
}

} // namespace records
