#pragma once

#include "outcomes/outcome_catalogue.h"

#include <QCoreApplication>
#include <QString>

// Every text the machine link shows in a box or stores as a result, exactly
// as the operator sees it.
namespace machine {

struct MachineText {
    Q_DECLARE_TR_FUNCTIONS(MachineMessages)
};

inline QString NoMachineMessage()
{
    return MachineText::tr(
        "No Degausser or Crusher Machine Located.\r\n\r\n"
        "Check that the machine is switched on,\r\n"
        "not deguassing or crushing (e.g. idle)\r\n"
        "and the USB lead is plugged into the\r\n"
        "machine and this computer.\r\n\r\n"
        "For Erase and Crunch Machines,\r\n"
        "check machine is in Remote Mode.");
}

inline QString UsbInterfaceErrorMessage()
{
    return MachineText::tr(
        "USB Interface Error, unable to communicate with the machine!\r\n\r\n"
        "The Results are lost.\r\n\r\n"
        "Check that the USB cable is still plugged in.\r\n\r\n"
        "The click the 'Find Machine' button to re-establish contact with\r\n"
        "the machine.");
}

inline QString NotReadyMessage()
{
    return MachineText::tr(
        "Erase and Crunch Machine is not ready.\r\n\r\n"
        "It may be waiting for an operator \r\n"
        "or it may not be in Remote mode.");
}

// Advice after a machine fault: degauss-and-crush machines explain on their
// display; the others need a reset.
inline QString LcdAdviceMessage()
{
    return MachineText::tr("Follow machine instructions shown on LCD\r\n");
}
inline QString ResetAdviceMessage()
{
    return MachineText::tr(
        "If the machine has a RESET button, please press it\r\n"
        "and wait for the machine LCD to display 'REMOTE'\r\n"
        "before clicking on the DESTROY button again.");
}

// The texts below are stored in records, in English whatever the language:
// a record never changes with it. A window or page that shows a record's
// value translates them (records::shownValue).

// Machine type texts of the machine panel.
inline const QString DegaussAndCrushTypeText = QStringLiteral(QT_TRANSLATE_NOOP("RecordValue", "Degauss & Crush"));
inline const QString CrusherTypeText = QStringLiteral(QT_TRANSLATE_NOOP("RecordValue", "Crusher"));
inline const QString DegausserTypeText = QStringLiteral(QT_TRANSLATE_NOOP("RecordValue", "Degausser"));
inline const QString UnknownTypeText = QStringLiteral(QT_TRANSLATE_NOOP("RecordValue", "Unknown"));
inline const QString SerialNotSetText = QStringLiteral(QT_TRANSLATE_NOOP("RecordValue", "Not Set Yet"));

// Results of a run.
inline const QString DegaussedResult = outcomes::storedText(outcomes::kDegaussed);
inline const QString CrushedResult = outcomes::storedText(outcomes::kCrushed);
inline const QString DegaussedAndCrushedResult = outcomes::storedText(outcomes::kDegaussedAndCrushed);
inline const QString DataError1Result = outcomes::storedText(outcomes::kDataError1);
inline const QString DataError2Result = outcomes::storedText(outcomes::kDataError2);
inline const QString DataError3Result = outcomes::storedText(outcomes::kDataError3);
inline const QString TimedOutResult = outcomes::storedText(outcomes::kTimedOut);
inline const QString UsbInterfaceFailedResult = outcomes::storedText(outcomes::kUsbInterfaceFailed);
inline const QString UnknownMachineTypeResult = outcomes::storedText(outcomes::kUnknownMachineType);

} // namespace machine
