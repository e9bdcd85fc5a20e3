#pragma once

#include <QCoreApplication>
#include <QString>

// Every text the about box and the help menu show in a box, exactly as the
// operator sees it.
namespace about {

struct AboutText {
    Q_DECLARE_TR_FUNCTIONS(AboutMessages)
};

// Clicking the version text; the build number follows.
inline QString BuildNumberPrefix()
{
    return AboutText::tr("Build Number: ");
}

// Neither the compiled help nor the HTML guide is beside the program; the
// guide's path follows.
inline QString HelpFileMissingMessage()
{
    return AboutText::tr("The help file could not be found.\r\n\r\nIt should be at:\r\n");
}

// The system has nothing to show the help file with; its path follows.
inline QString HelpFileNotOpenedMessage()
{
    return AboutText::tr("The help file could not be opened.\r\n\r\nNo program to show it is set up for:\r\n");
}

// The system has no web browser for the link; the address follows.
inline QString WebPageNotOpenedMessage()
{
    return AboutText::tr("The web page could not be opened.\r\n\r\nNo web browser is set up for:\r\n");
}

} // namespace about
