#pragma once

#include <QCoreApplication>
#include <QString>

// The station's own boxes and notes, exactly as the operator sees them.
namespace app::station_messages {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(StationMessages)
};

inline QString MandatoryFieldMessage()
{
    return Text::tr("A mandatory field has no data.\r\n\r\nPlease enter data into the mandatory field.");
}
inline QString RecordIndexError()
{
    return Text::tr("Error in Record Index!\r\n\r\nPlease restart the program");
}
// The medium's serial number, the record number and its date.
inline QString DestroyedBeforeNote()
{
    return Text::tr("Media S/N %1 was destroyed before: record %2, %3");
}
// The record's number.
inline QString ViewingRecordLine()
{
    return Text::tr("Viewing record %1 \u2014 Resume to go back");
}
// What was typed in the search box.
inline QString NoRecordMatchesNote()
{
    return Text::tr("No record matches \u201c%1\u201d.");
}
// The settings file's path.
inline QString ListColumnWidthsNotSaved()
{
    return Text::tr("The widths of the list's columns could not be kept in the settings file %1.");
}
// The settings file.
inline QString SanitizationSettingsNotSaved()
{
    return Text::tr("The certificate and flash media settings could not be written to the settings file:\r\n%1"
                    "\r\n\r\nThey apply until TOLM Logger closes. Check that the file can be written, then open the "
                    "supervisor window and close it again to keep them.");
}
inline QString ClosingAfterRunNote()
{
    return Text::tr("TOLM Logger will close when this run has ended.");
}
inline QString ClosingAfterSearchNote()
{
    return Text::tr("TOLM Logger will close when the search for the machine has ended.");
}

} // namespace app::station_messages
