#pragma once

#include <QString>

// The "&Help File" entry: the program's guide, kept beside the executable or
// in the installed data folder (platform/program_files.h).
namespace about {

inline constexpr char compiledHelpFileName[] = "TOLM Logger Help.chm";
inline constexpr char htmlGuideFileName[] = "TOLM Logger Help.html";

struct HelpFileChoice {
    QString path;
    bool found = false;
};

// The help file of the program at `executablePath`: the compiled help where
// one is installed, else the HTML guide the program ships with. When neither
// is there, `found` is false and `path` names the guide beside the program.
HelpFileChoice chooseHelpFile(const QString& executablePath);

// Opens the help file in the system's viewer, or tells the operator why it
// cannot. Looked up from the executable's path, never the current folder.
void OpenHelpFile();

} // namespace about
