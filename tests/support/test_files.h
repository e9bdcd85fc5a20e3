#pragma once

// Reading and writing the files a test sets up or looks at, each result
// checked: a file that cannot be read reads as a text that names why, so a
// comparison with it fails saying so, and a write is true only when every
// byte reached the file.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace test_support {

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable: " + file.errorString().toUtf8() + '>';
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return "<unreadable: " + file.errorString().toUtf8() + '>';
    return bytes;
}

// Makes the file's folder where it is missing, and replaces what the file
// held.
[[nodiscard]] inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return false;
    if (!file.flush())
        return false;
    file.close();
    return file.error() == QFileDevice::NoError;
}

} // namespace test_support
