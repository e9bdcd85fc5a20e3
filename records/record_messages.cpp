#include "record_messages.h"

namespace records {

QString csvWriteErrorText(const QString& databasePath)
{
    return QStringLiteral("Error Writing to CSV file.\r\n\r\nThe CSV File name is: \r\n") + databasePath
        + QStringLiteral("\r\n\r\nThe CSV file may be missing,\r\nor is \"write protected\", or is in use by\r\n"
                         "another application.");
}

QString recordKeptText()
{
    return QStringLiteral("\r\n\r\nThe record is kept and will be written with the next record.");
}

} // namespace records
