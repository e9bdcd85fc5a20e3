#pragma once

#include "file_dialogs.h"

namespace platform {

// The toolkit's file dialogs, over the active window.
class QtFileDialogs final : public FileDialogs {
public:
    QString saveFileName(const QString& caption, const QString& filter, const QString& defaultSuffix,
                         const QString& suggestedPath) override;
    QString existingFolder(const QString& caption, const QString& startFolder) override;
    QString openFileName(const QString& caption, const QString& filter, const QString& startPath) override;
};

} // namespace platform
