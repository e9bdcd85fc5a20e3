#include "startup_messages.h"

namespace app {

namespace startup_messages {

QString databaseInUse(const QString& databasePath)
{
    return QStringLiteral("The Database CSV File is being used by another application,\r\n"
                          "the TOLM Logger program will now terminate. \r\n\r\n"
                          "The CSV File name is: \r\n")
        + databasePath
        + QStringLiteral("\r\n\r\nPlease close the application that is using the log file\r\n"
                         "and then re-launch TOLM Logger.");
}

QString databaseMissing(const QString& configuredPath)
{
    return QStringLiteral("The CSV Database File does not exist or cannot be located\r\n\r\n"
                          "If you want to create a new CSV file in the default location,\r\n"
                          "click Yes.\r\n\r\n"
                          "If you do not want to create a new CSV Database file click No.\r\n\r\n"
                          "If you previously had a CSV Database file and it is now not present,\r\n"
                          "click No\r\n\r\n"
                          "Ask your system administrator to locate the CSV Database file.\r\n\r\n"
                          "The CSV Database file was stored at this loaction:\r\n\r\n")
        + configuredPath + QStringLiteral("\r\n\r\n");
}

QString databaseCannotBeCreated(const QString& databasePath)
{
    return QStringLiteral("Unable to create the Database CSV file.\r\n\r\n"
                          "the TOLM Logger program will now terminate. \r\n\r\n"
                          "The CSV File name is: \r\n")
        + databasePath + QStringLiteral("\r\n\r\nPlease check that this path is not write protected.");
}

QString closingMissingDatabase(const QString& configuredPath)
{
    return QStringLiteral("TOLM Logger will now close - missing database file.\r\n\r\n"
                          "The missing CSV Database File name is: \r\n\r\n")
        + configuredPath;
}

} // namespace startup_messages

} // namespace app
