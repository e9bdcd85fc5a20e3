/*
 * Turns the machine's answer line into a run's stored result, measurements and message boxes.
 * ParseDestroyResults checks the field count, the code, the gauss field, and then the machine type
 * and mode; the first check to fail decides the result. Fault texts come from the outcomes table,
 * success texts from the type and mode.
 */
#include "destroy_results.h"

#include "decimal_integer.h"
#include "machine_messages.h"
#include "split_comma_text.h"

namespace machine {

using Kind = platform::MessageBoxes::Kind;

ResultCodeTexts ResultCodeTextsFor(int code)
{
    const outcomes::Outcome& fault = outcomes::machineFault(code);
    return {MachineText::tr(fault.boxText), outcomes::storedText(fault)};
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
    // DestroyMode plays no part for 'C' and 'D', which have one possible result each.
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
    // Set before the later checks, so a failed run with five fields still reports its cycles.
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

    // Either failure below overwrites this with "0" through SetMachineFailed.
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
    // For type 'B' in mode 3, "@,0,450,9000,12" ends here with 450 volts, 9000 gauss, 12 cycles
    // and the degaussed-and-crushed text.
    outcome.magneticFieldGauss = fields[3];
    outcome.result = *success;
    return outcome;
}

} // namespace machine
