/*
 * Writes new contents to a hidden file in the target's own folder, then renames it over the
 * target. replaceFile() runs the steps in order, open, write, finish, rename, folder sync, and the
 * first failure ends the chain.
 */
#include "replacement_file.h"

#include "database_file_calls.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace records::file_io {

ReplacementFile::ReplacementFile(const QString& finalName) : m_finalName(QFile::encodeName(finalName))
{
    const QFileInfo info(finalName);
    const QString prefix = info.absolutePath() + QStringLiteral("/.") + info.fileName() + u'.';
    for (int attempt = 0; attempt < 100; ++attempt) {
        // For /data/spool this gives /data/.spool. plus up to seven base-36 digits plus .tmp;
        // O_EXCL turns a taken name into EEXIST, the one error that is tried again.
        m_name = QFile::encodeName(prefix + QString::number(QRandomGenerator::global()->generate(), 36)
                                   + QStringLiteral(".tmp"));
        m_file.reset(openNative(m_name, O_WRONLY | O_CREAT | O_EXCL));
        m_error = m_file.isOpen() ? 0 : errno;
        if (m_error != EEXIST)
            break;
    }
}

ReplacementFile::~ReplacementFile()
{
    // Worked out before reset() closes the file. A name this object did not create is another's
    // file and must not be unlinked.
    const bool created = m_file.isOpen() || m_closed;
    m_file.reset();
    if (created && !m_renamed)
        ::unlink(m_name.constData());
}

bool ReplacementFile::finish(bool sync)
{
    if (sync && databaseFileCalls().sync(m_file.get()) != 0)
        return false;
    // Set before close(), so the destructor still deletes the file when closing fails.
    m_closed = true;
    return m_file.close();
}

bool ReplacementFile::rename()
{
    if (::rename(m_name.constData(), m_finalName.constData()) != 0)
        return false;
    m_renamed = true;
    return true;
}

bool replaceFile(const QString& path, QByteArrayView contents, bool sync)
{
    ReplacementFile file(path);
    if (!file.isOpen()) {
        errno = file.openError();
        return false;
    }
    return writeAll(file.fd(), contents.data(), contents.size()) && file.finish(sync) && file.rename()
        && (!sync || syncFolder(QFileInfo(path).absolutePath()));
}

bool removeFile(const QString& path)
{
    if (databaseFileCalls().remove(QFile::encodeName(path).constData()) != 0)
        return errno == ENOENT;
    return syncFolder(QFileInfo(path).absolutePath());
}

} // namespace records::file_io
