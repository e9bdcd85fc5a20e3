/*
 * Gives tests of the whole program a private world of clock, folders and message boxes, and
 * helpers to prepare and inspect the files in it. Creating an InstalledFakes points
 * platform::services() at its own members and destroying it clears them, so it must outlive the
 * program objects that use those services. Files are prepared before the program part under test
 * starts and read back afterwards.
 */
#pragma once

#include "fakes/fake_clock.h"
#include "fakes/fake_folders.h"
#include "fakes/fake_message_boxes.h"

#include "cvlib/ini_profile.h"
#include "platform/services.h"
#include "records/record_fields.h"

#include <QDir>
#include <QFile>
#include <QString>

// Fake clock, folders and boxes installed for one test; the settings file
// and default database of the program live in the fake roaming folder.
struct InstalledFakes {
    FakeClock clock;
    FakeFolders folders;
    FakeMessageBoxes boxes;

    InstalledFakes()
    {
        platform::Services& services = platform::services();
        services.clock = &clock;
        services.folders = &folders;
        services.messageBoxes = &boxes;
    }
    // The pointers are cleared before the members they point to are destroyed.
    ~InstalledFakes() { platform::services() = {}; }
    // A copy's destructor would clear the services while the first object was still in use.
    InstalledFakes(const InstalledFakes&) = delete;
    InstalledFakes& operator=(const InstalledFakes&) = delete;

    QString programFolder() const { return folders.root() + QStringLiteral("/TOLM/TOLM_Logger"); }
    QString settingsPath() const { return programFolder() + QStringLiteral("/TOLM_Logger.ini"); }
    QString defaultDatabasePath() const { return programFolder() + QStringLiteral("/tolm_log.csv"); }

    static QString stringsSection() { return QStringLiteral("Window_MainForm_CvIniFile_Strings"); }

    void writeString1(const QString& value) const
    {
        // The folder does not exist in a new fake root, and the settings file needs it.
        QDir().mkpath(programFolder());
        cvlib::IniProfile ini(settingsPath());
        ini.writeString(stringsSection(), QStringLiteral("String1"), value);
        ini.flush();
    }
    // What the settings file holds now; `missing` when it has no such key.
    QString savedString1(const QString& missing = QStringLiteral("<none>")) const
    {
        // A new IniProfile is made for each call, so the answer does not come from values held by
        // an earlier one.
        return cvlib::IniProfile(settingsPath()).readString(stringsSection(), QStringLiteral("String1"), missing);
    }
};

// Replaces what the file held. A partial write counts as failure; the folder must already exist.
inline bool writeFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(contents) == contents.size();
}

// A database of one record from long ago, at the default place.
inline bool writeOneOldRecord(const InstalledFakes& fakes)
{
    // Fields not set here keep their default values.
    records::RecordFields old;
    old[records::RecordField::Date] = QStringLiteral("01 Jan 2020");
    old[records::RecordField::Time] = QStringLiteral("01:02:03");
    old[records::RecordField::Company] = QStringLiteral("Old Company");
    old[records::RecordField::MediaSN] = QStringLiteral("OLD-SN");
    old[records::RecordField::MediaRemarks] = QStringLiteral("old remarks");
    old[records::RecordField::Result] = QStringLiteral("Degaussed");
    // The order matters: the folder is made first, and if that fails nothing is written. The line
    // is record number 1 and ends in CR LF.
    return QDir().mkpath(fakes.programFolder())
        && writeFile(fakes.defaultDatabasePath(), records::makeRecordLine(1, old).toUtf8() + "\r\n");
}

// The marker tells a file that is missing or cannot be opened from one that is empty, and makes a
// failed comparison easy to understand.
inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}
