// "Find Machine" on the station session, with the machines of the
// in-process emulator attached and every wait in virtual time.

#include "station_rig.h"

#include "app/bridge_choice.h"

#include <QTest>

using namespace app;
using machine::emulator::EmulatedMachine;
using records::RecordField;
using Activity = StationSession::Activity;

namespace {
// Compared whole with the text of the message box, its \r\n line ends included, so a change to the
// wording in the program has to be made here letter for letter as well.
const QString NoMachineText = QStringLiteral(
    "No Degausser or Crusher Machine Located.\r\n\r\n"
    "Check that the machine is switched on,\r\n"
    "not deguassing or crushing (e.g. idle)\r\n"
    "and the USB lead is plugged into the\r\n"
    "machine and this computer.\r\n\r\n"
    "For Erase and Crunch Machines,\r\n"
    "check machine is in Remote Mode.");

// Ways a device fails to be the machine.
enum class DeviceFault { Silent, LowerCasePrefix, ListingFails, OpenFails };

// Sets one fault and leaves the others at their defaults, so a test that sees the device passed
// over knows the single reason. It has to run before findMachine(), which is when the session
// meets the device.
void applyFault(EmulatedMachine& device, DeviceFault fault)
{
    switch (fault) {
    case DeviceFault::Silent:
        // The device can still be opened and takes the command but gives no answer, so the tests
        // expect one open, one close and one command for it.
        device.faults.silent = true;
        break;
    case DeviceFault::LowerCasePrefix:
        // The answer does arrive and differs only in case, so this fails as soon as the prefix is
        // compared without regard to case.
        device.faults.identificationPrefix = QByteArray("~,tolm");
        break;
    case DeviceFault::ListingFails:
        // The search stops at the listing for this device, so it is expected to have no opens and
        // no commands.
        device.faults.serialListingStatus = platform::FtOtherError;
        break;
    case DeviceFault::OpenFails:
        // A refused open does not count in opens(): the table below expects 0 for this fault, the
        // same as for a device that cannot be listed.
        device.faults.openStatus = platform::FtDeviceNotOpened;
        break;
    }
}

// Returns six texts in a fixed order: type, model, serial number, firmware, cycles and destroy
// time. A cleared panel therefore equals QStringList(6), six empty strings.
QStringList machinePanel(const StationSession& session)
{
    QStringList texts;
    for (const RecordField field :
         {RecordField::Machine, RecordField::Model, RecordField::SN, RecordField::FW, RecordField::Cycles})
        texts.append(session.field(field));
    // The destroy time is no record field here; its text comes from the machine state and goes
    // last.
    texts.append(session.machine().destroyTimeText);
    return texts;
}

// Gives one text per field in the order asked for, so two calls with the same list can be compared
// before and after a search.
QStringList fieldTexts(const StationSession& session, const QList<RecordField>& fields)
{
    QStringList all;
    for (const RecordField field : fields)
        all.append(session.field(field));
    return all;
}

} // namespace

// Lets the enum travel through the data tables of Qt Test. The macro has to stand at global scope,
// outside the unnamed namespace, and before the first addColumn or QFETCH with the type.
Q_DECLARE_METATYPE(DeviceFault)

class TestFindMachine : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs the slots by name: the one ending in _data fills the table, then its partner
    // runs once per row. Renaming one without the other breaks the pair.
    void identifiesTheMachine_data();
    void identifiesTheMachine();
    void devicesThatAreNoMachineArePassedOver_data();
    void devicesThatAreNoMachineArePassedOver();
    void noMachineIsReported_data();
    void noMachineIsReported();
    void driverThatCannotCountSaysNothing();
    void entriesComeBackAroundFindMachine_data();
    void entriesComeBackAroundFindMachine();
    void noMachineAfterAnEarlierMachine();

    void commandLineChoosesTheBridge_data();
    void commandLineChoosesTheBridge();
};

void TestFindMachine::identifiesTheMachine_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("serial");
    QTest::addColumn<char>("typeCode");
    QTest::addColumn<QString>("typeText");
    QTest::addColumn<QString>("serialText");

    // Which mode choices each machine offers is the main window's test
    // (tst_main_form_panel.cpp), with the same machines.
    QTest::newRow("degauss and crush keeps the operator's choice")
        << QByteArray("B") << QByteArray("31337") << 'B' << "Degauss & Crush" << "31337";
    // "BX2" has to give the same code and text as plain "B"; what follows the first letter is
    // ignored.
    QTest::newRow("only the first letter counts") << QByteArray("BX2") << QByteArray("7") << 'B' << "Degauss & Crush"
                                                  << "7";
    QTest::newRow("crusher") << QByteArray("C") << QByteArray("4711") << 'C' << "Crusher" << "4711";
    // 4294967295 is 2^32 - 1, the largest unsigned 32-bit number. It is shown as "Not Set Yet" and
    // not as digits.
    QTest::newRow("degausser with its serial number not set")
        << QByteArray("D") << QByteArray("4294967295") << 'D' << "Degausser" << "Not Set Yet";
    // A letter other than B, C or D gives code 'U', yet the device still counts as a found
    // machine, because the test body asks for MachineFound in every row.
    QTest::newRow("unknown type") << QByteArray("X") << QByteArray("12") << 'U' << "Unknown" << "12";
    QTest::newRow("lower-case type letter") << QByteArray("b") << QByteArray("12") << 'U' << "Unknown" << "12";
    // With no first letter to read, the type falls back to 'U' and the rest of the identity is
    // still taken over.
    QTest::newRow("empty type") << QByteArray() << QByteArray("12") << 'U' << "Unknown" << "12";
}

void TestFindMachine::identifiesTheMachine()
{
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, serial);
    QFETCH(char, typeCode);
    QFETCH(QString, typeText);
    QFETCH(QString, serialText);

    StationRig rig;
    EmulatedMachine& machine = rig.addMachine("FT5XK2QA");
    // Model, firmware, destroy time and cycles are the same in every row; only the type and the
    // serial number vary.
    machine.identity = {.type = type, .model = "M20", .serial = serial, .firmware = "2.1", .destroyTimeS = 25,
                        .cycles = 1200};
    StationSession& session = rig.start();

    session.findMachine();

    // A successful search shows no message box at all.
    QCOMPARE(rig.fakes.boxes.texts(), QStringList());
    QVERIFY(session.machine().MachineFound);
    QCOMPARE(session.machine().MachineUsbSerial, QByteArray("FT5XK2QA"));
    QCOMPARE(session.machine().MachineTypeCode, typeCode);
    QCOMPARE(session.machine().MachineDestroyTime, 25);
    // The destroy time is checked twice, as the number 25 above and as the text "25" here, since
    // the session keeps both.
    QCOMPARE(machinePanel(session), (QStringList{typeText, "M20", serialText, "2.1", "1200", "25"}));
    // The search closes the device again once it has the answer; it does not hold it open until
    // the run.
    QVERIFY(!machine.isOpen());
    // One question is enough: the list would be longer if the search repeated the command or sent
    // another one.
    QCOMPARE(machine.commands(), QList<QByteArray>{"~\r"});

    // Ready: "Find Machine" gives way to DESTROY, the entries and the list
    // are open, and "Print" and "Resume" wait for a viewed record.
    QVERIFY(session.machineIdentified());
    QCOMPARE(session.activity(), Activity::Idle);
    QVERIFY(!session.machine().linkLost);
}

void TestFindMachine::devicesThatAreNoMachineArePassedOver_data()
{
    QTest::addColumn<DeviceFault>("fault");
    // One number serves for opens, closes and commands of the first device: 1 if it could be
    // opened and asked, 0 if the search gave up before that.
    QTest::addColumn<int>("firstAsked");

    QTest::newRow("first device silent") << DeviceFault::Silent << 1;
    QTest::newRow("first answers with the product word in lower case") << DeviceFault::LowerCasePrefix << 1;
    QTest::newRow("first cannot be listed") << DeviceFault::ListingFails << 0;
    QTest::newRow("first will not open") << DeviceFault::OpenFails << 0;
}

void TestFindMachine::devicesThatAreNoMachineArePassedOver()
{
    QFETCH(DeviceFault, fault);
    QFETCH(int, firstAsked);

    StationRig rig;
    EmulatedMachine& first = rig.addMachine("FTFIRST1");
    first.identity.type = "B";
    applyFault(first, fault);
    EmulatedMachine& second = rig.addMachine("FTSECOND");
    // Type and model differ from the first device's, so the checks below show which of the two was
    // read.
    second.identity.type = "C";
    second.identity.model = "CR-9";
    StationSession& session = rig.start();

    session.findMachine();

    QCOMPARE(rig.fakes.boxes.texts(), QStringList());
    QCOMPARE(session.machine().MachineUsbSerial, QByteArray("FTSECOND"));
    QCOMPARE(session.machine().MachineTypeCode, 'C');
    QCOMPARE(session.field(RecordField::Model), QStringLiteral("CR-9"));
    // The first device was asked and closed again, or never opened.
    QCOMPARE(first.opens(), firstAsked);
    // As many closes as opens means that a device which fails to answer is not left open.
    QCOMPARE(first.closes(), firstAsked);
    QCOMPARE(first.commands().size(), firstAsked);
    // The search reaches the second device once and closes it like any other.
    QCOMPARE(second.opens(), 1);
    QCOMPARE(second.closes(), 1);
}

void TestFindMachine::noMachineIsReported_data()
{
    QTest::addColumn<int>("devices");
    QTest::addColumn<DeviceFault>("fault");

    // With no devices the loop that applies the fault does not run, so the fault in this row has
    // no effect.
    QTest::newRow("no devices attached") << 0 << DeviceFault::Silent;
    QTest::newRow("one silent device") << 1 << DeviceFault::Silent;
    QTest::newRow("two silent devices") << 2 << DeviceFault::Silent;
    QTest::newRow("product word in lower case") << 1 << DeviceFault::LowerCasePrefix;
    QTest::newRow("listing fails") << 1 << DeviceFault::ListingFails;
    QTest::newRow("open fails") << 1 << DeviceFault::OpenFails;
}

void TestFindMachine::noMachineIsReported()
{
    QFETCH(int, devices);
    QFETCH(DeviceFault, fault);

    StationRig rig;
    // The index makes the serials differ: FTNONE00 and FTNONE01 for two devices.
    for (int i = 0; i < devices; ++i)
        applyFault(rig.addMachine("FTNONE0" + QByteArray::number(i)), fault);
    StationSession& session = rig.start();

    session.findMachine();

    // The box belongs to the search and not to the device: two silent devices still give one box.
    QCOMPARE(rig.fakes.boxes.shown.size(), 1);
    const FakeMessageBoxes::Shown& box = rig.fakes.boxes.shown.first();
    QCOMPARE(box.kind, platform::MessageBoxes::Kind::Error);
    QCOMPARE(box.buttons, platform::MessageBoxes::Buttons::Ok);
    QCOMPARE(box.text, NoMachineText);

    QVERIFY(!session.machine().MachineFound);
    QVERIFY(session.machine().MachineUsbSerial.isEmpty());
    // 'U' is also the code of a machine with an unknown type, so MachineFound is what tells "none"
    // from "unknown".
    QCOMPARE(session.machine().MachineTypeCode, 'U');
    QCOMPARE(machinePanel(session), QStringList(6));
    // "Find Machine" stays offered and DESTROY closed.
    QVERIFY(!session.machineIdentified());
    QCOMPARE(session.activity(), Activity::Idle);
    for (const EmulatedMachine* device : rig.emulator.machines())
        QVERIFY(!device->isOpen());
}

void TestFindMachine::driverThatCannotCountSaysNothing()
{
    StationRig rig;
    rig.addMachine("FT5XK2QA");
    // The attached machine itself is sound, so only the failing count can end this search.
    rig.emulator.countStatus = platform::FtOtherError;
    StationSession& session = rig.start();

    session.findMachine();

    // A count that fails is kept apart from a count of zero: zero shows the "No Degausser" box, a
    // failure shows nothing.
    QCOMPARE(rig.fakes.boxes.texts(), QStringList());
    QVERIFY(!session.machine().MachineFound);
    QVERIFY(session.machine().MachineUsbSerial.isEmpty());
    QVERIFY(!session.machineIdentified());
    QCOMPARE(session.activity(), Activity::Idle);
    // Without a count the search does not go on to open the device, though it is attached.
    QCOMPARE(rig.emulator.machine("FT5XK2QA")->opens(), 0);
}

void TestFindMachine::entriesComeBackAroundFindMachine_data()
{
    QTest::addColumn<bool>("machineAttached");
    QTest::newRow("machine found") << true;
    QTest::newRow("no machine") << false;
}

void TestFindMachine::entriesComeBackAroundFindMachine()
{
    QFETCH(bool, machineAttached);

    StationRig rig;
    if (machineAttached)
        rig.addMachine("FT5XK2QA");
    StationSession& session = rig.start();
    QStringList typed;
    for (const RecordField field : UserFields()) {
        // Each field gets a text made from its own control's name, so entries put back into the
        // wrong field would show.
        session.setField(field, QString::fromLatin1(panelField(field).objectName) + QStringLiteral(" entry"));
        // Read back from the session, so the later comparison is with what it really held.
        typed.append(session.field(field));
    }
    for (const RecordField field : MediaInfoFields())
        session.setField(field, QStringLiteral("medium"));
    // Set apart from the other media fields because it behaves differently: it is not among the
    // eleven that are cleared and must read "SSD" to the end.
    session.setField(RecordField::MediaType, QStringLiteral("SSD"));

    bool clearedWhileAsking = true;
    // The hook runs inside the search, whenever the virtual clock moves on. That is the only place
    // to see the entries empty, since the user's entries are back when findMachine() returns. One
    // filled field at any such moment turns the flag false for good.
    rig.fakes.clock.onAdvance = [&](quint32) {
        clearedWhileAsking =
            clearedWhileAsking && fieldTexts(session, UserFields() + MediaInfoFields()) == QStringList(11);
    };
    session.findMachine();
    // The hook refers to local variables and belongs to the search alone, so it is taken off
    // before the final checks.
    rig.fakes.clock.onAdvance = nullptr;

    QCOMPARE(session.machine().MachineFound, machineAttached);
    QVERIFY(clearedWhileAsking);
    // The two groups end differently: what was typed for the user fields returns, while the five
    // media info fields stay empty, with or without a machine.
    QCOMPARE(fieldTexts(session, UserFields()), typed);
    QCOMPARE(fieldTexts(session, MediaInfoFields()), QStringList(5));
    QCOMPARE(session.field(RecordField::MediaType), QStringLiteral("SSD"));
}

void TestFindMachine::noMachineAfterAnEarlierMachine()
{
    StationRig rig;
    EmulatedMachine& machine = rig.addMachine("FT5XK2QA");
    StationSession& session = rig.start();
    session.findMachine();
    QVERIFY(session.machine().MachineFound);
    QVERIFY(session.machineIdentified());

    // Unplugged, and looked for again as "Resume" does.
    machine.disconnect();
    // The second search runs on the same session, so everything the first one filled in has to be
    // cleared and not just left alone.
    session.findMachine();

    // The first search succeeded without a box, so the list holds the text of the second search
    // only.
    QCOMPARE(rig.fakes.boxes.texts(), QStringList{NoMachineText});
    QVERIFY(!session.machine().MachineFound);
    QVERIFY(session.machine().MachineUsbSerial.isEmpty());
    QCOMPARE(machinePanel(session), QStringList(6));
    // "Find Machine" is offered again.
    QVERIFY(!session.machineIdentified());
    QCOMPARE(session.activity(), Activity::Idle);
}

void TestFindMachine::commandLineChoosesTheBridge_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<QString>("serialDevice");

    QTest::newRow("nothing") << QStringList{"TOLM_Logger"} << false << QString();
    QTest::newRow("demo") << QStringList{"TOLM_Logger", "--demo"} << true << QString();
    QTest::newRow("serial device") << QStringList{"TOLM_Logger", "--serial-device", "/dev/pts/7"} << false
                                   << "/dev/pts/7";
    // Both spellings give the same path, and --demo is still seen after the device option.
    QTest::newRow("serial device with equals sign")
        << QStringList{"TOLM_Logger", "--serial-device=/dev/pts/7", "--demo"} << true << "/dev/pts/7";
    // An option at the end of the line with no value counts as not given.
    QTest::newRow("serial device without its path") << QStringList{"TOLM_Logger", "--serial-device"} << false
                                                    << QString();
    // A single dash, a bare word and a bare path are no options; in particular the path is not
    // taken for the serial device.
    QTest::newRow("other arguments ignored") << QStringList{"TOLM_Logger", "-demo", "demo", "/dev/pts/7"} << false
                                             << QString();
}

void TestFindMachine::commandLineChoosesTheBridge()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, demo);
    QFETCH(QString, serialDevice);

    const BridgeOptions options = ParseBridgeOptions(arguments);
    QCOMPARE(options.demo, demo);
    QCOMPARE(options.serialDevice, serialDevice);

    // Without the demo the real drivers are chosen; a named device needs the
    // serial ports.
    if (!demo && !serialDevice.isEmpty()) {
        FakeClock clock;
        const BridgeChoice choice = ChooseBridge(options, clock);
        // Of the rows above only "serial device" gets here, since the one with the equals sign
        // also asks for the demo.
        QCOMPARE(choice.kind, BridgeChoice::Kind::SerialPorts);
        QVERIFY(choice.driver);
        QVERIFY(!choice.emulator);
    }
}

// Runs on a core application without windows; the session needs no widgets.
QTEST_GUILESS_MAIN(TestFindMachine)
#include "tst_find_machine.moc"
