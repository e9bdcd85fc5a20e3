// "Find Machine" through the real main window, with the machines of the
// in-process emulator attached and every wait in virtual time.

#include "app_fixture.h"

#include "app/bridge_choice.h"
#include "app/font_substitutes.h"
#include "app/main_form.h"

#include "cvlib/cv_labeled_edit.h"
#include "machine/emulator/emulated_bridge_driver.h"
#include "machine/emulator/machine_emulator.h"
#include "machine/ui/machine_form.h"
#include "records/record_list_model.h"

#include <QApplication>
#include <QSignalSpy>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTest>

using namespace app;

using cvlib::TCvLabeledEdit;
using machine::emulator::EmulatedBridgeDriver;
using machine::emulator::EmulatedMachine;
using machine::emulator::MachineEmulator;

namespace {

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

void applyFault(EmulatedMachine& device, DeviceFault fault)
{
    switch (fault) {
    case DeviceFault::Silent:
        device.faults.silent = true;
        break;
    case DeviceFault::LowerCasePrefix:
        device.faults.identificationPrefix = QByteArray("~,tolm");
        break;
    case DeviceFault::ListingFails:
        device.faults.serialListingStatus = platform::FtOtherError;
        break;
    case DeviceFault::OpenFails:
        device.faults.openStatus = platform::FtDeviceNotOpened;
        break;
    }
}

// The fakes and the emulated machines are in place before the windows are
// made, as at program start.
struct Rig {
    InstalledFakes fakes;
    MachineEmulator emulator{fakes.clock};
    EmulatedBridgeDriver bridge{emulator};
    std::unique_ptr<TMachineForm> notice;
    std::unique_ptr<TMainForm> form;

    Rig() { platform::services().bridge = &bridge; }
    ~Rig()
    {
        fakes.clock.onAdvance = nullptr;
        form.reset();
        notice.reset();
    }

    TMainForm& build()
    {
        notice = std::make_unique<TMachineForm>();
        form = std::make_unique<TMainForm>();
        form->setOtherWindows({.MachineForm = notice.get()});
        return *form;
    }

    void clickFindMachine() { QTest::mouseClick(form->ButtonFindFtdi, Qt::LeftButton); }
};

QStringList texts(const QList<TCvLabeledEdit*>& fields)
{
    QStringList all;
    for (const TCvLabeledEdit* field : fields)
        all.append(field->text());
    return all;
}

QStringList machinePanel(const TMainForm& form)
{
    return texts({form.EditMachineType, form.EditMachineModel, form.EditMachineSN, form.EditMachineFW,
                  form.EditMachineCycles, form.EditMachineDestroyTime});
}

QList<bool> choicesEnabled(const TMainForm& form)
{
    return {form.RadioErase->isEnabled(), form.RadioCrush->isEnabled(), form.RadioEraseAndCrush->isEnabled()};
}

QString checkedChoice(const TMainForm& form)
{
    for (const QRadioButton* radio : {form.RadioErase, form.RadioCrush, form.RadioEraseAndCrush}) {
        if (radio->isChecked())
            return radio->objectName();
    }
    return QStringLiteral("none");
}

} // namespace

Q_DECLARE_METATYPE(DeviceFault)

class TestFindMachine : public QObject {
    Q_OBJECT

private slots:
    void identifiesTheMachine_data();
    void identifiesTheMachine();
    void devicesThatAreNoMachineArePassedOver_data();
    void devicesThatAreNoMachineArePassedOver();
    void noMachineIsReported_data();
    void noMachineIsReported();
    void driverThatCannotCountSaysNothing();
    void noticeAndBusyCursorWhileAsking();
    void entriesComeBackAroundFindMachine_data();
    void entriesComeBackAroundFindMachine();
    void noMachineAfterAnEarlierMachine();
    void closeWaitsForTheEndOfDiscovery();

    void commandLineChoosesTheBridge_data();
    void commandLineChoosesTheBridge();
    void demoDegausserIsFoundAndDestroys();
};

void TestFindMachine::identifiesTheMachine_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("serial");
    QTest::addColumn<char>("typeCode");
    QTest::addColumn<QString>("typeText");
    QTest::addColumn<QString>("serialText");
    QTest::addColumn<QList<bool>>("enabled");
    QTest::addColumn<QString>("checked");

    // Before discovery "Erase && Crush" is checked, so that a choice that
    // changes shows.
    const QString kept = QStringLiteral("RadioEraseAndCrush");
    QTest::newRow("degauss and crush keeps the operator's choice")
        << QByteArray("B") << QByteArray("31337") << 'B' << "Degauss & Crush" << "31337"
        << QList<bool>{true, true, true} << kept;
    QTest::newRow("only the first letter counts")
        << QByteArray("BX2") << QByteArray("7") << 'B' << "Degauss & Crush" << "7" << QList<bool>{true, true, true}
        << kept;
    QTest::newRow("crusher") << QByteArray("C") << QByteArray("4711") << 'C' << "Crusher" << "4711"
                             << QList<bool>{false, true, false} << "RadioCrush";
    QTest::newRow("degausser with its serial number not set")
        << QByteArray("D") << QByteArray("4294967295") << 'D' << "Degausser" << "Not Set Yet"
        << QList<bool>{true, false, false} << "RadioErase";
    QTest::newRow("unknown type") << QByteArray("X") << QByteArray("12") << 'U' << "Unknown" << "12"
                                  << QList<bool>{false, false, false} << kept;
    QTest::newRow("lower-case type letter") << QByteArray("b") << QByteArray("12") << 'U' << "Unknown" << "12"
                                            << QList<bool>{false, false, false} << kept;
    QTest::newRow("empty type") << QByteArray() << QByteArray("12") << 'U' << "Unknown" << "12"
                                << QList<bool>{false, false, false} << kept;
}

void TestFindMachine::identifiesTheMachine()
{
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, serial);
    QFETCH(char, typeCode);
    QFETCH(QString, typeText);
    QFETCH(QString, serialText);
    QFETCH(QList<bool>, enabled);
    QFETCH(QString, checked);

    Rig rig;
    EmulatedMachine& machine = rig.emulator.addMachine("FT5XK2QA");
    machine.identity = {.type = type, .model = "M20", .serial = serial, .firmware = "2.1", .destroyTimeS = 25,
                        .cycles = 1200};
    TMainForm& form = rig.build();
    form.RadioEraseAndCrush->setChecked(true);

    rig.clickFindMachine();

    QCOMPARE(rig.fakes.boxes.texts(), QStringList());
    QVERIFY(form.MachineFound);
    QCOMPARE(form.MachineUsbSerial, QByteArray("FT5XK2QA"));
    QCOMPARE(form.MachineTypeCode, typeCode);
    QCOMPARE(form.MachineDestroyTime, 25);
    QCOMPARE(machinePanel(form), (QStringList{typeText, "M20", serialText, "2.1", "1200", "25"}));
    QVERIFY(!machine.isOpen());
    QCOMPARE(machine.commands(), QList<QByteArray>{"~\r"});

    QVERIFY(!form.ButtonFindFtdi->isVisibleTo(&form));
    QVERIFY(form.ButtonDestroy->isEnabled());
    QVERIFY(!form.ButtonPrint->isEnabled());
    QVERIFY(!form.ButtonRefresh->isEnabled());
    QCOMPARE(choicesEnabled(form), enabled);
    QCOMPARE(checkedChoice(form), checked);
    for (const QGroupBox* group : {form.GroupBoxCompany, form.GroupBoxMediaOwner, form.GroupBoxMediaInfo})
        QVERIFY(group->isEnabled());
    QVERIFY(form.ListBox->isEnabled());
}

void TestFindMachine::devicesThatAreNoMachineArePassedOver_data()
{
    QTest::addColumn<DeviceFault>("fault");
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

    Rig rig;
    EmulatedMachine& first = rig.emulator.addMachine("FTFIRST1");
    first.identity.type = "B";
    applyFault(first, fault);
    EmulatedMachine& second = rig.emulator.addMachine("FTSECOND");
    second.identity.type = "C";
    second.identity.model = "CR-9";
    TMainForm& form = rig.build();

    rig.clickFindMachine();

    QCOMPARE(rig.fakes.boxes.texts(), QStringList());
    QCOMPARE(form.MachineUsbSerial, QByteArray("FTSECOND"));
    QCOMPARE(form.MachineTypeCode, 'C');
    QCOMPARE(form.EditMachineModel->text(), QStringLiteral("CR-9"));
    // The first device was asked and closed again, or never opened.
    QCOMPARE(first.opens(), firstAsked);
    QCOMPARE(first.closes(), firstAsked);
    QCOMPARE(first.commands().size(), firstAsked);
    QCOMPARE(second.opens(), 1);
    QCOMPARE(second.closes(), 1);
}

void TestFindMachine::noMachineIsReported_data()
{
    QTest::addColumn<int>("devices");
    QTest::addColumn<DeviceFault>("fault");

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

    Rig rig;
    for (int i = 0; i < devices; ++i)
        applyFault(rig.emulator.addMachine("FTNONE0" + QByteArray::number(i)), fault);
    TMainForm& form = rig.build();

    rig.clickFindMachine();

    QCOMPARE(rig.fakes.boxes.shown.size(), 1);
    const FakeMessageBoxes::Shown& box = rig.fakes.boxes.shown.first();
    QCOMPARE(box.kind, platform::MessageBoxes::Kind::Error);
    QCOMPARE(box.buttons, platform::MessageBoxes::Buttons::Ok);
    QCOMPARE(box.text, NoMachineText);

    QVERIFY(!form.MachineFound);
    QVERIFY(form.MachineUsbSerial.isEmpty());
    QCOMPARE(form.MachineTypeCode, 'U');
    QCOMPARE(machinePanel(form), QStringList(6));
    QVERIFY(form.ButtonFindFtdi->isVisibleTo(&form));
    QVERIFY(form.ButtonFindFtdi->isEnabled());
    QVERIFY(!form.ButtonDestroy->isEnabled());
    for (const EmulatedMachine* device : rig.emulator.machines())
        QVERIFY(!device->isOpen());
}

void TestFindMachine::driverThatCannotCountSaysNothing()
{
    Rig rig;
    rig.emulator.addMachine("FT5XK2QA");
    rig.emulator.countStatus = platform::FtOtherError;
    TMainForm& form = rig.build();

    rig.clickFindMachine();

    QCOMPARE(rig.fakes.boxes.texts(), QStringList());
    QVERIFY(!form.MachineFound);
    QVERIFY(form.MachineUsbSerial.isEmpty());
    QVERIFY(form.ButtonFindFtdi->isVisibleTo(&form));
    QVERIFY(form.ButtonFindFtdi->isEnabled());
    QCOMPARE(rig.emulator.machine("FT5XK2QA")->opens(), 0);
}

void TestFindMachine::closeWaitsForTheEndOfDiscovery()
{
    Rig rig;
    rig.emulator.addMachine("FTSILENT").faults.silent = true;
    rig.emulator.addMachine("FT5XK2QA");
    TMainForm& form = rig.build();
    form.show();
    QSignalSpy closed(&form, &TMainForm::closed);
    bool asked = false;
    rig.fakes.clock.onAdvance = [&](quint32) {
        if (!asked) {
            asked = true;
            form.close();
        }
    };

    rig.clickFindMachine();
    rig.fakes.clock.onAdvance = nullptr;

    // Discovery ran to its end with the window still open...
    QVERIFY(asked);
    QVERIFY(form.MachineFound);
    QCOMPARE(closed.count(), 0);
    QVERIFY(form.isVisible());
    // ...and the close follows once it is over.
    QTRY_COMPARE(closed.count(), 1);
    QVERIFY(!form.isVisible());
}

void TestFindMachine::noticeAndBusyCursorWhileAsking()
{
    Rig rig;
    rig.emulator.addMachine("FTSILENT").faults.silent = true;
    rig.emulator.addMachine("FT5XK2QA");
    TMainForm& form = rig.build();

    int moments = 0;
    bool noticeAlwaysShown = true;
    bool busyAlways = true;
    bool findMachineLocked = true;
    QPoint noticeAt;
    rig.fakes.clock.onAdvance = [&](quint32) {
        ++moments;
        noticeAt = rig.notice->pos();
        noticeAlwaysShown = noticeAlwaysShown && rig.notice->isVisible();
        const QCursor* cursor = QApplication::overrideCursor();
        busyAlways = busyAlways && cursor && cursor->shape() == Qt::WaitCursor;
        findMachineLocked = findMachineLocked && !form.ButtonFindFtdi->isEnabled() && !form.ButtonRefresh->isEnabled()
                            && !form.ButtonPrint->isEnabled();
    };

    rig.clickFindMachine();
    rig.fakes.clock.onAdvance = nullptr;

    QVERIFY(form.MachineFound);
    // Two devices asked, each waited for in virtual time.
    QVERIFY2(moments >= 2000, qPrintable(QString::number(moments)));
    QVERIFY(noticeAlwaysShown);
    QVERIFY(busyAlways);
    QVERIFY(findMachineLocked);
    QCOMPARE(noticeAt, form.screen()->geometry().topLeft() + QPoint(230, 150));
    QVERIFY(!rig.notice->isVisible());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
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

    Rig rig;
    if (machineAttached)
        rig.emulator.addMachine("FT5XK2QA");
    TMainForm& form = rig.build();
    QStringList typed;
    for (TCvLabeledEdit* field : form.UserFields) {
        field->setText(field->objectName() + QStringLiteral(" entry"));
        typed.append(field->text());
    }
    for (TCvLabeledEdit* field : form.MediaInfoFields)
        field->setText(QStringLiteral("medium"));
    form.ComboMediaInfoType->setCurrentIndex(1);

    bool clearedWhileAsking = true;
    rig.fakes.clock.onAdvance = [&](quint32) {
        clearedWhileAsking = clearedWhileAsking && texts(form.UserFields + form.MediaInfoFields) == QStringList(11);
    };
    rig.clickFindMachine();
    rig.fakes.clock.onAdvance = nullptr;

    QCOMPARE(form.MachineFound, machineAttached);
    QVERIFY(clearedWhileAsking);
    QCOMPARE(texts(form.UserFields), typed);
    QCOMPARE(texts(form.MediaInfoFields), QStringList(5));
    QCOMPARE(form.ComboMediaInfoType->currentText(), QStringLiteral("SSD"));
}

void TestFindMachine::noMachineAfterAnEarlierMachine()
{
    Rig rig;
    EmulatedMachine& machine = rig.emulator.addMachine("FT5XK2QA");
    TMainForm& form = rig.build();
    rig.clickFindMachine();
    QVERIFY(form.MachineFound);
    QVERIFY(!form.ButtonFindFtdi->isVisibleTo(&form));

    // Unplugged, and looked for again as "Resume" does.
    machine.disconnect();
    form.ButtonFindFtdiClick();

    QCOMPARE(rig.fakes.boxes.texts(), QStringList{NoMachineText});
    QVERIFY(!form.MachineFound);
    QVERIFY(form.MachineUsbSerial.isEmpty());
    QCOMPARE(machinePanel(form), QStringList(6));
    QVERIFY(form.ButtonFindFtdi->isVisibleTo(&form));
    QVERIFY(form.ButtonFindFtdi->isEnabled());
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
    QTest::newRow("serial device with equals sign")
        << QStringList{"TOLM_Logger", "--serial-device=/dev/pts/7", "--demo"} << true << "/dev/pts/7";
    QTest::newRow("serial device without its path") << QStringList{"TOLM_Logger", "--serial-device"} << false
                                                    << QString();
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
        QCOMPARE(choice.kind, BridgeChoice::Kind::SerialPorts);
        QVERIFY(choice.driver);
        QVERIFY(!choice.emulator);
    }
}

void TestFindMachine::demoDegausserIsFoundAndDestroys()
{
    InstalledFakes fakes;
    const BridgeChoice choice = ChooseBridge(ParseBridgeOptions({"TOLM_Logger", "--demo"}), fakes.clock);
    QCOMPARE(choice.kind, BridgeChoice::Kind::Demo);
    platform::services().bridge = choice.driver.get();
    TMainForm form;

    QTest::mouseClick(form.ButtonFindFtdi, Qt::LeftButton);

    QCOMPARE(fakes.boxes.texts(), QStringList());
    QCOMPARE(form.MachineUsbSerial, DemoBridgeSerial);
    QCOMPARE(form.MachineTypeCode, 'D');
    QCOMPARE(form.EditMachineType->text(), QStringLiteral("Degausser"));
    QCOMPARE(form.MachineDestroyTime, 8);
    for (const TCvLabeledEdit* field : {form.EditMachineModel, form.EditMachineSN, form.EditMachineFW,
                                        form.EditMachineCycles})
        QVERIFY2(!field->text().isEmpty(), qPrintable(field->objectName()));
    QCOMPARE(choice.emulator->machine(DemoBridgeSerial)->result.code, QByteArray("0"));

    // The newcomer's first run: the record lands on top of the list and in
    // the file.
    QTest::keyClicks(form.EditCompanyName, QStringLiteral("Acme Shredding"));
    QTest::keyClicks(form.EditMediaInfoSN, QStringLiteral("WD-123"));
    QTest::mouseClick(form.ButtonDestroy, Qt::LeftButton);

    QCOMPARE(fakes.boxes.texts(), QStringList());
    QCOMPARE(form.RecordLines.count(), 1);
    QFile database(fakes.defaultDatabasePath());
    QVERIFY(database.open(QIODevice::ReadOnly));
    const QList<QByteArray> fields = database.readAll().split(',');
    QCOMPARE(fields.value(0), QByteArray("1"));
    QCOMPARE(fields.value(8), QByteArray(" Acme Shredding"));
    QCOMPARE(fields.value(15), QByteArray(" WD-123"));
    QCOMPARE(fields.value(22), QByteArray(" Degaussed"));
    QCOMPARE(form.ListModel->data(form.ListModel->index(0, 7)).toString(), QStringLiteral(" Degaussed"));
    QVERIFY(form.ButtonDestroy->isEnabled());

    // Look at the filled panel with TOLM_FIND_MACHINE_PNG=/tmp/find-machine.png.
    const QString picturePath = qEnvironmentVariable("TOLM_FIND_MACHINE_PNG");
    if (!picturePath.isEmpty()) {
        installFontSubstitutes();
        form.setWindowState(Qt::WindowNoState);
        form.resize(1280, 800);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.grab().save(picturePath));
    }
}

QTEST_MAIN(TestFindMachine)
#include "tst_find_machine.moc"
