#pragma once

#include <QString>

namespace platform {

// The file dialogs the program shows, so a workflow test can answer them
// from a script without blocking.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;

    // Asks where to write a file. `filter` is in the toolkit's form, e.g.
    // "CSV File (*.csv);;Text File (*.txt)"; `defaultSuffix` is added to a
    // name typed without one. The dialog opens in the folder of
    // `suggestedPath` and offers its file name; an empty suggestion offers
    // no name. Choosing a file that exists asks before it may be replaced.
    // Returns the full path chosen, or an empty text when the dialog was
    // cancelled.
    virtual QString saveFileName(const QString& caption, const QString& filter, const QString& defaultSuffix,
                                 const QString& suggestedPath) = 0;
    // Asks for a folder to write files into, opening in `startFolder`. The
    // full path chosen, or an empty text when cancelled.
    virtual QString existingFolder(const QString& caption, const QString& startFolder) = 0;
    // Asks for a file to read, opening at `startPath`. The full path chosen,
    // or an empty text when cancelled.
    virtual QString openFileName(const QString& caption, const QString& filter, const QString& startPath) = 0;
};

} // namespace platform
