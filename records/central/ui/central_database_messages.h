/*
 * Supplies the wording of the central database window, one function per text. Each call looks up
 * the translation anew, so the result follows the translator installed at that moment. Texts with
 * %1 are returned unfilled, and the caller completes them with arg().
 */
#pragma once

#include <QCoreApplication>
#include <QString>

// The central database window's own texts; the connection's messages are
// the replication's (records/central/central_messages.h).
namespace central_window {

// Never instantiated: it only gives the texts a common translation context, and renaming that
// context would detach existing translations.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(CentralDatabaseWindow)
};

inline QString Title()
{
    return Text::tr(" TOLM Logger - Central Database");
}
inline QString ConnectionCaption()
{
    return Text::tr("Connection");
}
inline QString SearchCaption()
{
    return Text::tr("Search all stations");
}
// Placeholder of the empty password field, shown only when a stored password was read.
inline QString PasswordKept()
{
    return Text::tr("(stored - leave empty to keep)");
}
inline QString Testing()
{
    return Text::tr("Testing the connection...");
}
inline QString Saved()
{
    return Text::tr("Saved. This station now sends its records to the central database.");
}
inline QString SavedOff()
{
    return Text::tr("Saved. No central database is set: records stay on this station only.");
}
// %1 takes either the password store's error or the path of the settings file that could not be
// written.
inline QString SaveFailed()
{
    return Text::tr("The settings could not be saved: %1");
}
inline QString Searching()
{
    return Text::tr("Searching...");
}
// For a search while the fields name a central database but the file does not; NoCentralToSearch()
// covers the case where neither does.
inline QString SearchNeedsSettings()
{
    return Text::tr("Save the central database's settings first.");
}
// No host is saved: the central copy is off.
inline QString CentralOff()
{
    return Text::tr("The central copy is off: no central database is set, so this station's records stay on "
                    "this station only. Enter the server's host and save to send them there.");
}
inline QString NoHostToTest()
{
    return Text::tr("No host is entered: there is no central database to test.");
}
inline QString NoCentralToSearch()
{
    return Text::tr("No central database is set: there is no other station's record to search.");
}
inline QString CaFileCaption()
{
    return Text::tr("CA file");
}
// Qt's filter syntax: two semicolons separate the filters, blanks the patterns within one.
inline QString CaFileFilter()
{
    return Text::tr("Certificates (*.pem *.crt *.cer);;All files (*)");
}
// %1 is the number of rows; an empty result uses NothingFound() instead.
inline QString Found()
{
    return Text::tr("%1 records found.");
}
inline QString NothingFound()
{
    return Text::tr("No record found.");
}
inline QString UnsavedChanges()
{
    return Text::tr("The central database settings have changed and are not saved.\r\n\r\nSave them before closing?");
}

// Beside the TLS choice: what each one means.
inline QString TlsDisableNote()
{
    return Text::tr("Not encrypted: the password and the records cross the network in clear text.");
}
inline QString TlsRequireNote()
{
    return Text::tr(
        "Encrypted, but the server is not checked: a machine posing as it would not be noticed.");
}
inline QString TlsVerifyFullNote()
{
    return Text::tr(
        "Encrypted, and the server must prove who it is with a certificate from the CA file's authority.");
}

} // namespace central_window
