/*
 * Stores each password as one small value, in the Windows registry on Windows and in an owner-only
 * file elsewhere. The factory functions at the end of each branch choose where the value lives,
 * and both kinds of store answer through the PasswordStore interface. The file store's write fills
 * a temporary file beside the target, flushes it to disk and renames it over the old one. That
 * order is what keeps a half-written value from ever standing under the final name.
 */
#include "password_store.h"

#include "folders.h"

#include <QCoreApplication>

#ifdef Q_OS_WIN
#include <QSettings>
#else
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

#ifdef Q_OS_WIN

namespace {

const QString registryKey = QStringLiteral("HKEY_CURRENT_USER\\Devices\\USB_Device\\Gx732451036");
const QString registryValue = QStringLiteral("USB-ID");
const QString centralRegistryValue = QStringLiteral("CentralDB");

// Both Windows stores share one registry key and differ just in the value name given here, so
// writing one password leaves the other as it was.
class RegistryPasswordStore final : public PasswordStore {
public:
    explicit RegistryPasswordStore(QString valueName) : m_valueName(std::move(valueName)) {}

    Stored read() const override
    {
        const QSettings registry(registryKey, QSettings::NativeFormat);
        // A missing value returns the default Stored, whose state is Missing. This keeps "nothing
        // stored yet" apart from a stored text that is empty.
        if (!registry.contains(m_valueName))
            return {};
        const QVariant value = registry.value(m_valueName);
        // A value of another type than text is kept as an empty text, which
        // matches no password.
        if (value.typeId() != QMetaType::QString)
            return {State::Present, QByteArray(), QString()};
        return {State::Present, value.toString().toLatin1(), QString()};
    }

    Written write(const QByteArray& value) override
    {
        QSettings registry(registryKey, QSettings::NativeFormat);
        registry.setValue(m_valueName, QString::fromLatin1(value));
        // QSettings may hold a change back for later, so sync() pushes it out now. The status is
        // read after that, because an earlier check could miss a failed write.
        registry.sync();
        if (registry.status() != QSettings::NoError)
            return {false, QCoreApplication::translate("PasswordStore", "The registry value could not be written.")};
        return {true, QString()};
    }

    QString location() const override { return registryKey + QLatin1Char('\\') + m_valueName; }

private:
    QString m_valueName;
};

} // namespace

std::unique_ptr<PasswordStore> makeUserPasswordStore(const Folders& /*folders*/)
{
    return std::make_unique<RegistryPasswordStore>(registryValue);
}

std::unique_ptr<PasswordStore> makeCentralDatabasePasswordStore(const Folders& /*folders*/)
{
    return std::make_unique<RegistryPasswordStore>(centralRegistryValue);
}

#else

namespace {

// A stored password is at most 160 hexadecimal digits; anything far larger
// is not one, and is not read into memory whole.
constexpr qint64 largestReadable = 4096;

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The byte array returned must outlive the system call that uses its constData(). As a temporary
// inside the call's own expression, it does.
QByteArray nativePath(const QString& path)
{
    return QFile::encodeName(path);
}

// write() may take fewer bytes than it was offered, so the loop goes on from where it stopped: if
// 100 of 160 bytes are taken, the next call offers the remaining 60. An interrupted call is
// repeated. On false, errno still holds the reason for the caller.
bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// Makes the rename itself survive a crash.
void syncFolder(const QString& folder)
{
    const int fd = ::open(nativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

FilePasswordStore::FilePasswordStore(QString path) : m_path(std::move(path)) {}

QString FilePasswordStore::pathBelow(const QString& perUserDataFolder)
{
    // An empty folder must stay an empty path, which read() and write() report as an error. Adding
    // the suffix to it would give a path starting at the file system's root.
    if (perUserDataFolder.isEmpty())
        return QString();
    return perUserDataFolder + QStringLiteral("/TOLM/TOLM_Logger/supervisor-password");
}

QString FilePasswordStore::centralPathBelow(const QString& perUserDataFolder)
{
    if (perUserDataFolder.isEmpty())
        return QString();
    return perUserDataFolder + QStringLiteral("/TOLM/TOLM_Logger/central-database-password");
}

int FilePasswordStore::createOwnerOnlyFile(const QString& path)
{
    const int fd =
        ::open(nativePath(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return -1;
    // The process's file-creation mask may have taken away the owner's
    // write permission; nothing else may be added.
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
        // close() and unlink() may change errno, so the reason for the failure is kept across them
        // and put back for the caller.
        const int error = errno;
        ::close(fd);
        ::unlink(nativePath(path).constData());
        errno = error;
        return -1;
    }
    return fd;
}

PasswordStore::Stored FilePasswordStore::read() const
{
    if (m_path.isEmpty())
        return {State::Unreadable, QByteArray(), QCoreApplication::translate("PasswordStore", "There is no per-user data folder.")};

    // A link planted in its place is not followed.
    const int fd = ::open(nativePath(m_path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        // Only ENOENT counts as Missing. Other failures, including the refusal to open a link,
        // become Unreadable, so that a caller does not take an existing entry for an absent one.
        const int error = errno;
        if (error == ENOENT)
            return {};
        return {State::Unreadable, QByteArray(), systemError(error)};
    }

    QByteArray contents;
    char buffer[512];
    QString failure;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            failure = systemError(errno);
            break;
        }
        if (got == 0)
            break;
        contents.append(buffer, got);
        // Checked after each block: 4096 bytes are still accepted and 4097 are not. With blocks of
        // 512 bytes, at most 4608 are ever held.
        if (contents.size() > largestReadable) {
            failure = QCoreApplication::translate("PasswordStore", "The file is too large to hold a password.");
            break;
        }
    }
    ::close(fd);
    if (!failure.isEmpty())
        return {State::Unreadable, QByteArray(), failure};

    // A line break left by an editor is no part of the value.
    while (contents.endsWith('\n') || contents.endsWith('\r'))
        contents.chop(1);
    return {State::Present, contents, QString()};
}

PasswordStore::Written FilePasswordStore::write(const QByteArray& value)
{
    if (m_path.isEmpty())
        return {false, QCoreApplication::translate("PasswordStore", "There is no per-user data folder.")};

    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder))
        return {false, QCoreApplication::translate("PasswordStore", "The folder %1 could not be created.").arg(folder)};

    // The new file is made with owner-only access by the same call that
    // creates it, so it is never readable by others, not even for a moment.
    QString temporary;
    int fd = -1;
    // Another random name is tried only when the last one was taken. Any other error ends the
    // write at once, since a new name would not cure it.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = m_path + QStringLiteral(".new-") + QString::number(QRandomGenerator::system()->generate(), 16);
        fd = createOwnerOnlyFile(temporary);
        if (fd < 0 && errno != EEXIST)
            return {false, systemError(errno)};
    }
    if (fd < 0)
        return {false, systemError(EEXIST)};

    // Removes the temporary file on each failure after its creation. The caller's errno is passed
    // in by value, so it is read before close() and unlink() can change it.
    const auto fail = [&](int error) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(nativePath(temporary).constData());
        return Written{false, systemError(error)};
    };
    if (!writeAll(fd, value))
        return fail(errno);
    // The contents must reach the disk before the rename. Otherwise a crash could leave the final
    // name pointing to an incomplete file.
    if (::fsync(fd) != 0)
        return fail(errno);
    const int closed = ::close(fd);
    // Marks the descriptor as given up even when close() failed, so that fail() does not close the
    // same number a second time.
    fd = -1;
    if (closed != 0)
        return fail(errno);
    // The temporary file lies in the target's own folder, hence on the same file system, where
    // rename() replaces the old file in one step.
    if (::rename(nativePath(temporary).constData(), nativePath(m_path).constData()) != 0)
        return fail(errno);
    // The new value is already in place here, so trouble while syncing the folder does not turn
    // the result into a failure.
    syncFolder(folder);
    return {true, QString()};
}

std::unique_ptr<PasswordStore> makeUserPasswordStore(const Folders& folders)
{
    return std::make_unique<FilePasswordStore>(FilePasswordStore::pathBelow(folders.roamingAppDataPath()));
}

std::unique_ptr<PasswordStore> makeCentralDatabasePasswordStore(const Folders& folders)
{
    return std::make_unique<FilePasswordStore>(FilePasswordStore::centralPathBelow(folders.roamingAppDataPath()));
}

#endif

} // namespace platform
