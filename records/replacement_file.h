#pragma once

#include "file_io.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// How the station's small files (the remembered chains, the spool) and an
// archive with its companions take their place: a new file is written
// beside the old one and renamed over it, so the name always holds the old
// or the new contents whole; the folder is synced after the rename, or a
// loss of power could bring the old file back.
namespace records::file_io {

// A new file beside `finalName`, removed again unless it is renamed into
// place.
class ReplacementFile {
public:
    explicit ReplacementFile(const QString& finalName);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    bool isOpen() const { return m_file.isOpen(); }
    int fd() const { return m_file.get(); }
    int openError() const { return m_error; }

    // Makes the written bytes durable (unless `sync` is false) and closes
    // the file. False with errno set on failure.
    bool finish(bool sync = true);
    // Gives the finished file its final name; the folder still needs a
    // sync for the name to last.
    bool rename();

private:
    QByteArray m_finalName;
    QByteArray m_name;
    FileDescriptor m_file;
    int m_error = 0;
    bool m_closed = false;
    bool m_renamed = false;
};

// Puts `contents` in place of the file at `path`, whole or not at all, and
// with `sync` makes both the contents and the rename durable before it
// returns. False with errno set on failure; the old file is then untouched.
bool replaceFile(const QString& path, QByteArrayView contents, bool sync = true);

// Removes the file at `path` (gone already is fine) and makes the removal
// durable. False with errno set on failure.
bool removeFile(const QString& path);

} // namespace records::file_io
