// DESTROY on the station session: the machine is an in-process emulator on
// the same fake clock, so every run, time-out included, takes milliseconds
// of real time.

#include "station_rig.h"

#include "records/record_fields.h"
#include "records/record_list_model.h"
#include "supervisor/sanitization_settings.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>

using namespace app;
using machine::emulator::EmulatedMachine;
using records::RecordField;
using Activity = StationSession::Activity;
using Kind = platform::MessageBoxes::Kind;

namespace {
// The text must match the shown box character for character, CR LF pairs and the "error: " prefix
// that boxLine() adds included. A change of wording or of the box's kind therefore fails the
// comparison.
const QString UsbInterfaceError = QStringLiteral(
    "error: USB Interface Error, unable to communicate with the machine!\r\n\r\nThe Results are lost.\r\n\r\n"
    "Check that the USB cable is still plugged in.\r\n\r\nThe click the 'Find Machine' button to re-establish "
    "contact with\r\nthe machine.");
// B machines get this box when the answer to "M\r" is not accepted. It is a warning and leaves no
// record, unlike the USB error of a run that had begun.
const QString NotReady = QStringLiteral(
    "warning: Erase and Crunch Machine is not ready.\r\n\r\nIt may be waiting for an operator \r\nor it may not be "
    "in Remote mode.");
// Second box after a failed run on the combined machine (type B). C and D machines get ResetAdvice
// in its place, and machines[] in everyRunLeavesOneRecord_data() pairs each type with its advice.
const QString LcdAdvice = QStringLiteral("warning: Follow machine instructions shown on LCD\r\n");
const QString ResetAdvice = QStringLiteral(
    "warning: If the machine has a RESET button, please press it\r\nand wait for the machine LCD to display "
    "'REMOTE'\r\nbefore clicking on the DESTROY button again.");

// How a machine is set up for one run.
struct Scenario {
    // Tests fill this struct with designated initializers, which C++ accepts only in declaration
    // order. A new field can go anywhere, but swapping existing ones stops rows such as {.code,
    // .gauss} from compiling.
    QByteArray type = "D";
    // The mode DESTROY is pressed with: 1 Erase, 2 Crush, 3 Erase & Crush;
    // 0 as "Find Machine" leaves the choices, which is Erase for every
    // machine but a crusher, whose run ignores the mode.
    int mode = 0;
    // The code, volts and gauss are raw text rather than numbers, so that a row can send what a
    // number cannot hold: an empty gauss gives data error 2, and the code "x1" gives data error 3.
    QByteArray code = "0";
    QByteArray volts = "350";
    QByteArray gauss = "8500";
    // The machine is identified with this time, and timeScale stretches how long its answer really
    // takes. With 30 s and a scale of 40800 / 30000 the line feed comes after 40.8 s of the fake
    // clock.
    quint32 destroyTimeS = 20;
    double timeScale = 1.0;
    bool silent = false;
    // Added to the number of fields in the result line: 1 makes six fields and -1 makes four, so
    // an untouched line has five.
    int fieldCountChange = 0;
    QList<int> chunkBoundaries = {};
    QByteArray statusBytes = {};
    QByteArray garbage = {};
    // The bridge is found, then will not open again.
    bool openFailsAtDestroy = false;
};

// What the run must leave.
struct Expected {
    // verifyAfterRun() does not look at the commands or the boxes. A test that cares about them
    // has to compare them itself with machine.commands() and shownBoxes().
    QByteArrayList commands = {};
    QStringList boxes = {};
    QString result = {};
    // Zero is what a failed run stores, even when the machine did report values: a run with code 3
    // still sends 350 and 8500, and its record must show 0 and 0. Successful rows set both fields
    // explicitly.
    QString volts = QStringLiteral("0");
    QString gauss = QStringLiteral("0");
    // One more than the 1200 that Station's constructor gives the machine, as an understood answer
    // brings the new count. Rows without such an answer (link failure, time-out, data error 1)
    // expect 1200, and a second run on the same station expects 1202.
    QString cycles = QStringLiteral("1201");
    bool linkFailed = false;
};

// Puts the kind in front of the text, so that one string comparison covers both. Any kind other
// than Error or Warning comes out as "information: ".
QString boxLine(const FakeMessageBoxes::Shown& box)
{
    const char* kind = box.kind == Kind::Error ? "error: " : box.kind == Kind::Warning ? "warning: " : "information: ";
    return QString::fromLatin1(kind) + box.text;
}

// The name the panel should show for a type letter, written out here independently of the session
// so that the two can be compared.
QString machineTypeText(const QByteArray& type)
{
    // front() must not be called on an empty array, so an empty type is turned into '\0' first and
    // falls through to "Unknown".
    switch (type.isEmpty() ? '\0' : type.front()) {
    case 'B':
        return QStringLiteral("Degauss & Crush");
    case 'C':
        return QStringLiteral("Crusher");
    case 'D':
        return QStringLiteral("Degausser");
    default:
        return QStringLiteral("Unknown");
    }
}

// The lines of the database file, without their CR LF.
QByteArrayList fileLines(const QString& path)
{
    // Lines end only at CR LF. A lone line feed stays inside its line, where a field comparison
    // will show it. The CR LF that closes the file adds no empty line at the end, so the size of
    // the list is the number of records.
    QByteArray contents = readFile(path);
    QByteArrayList lines;
    while (!contents.isEmpty()) {
        const qsizetype end = contents.indexOf("\r\n");
        if (end < 0) {
            // A last line without its CR LF is kept rather than dropped, so a half-written record
            // still counts and gets compared.
            lines.append(contents);
            break;
        }
        lines.append(contents.left(end));
        contents.remove(0, end + 2);
    }
    return lines;
}

// A record line's 23 fields: each is followed by ", ", so there are 24
// pieces, the last a lone blank, and every piece after the first begins with
// the blank of its separator.
QStringList recordFields(const QByteArray& line)
{
    // On a malformed line the function returns a single text that quotes the line instead of
    // asserting. The caller's comparison then fails with the offending line in its message.
    // Callers that pick fields by position use value(), or compare the size first.
    QStringList pieces = QString::fromUtf8(line).split(u',');
    if (pieces.size() != 24 || pieces.last() != QStringLiteral(" "))
        return {QStringLiteral("<not 23 fields: ") + QString::fromUtf8(line) + u'>'};
    pieces.removeLast();
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        // Only the one separator blank is removed; further blanks belong to the field. From "1, 15
        // Dec 2026, " the pieces "1", " 15 Dec 2026" and " " become the fields "1" and "15 Dec
        // 2026".
        if (!pieces[i].startsWith(u' '))
            return {QStringLiteral("<no blank after a comma: ") + QString::fromUtf8(line) + u'>'};
        pieces[i].remove(0, 1);
    }
    return pieces;
}

// Takes a snapshot of panel texts in the order of the given list, so two snapshots made with the
// same list can be compared directly before and after a run.
QStringList fieldTexts(const StationSession& session, const QList<RecordField>& fields)
{
    QStringList all;
    for (const RecordField field : fields)
        all.append(session.field(field));
    return all;
}

// Cycles must stay last: expectedRecord() and verifyAfterRun() take first(4) of this snapshot and
// add the expected count, because a run may change Cycles but not the other four.
const QList<RecordField> IdentityFields = {RecordField::Machine, RecordField::Model, RecordField::SN, RecordField::FW,
                                           RecordField::Cycles};

// The emulated machine and the started session, with one machine attached.
class Station {
public:
    // A known starting count gives the tests fixed numbers: 1201 after the first answered run and
    // 1202 after the second.
    Station() { machine.identity.cycles = 1200; }

    StationSession& build()
    {
        // The session is used through rig.session from here on, so build() has to come before
        // identifyAndFill() and destroy(). Settings the session should find when it starts, such
        // as the roaming folder or an old database, go before build().
        rig.start();
        return *rig.session;
    }

    // The machine as "Find Machine" will see it; its misbehaviour starts
    // after that, as it would spoil the identification line too.
    void apply(const Scenario& scenario)
    {
        // Kept because the faults are not set here: identifyAndFill() copies them to the machine
        // after the identification. The identity, the result and the time scale take effect at
        // once, so apply() has to come before the machine is looked for.
        m_scenario = scenario;
        machine.identity.type = scenario.type;
        machine.identity.destroyTimeS = scenario.destroyTimeS;
        machine.result = {scenario.code, scenario.volts, scenario.gauss};
        machine.timing.timeScale = scenario.timeScale;
    }

    // "Find Machine", then the operator's entries for the next medium.
    bool identifyAndFill(int mode = 0)
    {
        StationSession& session = *rig.session;
        // Returns false instead of using QVERIFY, whose plain return does not fit a function with
        // a result. Tests wrap the call in QVERIFY, and the child process turns a failure into its
        // exit code 2.
        session.findMachine();
        if (!session.machineIdentified() || session.activity() != Activity::Idle)
            return false;
        // The faults stay on the machine after the run. A test that identifies the machine twice,
        // such as mediaDestroyedBeforeIsPointedOut, therefore uses a scenario without them, or the
        // second "Find Machine" would meet them too.
        machine.faults.silent = m_scenario.silent;
        machine.faults.fieldCountChange = m_scenario.fieldCountChange;
        machine.faults.chunkBoundaries = m_scenario.chunkBoundaries;
        machine.faults.statusBytes = m_scenario.statusBytes;
        machine.faults.garbage = m_scenario.garbage;
        if (m_scenario.openFailsAtDestroy)
            machine.faults.openStatus = 3;

        // Fresh entries are needed before each run, as a finished run empties the medium's fields.
        // Tests that want another value, such as a different media type or serial number, set it
        // after this call.
        rig.fillEntries();
        session.setField(RecordField::MediaType, QStringLiteral("HDD"));
        // Mode 0 means the choice that "Find Machine" leaves, which is 1. Storing the resolved
        // value lets verifyAfterRun() compare it with DestroyMode() after the run.
        m_mode = mode == 0 ? 1 : mode;
        session.TimerTimeTimer();
        // The identification sends commands of its own and may show boxes. Both lists are emptied
        // so that later comparisons see nothing but the run.
        machine.clearCommands();
        rig.fakes.boxes.shown.clear();
        return true;
    }

    // Presses DESTROY; what the panel showed before is kept for comparison.
    void destroy()
    {
        const StationSession& session = *rig.session;
        // Everything is captured before the press because the run changes it: the medium's fields
        // are emptied, and a link failure blanks the identity. expectedRecord() builds the stored
        // line from these copies. The file is the default database, whatever path the session is
        // set to.
        linesBefore = fileLines(rig.fakes.defaultDatabasePath());
        userEntries = fieldTexts(session, UserFields());
        mediaEntries = fieldTexts(session, MediaInfoFields());
        typeListText = session.field(RecordField::MediaType);
        identity = fieldTexts(session, IdentityFields);
        // All fields count as displayed, so the supervisor's choice of fields does not hide any
        // entry in these tests.
        supervisor::FieldChoices choices;
        choices.displayed.fill(true);
        rig.session->destroy(m_mode, choices);
    }

    // Boxes in the order they came up, which matters where two belong together, such as the
    // machine's error followed by the advice for that machine type.
    QStringList shownBoxes() const
    {
        QStringList all;
        for (const FakeMessageBoxes::Shown& box : rig.fakes.boxes.shown)
            all.append(boxLine(box));
        return all;
    }

    // The record of the run as it must stand in the file.
    QStringList expectedRecord(qsizetype number, const Expected& expected) const
    {
        // Call this after the run: the date and time are read from the panel at that moment, while
        // the identity and the entries come from the copies made before it. In order there are 3
        // fields for number, date and time, 4 + 1 for the machine, 6 user entries, the media type,
        // 5 medium entries and 3 results, 23 in all.
        const StationSession& session = *rig.session;
        return QStringList{QString::number(number), session.field(RecordField::Date),
                           session.field(RecordField::Time)}
            + identity.first(4) + QStringList{expected.cycles} + userEntries + QStringList{expectedMediaType}
            + mediaEntries + QStringList{expected.volts, expected.gauss, expected.result};
    }

    // The mode DESTROY was pressed with, never 0, because identifyAndFill() has replaced 0 by 1.
    int mode() const { return m_mode; }

    // rig must be declared before machine: members are initialized in declaration order, and
    // machine is a reference to what rig.addMachine() returns.
    StationRig rig;
    EmulatedMachine& machine = rig.addMachine();

    QByteArrayList linesBefore;
    QStringList userEntries;
    QStringList mediaEntries;
    // The text in the Type list, which can differ from the stored type: for a typed "ssd" the
    // record gets "SSD" while the list keeps "ssd".
    QString typeListText;
    // Matches the "HDD" that identifyAndFill() enters. A test that changes the type must set this
    // as well before it calls verifyAfterRun().
    QString expectedMediaType = QStringLiteral("HDD");
    QStringList identity;

private:
    Scenario m_scenario;
    int m_mode = 1;
};

// What every run leaves behind, whatever its outcome: one new record, the
// operator's entries kept, the medium's entries emptied, and the station
// ready for the next medium or, after a link failure, for "Find Machine".
void verifyAfterRun(Station& station, const Expected& expected)
{
    const StationSession& session = *station.rig.session;

    // QCOMPARE returns from this function only, so after a failure here the calling test goes on.
    // The failure is still recorded and the test reported as failed.
    const QByteArrayList lines = fileLines(station.rig.fakes.defaultDatabasePath());
    QCOMPARE(lines.size(), station.linesBefore.size() + 1);
    // The older lines must be unchanged, so a run may only append. Rewriting the file with the
    // same number of lines plus one would still be caught here.
    QCOMPARE(lines.first(station.linesBefore.size()), station.linesBefore);
    QCOMPARE(recordFields(lines.last()), station.expectedRecord(lines.size(), expected));
    // expectedRecord() takes the date from the panel, so an empty date in both places would
    // compare equal. This line rules that out.
    QVERIFY(!session.field(RecordField::Date).isEmpty());
    // The records in memory and in the file must stay in step, as the list model and the label
    // printing refer to records by their index in memory.
    QCOMPARE(session.RecordLines().count(), lines.size());

    QCOMPARE(session.field(RecordField::Result), expected.result);
    QCOMPARE(session.field(RecordField::CapacitorVoltage), expected.volts);
    QCOMPARE(session.field(RecordField::MagneticFieldGauss), expected.gauss);

    QCOMPARE(fieldTexts(session, UserFields()), station.userEntries);
    // QStringList(5) is a list of five empty texts, one for each medium field.
    QCOMPARE(fieldTexts(session, MediaInfoFields()), QStringList(5));
    // The Type list is the exception among the medium's entries: it keeps its text, which spares
    // the operator choosing it again for a stack of like media.
    QCOMPARE(session.field(RecordField::MediaType), station.typeListText);
    QCOMPARE(session.DestroyMode(), station.mode());

    QCOMPARE(const_cast<StationSession&>(session).listModel().rowCount(), lines.size());
    // Row 0 of the list is the newest record: with three records it must map to index 2. The
    // const_cast is there because listModel() is called on a session held by const reference.
    QCOMPARE(const_cast<StationSession&>(session).listModel().rowToRecordIndex(0), lines.size() - 1);

    // Ready for the next run: DESTROY, the entries and the list open again.
    QCOMPARE(session.activity(), Activity::Idle);
    QCOMPARE(session.machineIdentified(), !expected.linkFailed);
    QCOMPARE(session.machine().linkLost, expected.linkFailed);
    const QStringList identity = fieldTexts(session, IdentityFields);
    // After a link failure the panel forgets the machine, all five identity fields included,
    // though the record just stored still carries them. expectedRecord() therefore uses the copy
    // in station.identity and not the panel.
    if (expected.linkFailed) {
        QCOMPARE(identity, QStringList(5));
        QVERIFY(session.machine().destroyTimeText.isEmpty());
    } else {
        QCOMPARE(identity, station.identity.first(4) + QStringList{expected.cycles});
    }

    // No trace of the run may remain: a busy flag or a destruction window left behind would block
    // the operator although the activity says Idle.
    QVERIFY(!session.busy());
    QVERIFY(!session.UsbErrorShowing());
    QVERIFY(!station.rig.machineTalking);
    QVERIFY(!station.rig.destroyWindowShown);
}

// How a run goes wrong in the child process below.
enum class Failure { MachineError, CablePulledBeforeTheRun, CablePulledDuringTheRun };

// Decodes the third argument of the child process. Any name other than "before" or "during" gives
// MachineError, including the "error" that the parent passes.
Failure failureNamed(const QByteArray& name)
{
    if (name == "before")
        return Failure::CablePulledBeforeTheRun;
    if (name == "during")
        return Failure::CablePulledDuringTheRun;
    return Failure::MachineError;
}

// The child's part: one failed run on a station whose roaming folder is
// `roaming`; the process is killed the moment the run's first box comes up,
// as a power cut would end it. Prints the fake clock's date and time then.
int runKilledAtFirstBox(const QString& roaming, Failure failure)
{
    // The folder is set before build(), so that the session puts its database where the parent
    // will look for it after the child is dead.
    Station station;
    station.rig.fakes.folders.setRoamingAppDataPath(roaming);
    station.apply({.code = failure == Failure::MachineError ? QByteArray("3") : QByteArray("0"),
                   .openFailsAtDestroy = failure == Failure::CablePulledBeforeTheRun});
    station.build();
    if (!station.identifyAndFill())
        return 2;
    // Set after the identification, so the command that is cut off is the first one DESTROY sends.
    // Set earlier, it would hit "Find Machine" and the child would end with 2.
    if (failure == Failure::CablePulledDuringTheRun)
        station.machine.faults.dropOnNextCommand = true;
    station.rig.fakes.boxes.onShow = [&](const FakeMessageBoxes::Shown&) {
        // The time is read inside the box callback, while the box is coming up. The parent
        // compares it with the record's time to the second, so a record stamped later or with
        // another time fails.
        const QDateTime now = station.rig.fakes.clock.now();
        std::printf("%s|%s\n", qPrintable(QLocale().toString(now.date(), QStringLiteral("dd MMM yyyy"))),
                    qPrintable(now.time().toString(QStringLiteral("HH:mm:ss"))));
        // SIGKILL ends the process without flushing stdio. Without this call the line would be
        // lost, since output to a pipe is buffered.
        std::fflush(stdout);
        // SIGKILL cannot be caught, so no destructor or exit handler gets to write the record
        // late. Whatever the parent finds in the file was written before the box.
        std::raise(SIGKILL);
    };
    station.destroy();
    return 3; // no box came up
}

} // namespace

// Registers the types with Qt's meta-type system, through which QTest columns store their values
// and QFETCH reads them back. The macro has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Scenario)
Q_DECLARE_METATYPE(Expected)

class TestDestroyWorkflow : public QObject {
    Q_OBJECT

private slots:
    // QTest pairs slots by name: the one ending in _data fills the table, and the test then runs
    // once for each row. Renaming one of a pair without the other breaks the link.
    void everyRunLeavesOneRecord_data();
    void everyRunLeavesOneRecord();
    void timeOut_data();
    void timeOut();
    void remoteCheck_data();
    void remoteCheck();
    void mediaTypeFromTheTypeList_data();
    void mediaTypeFromTheTypeList();
    void failedAppendKeepsTheRecord();
    void labelOfTheNewRecord_data();
    void labelOfTheNewRecord();
    void nothingElseStartsDuringARun();
    void aRecordCannotBeViewedDuringFindMachine();
    void mediaDestroyedBeforeIsPointedOut_data();
    void mediaDestroyedBeforeIsPointedOut();
    void failedRunIsInTheFileBeforeItsFirstBox_data();
    void failedRunIsInTheFileBeforeItsFirstBox();
    void flashMediaBeforeARunThatOnlyDegausses_data();
    void flashMediaBeforeARunThatOnlyDegausses();
    void fieldBelowTheMinimumIsWarnedAfterTheRun_data();
    void fieldBelowTheMinimumIsWarnedAfterTheRun();
};

void TestDestroyWorkflow::everyRunLeavesOneRecord_data()
{
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<Expected>("expected");

    // The box text and the stored text are separate columns because they differ: code 14 shows
    // "ERROR: Destroy Failed" but stores plain "FAILED". Codes 3 and 8 share both texts, and their
    // box text ends in a blank that is compared too.
    const struct {
        QByteArray code;
        const char* box;
        const char* stored;
    } faults[] = {
        {"1", "ERROR: The machine motor has timed out", "FAILED - Machine Motor Timeout"},
        {"2", "ERROR: The machine has missed a sensor", "FAILED - Machine Missed a Sensor"},
        {"3", "ERROR: The User has stopped the machine ", "FAILED - User Stop"},
        {"4", "ERROR: The machine has missed the end sensor", "FAILED - Machine Missed End Sensor"},
        {"5", "ERROR: Capacitor not fully charged", "FAILED - Capacitor not fully charged"},
        {"6", "ERROR: Peak Current too Low", "FAILED - Peak Current too Low"},
        {"7", "ERROR: Capacitor not fully discharged", "FAILED - Capacitor not fully discharged"},
        {"8", "ERROR: The User has stopped the machine ", "FAILED - User Stop"},
        {"9", "ERROR: Machine is too Hot", "FAILED - Machine too Hot"},
        {"10", "ERROR: Media Error", "FAILED - Media Error"},
        {"11", "ERROR: Sensor 2 not seen", "FAILED - Sensor 2 not seen"},
        {"12", "ERROR: Sensor 2 Jammed", "FAILED - Sensor 2 Jammed"},
        {"13", "ERROR: Sensor 1 Jammed", "FAILED - Sensor 1 Jammed"},
        {"14", "ERROR: Destroy Failed", "FAILED"},
        {"15", "ERROR: Drive not detected", "FAILED - Drive not detected"},
        {"16", "ERROR: Covers Open", "FAILED - Cover(s) Opened"},
        {"17", "ERROR: Motor Stalled", "FAILED - Motor Stalled"},
        {"18", "ERROR: The machine has an unknown error", "FAILED - Unknown Error"},
        {"99", "ERROR: The machine has an unknown error", "FAILED - Unknown Error"},
        {"-1", "ERROR: The machine has an unknown error", "FAILED - Unknown Error"},
    };
    // C and D machines start on the single command "#\r". A B machine is first asked with "M\r"
    // whether it is in remote mode and then gets a command that names the mode, here "RE\r"
    // because mode 0 becomes 1.
    const struct {
        QByteArray type;
        QByteArrayList commands;
        QString success;
        QString advice;
    } machines[] = {
        {"D", {"#\r"}, QStringLiteral("Degaussed"), ResetAdvice},
        {"C", {"#\r"}, QStringLiteral("Crushed"), ResetAdvice},
        {"B", {"M\r", "RE\r"}, QStringLiteral("Degaussed"), LcdAdvice},
    };

    // Crosses each machine with code 0 and the 20 fault codes, which makes 3 * 21 = 63 rows.
    for (const auto& machine : machines) {
        QTest::addRow("%s code 0", machine.type.constData())
            << Scenario{.type = machine.type}
            << Expected{.commands = machine.commands,
                        .result = machine.success,
                        .volts = QStringLiteral("350"),
                        .gauss = QStringLiteral("8500")};
        for (const auto& fault : faults) {
            // Volts and gauss keep Expected's default "0" although the scenario still sends 350
            // and 8500: a failed run must not store measurements that look like a success.
            QTest::addRow("%s code %s", machine.type.constData(), fault.code.constData())
                << Scenario{.type = machine.type, .code = fault.code}
                << Expected{.commands = machine.commands,
                            .boxes = {QStringLiteral("error: ") + QString::fromLatin1(fault.box), machine.advice},
                            .result = QString::fromLatin1(fault.stored)};
        }
    }

    // The three modes of the combined machine differ in the second command and in the success
    // text: mode 1 sends RE, mode 2 RC and mode 3 RD.
    QTest::newRow("B erase") << Scenario{.type = "B", .mode = 1}
                             << Expected{.commands = {"M\r", "RE\r"},
                                         .result = QStringLiteral("Degaussed"),
                                         .volts = QStringLiteral("350"),
                                         .gauss = QStringLiteral("8500")};
    QTest::newRow("B crush") << Scenario{.type = "B", .mode = 2}
                             << Expected{.commands = {"M\r", "RC\r"},
                                         .result = QStringLiteral("Crushed"),
                                         .volts = QStringLiteral("350"),
                                         .gauss = QStringLiteral("8500")};
    QTest::newRow("B erase and crush") << Scenario{.type = "B", .mode = 3}
                                       << Expected{.commands = {"M\r", "RD\r"},
                                                   .result = QStringLiteral("Degaussed and Crushed"),
                                                   .volts = QStringLiteral("350"),
                                                   .gauss = QStringLiteral("8500")};

    // With a wrong number of fields no field can be relied on, the count included, so the record
    // keeps 1200. No box is expected for the data errors: the empty boxes list is compared as
    // well.
    QTest::newRow("six fields: data error 1, cycles unchanged")
        << Scenario{.fieldCountChange = 1}
        << Expected{.commands = {"#\r"}, .result = QStringLiteral("FAILED - Data Error #1"),
                    .cycles = QStringLiteral("1200")};
    QTest::newRow("four fields: data error 1, cycles unchanged")
        << Scenario{.fieldCountChange = -1}
        << Expected{.commands = {"#\r"}, .result = QStringLiteral("FAILED - Data Error #1"),
                    .cycles = QStringLiteral("1200")};
    // Data errors 2 and 3 come from a line with the right number of fields, so its cycle count is
    // still taken: Cycles stays at the default 1201 here, unlike in the two rows above.
    QTest::newRow("empty gauss: data error 2")
        << Scenario{.gauss = ""} << Expected{.commands = {"#\r"}, .result = QStringLiteral("FAILED - Data Error #2")};
    QTest::newRow("empty code: data error 3")
        << Scenario{.code = ""} << Expected{.commands = {"#\r"}, .result = QStringLiteral("FAILED - Data Error #3")};
    QTest::newRow("code not a number: data error 3")
        << Scenario{.code = "x1"} << Expected{.commands = {"#\r"}, .result = QStringLiteral("FAILED - Data Error #3")};

    // Shared by the rows below: however the answer is cut up or whatever precedes it, the run must
    // end exactly like an undisturbed one.
    const Expected degaussed{.commands = {"#\r"},
                             .result = QStringLiteral("Degaussed"),
                             .volts = QStringLiteral("350"),
                             .gauss = QStringLiteral("8500")};
    QTest::newRow("line split across reads") << Scenario{.chunkBoundaries = {7}} << degaussed;
    QTest::newRow("line in three pieces, line feed alone") << Scenario{.chunkBoundaries = {3, 18}} << degaussed;
    // The noise contains commas and line feeds. Counted as part of the answer, they would add
    // fields or end the line early, and the run would store a data error instead of "Degaussed".
    QTest::newRow("status bytes with commas and line feeds first")
        << Scenario{.statusBytes = "BUSY,1,\r\n2,3\n,"} << degaussed;
    QTest::newRow("bytes before @ in the same read") << Scenario{.garbage = ",x\r\n,\n"} << degaussed;

    // No command goes out for an unknown type, so nothing ever answers and the run ends by its
    // time-out. With 3 s the limit of 13 s is exceeded at step 14. It is then treated as a link
    // failure.
    QTest::newRow("unknown machine sends nothing and times out")
        << Scenario{.type = "X", .destroyTimeS = 3}
        << Expected{.boxes = {UsbInterfaceError}, .result = QStringLiteral("FAILED Timed Out Waiting"),
                    .cycles = QStringLiteral("1200"), .linkFailed = true};
    // B is left out because a bridge that will not open stops it earlier, at the question about
    // remote mode, and then no record is written. remoteCheck() covers that case.
    for (const char* type : {"C", "D"}) {
        QTest::addRow("%s bridge will not open at DESTROY", type)
            << Scenario{.type = type, .openFailsAtDestroy = true}
            << Expected{.boxes = {UsbInterfaceError}, .result = QStringLiteral("FAILED - USB Interface Error"),
                        .cycles = QStringLiteral("1200"), .linkFailed = true};
    }
}

void TestDestroyWorkflow::everyRunLeavesOneRecord()
{
    QFETCH(Scenario, scenario);
    QFETCH(Expected, expected);

    Station station;
    station.apply(scenario);
    StationSession& session = station.build();
    QVERIFY(station.identifyAndFill(scenario.mode));
    // Compared before the run, as a link failure empties the Machine field.
    QCOMPARE(session.field(RecordField::Machine), machineTypeText(scenario.type));

    // Boxes about the machine's answer must not hide behind the destruction
    // window; the USB error box is kept on top by UsbErrorShowing instead.
    QStringList coveredBoxes;
    // The callback runs while the box is being shown, inside destroy(). It collects texts instead
    // of asserting there, since a QCOMPARE in the lambda would return from the lambda alone.
    station.rig.fakes.boxes.onShow = [&](const FakeMessageBoxes::Shown& box) {
        if (station.rig.destroyWindowShown && !session.UsbErrorShowing())
            coveredBoxes.append(box.text);
    };

    station.destroy();

    // Comparing the whole list also proves what was not sent, such as a second start command or
    // anything at all to an unknown machine.
    QCOMPARE(station.machine.commands(), expected.commands);
    QCOMPARE(station.shownBoxes(), expected.boxes);
    QCOMPARE(coveredBoxes, QStringList());
    verifyAfterRun(station, expected);
}

void TestDestroyWorkflow::timeOut_data()
{
    QTest::addColumn<quint32>("destroyTimeS");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<double>("timeScale");
    QTest::addColumn<bool>("timedOut");
    QTest::addColumn<int>("lastBarPosition");
    QTest::addColumn<quint32>("runMs");

    // Each read waits 500 ms and a step is taken once a whole second has
    // passed, so the limit of destroy time + 10 is exceeded in the 2 * (destroy
    // time + 11)-th read.
    QTest::newRow("silent, 30 s: timed out at step 41") << 30u << true << 1.0 << true << 41 << 41000u;
    // The limit is 85 s, so the run ends at step 86, after 172 reads of 500 ms or 86000 ms. The
    // bar has reached its end at 80 by then and has to stay there for the remaining steps.
    QTest::newRow("silent, 75 s: the bar stays full until step 86") << 75u << true << 1.0 << true << 80 << 86000u;
    // The answer is complete at 40.8 s, inside the 82nd read, which runs from 40.5 s to 41 s. That
    // read also makes step 41 due, and the time-out wins over the answer.
    QTest::newRow("line feed in the read that exceeds the limit")
        << 30u << false << 40800.0 / 30000 << true << 41 << 41000u;
    // At 40.4 s the answer falls in the 81st read, which ends at 40.5 s. Step 41 is not due yet,
    // so the run succeeds with the bar at 40.
    QTest::newRow("line feed one read earlier") << 30u << false << 40400.0 / 30000 << false << 40 << 40500u;
}

void TestDestroyWorkflow::timeOut()
{
    QFETCH(quint32, destroyTimeS);
    QFETCH(bool, silent);
    QFETCH(double, timeScale);
    QFETCH(bool, timedOut);
    QFETCH(int, lastBarPosition);
    QFETCH(quint32, runMs);

    Station station;
    station.apply({.destroyTimeS = destroyTimeS, .timeScale = timeScale, .silent = silent});
    StationSession& session = station.build();
    QVERIFY(station.identifyAndFill());

    QList<int>& barPositions = station.rig.barPositions;
    // Positions from before the run are dropped, so that first() is the run's own starting
    // position.
    barPositions.clear();
    // -1 means that no box came up and -2 that one came up without the destruction window. Neither
    // can equal a bar position, so the comparison with lastBarPosition tells both cases from the
    // right one.
    int barAtUsbError = -1;
    bool errorFlagRaised = false;
    station.rig.fakes.boxes.onShow = [&](const FakeMessageBoxes::Shown&) {
        barAtUsbError = station.rig.destroyWindowShown ? barPositions.last() : -2;
        errorFlagRaised = session.UsbErrorShowing();
    };

    // The fake clock gives the run's length to the millisecond, so one read too many or too few is
    // a difference of 500 and shows. The difference of unsigned ticks stays right even if the
    // counter wraps.
    const quint32 start = station.rig.fakes.clock.tickCount();
    QElapsedTimer realTime;
    realTime.start();
    station.destroy();
    // Guards against a wait on the real clock: a run of 41 s or more on the fake clock would take
    // far longer than 3 s if any of its reads truly slept.
    QVERIFY2(realTime.elapsed() < 3000, qPrintable(QString::number(realTime.elapsed())));
    QCOMPARE(station.rig.fakes.clock.tickCount() - start, runMs);

    // The bar starts at 0 and moves one step a second up to its end at 80.
    QCOMPARE(barPositions.first(), 0);
    QCOMPARE(barPositions.last(), lastBarPosition);
    // Positions must rise by exactly one, so a skipped step fails, and so does a repeated one: at
    // the full bar, 80 may be reported once and not again for steps 81 to 86.
    for (qsizetype i = 1; i < barPositions.size(); ++i)
        QCOMPARE(barPositions[i], barPositions[i - 1] + 1);

    if (timedOut) {
        QCOMPARE(station.shownBoxes(), QStringList{UsbInterfaceError});
        QCOMPARE(barAtUsbError, lastBarPosition);
        // The flag is read while the box is up. It is what keeps the USB error above the
        // destruction window, which is still shown at that moment.
        QVERIFY(errorFlagRaised);
        verifyAfterRun(station, {.commands = {"#\r"},
                                 .result = QStringLiteral("FAILED Timed Out Waiting"),
                                 .cycles = QStringLiteral("1200"),
                                 .linkFailed = true});
    } else {
        QCOMPARE(station.shownBoxes(), QStringList());
        verifyAfterRun(station, {.commands = {"#\r"},
                                 .result = QStringLiteral("Degaussed"),
                                 .volts = QStringLiteral("350"),
                                 .gauss = QStringLiteral("8500")});
    }
}

void TestDestroyWorkflow::remoteCheck_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("remote");
    QTest::addColumn<QStringList>("boxes");

    // The reply has to match "Remote" in full and in case. "Remot" and "remote" count as not
    // ready, just as "Local" does.
    QTest::newRow("Remot") << QByteArray("Remot") << true << false << QStringList{NotReady};
    QTest::newRow("remote") << QByteArray("remote") << true << false << QStringList{NotReady};
    QTest::newRow("Local") << QByteArray("Local\r\n") << true << false << QStringList{NotReady};
    // Two boxes in this order: the failed opening is reported first, and the unanswered question
    // then counts as not ready.
    QTest::newRow("bridge will not open") << QByteArray("Remote\r\n") << false << false
                                          << QStringList{UsbInterfaceError, NotReady};
    QTest::newRow("Remote") << QByteArray("Remote\r\n") << true << true << QStringList();
}

void TestDestroyWorkflow::remoteCheck()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, opens);
    QFETCH(bool, remote);
    QFETCH(QStringList, boxes);

    Station station;
    station.apply({.type = "B", .openFailsAtDestroy = !opens});
    station.machine.remoteReply = reply;
    StationSession& session = station.build();
    // Mode 3 sends "RD\r", so an accepted reply can be told from the refused cases, where nothing
    // follows "M\r".
    QVERIFY(station.identifyAndFill(3));

    station.destroy();

    QCOMPARE(station.shownBoxes(), boxes);
    if (remote) {
        QCOMPARE(station.machine.commands(), (QByteArrayList{"M\r", "RD\r"}));
        verifyAfterRun(station, {.commands = {"M\r", "RD\r"},
                                 .result = QStringLiteral("Degaussed and Crushed"),
                                 .volts = QStringLiteral("350"),
                                 .gauss = QStringLiteral("8500")});
        return;
    }

    // No run, no record, and the panel exactly as it was.
    QCOMPARE(station.machine.commands(), opens ? QByteArrayList{"M\r"} : QByteArrayList());
    QCOMPARE(station.machine.runs(), 0);
    QCOMPARE(fileLines(station.rig.fakes.defaultDatabasePath()), station.linesBefore);
    QCOMPARE(session.RecordLines().count(), station.linesBefore.size());
    QCOMPARE(fieldTexts(session, UserFields()), station.userEntries);
    // Unlike after a run, the medium's entries must still be there, because the operator will
    // press DESTROY again for the same medium.
    QCOMPARE(fieldTexts(session, MediaInfoFields()), station.mediaEntries);
    // Still ready, with DESTROY and every choice of this machine.
    QCOMPARE(session.activity(), Activity::Idle);
    QVERIFY(session.machineIdentified());
    QCOMPARE(session.machine().MachineTypeCode, 'B');
    // Even the failed opening must not count as a lost link here: the operator can retry without
    // "Find Machine". In a run that has begun, the same failure does set linkLost.
    QVERIFY(!session.machine().linkLost);
    QCOMPARE(session.field(RecordField::Machine), QStringLiteral("Degauss & Crush"));
    QVERIFY(!session.busy());
}

void TestDestroyWorkflow::mediaTypeFromTheTypeList_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("mediaType");

    // A null typed text means that the entry with this index is chosen and nothing is typed over
    // it.
    QTest::newRow("first entry chosen") << 0 << QString() << QStringLiteral("HDD");
    QTest::newRow("third entry chosen") << 2 << QString() << QStringLiteral("Tape");
    // Text that matches no entry is stored as "Unknown", while the Type list keeps what was typed.
    QTest::newRow("typed text of no entry") << 1 << QStringLiteral("Zip disk") << QStringLiteral("Unknown");
    QTest::newRow("typed text of an entry") << 0 << QStringLiteral("Tape") << QStringLiteral("Tape");
    // Stored as the entry it is, so the record and its certificate say SSD.
    QTest::newRow("typed in other case") << 0 << QStringLiteral("ssd") << QStringLiteral("SSD");
    QTest::newRow("typed with blanks around") << 0 << QStringLiteral(" tape ") << QStringLiteral("Tape");
    // An empty text is not a null one: isNull() is false for it, so this row really empties the
    // list instead of choosing entry 0.
    QTest::newRow("typed list emptied") << 0 << QStringLiteral("") << QStringLiteral("Unknown");
}

void TestDestroyWorkflow::mediaTypeFromTheTypeList()
{
    QFETCH(int, entry);
    QFETCH(QString, typed);
    QFETCH(QString, mediaType);

    Station station;
    StationSession& session = station.build();
    QVERIFY(station.identifyAndFill());
    // The Type list's text: the chosen entry, or what was typed over it.
    session.setField(RecordField::MediaType, typed.isNull() ? records::kMediaTypeEntries[size_t(entry)] : typed);
    station.expectedMediaType = mediaType;
    // Typed in any case, SSD is flash memory: the operator is asked first.
    station.rig.fakes.boxes.answers.enqueue(platform::MessageBoxes::Answer::Yes);

    station.destroy();
    if (!station.rig.fakes.boxes.shown.isEmpty()
        && station.rig.fakes.boxes.shown.first().text.startsWith(QStringLiteral("Degaussing does not")))
        station.rig.fakes.boxes.shown.removeFirst();

    verifyAfterRun(station, {.result = QStringLiteral("Degaussed"),
                             .volts = QStringLiteral("350"),
                             .gauss = QStringLiteral("8500")});
}

void TestDestroyWorkflow::failedAppendKeepsTheRecord()
{
    Station station;
    StationSession& session = station.build();
    QVERIFY(station.identifyAndFill());
    const QString databasePath = session.DatabasePath();
    // The file comparisons below use station.linesBefore, which is read from the default path.
    // They hold only while the session starts on that same file.
    QCOMPARE(databasePath, station.rig.fakes.defaultDatabasePath());

    // A database whose folder has gone cannot be appended to.
    const QString gonePath = station.rig.fakes.folders.root() + QStringLiteral("/gone/tolm_log.csv");
    session.SetDatabasePath(gonePath);
    station.destroy();

    QCOMPARE(station.shownBoxes(),
             QStringList{QStringLiteral("error: Error Writing to CSV file.\r\n\r\nThe CSV File name is: \r\n") + gonePath
                         + QStringLiteral("\r\n\r\nThe CSV file may be missing,\r\nor is \"write protected\", or is "
                                          "in use by\r\nanother application.\r\n\r\nThe record is kept and will be "
                                          "written with the next record.")});
    QCOMPARE(fileLines(databasePath), station.linesBefore);
    // The record counts and is listed although it is not in any file, with number 1, so the next
    // run becomes record 2.
    QCOMPARE(session.RecordLines().count(), 1);
    QCOMPARE(session.listModel().rowCount(), 1);
    QCOMPARE(session.listModel().rowToRecordIndex(0), 0);
    QVERIFY(session.machineIdentified());
    QCOMPARE(session.activity(), Activity::Idle);
    // The kept record is in its final form: the same line is compared with the file after the next
    // run has written it.
    const QStringList kept = recordFields(session.RecordLines().line(0).toUtf8());
    QCOMPARE(kept.first(), QStringLiteral("1"));
    QCOMPARE(kept.last(), QStringLiteral("Degaussed"));

    // The next record that can be written takes the kept one with it, first.
    session.SetDatabasePath(databasePath);
    // Empties the list of shown boxes as well, so the empty list expected below covers the second
    // run alone.
    QVERIFY(station.identifyAndFill());
    station.destroy();

    QCOMPARE(station.shownBoxes(), QStringList());
    const QByteArrayList lines = fileLines(databasePath);
    QCOMPARE(lines.size(), 2);
    // The kept line must be written unchanged, with the date and time of its own run and not those
    // of the moment it reached the file.
    QCOMPARE(QString::fromUtf8(lines[0]), session.RecordLines().line(0));
    // The number is 2 and the cycles 1202, as the machine has now answered two runs. destroy() has
    // replaced the captured entries with those of the second run.
    QCOMPARE(recordFields(lines[1]), station.expectedRecord(2, {.result = QStringLiteral("Degaussed"),
                                                                 .volts = QStringLiteral("350"),
                                                                 .gauss = QStringLiteral("8500"),
                                                                 .cycles = QStringLiteral("1202")}));
    QCOMPARE(session.listModel().rowToRecordIndex(0), 1);
}

void TestDestroyWorkflow::labelOfTheNewRecord_data()
{
    QTest::addColumn<bool>("reprintEnabled");
    QTest::newRow("Reprint enabled") << true;
    QTest::newRow("Reprint disabled") << false;
}

void TestDestroyWorkflow::labelOfTheNewRecord()
{
    QFETCH(bool, reprintEnabled);

    Station station;
    station.apply({.code = "16"});
    StationSession& session = station.build();
    QVERIFY(station.identifyAndFill());
    // "Reprint" works once the label printer has been found, and not while
    // labels are switched off.
    session.labelPrinterLookedUp(true);
    session.setLabelPrintEnabled(reprintEnabled);

    // The label comes after the record is stored and listed, and before the
    // station is readied for the next medium; the machine is done with, so
    // the busy cursor has gone.
    QStringList seenAtPrint;
    // The session and this lambda live in the same thread, so the signal calls it directly from
    // inside destroy(). It sees the station in the middle of the run, which a look after destroy()
    // could not show.
    QObject::connect(&session, &StationSession::recordStored, &session, [&](qsizetype recordIndex, bool printLabel) {
        if (!printLabel)
            return;
        // MediaSN shows that the medium's fields have not been emptied yet, and the last field of
        // the stored line shows that a failed run gets a label as well.
        seenAtPrint = {QString::number(recordIndex), QString::number(session.RecordLines().count()),
                       QString::number(session.listModel().rowToRecordIndex(0)),
                       recordFields(session.RecordLines().line(recordIndex).toUtf8()).last(),
                       session.activity() == Activity::Idle ? QStringLiteral("ready") : QStringLiteral("running"),
                       session.field(RecordField::MediaSN),
                       station.rig.machineTalking ? QStringLiteral("busy") : QStringLiteral("normal cursor")};
    });

    station.destroy();

    if (reprintEnabled)
        QCOMPARE(seenAtPrint, (QStringList{"0", "1", "0", "FAILED - Cover(s) Opened", "running", "MediaInfoSN", "normal cursor"}));
    else
        QCOMPARE(seenAtPrint, QStringList());
    verifyAfterRun(station, {.result = QStringLiteral("FAILED - Cover(s) Opened")});
}

// The window's part, what the operator sees meanwhile, is the main
// window's test (tst_main_form_workflow.cpp).
void TestDestroyWorkflow::nothingElseStartsDuringARun()
{
    Station station;
    StationSession& session = station.build();
    QVERIFY(station.identifyAndFill());

    QStringList seen;
    bool pressedAgain = false;
    // The fake clock calls this whenever it is advanced, so the code runs in the middle of the
    // session's waiting, as an operator's click would.
    station.rig.fakes.clock.onAdvance = [&](quint32) {
        if (session.activity() != Activity::Running || pressedAgain)
            return;
        // Set before the calls below: if one of them advanced the clock, this callback would be
        // entered again and would press once more.
        pressedAgain = true;
        session.destroy(1, {});
        session.findMachine();
        session.viewRecord(1);
        session.resume();
        // Taken after the attempts, so it also shows that none of them ended the run or took the
        // destruction window down.
        seen = {session.busy() ? QStringLiteral("busy") : QStringLiteral("not busy"),
                station.rig.machineTalking ? QStringLiteral("talking") : QStringLiteral("quiet"),
                station.rig.destroyWindowShown ? QStringLiteral("destruction window up")
                                               : QStringLiteral("no destruction window")};
    };

    station.destroy();

    QCOMPARE(seen, (QStringList{"busy", "talking", "destruction window up"}));
    // One start command and one run: the second press had no effect on the machine, and
    // verifyAfterRun() finds a single new record.
    QCOMPARE(station.machine.commands(), QByteArrayList{"#\r"});
    QCOMPARE(station.machine.runs(), 1);
    QCOMPARE(station.shownBoxes(), QStringList());
    verifyAfterRun(station, {.result = QStringLiteral("Degaussed"),
                             .volts = QStringLiteral("350"),
                             .gauss = QStringLiteral("8500")});
}

// A record clicked while the machine is being asked would fill the panel
// and end up in the next run's record as if it were the operator's.
void TestDestroyWorkflow::aRecordCannotBeViewedDuringFindMachine()
{
    Station station;
    // Written before build(), so that the session has a record 1 to view while the machine is
    // being looked for.
    QVERIFY(writeOneOldRecord(station.rig.fakes));
    StationSession& session = station.build();

    for (const RecordField field : UserFields())
        session.setField(field, QStringLiteral("my ") + QString::fromLatin1(panelField(field).objectName).mid(4));
    const QStringList myEntries = fieldTexts(session, UserFields());

    bool clicked = false;
    station.rig.fakes.clock.onAdvance = [&](quint32) {
        if (session.activity() != Activity::FindingMachine || clicked)
            return;
        clicked = true;
        session.viewRecord(1);
    };
    session.findMachine();
    station.rig.fakes.clock.onAdvance = nullptr;

    // Without this the test would pass even if the callback never met the FindingMachine state and
    // nothing was clicked.
    QVERIFY(clicked);
    QVERIFY(session.machineIdentified());
    QCOMPARE(session.activity(), Activity::Idle);
    QCOMPARE(fieldTexts(session, UserFields()), myEntries);
    QCOMPARE(fieldTexts(session, MediaInfoFields()), QStringList(5));

    // A fixed moment shortly before the press gives the stored date and time known bounds. The 20
    // s of the run lead to about 11:12:33, well inside the range allowed below.
    station.rig.fakes.clock.setNow(QDateTime(QDate(2026, 12, 16), QTime(11, 12, 13)));
    station.identity = fieldTexts(session, IdentityFields);
    supervisor::FieldChoices choices;
    choices.displayed.fill(true);
    session.destroy(1, choices);

    const QStringList stored = recordFields(fileLines(station.rig.fakes.defaultDatabasePath()).last());
    QCOMPARE(stored.size(), 23);
    // The record carries the moment the run's outcome was known, 20 s of the
    // fake clock after the press.
    QCOMPARE(stored[1], QLocale().toString(QDate(2026, 12, 16), QStringLiteral("dd MMM yyyy")));
    const QTime storedTime = QTime::fromString(stored[2], QStringLiteral("HH:mm:ss"));
    QVERIFY2(storedTime >= QTime(11, 12, 13) && storedTime <= QTime(11, 13, 0), qPrintable(stored[2]));
    // Positions in the record: 0 to 2 are number, date and time, 3 to 7 the machine with its
    // cycles, 8 to 13 the user entries, 14 the media type and 15 to 19 the medium's entries.
    QCOMPARE(stored.mid(8, 6), myEntries);
    // The operator entered nothing about the medium, so any text here could only have come from
    // the clicked record.
    QCOMPARE(stored.mid(15, 5), QStringList(5));
}

void TestDestroyWorkflow::mediaDestroyedBeforeIsPointedOut_data()
{
    QTest::addColumn<QByteArray>("firstCode");
    QTest::addColumn<QString>("note");
    QTest::newRow("degaussed before")
        << QByteArray("0")
        << QLocale().toString(QDate(2026, 12, 15), QStringLiteral("'Media S/N MediaInfoSN was destroyed before: record 1, 'dd MMM yyyy"));
    // A medium whose earlier run failed was not destroyed, so running it again is expected and
    // gets no note.
    QTest::newRow("failed before") << QByteArray("16") << QString();
}

void TestDestroyWorkflow::mediaDestroyedBeforeIsPointedOut()
{
    QFETCH(QByteArray, firstCode);
    QFETCH(QString, note);

    Station station;
    station.apply({.code = firstCode});
    StationSession& session = station.build();
    QVERIFY(station.identifyAndFill());
    station.destroy();
    // A run must not find its own record: the first medium has no earlier one, so there is no note
    // even after it was stored.
    QCOMPARE(session.destroyedBeforeNote(), QString());

    // Set on the machine directly, so the second run succeeds whatever the first one did.
    station.machine.result.code = "0";
    QVERIFY(station.identifyAndFill());
    QString noteDuringRun;
    station.rig.fakes.clock.onAdvance = [&](quint32) {
        if (session.activity() == Activity::Running && noteDuringRun.isEmpty())
            noteDuringRun = session.destroyedBeforeNote() + QStringLiteral("|");
    };
    station.destroy();
    station.rig.fakes.clock.onAdvance = nullptr;

    // The note does not hold the run up, and stays until the next run.
    QCOMPARE(noteDuringRun, note + QStringLiteral("|"));
    QCOMPARE(session.destroyedBeforeNote(), note);
    verifyAfterRun(station, {.result = QStringLiteral("Degaussed"),
                             .volts = QStringLiteral("350"),
                             .gauss = QStringLiteral("8500"),
                             .cycles = QStringLiteral("1202")});

    // It belongs to that run's medium: it outlives the emptied medium fields
    // and ends when the operator starts on another medium.
    session.setField(RecordField::MediaSN, QStringLiteral("another"));
    QCOMPARE(session.destroyedBeforeNote(), QString());
    QVERIFY(station.identifyAndFill());
    // identifyAndFill() has just put the earlier serial number back, so the new one has to be
    // entered again before the press.
    session.setField(RecordField::MediaSN, QStringLiteral("another"));
    station.destroy();
    QCOMPARE(session.destroyedBeforeNote(), QString());
}

void TestDestroyWorkflow::failedRunIsInTheFileBeforeItsFirstBox_data()
{
    QTest::addColumn<QByteArray>("failure");
    QTest::addColumn<QString>("result");
    QTest::newRow("machine error, code 3") << QByteArray("error") << QStringLiteral("FAILED - User Stop");
    QTest::newRow("cable pulled before the run") << QByteArray("before")
                                                 << QStringLiteral("FAILED - USB Interface Error");
    QTest::newRow("cable pulled during the run") << QByteArray("during")
                                                 << QStringLiteral("FAILED Timed Out Waiting");
}

// A program killed (or a power cut) while the operator reads the first box
// of a failed run must still leave that run's record, with the time the
// outcome was known.
void TestDestroyWorkflow::failedRunIsInTheFileBeforeItsFirstBox()
{
    QFETCH(QByteArray, failure);
    QFETCH(QString, result);
    QTemporaryDir roaming;
    QProcess child;
    // The child's messages go to this test's own error output, while its standard output stays
    // free for the one line with date and time.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Runs this same program again; main() recognizes the option and calls runKilledAtFirstBox().
    // A separate process is needed because the kill would take the test itself down.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--killed-at-first-box"), roaming.path(), QString::fromLatin1(failure)});
    QVERIFY(child.waitForFinished(60000));
    // QProcess reports CrashExit for a process ended by a signal. If the child returned 2 or 3
    // because the setup failed or no box came up, the exit would be a normal one and fail here.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    const QStringList boxUpAt = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(u'|');
    QCOMPARE(boxUpAt.size(), 2);

    const QByteArrayList lines = fileLines(roaming.path() + QStringLiteral("/TOLM/TOLM_Logger/tolm_log.csv"));
    QCOMPARE(lines.size(), 1);
    const QStringList stored = recordFields(lines[0]);
    // recordFields() returns a single text for a malformed line. value() then gives an empty text
    // and a readable failure, where an index would be out of range.
    QCOMPARE(stored.value(22), result);
    QCOMPARE(stored.value(1), boxUpAt[0]);
    QCOMPARE(stored.value(2), boxUpAt[1]);
}

namespace {

// A degauss-and-crush machine can crush instead; a degausser cannot help.
const QString kFlashReason = QStringLiteral(
    "Degaussing does not sanitize flash media.\r\n\r\nThe media type is %1 and this run only degausses. "
    "Choose Crush or Erase & Crush to destroy the medium.");
const QString kFlashReasonOnADegausser = QStringLiteral(
    "Degaussing does not sanitize flash media.\r\n\r\nThe media type is %1 and this machine only degausses: it "
    "cannot sanitize flash media. Use a crusher to destroy the medium.");
const QString kFlashQuestion = QStringLiteral("\r\n\r\nStart the degaussing anyway?");
const QString kFlashRefused = QStringLiteral("\r\n\r\nThe supervisor does not allow such a run.");

} // namespace

void TestDestroyWorkflow::flashMediaBeforeARunThatOnlyDegausses_data()
{
    QTest::addColumn<QByteArray>("machineType");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("mediaType");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<QString>("box"); // the first box; empty: none about flash media
    QTest::addColumn<bool>("runs");

    const QString askSsd = QStringLiteral("warning: ") + kFlashReason.arg("SSD") + kFlashQuestion;
    const QString refuseSsd = QStringLiteral("error: ") + kFlashReason.arg("SSD") + kFlashRefused;
    const QString askSsdDegausser = QStringLiteral("warning: ") + kFlashReasonOnADegausser.arg("SSD") + kFlashQuestion;
    // Takes the question through to a run with Yes. The row after it answers No and must leave
    // neither a command nor a record.
    QTest::newRow("degausser, SSD, warn: Yes runs")
        << QByteArray("D") << 1 << "SSD" << false << true << askSsdDegausser << true;
    QTest::newRow("degausser, SSD, warn: No cancels")
        << QByteArray("D") << 1 << "SSD" << false << false << askSsdDegausser << false;
    // The waiting answer is Yes, so this row also proves that a refusal is no question that Yes
    // could get past.
    QTest::newRow("degausser, SSD, refuse")
        << QByteArray("D") << 1 << "SSD" << true << true
        << QStringLiteral("error: ") + kFlashReasonOnADegausser.arg("SSD") + kFlashRefused << false;
    QTest::newRow("both, Erase, SSD, warn: No") << QByteArray("B") << 1 << "SSD" << false << false << askSsd << false;
    QTest::newRow("both, Erase, SSD, refuse") << QByteArray("B") << 1 << "SSD" << true << true << refuseSsd << false;
    // The type is marked as "USB Stick" in the test's settings, so the match must not depend on
    // case. The box quotes the text as the operator entered it.
    QTest::newRow("degausser, marked flash type, refuse")
        << QByteArray("D") << 1 << "usb stick" << true << true
        << QStringLiteral("error: ") + kFlashReasonOnADegausser.arg("usb stick") + kFlashRefused << false;
    // Neither this text nor the sd card below is in the settings. Words inside a typed text must
    // be enough for it to count as flash media.
    QTest::newRow("degausser, NVMe SSD typed by hand, warn: No cancels")
        << QByteArray("D") << 1 << "NVMe SSD" << false << false
        << QStringLiteral("warning: ") + kFlashReasonOnADegausser.arg("NVMe SSD") + kFlashQuestion << false;
    QTest::newRow("both, Erase, sd card typed by hand, warn: Yes runs")
        << QByteArray("B") << 1 << "Sandisk sd card" << false << true
        << QStringLiteral("warning: ") + kFlashReason.arg("Sandisk sd card") + kFlashQuestion << true;
    // The last four rows set refuse and queue the answer No. If the flash rule applied to them at
    // all, by either choice, the run would not start.
    QTest::newRow("degausser, HDD") << QByteArray("D") << 1 << "HDD" << true << false << QString() << true;
    QTest::newRow("both, Crush, SSD") << QByteArray("B") << 2 << "SSD" << true << false << QString() << true;
    QTest::newRow("both, Erase & Crush, SSD") << QByteArray("B") << 3 << "SSD" << true << false << QString() << true;
    QTest::newRow("crusher, SSD") << QByteArray("C") << 2 << "SSD" << true << false << QString() << true;
}

void TestDestroyWorkflow::flashMediaBeforeARunThatOnlyDegausses()
{
    QFETCH(QByteArray, machineType);
    QFETCH(int, mode);
    QFETCH(QString, mediaType);
    QFETCH(bool, refuse);
    QFETCH(bool, answerYes);
    QFETCH(QString, box);
    QFETCH(bool, runs);

    Station station;
    station.apply({.type = machineType, .mode = mode});
    StationSession& session = station.build();
    supervisor::SanitizationSettings settings;
    settings.flashMediaTypes = {QStringLiteral("USB Stick")};
    settings.flashDegauss = refuse ? supervisor::FlashDegaussChoice::Refuse : supervisor::FlashDegaussChoice::Warn;
    // Set before the press; the refuse choice decides between the question with two answers and
    // the plain error box.
    session.setSanitizationSettings(settings);
    QVERIFY(station.identifyAndFill(mode));
    session.setField(RecordField::MediaType, mediaType);
    station.rig.fakes.boxes.answers.enqueue(answerYes ? platform::MessageBoxes::Answer::Yes
                                                      : platform::MessageBoxes::Answer::No);

    station.destroy();

    const QStringList boxes = station.shownBoxes();
    if (box.isEmpty()) {
        // A word search rather than an empty list, as this row is about the flash rule alone and
        // other boxes are not its concern.
        QVERIFY2(!boxes.join(u'|').contains(QStringLiteral("flash")), qPrintable(boxes.join(u'|')));
    } else {
        QCOMPARE(boxes.value(0), box);
        // Yes is the risky answer: a stray Enter must not start the run.
        if (box.startsWith(QLatin1String("warning: ")))
            QCOMPARE(station.rig.fakes.boxes.shown.first().buttons, platform::MessageBoxes::Buttons::YesNoDefaultNo);
    }
    const qsizetype added = fileLines(station.rig.fakes.defaultDatabasePath()).size() - station.linesBefore.size();
    QCOMPARE(added, runs ? 1 : 0);
    // For a refused or cancelled run no command at all may have gone out. On a B machine that
    // includes "M\r", so the flash rule has to be applied before the question about remote mode.
    QCOMPARE(station.machine.commands().isEmpty(), !runs);
    QCOMPARE(session.activity(), Activity::Idle);
}

void TestDestroyWorkflow::fieldBelowTheMinimumIsWarnedAfterTheRun_data()
{
    QTest::addColumn<QString>("minimums");
    QTest::addColumn<QByteArray>("gauss");
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QString>("warning");

    // The reported 8500 is compared with the minimum for the medium's own type, 9000 for HDD. The
    // lower Tape value in the same list must not be picked instead.
    QTest::newRow("below the minimum") << "HDD=9000; Tape=3000" << QByteArray("8500") << QByteArray("0")
                                       << "The reported field of 8500 gauss is below this site's minimum of 9000 "
                                          "gauss for HDD media: the medium is not certified as purged.";
    // A field equal to the minimum is enough; the warning starts below it.
    QTest::newRow("at the minimum") << "HDD=8500" << QByteArray("8500") << QByteArray("0") << QString();
    QTest::newRow("minimum for another type only")
        << "Tape=9000" << QByteArray("8500") << QByteArray("0") << QString();
    QTest::newRow("no minimums") << "" << QByteArray("100") << QByteArray("0") << QString();
    // The reported 8500 is below 9000 here too, but a failed run is already stored as failed and
    // gets no further warning.
    QTest::newRow("failed run") << "HDD=9000" << QByteArray("8500") << QByteArray("3") << QString();
}

void TestDestroyWorkflow::fieldBelowTheMinimumIsWarnedAfterTheRun()
{
    QFETCH(QString, minimums);
    QFETCH(QByteArray, gauss);
    QFETCH(QByteArray, code);
    QFETCH(QString, warning);

    Station station;
    station.apply({.code = code, .gauss = gauss});
    StationSession& session = station.build();
    supervisor::SanitizationSettings settings;
    settings.minimumFields = supervisor::parseMinimumFields(minimums);
    session.setSanitizationSettings(settings);
    QVERIFY(station.identifyAndFill());
    // The warning is a signal and not a message box. The spy must be connected before the press,
    // because the signal is sent during destroy().
    QSignalSpy warnings(&session, &StationSession::runWarning);

    station.destroy();

    // The warning does not replace the record: with or without it, the run leaves one new line in
    // the file.
    QCOMPARE(fileLines(station.rig.fakes.defaultDatabasePath()).size(), station.linesBefore.size() + 1);
    QCOMPARE(warnings.size(), warning.isEmpty() ? 0 : 1);
    if (!warning.isEmpty())
        QCOMPARE(warnings.first().first().toString(), warning);
}

int main(int argc, char* argv[])
{
    // Must come before QTest::qExec(), which parses the command line itself and does not know this
    // option. With any other arguments the program runs as a normal test.
    if (argc == 4 && qstrcmp(argv[1], "--killed-at-first-box") == 0) {
        QCoreApplication application(argc, argv);
        return runKilledAtFirstBox(QString::fromLocal8Bit(argv[2]), failureNamed(argv[3]));
    }
    QCoreApplication application(argc, argv);
    TestDestroyWorkflow test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_destroy_workflow.moc"
