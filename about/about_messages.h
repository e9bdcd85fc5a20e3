#pragma once

#include <QString>

// Every text the about box and the help menu show in a box, exactly as the
// operator sees it.
namespace about {

// Clicking the version text; the build number follows.
inline const QString BuildNumberPrefix = QStringLiteral("Build Number: ");

// Neither the compiled help nor the HTML guide is beside the program; the
// guide's path follows.
inline const QString HelpFileMissingMessage =
    QStringLiteral("The help file could not be found.\r\n\r\nIt should be at:\r\n");

// The system has nothing to show the help file with; its path follows.
inline const QString HelpFileNotOpenedMessage =
    QStringLiteral("The help file could not be opened.\r\n\r\nNo program to show it is set up for:\r\n");

// The system has no web browser for the link; the address follows.
inline const QString WebPageNotOpenedMessage =
    QStringLiteral("The web page could not be opened.\r\n\r\nNo web browser is set up for:\r\n");

} // namespace about
