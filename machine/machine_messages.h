#pragma once

#include <QString>

// Every text the machine link shows in a box or stores as a result, exactly
// as the operator sees it.
namespace machine {

inline const QString NoMachineMessage = QStringLiteral(
    "No Degausser or Crusher Machine Located.\r\n\r\n"
    "Check that the machine is switched on,\r\n"
    "not deguassing or crushing (e.g. idle)\r\n"
    "and the USB lead is plugged into the\r\n"
    "machine and this computer.\r\n\r\n"
    "For Erase and Crunch Machines,\r\n"
    "check machine is in Remote Mode.");

inline const QString UsbInterfaceErrorMessage = QStringLiteral(
    "USB Interface Error, unable to communicate with the machine!\r\n\r\n"
    "The Results are lost.\r\n\r\n"
    "Check that the USB cable is still plugged in.\r\n\r\n"
    "The click the 'Find Machine' button to re-establish contact with\r\n"
    "the machine.");

inline const QString NotReadyMessage = QStringLiteral(
    "Erase and Crunch Machine is not ready.\r\n\r\n"
    "It may be waiting for an operator \r\n"
    "or it may not be in Remote mode.");

// Advice after a machine fault: degauss-and-crush machines explain on their
// display; the others need a reset.
inline const QString LcdAdviceMessage = QStringLiteral("Follow machine instructions shown on LCD\r\n");
inline const QString ResetAdviceMessage = QStringLiteral(
    "If the machine has a RESET button, please press it\r\n"
    "and wait for the machine LCD to display 'REMOTE'\r\n"
    "before clicking on the DESTROY button again.");

// Machine type texts of the machine panel.
inline const QString DegaussAndCrushTypeText = QStringLiteral("Degauss & Crush");
inline const QString CrusherTypeText = QStringLiteral("Crusher");
inline const QString DegausserTypeText = QStringLiteral("Degausser");
inline const QString UnknownTypeText = QStringLiteral("Unknown");
inline const QString SerialNotSetText = QStringLiteral("Not Set Yet");

// Results of a run.
inline const QString DegaussedResult = QStringLiteral("Degaussed");
inline const QString CrushedResult = QStringLiteral("Crushed");
inline const QString DegaussedAndCrushedResult = QStringLiteral("Degaussed and Crushed");
inline const QString DataError1Result = QStringLiteral("FAILED - Data Error #1");
inline const QString DataError2Result = QStringLiteral("FAILED - Data Error #2");
inline const QString DataError3Result = QStringLiteral("FAILED - Data Error #3");
inline const QString TimedOutResult = QStringLiteral("FAILED Timed Out Waiting");
// The bridge would not open, so the machine was never asked.
inline const QString UsbInterfaceFailedResult = QStringLiteral("FAILED - USB Interface Error");
// A success line from a machine whose type was not recognised: nothing was
// started, so nothing can be claimed destroyed.
inline const QString UnknownMachineTypeResult = QStringLiteral("FAILED - Unknown Machine Type");

} // namespace machine
