/*
 * Turns a destroy outcome, and the values a test expects of it, into string lists of one shape:
 * five fixed lines, then one line for each message box. The two are compared as lists, so labels
 * and order must stay the same in both functions.
 */
#pragma once

#include "machine/destroy_results.h"

#include <QStringList>

// An outcome as lines of text, so a failed comparison names the field that
// differs.
inline QStringList describeOutcome(const machine::DestroyOutcome& outcome)
{
    QStringList lines{"result: " + outcome.result, "volts: " + outcome.capacitorVoltage,
                      "gauss: " + outcome.magneticFieldGauss,
                      "cycles: " + outcome.machineCycles.value_or(QStringLiteral("(unchanged)")),
                      QStringLiteral("link failed: ") + (outcome.LinkFailed ? "yes" : "no")};
    for (const machine::MachineBox& box : outcome.boxes) {
        const char* kind = box.kind == platform::MessageBoxes::Kind::Error     ? "error"
                           : box.kind == platform::MessageBoxes::Kind::Warning ? "warning"
                                                                               : "information";
        // One arg() call fills both places, so a "%1" inside the box text stays as it is.
        lines.append(QStringLiteral("%1 box: %2").arg(QLatin1String(kind), box.text));
    }
    return lines;
}

// Unchanged cycles are passed as "(unchanged)", and boxes as finished lines such as "error box:
// text".
inline QStringList expectedOutcome(const QString& result, const QString& volts, const QString& gauss,
                                   const QString& cycles, bool linkFailed = false, const QStringList& boxes = {})
{
    return QStringList{"result: " + result, "volts: " + volts, "gauss: " + gauss, "cycles: " + cycles,
                       QStringLiteral("link failed: ") + (linkFailed ? "yes" : "no")}
           + boxes;
}
