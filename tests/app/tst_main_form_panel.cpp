// The operator's entry panel and the clock fields of the main window.

#include "app_fixture.h"

#include "app/main_form.h"

#include "cvlib/cv_labeled_edit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace app;

using cvlib::TCvLabeledEdit;

namespace {

// Gives every entry field its own text, and the Type list a typed one.
void fillEntries(TMainForm& form)
{
    for (TCvLabeledEdit* field : form.UserFields + form.MediaInfoFields)
        field->setText(field->objectName() + QStringLiteral(" text"));
    form.ComboMediaInfoType->setCurrentIndex(2);
}

QStringList texts(const QList<TCvLabeledEdit*>& fields)
{
    QStringList all;
    for (const TCvLabeledEdit* field : fields)
        all.append(field->text());
    return all;
}

QStringList filled(const QList<TCvLabeledEdit*>& fields)
{
    QStringList all;
    for (const TCvLabeledEdit* field : fields)
        all.append(field->objectName() + QStringLiteral(" text"));
    return all;
}

} // namespace

class TestMainFormPanel : public QObject {
    Q_OBJECT

private slots:
    void init() { m_fakes = std::make_unique<InstalledFakes>(); }
    void cleanup() { m_fakes.reset(); }

    void startsIdle();
    void clearButtonsClearOnlyTheirOwnFields();
    void clearOperations();
    void storedEntriesComeBack();
    void enableButtonsSuitsTheMachine_data();
    void enableButtonsSuitsTheMachine();
    void disableButtonsLocksThePanel();
    void machineFieldsSwitchTogether();
    void typedCommaNeverReachesAnEntryField_data();
    void typedCommaNeverReachesAnEntryField();
    void clockShowsDateAndTime_data();
    void clockShowsDateAndTime();

private:
    std::unique_ptr<InstalledFakes> m_fakes;
};

void TestMainFormPanel::startsIdle()
{
    TMainForm form;
    QCOMPARE(form.MachineTypeCode, 'U');
    QVERIFY(form.MachineUsbSerial.isEmpty());
    QVERIFY(!form.ButtonDestroy->isEnabled());
    QVERIFY(!form.ButtonPrint->isEnabled());
    QVERIFY(!form.ButtonRefresh->isEnabled());
    for (QRadioButton* radio : {form.RadioErase, form.RadioCrush, form.RadioEraseAndCrush})
        QVERIFY2(!radio->isEnabled(), qPrintable(radio->objectName()));
    QVERIFY(form.RadioErase->isChecked());
    for (QGroupBox* group : {form.GroupBoxCompany, form.GroupBoxMediaOwner, form.GroupBoxMediaInfo})
        QVERIFY(group->isEnabled());
    for (TCvLabeledEdit* field : form.MachineFields) {
        QVERIFY2(!field->isEnabled(), qPrintable(field->objectName()));
        QVERIFY(field->isReadOnly());
    }
    for (TCvLabeledEdit* field : form.UserFields + form.MediaInfoFields)
        QVERIFY2(field->text().isEmpty(), qPrintable(field->objectName()));
    QCOMPARE(form.ComboMediaInfoType->currentText(), QStringLiteral("HDD"));
}

void TestMainFormPanel::clearButtonsClearOnlyTheirOwnFields()
{
    TMainForm form;
    const QList<TCvLabeledEdit*> company = {form.EditCompanyName, form.EditCompanyOperator,
                                            form.EditCompanySupervisor, form.EditCompanySite};
    const QList<TCvLabeledEdit*> owner = {form.EditMediaOwnerCompany, form.EditMediaOwnerDepartment};
    fillEntries(form);

    QTest::mouseClick(form.ButtonClearCompany, Qt::LeftButton);
    QCOMPARE(texts(company), QStringList(4));
    QCOMPARE(texts(owner), filled(owner));
    QCOMPARE(texts(form.MediaInfoFields), filled(form.MediaInfoFields));
    QCOMPARE(form.ComboMediaInfoType->currentText(), QStringLiteral("Tape"));

    fillEntries(form);
    QTest::mouseClick(form.ButtonClearMedia, Qt::LeftButton);
    QCOMPARE(texts(owner), QStringList(2));
    QCOMPARE(texts(company), filled(company));
    QCOMPARE(texts(form.MediaInfoFields), filled(form.MediaInfoFields));
    QCOMPARE(form.ComboMediaInfoType->currentText(), QStringLiteral("Tape"));
}

void TestMainFormPanel::clearOperations()
{
    TMainForm form;
    fillEntries(form);
    form.ClearMediaInfoFields();
    QCOMPARE(texts(form.MediaInfoFields), QStringList(5));
    QCOMPARE(texts(form.UserFields), filled(form.UserFields));

    fillEntries(form);
    form.ClearUserFields();
    QCOMPARE(texts(form.UserFields + form.MediaInfoFields), QStringList(11));
    QCOMPARE(form.ComboMediaInfoType->currentText(), QStringLiteral("Tape"));

    fillEntries(form);
    form.ClearStoredUserData();
    QCOMPARE(texts(form.UserFields), QStringList(6));
    QCOMPARE(texts(form.MediaInfoFields), filled(form.MediaInfoFields));
}

void TestMainFormPanel::storedEntriesComeBack()
{
    TMainForm form;
    fillEntries(form);
    form.EditCompanyName->setText(QStringLiteral("Müller Þorsson €"));
    const QStringList typed = texts(form.UserFields);

    form.StoreCurrentUserData();
    form.ClearUserFields();
    QCOMPARE(texts(form.UserFields), QStringList(6));
    form.RestoreCurrentUserData();

    QCOMPARE(texts(form.UserFields), typed);
    QCOMPARE(texts(form.MediaInfoFields), QStringList(5));
    // Restoring again gives the same entries: the saved copies stay.
    form.ClearCompanyFields();
    form.RestoreCurrentUserData();
    QCOMPARE(texts(form.UserFields), typed);
}

void TestMainFormPanel::enableButtonsSuitsTheMachine_data()
{
    QTest::addColumn<char>("type");
    QTest::addColumn<QList<bool>>("enabled"); // Erase, Crush, Erase && Crush
    QTest::addColumn<QString>("checked");     // the choice checked afterwards
    QTest::newRow("B keeps the operator's choice") << 'B' << QList<bool>{true, true, true} << "RadioEraseAndCrush";
    QTest::newRow("C crusher") << 'C' << QList<bool>{false, true, false} << "RadioCrush";
    QTest::newRow("D degausser") << 'D' << QList<bool>{true, false, false} << "RadioErase";
    QTest::newRow("U unknown") << 'U' << QList<bool>{false, false, false} << "RadioEraseAndCrush";
}

void TestMainFormPanel::enableButtonsSuitsTheMachine()
{
    QFETCH(char, type);
    QFETCH(QList<bool>, enabled);
    QFETCH(QString, checked);
    TMainForm form;
    form.RadioEraseAndCrush->setChecked(true);
    form.ButtonPrint->setEnabled(true);
    form.ButtonRefresh->setEnabled(true);
    form.DisableButtons();
    form.ButtonPrint->setEnabled(true);
    form.ButtonRefresh->setEnabled(true);
    form.MachineTypeCode = type;

    form.EnableButtons();

    QVERIFY(form.ButtonDestroy->isEnabled());
    QVERIFY(!form.ButtonPrint->isEnabled());
    QVERIFY(!form.ButtonRefresh->isEnabled());
    const QList<QRadioButton*> radios = {form.RadioErase, form.RadioCrush, form.RadioEraseAndCrush};
    for (int i = 0; i < radios.size(); ++i)
        QVERIFY2(radios[i]->isEnabled() == enabled[i], qPrintable(radios[i]->objectName()));
    QCOMPARE(form.findChild<QRadioButton*>(checked)->isChecked(), true);
    for (QGroupBox* group : {form.GroupBoxCompany, form.GroupBoxMediaOwner, form.GroupBoxMediaInfo})
        QVERIFY2(group->isEnabled(), qPrintable(group->objectName()));
    QVERIFY(form.ListBox->isEnabled());
}

void TestMainFormPanel::disableButtonsLocksThePanel()
{
    TMainForm form;
    form.MachineTypeCode = 'B';
    form.EnableButtons();
    form.ButtonPrint->setEnabled(true);
    form.ButtonRefresh->setEnabled(true);
    form.ButtonPrintLabel->setEnabled(true);

    form.DisableButtons();

    const QList<QWidget*> off = {form.ButtonDestroy, form.ButtonPrint, form.ButtonRefresh,
                                 form.RadioErase, form.RadioCrush, form.RadioEraseAndCrush,
                                 form.GroupBoxCompany, form.GroupBoxMediaOwner, form.GroupBoxMediaInfo,
                                 form.ListBox};
    for (QWidget* widget : off)
        QVERIFY2(!widget->isEnabled(), qPrintable(widget->objectName()));
    // Neither the label buttons nor "Find Machine" belong to the panel.
    QVERIFY(form.ButtonFindFtdi->isEnabled());
    QVERIFY(form.ButtonPrintLabel->isEnabled());

    form.EnableUserFields();
    for (QGroupBox* group : {form.GroupBoxCompany, form.GroupBoxMediaOwner, form.GroupBoxMediaInfo})
        QVERIFY(group->isEnabled());
    form.DisableUserFields();
    for (QGroupBox* group : {form.GroupBoxCompany, form.GroupBoxMediaOwner, form.GroupBoxMediaInfo})
        QVERIFY(!group->isEnabled());
}

void TestMainFormPanel::machineFieldsSwitchTogether()
{
    TMainForm form;
    QCOMPARE(form.MachineFields.size(), 7);
    form.EnableMachineFields();
    for (TCvLabeledEdit* field : form.MachineFields) {
        QVERIFY2(field->isEnabled(), qPrintable(field->objectName()));
        // Shown in normal text, but still not for the operator to change.
        QVERIFY(field->isReadOnly());
    }
    form.DisableMachineFields();
    for (TCvLabeledEdit* field : form.MachineFields)
        QVERIFY2(!field->isEnabled(), qPrintable(field->objectName()));
}

void TestMainFormPanel::typedCommaNeverReachesAnEntryField_data()
{
    QTest::addColumn<QString>("field");
    for (const char* name : {"EditCompanyName", "EditCompanyOperator", "EditCompanySupervisor", "EditCompanySite",
                             "EditMediaOwnerCompany", "EditMediaOwnerDepartment", "EditMediaInfoSN",
                             "EditMediaInfoCapacity", "EditMediaInfoPN", "EditMediaInfoClass", "EditMediaInfoRemarks"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestMainFormPanel::typedCommaNeverReachesAnEntryField()
{
    QFETCH(QString, field);
    TMainForm form;
    auto* edit = form.findChild<TCvLabeledEdit*>(field);
    QVERIFY(edit);
    QTest::keyClicks(edit, QStringLiteral("a,b, c"));
    QCOMPARE(edit->text(), QStringLiteral("ab c"));
}

void TestMainFormPanel::clockShowsDateAndTime_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    const QLocale locale;
    QTest::newRow("afternoon") << QDateTime(QDate(2026, 12, 15), QTime(14, 30, 59))
                               << QStringLiteral("15 ") + locale.monthName(12, QLocale::ShortFormat)
            + QStringLiteral(" 2026")
                               << QStringLiteral("14:30:59");
    QTest::newRow("single digits are padded") << QDateTime(QDate(2027, 1, 5), QTime(9, 4, 3))
                                              << QStringLiteral("05 ") + locale.monthName(1, QLocale::ShortFormat)
            + QStringLiteral(" 2027")
                                              << QStringLiteral("09:04:03");
}

void TestMainFormPanel::clockShowsDateAndTime()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, date);
    QFETCH(QString, time);
    TMainForm form;
    QCOMPARE(form.EditDate->text(), QStringLiteral("- - - -"));
    QCOMPARE(form.EditTime->text(), QStringLiteral("- - - -"));
    QVERIFY(form.TimerTime->isActive());
    QCOMPARE(form.TimerTime->interval(), 1000);

    m_fakes->clock.setNow(now);
    QVERIFY(QMetaObject::invokeMethod(form.TimerTime, "timeout"));

    QCOMPARE(form.EditDate->text(), date);
    QCOMPARE(form.EditTime->text(), time);
}

QTEST_MAIN(TestMainFormPanel)
#include "tst_main_form_panel.moc"
