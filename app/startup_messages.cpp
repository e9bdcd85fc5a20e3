/*
 * Builds the texts of the start-up message boxes. Each function looks up the translation of a
 * fixed text first and only then puts the path in place of %1, so the path plays no part in the
 * lookup.
 */
#include "startup_messages.h"

#include <QCoreApplication>

namespace app {

namespace startup_messages {

namespace {
// Gives these free functions, which have no QObject class to take it from, a tr() with the
// translation context "StartupMessages".
struct Text {
    Q_DECLARE_TR_FUNCTIONS(StartupMessages)
};
} // namespace

QString databaseInUse(const QString& databasePath)
{
    return Text::tr("The Database CSV File is being used by another application,\r\n"
                    "the TOLM Logger program will now terminate. \r\n\r\n"
                    "The CSV File name is: \r\n%1\r\n\r\n"
                    "Please close the application that is using the log file\r\n"
                    "and then re-launch TOLM Logger.")
        .arg(databasePath);
}

QString databaseMissing(const QString& configuredPath)
{
    // The whole literal is the key its translation is found by: a change of even one blank shows
    // the box untranslated until the translations follow.
    return Text::tr("The CSV Database File does not exist or cannot be located\r\n\r\n"
                    "If you want to create a new CSV file in the default location,\r\n"
                    "click Yes.\r\n\r\n"
                    "If you do not want to create a new CSV Database file click No.\r\n\r\n"
                    "If you previously had a CSV Database file and it is now not present,\r\n"
                    "click No\r\n\r\n"
                    "Ask your system administrator to locate the CSV Database file.\r\n\r\n"
                    "The CSV Database file was stored at this loaction:\r\n\r\n%1\r\n\r\n")
        .arg(configuredPath);
}

QString databaseCannotBeCreated(const QString& databasePath)
{
    // The path stands in mid-text, with advice after it; a translation may move %1 but must keep
    // it, or the path is not shown.
    return Text::tr("Unable to create the Database CSV file.\r\n\r\n"
                    "the TOLM Logger program will now terminate. \r\n\r\n"
                    "The CSV File name is: \r\n%1\r\n\r\nPlease check that this path is not write protected.")
        .arg(databasePath);
}

QString closingMissingDatabase(const QString& configuredPath)
{
    return Text::tr("TOLM Logger will now close - missing database file.\r\n\r\n"
                    "The missing CSV Database File name is: \r\n\r\n%1")
        .arg(configuredPath);
}

} // namespace startup_messages

} // namespace app
