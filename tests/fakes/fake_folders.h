#pragma once

#include "platform/folders.h"

#include <QTemporaryDir>

// A private roaming folder in a temporary directory and a made-up
// executable path, so tests never touch the user's own settings or the
// station's.
class FakeFolders final : public platform::Folders {
public:
    FakeFolders() : m_executable(QStringLiteral("/opt/tolm/TOLM_Logger")) {}

    QString roamingAppDataPath() const override { return m_roamingOverride ? m_roaming : m_dir.path(); }
    QString executablePath() const override { return m_executable; }
    // A folder of the test's own, empty unless a test puts a file there.
    QString systemSettingsPath() const override { return m_dir.path() + QStringLiteral("/etc/tolm-logger"); }
    QString documentsPath() const override { return m_dir.path() + QStringLiteral("/Documents"); }

    void setRoamingAppDataPath(const QString& path) { m_roaming = path; m_roamingOverride = true; }
    void setExecutablePath(const QString& path) { m_executable = path; }
    QString root() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_roaming;
    bool m_roamingOverride = false;
    QString m_executable;
};
