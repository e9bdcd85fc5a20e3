#pragma once

#include <QString>

// The station's own boxes and notes, exactly as the operator sees them.
namespace app::station_messages {

inline const QString MandatoryFieldMessage =
    QStringLiteral("A mandatory field has no data.\r\n\r\nPlease enter data into the mandatory field.");
inline const QString RecordIndexError = QStringLiteral("Error in Record Index!\r\n\r\nPlease restart the program");
// The medium's serial number, the record number and its date.
inline const QString DestroyedBeforeNote = QStringLiteral("Media S/N %1 was destroyed before: record %2, %3");
// The record's number.
inline const QString ViewingRecordLine = QStringLiteral("Viewing record %1 \u2014 Resume to go back");
// The settings file.
inline const QString SanitizationSettingsNotSaved =
    QStringLiteral("The certificate and flash media settings could not be written to the settings file:\r\n%1"
                   "\r\n\r\nThey apply until TOLM Logger closes. Check that the file can be written, then open the "
                   "supervisor window and close it again to keep them.");
inline const QString ClosingAfterRunNote = QStringLiteral("TOLM Logger will close when this run has ended.");
inline const QString ClosingAfterSearchNote =
    QStringLiteral("TOLM Logger will close when the search for the machine has ended.");

} // namespace app::station_messages
