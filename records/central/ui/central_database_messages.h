#pragma once

#include <QString>

// The central database window's own texts; the connection's messages are
// the replication's (records/central/central_messages.h).
namespace central_window {

inline const QString Title = QStringLiteral(" TOLM Logger - Central Database");
inline const QString ConnectionCaption = QStringLiteral("Connection");
inline const QString SearchCaption = QStringLiteral("Search all stations");
inline const QString PasswordKept = QStringLiteral("(stored - leave empty to keep)");
inline const QString Testing = QStringLiteral("Testing the connection...");
inline const QString Saved = QStringLiteral("Saved. This station now sends its records to the central database.");
inline const QString SavedOff = QStringLiteral("Saved. No central database is set: records stay on this station only.");
inline const QString SaveFailed = QStringLiteral("The settings could not be saved: %1");
inline const QString Searching = QStringLiteral("Searching...");
inline const QString SearchNeedsSettings = QStringLiteral("Save the central database's settings first.");
inline const QString Found = QStringLiteral("%1 records found.");
inline const QString NothingFound = QStringLiteral("No record found.");
inline const QString UnsavedChanges =
    QStringLiteral("The central database settings have changed and are not saved.\r\n\r\nSave them before closing?");

// Beside the TLS choice: what each one means.
inline const QString TlsDisableNote =
    QStringLiteral("Not encrypted: the password and the records cross the network in clear text.");
inline const QString TlsRequireNote = QStringLiteral(
    "Encrypted, but the server is not checked: a machine posing as it would not be noticed.");
inline const QString TlsVerifyFullNote = QStringLiteral(
    "Encrypted, and the server must prove who it is with a certificate from the CA file's authority.");

} // namespace central_window
