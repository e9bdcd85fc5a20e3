#pragma once

#include <QString>

namespace platform {

// Where the program lives and where it may keep per-user files.
class Folders {
public:
    virtual ~Folders() = default;
    // The per-user roaming application-data folder, or an empty text when
    // the system cannot supply one. Not created here.
    virtual QString roamingAppDataPath() const = 0;
    // Full path of the running executable.
    virtual QString executablePath() const = 0;
    // The station-wide settings folder an administrator edits, which a
    // package upgrade leaves as it is (/etc/tolm-logger).
    virtual QString systemSettingsPath() const = 0;
    // The user's documents folder, where the save dialogs open: not the
    // program's own folder, which holds the station's key. Empty when the
    // system names none.
    virtual QString documentsPath() const = 0;
};

class SystemFolders final : public Folders {
public:
    QString roamingAppDataPath() const override;
    QString executablePath() const override;
    QString systemSettingsPath() const override;
    QString documentsPath() const override;
};

} // namespace platform
