#pragma once

#include <QString>
#include <QStringList>

// Files the program ships with (installation settings, user's guide, label
// logo) lie beside the executable in a build folder and in the data folder
// `<prefix>/share/tolm-logger/` once installed. Both places are tried, so the
// program runs the same from either.
namespace platform {

// The places `name` is looked for, in order: beside the executable at
// `executablePath`, then in ../share/tolm-logger/ next to its folder.
QStringList programFileCandidates(const QString& name, const QString& executablePath);

// The first of those places where `name` exists, or an empty text. What is
// there may still be unreadable: its owner reads it and says so.
QString findProgramFile(const QString& name, const QString& executablePath);

// The same for the running program (services().folders->executablePath()).
QString findProgramFile(const QString& name);

} // namespace platform
