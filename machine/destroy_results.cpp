#include "destroy_results.h"

#include "decimal_integer.h"
#include "machine_messages.h"
#include "split_comma_text.h"

namespace machine {

using Kind = platform::MessageBoxes::Kind;

ResultCodeTexts ResultCodeTextsFor(int code)
{
    switch (code) {
    case 1:
        return {QStringLiteral("ERROR: The machine motor has timed out"), QStringLiteral("FAILED - Machine Motor Timeout")};
    case 2:
        return {QStringLiteral("ERROR: The machine has missed a sensor"), QStringLiteral("FAILED - Machine Missed a Sensor")};
    case 3:
    case 8:
        return {QStringLiteral("ERROR: The User has stopped the machine "), QStringLiteral("FAILED - User Stop")};
    case 4:
        return {QStringLiteral("ERROR: The machine has missed the end sensor"),
                QStringLiteral("FAILED - Machine Missed End Sensor")};
    case 5:
        return {QStringLiteral("ERROR: Capacitor not fully charged"), QStringLiteral("FAILED - Capacitor not fully charged")};
    case 6:
        return {QStringLiteral("ERROR: Peak Current too Low"), QStringLiteral("FAILED - Peak Current too Low")};
    case 7:
        return {QStringLiteral("ERROR: Capacitor not fully discharged"),
                QStringLiteral("FAILED - Capacitor not fully discharged")};
    case 9:
        return {QStringLiteral("ERROR: Machine is too Hot"), QStringLiteral("FAILED - Machine too Hot")};
    case 10:
        return {QStringLiteral("ERROR: Media Error"), QStringLiteral("FAILED - Media Error")};
    case 11:
        return {QStringLiteral("ERROR: Sensor 2 not seen"), QStringLiteral("FAILED - Sensor 2 not seen")};
    case 12:
        return {QStringLiteral("ERROR: Sensor 2 Jammed"), QStringLiteral("FAILED - Sensor 2 Jammed")};
    case 13:
        return {QStringLiteral("ERROR: Sensor 1 Jammed"), QStringLiteral("FAILED - Sensor 1 Jammed")};
    case 14:
        return {QStringLiteral("ERROR: Destroy Failed"), QStringLiteral("FAILED")};
    case 15:
        return {QStringLiteral("ERROR: Drive not detected"), QStringLiteral("FAILED - Drive not detected")};
    case 16:
        return {QStringLiteral("ERROR: Covers Open"), QStringLiteral("FAILED - Cover(s) Opened")};
    case 17:
        return {QStringLiteral("ERROR: Motor Stalled"), QStringLiteral("FAILED - Motor Stalled")};
    default:
        return {QStringLiteral("ERROR: The machine has an unknown error"), QStringLiteral("FAILED - Unknown Error")};
    }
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
    return MachineTypeCode == 'B' ? LcdAdviceMessage : ResetAdviceMessage;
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
