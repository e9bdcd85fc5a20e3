#include "destroy_results.h"

#include "decimal_integer.h"
#include "machine_messages.h"
#include "split_comma_text.h"

#include <algorithm>
#include <iterator>

namespace machine {

using Kind = platform::MessageBoxes::Kind;

namespace {

// Each fault code's box text and the text stored in the record, which stays
// in English whatever the language.
struct CodeTexts {
    int code;
    const char* boxText;
    const char* storedText;
};

constexpr CodeTexts kCodeTexts[] = {
    {1, QT_TRANSLATE_NOOP("MachineMessages", "ERROR: The machine motor has timed out"),
     QT_TRANSLATE_NOOP("RecordValue", "FAILED - Machine Motor Timeout")},
    {2, QT_TRANSLATE_NOOP("MachineMessages", "ERROR: The machine has missed a sensor"),
     QT_TRANSLATE_NOOP("RecordValue", "FAILED - Machine Missed a Sensor")},
    {3, QT_TRANSLATE_NOOP("MachineMessages", "ERROR: The User has stopped the machine "),
     QT_TRANSLATE_NOOP("RecordValue", "FAILED - User Stop")},
    {4, QT_TRANSLATE_NOOP("MachineMessages", "ERROR: The machine has missed the end sensor"),
     QT_TRANSLATE_NOOP("RecordValue", "FAILED - Machine Missed End Sensor")},
    {5, QT_TRANSLATE_NOOP("MachineMessages", "ERROR: Capacitor not fully charged"),
     QT_TRANSLATE_NOOP("RecordValue", "FAILED - Capacitor not fully charged")},
    {6, QT_TRANSLATE_NOOP("MachineMessages", "ERROR: Peak Current too Low"),
     QT_TRANSLATE_NOOP("RecordValue", "FAILED - Peak Current too Low")},
    {7, QT_TRANSLATE_NOOP("MachineMessages", "ERROR: Capacitor not fully discharged"),
     QT_TRANSLATE_NOOP("RecordValue", "FAILED - Capacitor not fully discharged")},
    {9, QT_TRANSLATE_NOOP("MachineMessages", "ERROR: Machine is too Hot"),
     QT_TRANSLATE_NOOP("RecordValue", "FAILED - Machine too Hot")},
    {10, QT_TRANSLATE_NOOP("MachineMessages", "ERROR: Media Error"),
     QT_TRANSLATE_NOOP("RecordValue", "FAILED - Media Error")},
    {11, QT_TRANSLATE_NOOP("MachineMessages", "ERROR: Sensor 2 not seen"),
     QT_TRANSLATE_NOOP("RecordValue", "FAILED - Sensor 2 not seen")},
    {12, QT_TRANSLATE_NOOP("MachineMessages", "ERROR: Sensor 2 Jammed"),
     QT_TRANSLATE_NOOP("RecordValue", "FAILED - Sensor 2 Jammed")},
    {13, QT_TRANSLATE_NOOP("MachineMessages", "ERROR: Sensor 1 Jammed"),
     QT_TRANSLATE_NOOP("RecordValue", "FAILED - Sensor 1 Jammed")},
    {14, QT_TRANSLATE_NOOP("MachineMessages", "ERROR: Destroy Failed"),
     QT_TRANSLATE_NOOP("RecordValue", "FAILED")},
    {15, QT_TRANSLATE_NOOP("MachineMessages", "ERROR: Drive not detected"),
     QT_TRANSLATE_NOOP("RecordValue", "FAILED - Drive not detected")},
    {16, QT_TRANSLATE_NOOP("MachineMessages", "ERROR: Covers Open"),
     QT_TRANSLATE_NOOP("RecordValue", "FAILED - Cover(s) Opened")},
    {17, QT_TRANSLATE_NOOP("MachineMessages", "ERROR: Motor Stalled"),
     QT_TRANSLATE_NOOP("RecordValue", "FAILED - Motor Stalled")},
};
constexpr CodeTexts kUnknownCodeTexts = {0, QT_TRANSLATE_NOOP("MachineMessages", "ERROR: The machine has an unknown error"),
                                         QT_TRANSLATE_NOOP("RecordValue", "FAILED - Unknown Error")};

} // namespace

ResultCodeTexts ResultCodeTextsFor(int code)
{
    // The machine stops the same way for 8 as for 3.
    const int known = code == 8 ? 3 : code;
    const auto found = std::find_if(std::begin(kCodeTexts), std::end(kCodeTexts),
                                    [known](const CodeTexts& texts) { return texts.code == known; });
    const CodeTexts& texts = found == std::end(kCodeTexts) ? kUnknownCodeTexts : *found;
    return {MachineText::tr(texts.boxText), QString::fromLatin1(texts.storedText)};
}

std::optional<QString> SuccessText(char MachineTypeCode, int DestroyMode)
{
    switch (MachineTypeCode) {
    case 'B':
        switch (DestroyMode) {
        case 1:
            return DegaussedResult;
        case 2:
            return CrushedResult;
        case 3:
            return DegaussedAndCrushedResult;
        default:
            return std::nullopt;
        }
    case 'C':
        return CrushedResult;
    case 'D':
        return DegaussedResult;
    default:
        return std::nullopt;
    }
}

QString AdviceText(char MachineTypeCode)
{
    return MachineTypeCode == 'B' ? LcdAdviceMessage() : ResetAdviceMessage();
}

DestroyOutcome ParseDestroyResults(QByteArrayView szResults, char MachineTypeCode, int DestroyMode)
{
    DestroyOutcome outcome;
    const QStringList fields = SplitCommaText(QString::fromLatin1(szResults));
    if (fields.size() != 5) {
        outcome.SetMachineFailed(DataError1Result);
        return outcome;
    }
    outcome.machineCycles = fields[4];

    // A code that is not a number is as unusable as a missing one.
    const std::optional<qint32> code = parseDecimalInteger(fields[1]);
    if (!code) {
        outcome.SetMachineFailed(DataError3Result);
        return outcome;
    }

    if (*code != 0) {
        const ResultCodeTexts texts = ResultCodeTextsFor(*code);
        outcome.boxes.append({Kind::Error, texts.boxText});
        outcome.SetMachineFailed(texts.storedText);
        outcome.boxes.append({Kind::Warning, AdviceText(MachineTypeCode)});
        return outcome;
    }

    outcome.capacitorVoltage = fields[2];
    if (fields[3].isEmpty()) {
        outcome.SetMachineFailed(DataError2Result);
        return outcome;
    }
    const std::optional<QString> success = SuccessText(MachineTypeCode, DestroyMode);
    if (!success) {
        outcome.SetMachineFailed(UnknownMachineTypeResult);
        return outcome;
    }
    outcome.magneticFieldGauss = fields[3];
    outcome.result = *success;
    return outcome;
}

} // namespace machine
