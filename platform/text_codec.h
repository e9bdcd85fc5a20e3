#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

// Text in the program's files is written as UTF-8. Files written by the
// Windows program are in Windows-1252, so each line is read as UTF-8 when it
// is valid UTF-8 and as Windows-1252 otherwise.
QString decodeLine(QByteArrayView bytes);
QByteArray encodeLine(const QString& text);

QString decodeWindows1252(QByteArrayView bytes);
bool isValidUtf8(QByteArrayView bytes);

} // namespace platform
