#pragma once

#include "fuzz_check.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace fuzz {

// A folder of the target's own, where a file is written as the program
// would find it on disk.
class ScratchFolder {
public:
    ScratchFolder() { FUZZ_CHECK(m_dir.isValid()); }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    QString write(const QString& name, QByteArrayView bytes, QFileDevice::Permissions permissions = {}) const
    {
        const QString file = path(name);
        QFile out(file);
        FUZZ_CHECK(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(out.write(bytes.data(), bytes.size()) == bytes.size());
        out.close();
        if (permissions)
            FUZZ_CHECK(out.setPermissions(permissions));
        return file;
    }

    void remove(const QString& name) const { QFile::remove(path(name)); }

private:
    QTemporaryDir m_dir;
};

} // namespace fuzz
