#pragma once

#include "platform/message_boxes.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace machine {

// A box the operator must see, in the order the outcome lists them.
struct MachineBox {
    platform::MessageBoxes::Kind kind;
    QString text;

    friend bool operator==(const MachineBox&, const MachineBox&) = default;
};

// What one run leaves for the record: the main window copies these into its
// result fields (EditResult, EditCapacitorVoltage, EditMagneticFieldGuass)
// and, when present, the cycle count into EditMachineCycles.
struct DestroyOutcome {
    QString result;
    QString capacitorVoltage;
    QString magneticFieldGauss;
    std::optional<QString> machineCycles;
    // The boxes the machine's answer calls for (fault, then advice); a run
    // has already shown them through its observer.
    QList<MachineBox> boxes;
    // The bridge failed to open or the run timed out: the machine must be
    // found again before the next run.
    bool LinkFailed = false;

    // A failed run stores no measurements.
    void SetMachineFailed(const QString& szFail)
    {
        result = szFail;
        capacitorVoltage = QStringLiteral("0");
        magneticFieldGauss = QStringLiteral("0");
    }

    friend bool operator==(const DestroyOutcome&, const DestroyOutcome&) = default;
};

// The texts of a machine fault code: the error box and the stored result.
struct ResultCodeTexts {
    QString boxText;
    QString storedText;
};
ResultCodeTexts ResultCodeTextsFor(int code);

// "Degaussed", "Crushed" or "Degaussed and Crushed"; nothing for an unknown
// machine type or mode.
std::optional<QString> SuccessText(char MachineTypeCode, int DestroyMode);

// The follow-up advice after a machine fault.
QString AdviceText(char MachineTypeCode);

// Turns the machine's result line "@,code,volts,gauss,cycles" into the
// outcome. Exactly five fields, or "FAILED - Data Error #1" with the cycle
// count untouched. A code that is empty or not a decimal integer gives
// "FAILED - Data Error #3"; code 0 with an empty gauss field "FAILED - Data
// Error #2"; any other code its error box, its stored text and the advice
// box. Never sets LinkFailed.
DestroyOutcome ParseDestroyResults(QByteArrayView szResults, char MachineTypeCode, int DestroyMode);

} // namespace machine
