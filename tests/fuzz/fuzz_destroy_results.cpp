// The machine's answer to a run, for every machine type and destroy mode.

#include "decimal_oracle.h"
#include "fuzz_check.h"

#include "machine/destroy_results.h"
#include "machine/machine_messages.h"
#include "machine/split_comma_text.h"

using namespace machine;
using Kind = platform::MessageBoxes::Kind;

namespace {

// Derives the expected outcome from the reply's own split fields and compares it with the
// parser's. The cases are tried in a fixed order, and the first that applies decides the result:
// field count, unreadable code, nonzero code, empty fourth field, unknown type.
void checkOutcome(QByteArrayView reply, char type, int mode)
{
    const DestroyOutcome outcome = ParseDestroyResults(reply, type, mode);
    const QStringList fields = SplitCommaText(QString::fromLatin1(reply));

    FUZZ_CHECK(!outcome.LinkFailed);
    const std::optional<QString> success = SuccessText(type, mode);
    // A type and mode without a success text can never count as succeeded, so such runs fall under
    // the failure checks as well.
    const bool succeeded = success && outcome.result == *success;
    if (!succeeded) {
        // A failed run never stores measurements.
        FUZZ_CHECK(outcome.result.startsWith(u"FAILED"));
        FUZZ_CHECK(outcome.capacitorVoltage == u"0");
        FUZZ_CHECK(outcome.magneticFieldGauss == u"0");
    }

    // Returning here also guards the indexing below, which reaches up to fields[4].
    if (fields.size() != 5) {
        FUZZ_CHECK(outcome.result == DataError1Result);
        FUZZ_CHECK(!outcome.machineCycles.has_value());
        FUZZ_CHECK(outcome.boxes.isEmpty());
        return;
    }
    // Checked before the code is looked at, so the cycle count must come through even when the run
    // failed or its code is unreadable.
    FUZZ_CHECK(outcome.machineCycles == fields[4]);

    const std::optional<qint32> code = fuzz::decimal32(fields[1]);
    // "+0" reads as 0 and goes on to the last branch, "-5" is a nonzero code, and "" or "1x" ends
    // here.
    if (!code) {
        FUZZ_CHECK(outcome.result == DataError3Result);
        FUZZ_CHECK(outcome.boxes.isEmpty());
    } else if (*code != 0) {
        const ResultCodeTexts texts = ResultCodeTextsFor(*code);
        FUZZ_CHECK(outcome.result == texts.storedText);
        // List equality fixes the order too: the error box first, then the advice.
        const QList<MachineBox> boxes{{Kind::Error, texts.boxText}, {Kind::Warning, AdviceText(type)}};
        FUZZ_CHECK(outcome.boxes == boxes);
    } else {
        FUZZ_CHECK(outcome.boxes.isEmpty());
        if (fields[3].isEmpty())
            FUZZ_CHECK(outcome.result == DataError2Result);
        else if (!success)
            FUZZ_CHECK(outcome.result == UnknownMachineTypeResult);
        else
            FUZZ_CHECK(succeeded && outcome.capacitorVoltage == fields[2] && outcome.magneticFieldGauss == fields[3]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView reply = fuzz::bytesOf(data, size);
    for (const char type : {'B', 'C', 'D', 'U'}) {
        for (int mode = 0; mode <= 3; ++mode)
            checkOutcome(reply, type, mode);
    }
    return 0;
}
