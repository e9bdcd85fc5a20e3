#pragma once

#include <QByteArrayView>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>

// Every outcome a run can leave in its record, in one table: the machine's
// fault code, the box the operator sees, the text the record stores and what
// the run did to the medium. Adding a result code is adding a row here.
namespace outcomes {

// What a run did to the medium.
enum class OutcomeKind {
    Degaussed,
    Crushed,
    DegaussedAndCrushed,
    Failed,
};

struct Outcome {
    // The machine's fault code; 0 for a success or a failure the program
    // finds itself.
    int code;
    // The error box's text (context "MachineMessages"), for a fault code.
    const char* boxText;
    // What the record stores, in English whatever the language (context
    // "RecordValue"). Records hold these bytes for good: never change one.
    const char* storedText;
    OutcomeKind kind;
};

inline constexpr Outcome kDegaussed = {0, nullptr, QT_TRANSLATE_NOOP("RecordValue", "Degaussed"),
                                       OutcomeKind::Degaussed};
inline constexpr Outcome kCrushed = {0, nullptr, QT_TRANSLATE_NOOP("RecordValue", "Crushed"), OutcomeKind::Crushed};
inline constexpr Outcome kDegaussedAndCrushed = {0, nullptr, QT_TRANSLATE_NOOP("RecordValue", "Degaussed and Crushed"),
                                                 OutcomeKind::DegaussedAndCrushed};

// What the program stores when the machine's reply cannot be used.
// The reply did not have its five fields.
inline constexpr Outcome kDataError1 = {0, nullptr, QT_TRANSLATE_NOOP("RecordValue", "FAILED - Data Error #1"),
                                        OutcomeKind::Failed};
// Success reported without a field.
inline constexpr Outcome kDataError2 = {0, nullptr, QT_TRANSLATE_NOOP("RecordValue", "FAILED - Data Error #2"),
                                        OutcomeKind::Failed};
// The code was not a number.
inline constexpr Outcome kDataError3 = {0, nullptr, QT_TRANSLATE_NOOP("RecordValue", "FAILED - Data Error #3"),
                                        OutcomeKind::Failed};
inline constexpr Outcome kTimedOut = {0, nullptr, QT_TRANSLATE_NOOP("RecordValue", "FAILED Timed Out Waiting"),
                                      OutcomeKind::Failed};
// The bridge would not open, so the machine was never asked.
inline constexpr Outcome kUsbInterfaceFailed = {0, nullptr,
                                                QT_TRANSLATE_NOOP("RecordValue", "FAILED - USB Interface Error"),
                                                OutcomeKind::Failed};
// A success line from a machine whose type was not recognised: nothing was
// started, so nothing can be claimed destroyed.
inline constexpr Outcome kUnknownMachineType = {0, nullptr,
                                                QT_TRANSLATE_NOOP("RecordValue", "FAILED - Unknown Machine Type"),
                                                OutcomeKind::Failed};

// The machine's fault codes in code order.
std::span<const Outcome> machineFaults();
// The outcome of a fault code the machine reported: its row, code 3's for
// 8 (the machine stops the same way), else "FAILED - Unknown Error".
const Outcome& machineFault(int code);

// Every outcome a record can hold.
std::span<const Outcome* const> allOutcomes();

// The stored text, as the record holds it.
QString storedText(const Outcome& outcome);

// What a stored result says the run did, blanks around it aside: one of the
// three successes, else a failure (whatever else the text says).
OutcomeKind kindOfStoredResult(QStringView stored);
// The same for a result as its record line's bytes hold it.
OutcomeKind kindOfStoredResult(QByteArrayView stored);

// The stored text says the run failed: every failure a record holds starts
// with "FAILED", this program's and the older program's alike. A text that
// is neither this nor a success is not a result the program wrote.
bool saysFailed(QStringView stored);

inline bool sanitizes(OutcomeKind kind)
{
    return kind != OutcomeKind::Failed;
}
inline bool degausses(OutcomeKind kind)
{
    return kind == OutcomeKind::Degaussed || kind == OutcomeKind::DegaussedAndCrushed;
}
inline bool crushes(OutcomeKind kind)
{
    return kind == OutcomeKind::Crushed || kind == OutcomeKind::DegaussedAndCrushed;
}

// The stored texts of the three successes, for a search on a server.
QStringList sanitizingResults();

} // namespace outcomes
