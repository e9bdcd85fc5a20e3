/*
 * Swaps the folders service that the whole process shares for a fake one, and puts the former one
 * back when the object goes. Its path helpers build on the fake root, so tests read and plant the
 * very file the components use.
 */
#pragma once

#include "fakes/fake_folders.h"
#include "platform/services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

// A fresh fake roaming folder installed in platform::services() for the
// lifetime of the object, with helpers to read and plant the settings file.
class SettingsFixture {
public:
    SettingsFixture() : m_folders(std::make_unique<FakeFolders>()), m_previous(platform::services().folders)
    {
        platform::services().folders = m_folders.get();
    }
    // This body runs before m_folders is destroyed, so the service is not left pointing at a freed
    // object.
    ~SettingsFixture() { platform::services().folders = m_previous; }
    SettingsFixture(const SettingsFixture&) = delete;
    SettingsFixture& operator=(const SettingsFixture&) = delete;

    FakeFolders& folders() { return *m_folders; }
    QString root() const { return m_folders->root(); }

    // The settings file for the fake executable TOLM_Logger.
    QString iniPath(const QString& company = QStringLiteral("TOLM")) const
    {
        return root() + QLatin1Char('/') + company + QStringLiteral("/TOLM_Logger/TOLM_Logger.ini");
    }

    // A file that is missing or cannot be opened gives empty bytes, like an empty file; exists()
    // tells them apart.
    QByteArray contents(const QString& company = QStringLiteral("TOLM")) const
    {
        QFile file(iniPath(company));
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        return file.readAll();
    }

    bool exists(const QString& company = QStringLiteral("TOLM")) const { return QFileInfo::exists(iniPath(company)); }

    // QFile makes no folders, hence mkpath first. Earlier contents are replaced.
    void plant(const QByteArray& bytes, const QString& company = QStringLiteral("TOLM")) const
    {
        const QString path = iniPath(company);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

private:
    std::unique_ptr<FakeFolders> m_folders;
    platform::Folders* m_previous;
};
