#pragma once

#include <QString>

// The station's own boxes and notes, exactly as the operator sees them.
namespace app::station_messages {

inline const QString MandatoryFieldMessage =
    QStringLiteral("A mandatory field has no data.\r\n\r\nPlease enter data into the mandatory field.");
inline const QString RecordIndexError = QStringLiteral("Error in Record Index!\r\n\r\nPlease restart the program");
// The medium's serial number, the record number and its date.
inline const QString DestroyedBeforeNote = QStringLiteral("Media S/N %1 was destroyed before: record %2, %3");

} // namespace app::station_messages
