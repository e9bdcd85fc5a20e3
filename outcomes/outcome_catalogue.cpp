/*
 * Turns the machine's fault codes into outcomes and reads a record's stored text back into what
 * the run did. Both directions rest on constant tables: the fault rows here, and the successes and
 * the program's own failures declared in the header. The addresses of all of them are gathered
 * into one array at compile time, so the spans and references handed out point at static storage
 * and stay valid for the whole run. Reading back looks for the success texts alone; an
 * unrecognised text counts as Failed, and saysFailed tells whether it really carries the failure
 * prefix.
 */
#include "outcome_catalogue.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace outcomes {

namespace {

// Fixes the kind to Failed, so a fault row cannot claim by mistake that the medium was destroyed.
constexpr auto failed(int code, const char* boxText, const char* storedText)
{
    return Outcome{code, boxText, storedText, OutcomeKind::Failed};
}

// There is no row for 8, because machineFault answers it with row 3. The lookup compares codes,
// not positions, so gaps do no harm. The box texts are also translation keys, matched exactly,
// down to the trailing blank in row 3.
constexpr Outcome kMachineFaults[] = {
    failed(1, QT_TRANSLATE_NOOP("MachineMessages", "ERROR: The machine motor has timed out"),
           QT_TRANSLATE_NOOP("RecordValue", "FAILED - Machine Motor Timeout")),
    failed(2, QT_TRANSLATE_NOOP("MachineMessages", "ERROR: The machine has missed a sensor"),
           QT_TRANSLATE_NOOP("RecordValue", "FAILED - Machine Missed a Sensor")),
    failed(3, QT_TRANSLATE_NOOP("MachineMessages", "ERROR: The User has stopped the machine "),
           QT_TRANSLATE_NOOP("RecordValue", "FAILED - User Stop")),
    failed(4, QT_TRANSLATE_NOOP("MachineMessages", "ERROR: The machine has missed the end sensor"),
           QT_TRANSLATE_NOOP("RecordValue", "FAILED - Machine Missed End Sensor")),
    failed(5, QT_TRANSLATE_NOOP("MachineMessages", "ERROR: Capacitor not fully charged"),
           QT_TRANSLATE_NOOP("RecordValue", "FAILED - Capacitor not fully charged")),
    failed(6, QT_TRANSLATE_NOOP("MachineMessages", "ERROR: Peak Current too Low"),
           QT_TRANSLATE_NOOP("RecordValue", "FAILED - Peak Current too Low")),
    failed(7, QT_TRANSLATE_NOOP("MachineMessages", "ERROR: Capacitor not fully discharged"),
           QT_TRANSLATE_NOOP("RecordValue", "FAILED - Capacitor not fully discharged")),
    failed(9, QT_TRANSLATE_NOOP("MachineMessages", "ERROR: Machine is too Hot"),
           QT_TRANSLATE_NOOP("RecordValue", "FAILED - Machine too Hot")),
    failed(10, QT_TRANSLATE_NOOP("MachineMessages", "ERROR: Media Error"),
           QT_TRANSLATE_NOOP("RecordValue", "FAILED - Media Error")),
    failed(11, QT_TRANSLATE_NOOP("MachineMessages", "ERROR: Sensor 2 not seen"),
           QT_TRANSLATE_NOOP("RecordValue", "FAILED - Sensor 2 not seen")),
    failed(12, QT_TRANSLATE_NOOP("MachineMessages", "ERROR: Sensor 2 Jammed"),
           QT_TRANSLATE_NOOP("RecordValue", "FAILED - Sensor 2 Jammed")),
    failed(13, QT_TRANSLATE_NOOP("MachineMessages", "ERROR: Sensor 1 Jammed"),
           QT_TRANSLATE_NOOP("RecordValue", "FAILED - Sensor 1 Jammed")),
    failed(14, QT_TRANSLATE_NOOP("MachineMessages", "ERROR: Destroy Failed"), QT_TRANSLATE_NOOP("RecordValue", "FAILED")),
    failed(15, QT_TRANSLATE_NOOP("MachineMessages", "ERROR: Drive not detected"),
           QT_TRANSLATE_NOOP("RecordValue", "FAILED - Drive not detected")),
    failed(16, QT_TRANSLATE_NOOP("MachineMessages", "ERROR: Covers Open"),
           QT_TRANSLATE_NOOP("RecordValue", "FAILED - Cover(s) Opened")),
    failed(17, QT_TRANSLATE_NOOP("MachineMessages", "ERROR: Motor Stalled"),
           QT_TRANSLATE_NOOP("RecordValue", "FAILED - Motor Stalled")),
};

// Kept out of the fault table, so machineFaults() does not list it. Its code is 0, as for a
// success, so tell the two apart by kind and not by code.
constexpr Outcome kUnknownFault = failed(0, QT_TRANSLATE_NOOP("MachineMessages", "ERROR: The machine has an unknown error"),
                                         QT_TRANSLATE_NOOP("RecordValue", "FAILED - Unknown Error"));

// The order here is also the order of sanitizingResults() and of the first entries in
// allOutcomes().
constexpr const Outcome* kSuccesses[] = {&kDegaussed, &kCrushed, &kDegaussedAndCrushed};

constexpr auto everyOutcome()
{
    // With 3 successes, 6 program failures, 16 fault rows and the unknown fault this makes 26
    // slots. The 6 must match the braced list below: one outcome more there would write past the
    // end, which stops the build, and one fewer would leave a null pointer in the last slot.
    std::array<const Outcome*, std::size(kSuccesses) + 6 + std::size(kMachineFaults) + 1> all{};
    auto next = std::copy(std::begin(kSuccesses), std::end(kSuccesses), all.begin());
    for (const Outcome* program :
         {&kDataError1, &kDataError2, &kDataError3, &kTimedOut, &kUsbInterfaceFailed, &kUnknownMachineType})
        *next++ = program;
    for (const Outcome& fault : kMachineFaults)
        *next++ = &fault;
    *next = &kUnknownFault;
    return all;
}

constexpr auto kAllOutcomes = everyOutcome();

// One comparison serves both UTF-16 and Latin-1 views without converting the text first. The whole
// text must match, case included, so "Degaussed and Crushed" is not taken for "Degaussed".
template <typename Text>
OutcomeKind kindOf(Text stored)
{
    for (const Outcome* success : kSuccesses) {
        if (stored == QLatin1StringView(success->storedText))
            return success->kind;
    }
    return OutcomeKind::Failed;
}

} // namespace

std::span<const Outcome> machineFaults()
{
    return kMachineFaults;
}

const Outcome& machineFault(int code)
{
    // The outcome returned for 8 therefore carries code 3, and the reported 8 is not kept.
    const int known = code == 8 ? 3 : code;
    const auto found = std::find_if(std::begin(kMachineFaults), std::end(kMachineFaults),
                                    [known](const Outcome& fault) { return fault.code == known; });
    return found == std::end(kMachineFaults) ? kUnknownFault : *found;
}

std::span<const Outcome* const> allOutcomes()
{
    return kAllOutcomes;
}

QString storedText(const Outcome& outcome)
{
    return QString::fromLatin1(outcome.storedText);
}

OutcomeKind kindOfStoredResult(QStringView stored)
{
    return kindOf(stored.trimmed());
}

OutcomeKind kindOfStoredResult(QByteArrayView stored)
{
    // The bytes are compared as Latin-1. The success texts are plain ASCII, so a byte above 0x7F
    // can only make the match fail.
    return kindOf(QLatin1StringView(stored.trimmed()));
}

bool saysFailed(QStringView stored)
{
    // The prefix is tested without a dash, since fault 14 stores a bare "FAILED" and the time-out
    // stores "FAILED Timed Out Waiting".
    return stored.trimmed().startsWith(u"FAILED");
}

QStringList sanitizingResults()
{
    QStringList texts;
    for (const Outcome* success : kSuccesses)
        texts.append(storedText(*success));
    return texts;
}

} // namespace outcomes
