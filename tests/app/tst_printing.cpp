// Report and label printing through the real main window, its print window
// and its label setup window, on a recording printer: the pages and labels
// drawn, the dialogs, the messages, and the window's state afterwards.

#include "modal_helpers.h"
#include "window_rig.h"
#include "fakes/fake_file_dialogs.h"
#include "fakes/recording_printer.h"
#include "support/pdf_file.h"
#include "support/window_controls.h"

#include "cvlib/cv_checkbox.h"
#include "cvlib/cv_ini_file.h"
#include "cvlib/cv_labeled_edit.h"
#include "machine/emulator/emulated_bridge_driver.h"
#include "machine/emulator/machine_emulator.h"
#include "printing/ui/form_label.h"
#include "printing/ui/print_form.h"
#include "records/central/central_settings.h"
#include "records/record_chain.h"
#include "records/record_fields.h"
#include "records/record_list_model.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace app;

using machine::emulator::EmulatedMachine;
using records::RecordField;
using Kind = platform::MessageBoxes::Kind;

namespace {

// The message quotes the name kept in the setup window's printer box, "Brother QL-700", not the
// spooler-style name "Brother_QL-700" that the recorded "select" calls use.
const QString kNotLocated = QStringLiteral(
    "Printer Name: Brother QL-700 not located.\r\n\r\nPlease specify a printer that is installed on this machine.");
// The whole text is compared, line breaks included, so a change of wording in the print window has
// to be made here too.
const QString kNoRecords =
    QStringLiteral("No records were selected for printing.\r\n\r\nPlease highlight records that are to be printed.");
// An entry holds two names. For the label printer they are "Brother_QL-700" and "Brother QL-700":
// the first is the one the recorded calls and messages use, the second matches the name kept by
// default. With this list neither can be found.
const QList<platform::InstalledPrinter> kWithoutLabelPrinter = {{"Office Laser", "Office Laser"}};

// The number is pasted behind a literal zero in the date and the time, so it must stay between 1
// and 9: record 7 gives "07 Mar 2026" and "10:07:00", while 10 would give "010 Mar 2026". The
// number in the serials and the company lets a test tell from one field which record it is looking
// at.
records::RecordFields sampleRecord(int number)
{
    const QString n = QString::number(number);
    records::RecordFields f;
    f[RecordField::Date] = QStringLiteral("0%1 Mar 2026").arg(n);
    f[RecordField::Time] = QStringLiteral("10:0%1:00").arg(n);
    f[RecordField::Machine] = QStringLiteral("Degausser");
    f[RecordField::Model] = QStringLiteral("TD-2");
    f[RecordField::SN] = QStringLiteral("SN 100") + n;
    f[RecordField::Company] = QStringLiteral("Acme Data ") + n;
    // Record 5 is the odd one out, for the page test that a stored "Unknown" is printed as it
    // stands.
    f[RecordField::MediaType] = number == 5 ? QStringLiteral("Unknown") : QStringLiteral("Tape");
    f[RecordField::MediaSN] = QStringLiteral("WD-WCC ") + n;
    f[RecordField::Result] = QStringLiteral("Degaussed");
    return f;
}

// The text line of a page that begins with the caption.
QString pageLine(const QStringList& page, const QString& caption)
{
    // The first match wins. A caption that occurs twice on a page must therefore be passed with
    // enough of its value to tell the two lines apart.
    for (const QString& line : page) {
        // A drawn line looks like: text 200,300 "Media Destruction Record 9". The caption is
        // compared from just behind the first quote, so the position in front of it does not
        // matter for the search but is still in the line returned.
        const qsizetype quote = line.indexOf(u'"');
        if (line.startsWith(QLatin1String("text ")) && line.mid(quote + 1).startsWith(caption))
            return line;
    }
    // A readable placeholder comes back instead of an empty string, so that a failed comparison
    // names the caption that was not drawn.
    return QStringLiteral("<no line ") + caption + u'>';
}

// Kind and text are folded into one string, so a test can compare the list of boxes shown in one
// step and still notice an error that turned into a warning.
QString boxLine(const FakeMessageBoxes::Shown& box)
{
    switch (box.kind) {
    case Kind::Error:
        return QStringLiteral("error: ") + box.text;
    case Kind::Information:
        return QStringLiteral("information: ") + box.text;
    case Kind::Warning:
        return QStringLiteral("warning: ") + box.text;
    default:
        return QStringLiteral("other: ") + box.text;
    }
}

// The main window with its print and label setup windows over a database of
// `records` records, a recording printer with the label printer installed,
// the logo beside the program, and an emulated degausser.
class PrintingStation {
public:
    // The body runs after the members are constructed, so the printer it registers already exists.
    // It prepares the services, the logo and the database but no window: tests can still change
    // the settings, the printers or the database before build() reads them.
    explicit PrintingStation(int records)
    {
        platform::services().printer = &printer;
        // The program is made to believe it runs from the temporary folder, which is where the
        // logo is copied next. The label tests expect that bitmap as the first thing drawn.
        rig.fakes.folders.setExecutablePath(programFolder.filePath(QStringLiteral("TOLM_Logger")));
        QFile::copy(QStringLiteral(TOLM_LABEL_LOGO), programFolder.filePath(QStringLiteral("tolm_label_logo_bw.bmp")));
        QDir().mkpath(rig.fakes.programFolder());
        QByteArray file;
        // Records are numbered from 1 in file order and the list shows the newest first, so record
        // n of N is in row N - n: of nine records, record 9 is row 0 and record 2 is row 7. A
        // count of 0 writes an empty database.
        for (int number = 1; number <= records; ++number)
            file += records::makeRecordLine(number, sampleRecord(number)).toUtf8() + "\r\n";
        writeFile(rig.fakes.defaultDatabasePath(), file);
    }
    // The main window goes first because it was given plain pointers to the other two windows in
    // build(). Left to the members' own order, those two would be destroyed while the main window,
    // which belongs to the rig, still pointed at them.
    ~PrintingStation()
    {
        rig.form.reset();
        formLabel.reset();
        printForm.reset();
    }

    // Builds the windows as the program does and activates the main window.
    WindowRig& build()
    {
        // The assignments replace the windows of an earlier build(). A test that builds twice to
        // imitate a restart must reset rig.form before the second call, or the old main window
        // would be left pointing at deleted windows.
        printForm = std::make_unique<TPrintForm>();
        formLabel = std::make_unique<TFormLabel>();
        // The main window receives raw pointers; ownership stays with the station.
        rig.build({.PrintForm = printForm.get(), .FormLabel = formLabel.get()});
        // Activation is the moment at which the main window looks for the label printer, so tests
        // that want it absent from the start change the printer list before build().
        rig.activate();
        // Whatever the start asked of the printer is dropped, so the calls a test compares begin
        // with its own first action.
        printer.calls.clear();
        return rig;
    }

    // Without modifiers the click replaces the highlighting by this one row. With Ctrl it toggles
    // the row, so a second Ctrl click on the same row takes the highlight away again.
    void clickRow(int row, Qt::KeyboardModifiers modifiers = {}) const
    {
        auto* list = rig.control<QTableView>("ListBox");
        // visualRect() gives viewport coordinates, so the click has to be sent to the viewport and
        // not to the table. Column 1 merely provides a cell to aim at; the row as a whole is
        // highlighted.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                          list->visualRect(list->model()->index(row, 1)).center());
    }

    // Highlights the rows with Ctrl held, the first one last: its record is
    // the one shown.
    void highlight(const QList<int>& rows) const
    {
        // Walking backwards makes the first row in the list the last one clicked: {0, 4, 7} is
        // clicked as 7, 4, 0. Because Ctrl toggles, the rows must not be highlighted already and
        // none may be given twice. The index is signed, which lets the loop end at -1 and makes an
        // empty list do nothing.
        for (qsizetype i = rows.size() - 1; i >= 0; --i)
            clickRow(rows[i], Qt::ControlModifier);
    }

    // The order of the rows is that of the selection model and not necessarily top to bottom, so
    // the tests compare the count or an empty list.
    QList<int> highlighted() const
    {
        QList<int> rows;
        for (const QModelIndex& index : rig.control<QTableView>("ListBox")->selectionModel()->selectedRows())
            rows.append(index.row());
        return rows;
    }

    QString shown(const char* name) const { return rig.control<QLineEdit>(name)->text(); }

    // The boxes are listed in the order in which they were shown, since the fake was last cleared.
    QStringList boxes() const
    {
        QStringList all;
        for (const FakeMessageBoxes::Shown& box : rig.fakes.boxes.shown)
            all.append(boxLine(box));
        return all;
    }

    // The value is written straight to the settings file through a separate profile. Callers do
    // this before build(), so that the windows find the value when they are constructed.
    void writeSetting(const QString& section, const QString& key, const QString& value) const
    {
        cvlib::IniProfile ini(rig.fakes.settingsPath());
        ini.writeString(section, key, value);
        ini.flush();
    }

    // Declared first because the references to the fakes and the machine below are initialised
    // from it, and because it is then destroyed last.
    WindowRig rig;
    InstalledFakes& fakes = rig.fakes;
    // Handed to the platform services by address, so it has to live as long as the windows that
    // print through it.
    RecordingPrinter printer;
    QTemporaryDir programFolder;
    // The machine is added while the members are being initialised, before the constructor's body
    // and before a window exists. The reference lets a test set the result of the next run.
    EmulatedMachine& machine = rig.addMachine();
    std::unique_ptr<TPrintForm> printForm;
    std::unique_ptr<TFormLabel> formLabel;
};

} // namespace

// Qt Test runs the private slots as tests and feeds each one that has a slot of the same name
// ending in _data with that slot's rows, once per row. The tests share no station: each builds its
// own, with its own database, settings and printer, so they do not depend on their order.
class TestPrinting : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests. It pins the default locale, so that whatever is formatted
    // through it does not vary with the machine the tests run on.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void pagesInAscendingRecordOrder();
    void lineSpacingFromTheSupervisorSetting_data();
    void lineSpacingFromTheSupervisorSetting();
    void noRecordHighlighted();
    void dialogs_data();
    void dialogs();
    void reportOnTheLabelPrinterAsksFirst_data();
    void reportOnTheLabelPrinterAsksFirst();
    void jobFailures_data();
    void jobFailures();
    void resumeReturnsToDataEntry();

    void reprintPrintsTheNewestRecord();
    void reprintWithoutRecords();
    void activationFollowsTheLabelPrinter();
    void toggleSwitchesLabelPrinting();
    void selectPrinter_data();
    void selectPrinter();
    void setupWindowTestLabelWhileLabelsAreOff();
    void setupWindowKeepsItsChoices();
    void logoOffsetOffTheLabelIsRefused_data();
    void logoOffsetOffTheLabelIsRefused();
    void everyRunPrintsItsLabel_data();
    void everyRunPrintsItsLabel();
    void recordProofTiesTheLabelToTheChain();

    void searchNarrowsTheListAsTyped_data();
    void searchNarrowsTheListAsTyped();
    void searchFindsPartNumbersAndKeepsFittedColumns();
    void columnWidthsTheOperatorSetsOutlastARestart();
    void highlightedRowsOfTheFilteredListArePrintedAndViewed();
    void certificateOfTheHighlightedRecords_data();
    void certificateOfTheHighlightedRecords();
    void certificatesOfSeveralOwnersGoIntoAFolder();
    void certificateFailuresAreSaid_data();
    void certificateFailuresAreSaid();
    void theStationIsNamedOnceBeforeItsFirstCertificate_data();
    void theStationIsNamedOnceBeforeItsFirstCertificate();
    void belowMinimumFieldWarningInTheStatusBar();
    void runThatFellShortIsNotedAndItsRowMarked_data();
    void runThatFellShortIsNotedAndItsRowMarked();
};

// Three records are highlighted from the bottom of the list upwards, and the pages must come out
// by record number, which is the reverse of the list's own order.
void TestPrinting::pagesInAscendingRecordOrder()
{
    PrintingStation station(9);
    station.build();
    WindowRig& form = station.rig;
    // Records 9, 5 and 2 are rows 0, 4 and 7; the row of record 9 is clicked.
    station.highlight({0, 4, 7});

    form.click("ButtonPrint");

    QCOMPARE(station.boxes(), QStringList());
    // The first four calls fix the order: the operator picks a printer, then confirms the page,
    // and just then is the job begun. 21000x29700 is A4 in hundredths of a millimetre, with
    // margins of 25 mm.
    QCOMPARE(station.printer.calls.first(4), (QStringList{"print dialog", "page setup 21000x29700 margins 2500 min 0",
                                                          "resolution 600", "begin \"TOLM Logger report\""}));
    // Beginning the job already opens the first page, so three pages need two further ones.
    QCOMPARE(station.printer.calls.count(QStringLiteral("new page")), 2);
    QCOMPARE(station.printer.calls.last(), QStringLiteral("end"));
    QVERIFY(!station.printer.jobOpen);

    const QList<QStringList>& pages = station.printer.printedPages;
    QCOMPARE(pages.size(), 3);
    // The expected record numbers by page. Rows 0, 4 and 7 would read 9, 5, 2 in list order.
    const QList<int> records = {2, 5, 9};
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(records[i]);
        // A page starts with its font and its title line. The page number counts from 1 within the
        // job, and the date and time are the fake clock's, not the record's.
        QCOMPARE(pages[i].first(2), (QStringList{"font Courier New 12 regular #000000",
                                                 QStringLiteral("text 200,100 \"Page %1 - 15/12/2026 - 10:00:00\"")
                                                     .arg(i + 1)}));
        // Which record the page is, beside its title.
        QCOMPARE(pageLine(pages[i], QStringLiteral("Media Destruction Record")),
                 QStringLiteral("text 200,300 \"Media Destruction Record %1\"").arg(n));
        // The first letters of the value are part of the caption searched for, because the bare
        // caption could also match a line with the machine's serial number, such as "SN 1009".
        QCOMPARE(pageLine(pages[i], QStringLiteral("Serial Number:           WD")),
                 QStringLiteral("text 200,1800 \"Serial Number:           WD-WCC %1\"").arg(n));
        // The record's own date, not the day of printing.
        QCOMPARE(pageLine(pages[i], QStringLiteral("Date:")),
                 QStringLiteral("text 200,2500 \"Date:                    0%1 Mar 2026\"").arg(n));
        // The page prints the record as stored: "Unknown" stays "Unknown",
        // though the panel's Type list can only show it as its first entry.
        QCOMPARE(pageLine(pages[i], QStringLiteral("Type:")),
                 QStringLiteral("text 200,1700 \"Type:                    %1\"")
                     .arg(records[i] == 5 ? QStringLiteral("Unknown") : QStringLiteral("Tape")));
        // An empty field prints the bare caption.
        QCOMPARE(pageLine(pages[i], QStringLiteral("Operator:")),
                 QStringLiteral("text 200,800 \"Operator:                \""));
    }

    // The window shows the topmost highlighted row's record; the highlights stay.
    QCOMPARE(station.shown("EditMediaInfoSN"), QStringLiteral("WD-WCC 9"));
    // Printing must not disturb the highlighting, so the same rows could be printed again.
    QCOMPARE(station.highlighted().size(), 3);
}

// The setting is the distance between two lines of the page, and the closing rule is 38 steps
// down: 38 x 100 = 3800 and 38 x 70 = 2660. A missing key and an empty value both have to end at
// 3800, the same as a spacing of 100.
void TestPrinting::lineSpacingFromTheSupervisorSetting_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("rule");
    QTest::newRow("none kept") << "<none>" << "text 200,3800";
    QTest::newRow("70") << "70" << "text 200,2660";
    QTest::newRow("100") << "100" << "text 200,3800";
    QTest::newRow("empty") << "" << "text 200,3800";
}

void TestPrinting::lineSpacingFromTheSupervisorSetting()
{
    QFETCH(QString, setting);
    QFETCH(QString, rule);

    PrintingStation station(3);
    if (setting != QLatin1String("<none>"))
        station.writeSetting(QStringLiteral("Window_SupervisorForm_Edit_Boxes"), QStringLiteral("CvEditLineSpacing"),
                             setting);
    station.build();
    station.highlight({1});

    station.rig.click("ButtonPrint");

    QCOMPARE(station.printer.printedPages.size(), 1);
    // The last thing drawn on the page is the rule of 63 dashes. As it is the lowest line, its
    // position shows the spacing summed over the whole page.
    QCOMPARE(station.printer.printedPages[0].last(), rule + QStringLiteral(" \"") + QString(63, u'-') + u'"');
}

// The second Ctrl click undoes the first, leaving a list that was used but has nothing
// highlighted.
void TestPrinting::noRecordHighlighted()
{
    PrintingStation station(3);
    station.build();
    station.highlight({1});
    station.clickRow(1, Qt::ControlModifier);
    // Checked before printing, since a row still highlighted would make the rest of the test
    // meaningless.
    QCOMPARE(station.highlighted(), QList<int>());

    station.rig.click("ButtonPrint");

    QCOMPARE(station.boxes(), QStringList{"information: " + kNoRecords});
    // The refusal comes before the print dialog: the printer is not touched at all.
    QCOMPARE(station.printer.calls, QStringList());
}

// Each row gives the answers to the two dialogs, the calls expected from the start of printing,
// and the number of pages. The page setup answer in the first row is true, yet that dialog may not
// appear.
void TestPrinting::dialogs_data()
{
    QTest::addColumn<bool>("printDialog");
    QTest::addColumn<bool>("pageSetup");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<int>("pages");
    QTest::newRow("print dialog cancelled: no page setup, no job")
        << false << true << QStringList{"print dialog"} << 0;
    QTest::newRow("page setup cancelled: no job")
        << true << false << QStringList{"print dialog", "page setup 21000x29700 margins 2500 min 0"} << 0;
    QTest::newRow("both confirmed: printed")
        << true << true
        << QStringList{"print dialog", "page setup 21000x29700 margins 2500 min 0", "resolution 600",
                       "begin \"TOLM Logger report\""}
        << 1;
}

void TestPrinting::dialogs()
{
    QFETCH(bool, printDialog);
    QFETCH(bool, pageSetup);
    QFETCH(QStringList, calls);
    QFETCH(int, pages);

    PrintingStation station(3);
    station.build();
    station.printer.printDialogAnswer = printDialog;
    station.printer.pageSetupAnswer = pageSetup;
    station.highlight({0});

    station.rig.click("ButtonPrint");

    QCOMPARE(station.boxes(), QStringList());
    // first() must not be asked for more entries than the list has, so the length is capped. If
    // too few calls were recorded, the comparison then fails normally instead of running past the
    // end.
    QCOMPARE(station.printer.calls.first(std::min(calls.size(), station.printer.calls.size())), calls);
    // Without a job the calls must match completely, which shows that nothing followed the
    // cancelled dialog. For the printed row just the beginning is compared, because the calls that
    // print the page and end the job come after it.
    if (pages == 0)
        QCOMPARE(station.printer.calls, calls);
    QCOMPARE(station.printer.printedPages.size(), pages);
}

// The print dialog may offer the label printer, last used for a label: a
// report there comes out on labels, so the operator is asked first.
void TestPrinting::reportOnTheLabelPrinterAsksFirst_data()
{
    // The printer is given by the name the dialog returns. The last column counts the printed
    // pages, so the row answered No has to end with 0.
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("pages");
    QTest::newRow("label printer, No: nothing printed") << "Brother_QL-700" << false << true << 0;
    QTest::newRow("label printer, Yes: printed there") << "Brother_QL-700" << true << true << 1;
    // Here the queued answer is No although no question is expected. Were the question asked after
    // all, both the box list and the page count would show it.
    QTest::newRow("another printer: not asked") << "Office Laser" << false << false << 1;
}

void TestPrinting::reportOnTheLabelPrinterAsksFirst()
{
    QFETCH(QString, chosen);
    QFETCH(bool, yes);
    QFETCH(bool, asked);
    QFETCH(int, pages);

    PrintingStation station(3);
    station.build();
    // The printer the operator picks in the print dialog. The question can be asked only after
    // that, as the choice is not known earlier.
    station.printer.printDialogChoice = chosen;
    // The answer is queued before the click because the question is put and answered while the
    // click is still being handled.
    station.fakes.boxes.answers.enqueue(yes ? platform::MessageBoxes::Answer::Yes : platform::MessageBoxes::Answer::No);
    station.highlight({0});

    station.rig.click("ButtonPrint");

    QCOMPARE(station.boxes(),
             asked ? QStringList{"warning: The printer Brother_QL-700 is the label printer: the report would be "
                                 "printed on labels.\r\n\r\nPrint the report on it all the same?"}
                   : QStringList());
    QCOMPARE(station.printer.printedPages.size(), pages);
}

// Two kinds of failure are told apart. When the job does not begin, nothing was printed and there
// is nothing to abort. When it fails after it has begun, the job must be aborted, and the message
// says that it was cancelled.
void TestPrinting::jobFailures_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("lastCalls");
    // Shared by two rows: the operator is told the same whether a page or the end of the job was
    // refused.
    const QString failed = QStringLiteral(
        "error: Printing on Label Laser failed and the print job was cancelled.\r\n\r\nPlease check the printer and "
        "print again.");
    QTest::newRow("job refused")
        << "begin"
        << "error: The printer Label Laser did not accept the print job.\r\n\r\nNothing was printed. Please check that "
           "the printer is connected, switched on and ready."
        << QStringList{"resolution 600", "begin \"TOLM Logger report\""};
    // Both dialogs are still gone through, and the missing printer is noticed when the job is
    // begun; hence the same last calls as for a refused job but a message without a printer name.
    QTest::newRow("no printer at all")
        << "no printer" << "error: No printer is installed on this machine.\r\n\r\nNothing was printed."
        << QStringList{"resolution 600", "begin \"TOLM Logger report\""};
    QTest::newRow("second page refused") << "new page" << failed << QStringList{"new page", "abort"};
    QTest::newRow("end refused") << "end" << failed << QStringList{"end", "abort"};
}

void TestPrinting::jobFailures()
{
    QFETCH(QString, failure);
    QFETCH(QString, box);
    QFETCH(QStringList, lastCalls);

    PrintingStation station(3);
    station.build();
    if (failure == QLatin1String("no printer")) {
        // An empty list means that no printer is installed. It differs from a list that cannot be
        // obtained, which the printer selection test produces with reset().
        station.printer.installed = QList<platform::InstalledPrinter>();
        station.printer.current.clear();
    } else {
        // Despite its name this is not the label printer, so the single box expected below also
        // shows that the question about printing on labels is not asked.
        station.printer.printDialogChoice = QStringLiteral("Label Laser");
    }
    station.printer.refuseBegin = failure == QLatin1String("begin");
    // Refuses the second page, and 0 switches the refusal off. The first page is opened by
    // beginning the job, so the failure comes with one page already drawn.
    station.printer.failNewPageAt = failure == QLatin1String("new page") ? 2 : 0;
    station.printer.failEnd = failure == QLatin1String("end");
    // Two records are needed, as a report of one page would not ask for a new page.
    station.highlight({0, 1});

    station.rig.click("ButtonPrint");

    QCOMPARE(station.boxes(), QStringList{box});
    QCOMPARE(station.printer.calls.last(lastCalls.size()), lastCalls);
    QVERIFY(!station.printer.jobOpen);
    // Pages count as printed only when the job ends well: in the row where the end is refused,
    // both pages were drawn and the count is still 0.
    QCOMPARE(station.printer.printedPages.size(), 0);
}

// Follows an operator who breaks off data entry to look at old records and then returns. Checked
// are the entries that must come back, those that must not, and the state of the window while the
// machine is being searched for again.
void TestPrinting::resumeReturnsToDataEntry()
{
    PrintingStation station(3);
    station.build();
    WindowRig& form = station.rig;
    form.click("ButtonFindFtdi");
    QVERIFY(form.enabled("ButtonDestroy"));
    form.type("EditCompanyName", QStringLiteral("Operator's own company"));
    form.type("EditMediaInfoSN", QStringLiteral("medium being entered"));
    // Row 2 is clicked first and shows record 1, then row 0 shows record 3. The operator's entries
    // have to be saved at the first of these clicks: saving again at the second would keep "Acme
    // Data 1" in their place.
    station.highlight({0, 2});
    QVERIFY(form.enabled("ButtonRefresh"));
    QCOMPARE(station.shown("EditCompanyName"), QStringLiteral("Acme Data 3"));

    // What the window looks like while "Find Machine" asks the machine.
    QStringList duringFindMachine;
    // The search for the machine runs entirely inside the click on "ButtonRefresh", so the test
    // can look at the window in the middle of it only from a hook. The fake clock calls this one
    // whenever it is advanced.
    station.fakes.clock.onAdvance = [&](quint32) {
        // One snapshot is taken, at the first advance during the search. Later advances, and those
        // outside it, are ignored.
        if (!duringFindMachine.isEmpty() || form.session().activity() != StationSession::Activity::FindingMachine)
            return;
        // The order of the entries is that of the expected list below. Print and Resume share one
        // entry, which reads "on" if either of the two can be clicked.
        duringFindMachine = {
            form.session().clockRunning() ? QStringLiteral("clock on") : QStringLiteral("clock off"),
            QString::number(form.session().clockInterval()),
            form.enabled("ButtonPrint") || form.enabled("ButtonRefresh") ? QStringLiteral("Print/Resume on")
                                                                         : QStringLiteral("Print/Resume off"),
            form.enabled("EditMachineModel") ? QStringLiteral("machine fields on")
                                             : QStringLiteral("machine fields off"),
            form.enabled("GroupBoxCompany") ? QStringLiteral("entries on") : QStringLiteral("entries off"),
            QString::number(station.highlighted().size()) + QStringLiteral(" highlighted"),
        };
    };

    form.click("ButtonRefresh");

    // The clock runs at an interval of 1000 during the search and at 10 afterwards, and the two
    // rows stay highlighted until the search is over.
    QCOMPARE(duringFindMachine, (QStringList{"clock on", "1000", "Print/Resume off", "machine fields off",
                                             "entries off", "2 highlighted"}));
    // The entries saved at the first click are back; the medium's are not.
    QCOMPARE(station.shown("EditCompanyName"), QStringLiteral("Operator's own company"));
    // The half-typed serial number is dropped, not restored, and the serial of the record last
    // viewed does not stay behind either.
    QCOMPARE(station.shown("EditMediaInfoSN"), QString());
    QVERIFY(form.enabled("GroupBoxCompany"));
    QVERIFY(form.session().clockRunning());
    QCOMPARE(form.session().clockInterval(), 10);
    QVERIFY(station.highlighted().isEmpty());
    QVERIFY(!form.enabled("ButtonRefresh"));
    // Without highlighted rows there is nothing to print and nothing to resume from, so both
    // buttons go off together with the highlights.
    QVERIFY(!form.enabled("ButtonPrint"));
    QVERIFY(form.enabled("ButtonClearCompany"));
    QVERIFY(form.enabled("ButtonClearMedia"));
    QVERIFY(form.enabled("ButtonDestroy"));
    QCOMPARE(station.boxes(), QStringList());
}

// "Reprint" goes by the newest record and not by the highlighting: row 3 of seven is record 4, and
// the label must still show record 7.
void TestPrinting::reprintPrintsTheNewestRecord()
{
    PrintingStation station(7);
    station.build();
    WindowRig& form = station.rig;
    QVERIFY(form.session().LabelPrintEnabled());
    QVERIFY(form.enabled("ButtonPrintLabel"));
    station.highlight({3});

    form.click("ButtonPrintLabel");

    QCOMPARE(station.boxes(), QStringList());
    QCOMPARE(station.printer.printedPages.size(), 1);
    const QStringList& label = station.printer.printedPages[0];
    // The logo copied beside the program is drawn first, at the default top margin of 1. That
    // margin is also the odd 1 in the positions of the lines below, such as 231 and 281.
    QCOMPARE(label.first(), QStringLiteral("bitmap tolm_label_logo_bw.bmp 1,1 360x100"));
    QCOMPARE(pageLine(label, QStringLiteral("Record Number:")), QStringLiteral("text 1,281 \"Record Number: 7\""));
    QCOMPARE(pageLine(label, QStringLiteral("Date:")),
             QStringLiteral("text 1,231 \"Date:  07 Mar 2026 Time:  10:07:00\""));
    // The label printer has to be selected before the paper is set, since the size is meant for
    // it. The length 481 is 300, plus 45 for each of the four ticked fields, plus the top margin
    // of 1.
    QCOMPARE(station.printer.calls.first(2), (QStringList{"select Brother_QL-700", "paper 620x481"}));
    // The printer that was current before the label is current again, so a label does not redirect
    // what is printed next.
    QCOMPARE(station.printer.current, QStringLiteral("Office Laser"));
}

// An empty database leaves no newest record. The operator gets one error, and neither the printer
// nor the paper is selected.
void TestPrinting::reprintWithoutRecords()
{
    PrintingStation station(0);
    station.build();

    station.rig.click("ButtonPrintLabel");

    QCOMPARE(station.boxes(), QStringList{"error: No Destruction Data to print"});
    QCOMPARE(station.printer.calls, QStringList());
}

// Activation can switch labels off but does not switch them on: once the printer was missing, its
// mere return is not enough, and it has to be chosen in the setup window.
void TestPrinting::activationFollowsTheLabelPrinter()
{
    PrintingStation station(2);
    // Set before build(), because the activation at the end of build() is the one that has to miss
    // the printer.
    station.printer.installed = kWithoutLabelPrinter;
    station.build();
    WindowRig& form = station.rig;

    // Missing at activation: labels off, all three buttons off, no word.
    QCOMPARE(station.boxes(), QStringList());
    QVERIFY(!form.session().LabelPrintEnabled());
    for (const char* button : {"ButtonPrintLabel", "ButtonPrintTestlabel", "ButtonLabelPrintEnable"})
        QVERIFY2(!form.enabled(button), button);
    // The name stays in the setup window although no such printer was found, so the error for the
    // test label can say which one is missing.
    QCOMPARE(controlOf<QLineEdit>(*station.formLabel, "EditWindowsPrinterName")->text(), QStringLiteral("Brother QL-700"));

    // "Test" is off; the setup window's "Print Test Label" says so.
    QTest::mouseClick(controlOf<QPushButton>(*station.formLabel, "ButtonTestPrinter"), Qt::LeftButton);
    // Activation said nothing, but here the operator asked for a label, so the missing printer is
    // reported.
    QCOMPARE(station.boxes(), QStringList{"error: " + kNotLocated});

    // Installed again: a later activation leaves labels off.
    station.printer.installed->append(platform::InstalledPrinter{"Brother_QL-700", "Brother QL-700"});
    form.activate();
    QVERIFY(!form.session().LabelPrintEnabled());
    QVERIFY(!form.enabled("ButtonPrintLabel"));

    // A run's hand-over then prints no label.
    form.click("ButtonFindFtdi");
    form.click("ButtonDestroy");
    // The run itself is unaffected: its record joins the two that were there.
    QCOMPARE(form.session().RecordLines().count(), 3);
    QCOMPARE(station.printer.printedPages.size(), 0);
}

// Two separate reasons keep label buttons off. The operator's own switch leaves the toggle usable
// so that it can be undone; a missing printer disables the toggle as well.
void TestPrinting::toggleSwitchesLabelPrinting()
{
    PrintingStation station(2);
    station.build();
    WindowRig& form = station.rig;

    form.click("ButtonLabelPrintEnable");
    // The button's text names what a click would do, so it reads "Enable" while labels are off.
    QCOMPARE(form.control<QPushButton>("ButtonLabelPrintEnable")->text(), QStringLiteral("Enable"));
    QVERIFY(!form.session().LabelPrintEnabled());
    QVERIFY(!form.enabled("ButtonPrintLabel"));
    QVERIFY(!form.enabled("ButtonPrintTestlabel"));
    QVERIFY(form.enabled("ButtonLabelPrintEnable"));
    // Activation keeps it so.
    form.activate();
    // The label printer is installed at this point, so an activation that merely went by the
    // printer would have turned the button on again.
    QVERIFY(!form.enabled("ButtonPrintLabel"));

    form.click("ButtonLabelPrintEnable");
    QCOMPARE(form.control<QPushButton>("ButtonLabelPrintEnable")->text(), QStringLiteral("Disable"));
    QVERIFY(form.session().LabelPrintEnabled());
    QVERIFY(form.enabled("ButtonPrintLabel"));
    QVERIFY(form.enabled("ButtonPrintTestlabel"));

    // The printer gone at an activation puts all three out of reach; one
    // chosen in the setup window brings them back.
    station.printer.installed = kWithoutLabelPrinter;
    form.activate();
    for (const char* button : {"ButtonPrintLabel", "ButtonPrintTestlabel", "ButtonLabelPrintEnable"})
        QVERIFY(!form.enabled(button));
    // The printer is in the list again, but no activation follows; the buttons have to come back
    // through the choice in the setup window alone.
    station.printer.installed->append(platform::InstalledPrinter{"Brother_QL-700", "Brother QL-700"});
    station.printer.printerSetupChoice = QStringLiteral("Brother_QL-700");
    QTest::mouseClick(controlOf<QPushButton>(*station.formLabel, "ButtonCheckPrinter"), Qt::LeftButton);
    for (const char* button : {"ButtonPrintLabel", "ButtonPrintTestlabel", "ButtonLabelPrintEnable"})
        QVERIFY(form.enabled(button));
}

// Starts from a station whose label printer was missing. Without a list of printers or without a
// choice, the old name and the disabled buttons stay. A choice replaces the kept "Brother QL-700"
// by the printer's own "Brother_QL-700" and turns labels on.
void TestPrinting::selectPrinter_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("labelsOn");

    QTest::newRow("printer list unavailable")
        << "no list" << QStringList{"error: There was an error getting the list of installed printers."}
        << "Brother QL-700" << false;
    QTest::newRow("cancelled") << "cancel" << QStringList() << "Brother QL-700" << false;
    QTest::newRow("chosen") << "choose" << QStringList() << "Brother_QL-700" << true;
}

void TestPrinting::selectPrinter()
{
    QFETCH(QString, answer);
    QFETCH(QStringList, boxes);
    QFETCH(QString, name);
    QFETCH(bool, labelsOn);

    PrintingStation station(2);
    station.printer.installed = kWithoutLabelPrinter;
    station.build();
    WindowRig& form = station.rig;
    // The label printer is plugged in while the program runs.
    station.printer.installed->append(platform::InstalledPrinter{"Brother_QL-700", "Brother QL-700"});
    station.printer.printerSetupChoice = QStringLiteral("Brother_QL-700");
    // reset() takes the list away altogether, so asking for it fails, as opposed to a list without
    // entries.
    if (answer == QLatin1String("no list"))
        station.printer.installed.reset();
    // Controls how the setup dialog is closed. In the row without a list it stays true, yet the
    // name must not change, as the error comes instead of a choice.
    station.printer.printerSetupAnswer = answer != QLatin1String("cancel");

    QTest::mouseClick(controlOf<QPushButton>(*station.formLabel, "ButtonCheckPrinter"), Qt::LeftButton);

    QCOMPARE(station.boxes(), boxes);
    QCOMPARE(controlOf<QLineEdit>(*station.formLabel, "EditWindowsPrinterName")->text(), name);
    QCOMPARE(form.session().labelPrinterName(), name);
    QCOMPARE(cvlib::IniProfile(station.fakes.settingsPath())
                 .readString(InstalledFakes::stringsSection(), QStringLiteral("String0"), QStringLiteral("<none>")),
             name);
    QCOMPARE(form.session().LabelPrintEnabled(), labelsOn);
    QCOMPARE(form.enabled("ButtonPrintLabel"), labelsOn);
    QCOMPARE(form.enabled("ButtonLabelPrintEnable"), labelsOn);
    // The text is the same in all three rows. It follows the operator's switch, which was not
    // touched, and not whether the printer was found.
    QCOMPARE(form.control<QPushButton>("ButtonLabelPrintEnable")->text(), QStringLiteral("Disable"));
}

// The test label of the setup window does not depend on the switch in the main window, which is
// turned off here first. It also uses the margin as it stands in the edit field, without a
// restart.
void TestPrinting::setupWindowTestLabelWhileLabelsAreOff()
{
    PrintingStation station(2);
    station.build();
    station.rig.click("ButtonLabelPrintEnable");
    controlOf<cvlib::TCvLabeledEdit>(*station.formLabel, "CvEditLabelTopMargin")->setText(QStringLiteral("20"));

    QTest::mouseClick(controlOf<QPushButton>(*station.formLabel, "ButtonTestPrinter"), Qt::LeftButton);

    QCOMPARE(station.boxes(), QStringList());
    // The first call is the selection of the printer, the second the paper: 300 + 4 x 45 + 20 =
    // 500.
    QCOMPARE(station.printer.calls.mid(1, 1), QStringList{"paper 620x500"});
    QCOMPARE(station.printer.printedPages.size(), 1);
    // The margin moves the text down as well: with 20 the line is at 120, where a label with the
    // default margin of 1 has its line at 121 - 20 = 101 plus the difference of 19.
    QCOMPARE(station.printer.printedPages[0].mid(2, 1), QStringList{"text 1,120 \"TEST LABEL\""});
    QCOMPARE(station.printer.printedPages[0].mid(4, 1),
             QStringList{"text 1,220 \"Date: 15/12/2026 Time: 10:00:00\""});
}

// A logo offset that would put the logo off the label, where no label is
// printed, is refused as it is entered.
void TestPrinting::logoOffsetOffTheLabelIsRefused_data()
{
    // The limit lies between the first two rows: 731 is accepted and 732 is not. A refused value
    // leaves the earlier 12 in the field.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("731: part of the logo on the 62 mm label") << "731" << "731";
    QTest::newRow("732: none of it") << "732" << "12";
    QTest::newRow("9999") << "9999" << "12";
}

void TestPrinting::logoOffsetOffTheLabelIsRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    PrintingStation station(2);
    station.build();
    TFormLabel& window = *station.formLabel;
    auto* logoOffset = controlOf<cvlib::TCvLabeledEdit>(window, "CvEditLabelLogoOffset");
    // The last good value, which a refusal has to bring back.
    logoOffset->setText(QStringLiteral("12"));
    window.show();
    // Typing and focus need a window that is really on the screen, so the test waits for it before
    // sending keys.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    logoOffset->setFocus();
    // The old text is selected so that typing replaces it. Otherwise the digits would be added to
    // the 12.
    logoOffset->selectAll();
    QTest::keyClicks(logoOffset, typed);
    // Return completes the entry, and that is when the value is judged; the keys before it pass
    // through partial numbers such as 7 and 73.
    QTest::keyClick(logoOffset, Qt::Key_Return);

    QCOMPARE(logoOffset->text(), kept);
    // Whether a box is expected follows from the data: a value that was kept as typed was accepted
    // in silence. The message repeats both the refused value and the one that stays.
    QCOMPARE(station.boxes(), kept == typed ? QStringList()
                                            : QStringList{QStringLiteral(
                                                  "error: The Logo Offset must be less than 732: at %1 the logo "
                                                  "would lie off the label, and no label would be printed.\r\n\r\n"
                                                  "The Logo Offset stays at 12.")
                                                              .arg(typed)});
    window.close();
}

// The first half pins the captions, the order of the boxes and the defaults. The second changes
// four settings, destroys the window and checks that a new one has them.
void TestPrinting::setupWindowKeepsItsChoices()
{
    PrintingStation station(2);
    station.build();
    TFormLabel& window = *station.formLabel;

    QCOMPARE(window.windowTitle(), QStringLiteral(" Label Printer Set Up"));
    QCOMPARE(controlOf<QGroupBox>(window, "GroupBoxPrinter")->title(),
             QStringLiteral("Windows Printer Name (Note this must be a printer directly connected to this machine)"));
    QCOMPARE(controlOf<QGroupBox>(window, "GroupBoxFields")->title(),
             QStringLiteral("Label Printer Fields - Tick the box to cause the record to be printed on the label"));
    QCOMPARE(controlOf<QLabel>(window, "LabelNote")->text(),
             QStringLiteral("Note: The Top Margin and Logo Offset are in mm when printed on a QL-700 Printer"));
    QVERIFY(controlOf<QLineEdit>(window, "EditWindowsPrinterName")->isReadOnly());
    QCOMPARE(controlOf<QPushButton>(window, "ButtonCheckPrinter")->text(), QStringLiteral("Select Printer"));
    QCOMPARE(controlOf<QPushButton>(window, "ButtonTestPrinter")->text(), QStringLiteral("Print Test Label"));
    QCOMPARE(controlOf<QPushButton>(window, "ButtonClose")->text(), QStringLiteral("Close"));
    auto* topMargin = controlOf<cvlib::TCvLabeledEdit>(window, "CvEditLabelTopMargin");
    auto* logoOffset = controlOf<cvlib::TCvLabeledEdit>(window, "CvEditLabelLogoOffset");
    QCOMPARE(topMargin->Caption(), QStringLiteral("Top Margin"));
    QCOMPARE(logoOffset->Caption(), QStringLiteral("Logo Offset"));
    QCOMPARE(topMargin->text(), QStringLiteral("1"));

    // The boxes in label order, with their groups; four ticked at first.
    QStringList boxes;
    // Walks the shared field table, so a field that is added, moved or renamed there shows up as a
    // difference in the list below.
    for (const printing::LabelField& field : printing::kLabelFields) {
        const auto* box = controlOf<cvlib::TCvCheckbox>(window, field.checkBoxName);
        // Relies on the nesting of the window: a box sits directly in the group "Displayed", which
        // sits directly in the group of its records. Another widget in between would make the cast
        // return null.
        const auto* displayed = qobject_cast<const QGroupBox*>(box->parentWidget());
        const auto* group = qobject_cast<const QGroupBox*>(displayed->parentWidget());
        boxes.append(QStringLiteral("%1 | %2 > %3 | %4%5")
                         .arg(box->objectName(), group->title(), displayed->title(), box->text(),
                              box->isChecked() ? QStringLiteral(" [x]") : QString()));
    }
    QCOMPARE(boxes, (QStringList{
                        "CvCheckRecordNumber | Machine Information Records > Displayed | Record Number [x]",
                        "CvCheckEquipmentType | Machine Information Records > Displayed | Degausser/Crusher [x]",
                        "CvCheckEquipmentModel | Machine Information Records > Displayed | Model [x]",
                        "CvCheckEquipmentSN | Machine Information Records > Displayed | Serial Number [x]",
                        "CvCheckEquipmentFW | Machine Information Records > Displayed | Firmware Version",
                        "CvCheckEquipmentCycles | Machine Information Records > Displayed | Cycles",
                        "CvCheckCapVolts | Machine Information Records > Displayed | Capacitor Volts",
                        "CvCheckMagField | Machine Information Records > Displayed | Magnetic Field",
                        "CvCheckCompanyName | Deguassing Company Records > Displayed | Company Name",
                        "CvCheckCompanyOperator | Deguassing Company Records > Displayed | Operator",
                        "CvCheckCompanySupervisor | Deguassing Company Records > Displayed | Supervisor",
                        "CvCheckCompanySite | Deguassing Company Records > Displayed | Degaussing on Site",
                        "CvCheckMediaOwnerCompany | Media Owner Records > Displayed | Company Name",
                        "CvCheckMediaOwnerDepartment | Media Owner Records > Displayed | Department",
                        "CvCheckMediaInfoType | Media Infomation Records > Displayed | Type",
                        "CvCheckMediaInfoSN | Media Infomation Records > Displayed | Serial Number",
                        "CvCheckMediaInfoCapacity | Media Infomation Records > Displayed | Capacity",
                        "CvCheckMediaInfoPN | Media Infomation Records > Displayed | Part Number",
                        "CvCheckMediaInfoSecurity | Media Infomation Records > Displayed | Security Classification",
                        "CvCheckMediaInfoRemarks | Media Infomation Records > Displayed | Remarks",
                    }));
    // The default length: 300, four ticked boxes at 45 each, and the top margin of 1.
    QCOMPARE(window.FindLabelLength(), 481);

    // The supervisor's choices outlive the window.
    controlOf<cvlib::TCvCheckbox>(window, "CvCheckRecordNumber")->setChecked(false);
    controlOf<cvlib::TCvCheckbox>(window, "CvCheckMediaInfoRemarks")->setChecked(true);
    topMargin->setText(QStringLiteral("12"));
    logoOffset->setText(QStringLiteral("30"));
    // The main window is told to forget the setup window before that is destroyed, as it would
    // otherwise keep a pointer to it.
    station.rig.form->setOtherWindows({});
    station.formLabel.reset();
    // Built from the saved settings alone, with no main window connected to it.
    TFormLabel reopened;
    QVERIFY(!controlOf<cvlib::TCvCheckbox>(reopened, "CvCheckRecordNumber")->isChecked());
    QVERIFY(controlOf<cvlib::TCvCheckbox>(reopened, "CvCheckMediaInfoRemarks")->isChecked());
    QCOMPARE(controlOf<cvlib::TCvLabeledEdit>(reopened, "CvEditLabelTopMargin")->text(), QStringLiteral("12"));
    QCOMPARE(controlOf<cvlib::TCvLabeledEdit>(reopened, "CvEditLabelLogoOffset")->text(), QStringLiteral("30"));
    // One box was unticked and another ticked, so four still count: 300 + 180 + 12 = 492. The logo
    // offset of 30 does not lengthen the label.
    QCOMPARE(reopened.FindLabelLength(), 300 + 4 * 45 + 12);

    // It always opens at the same place.
    reopened.show();
    reopened.activateWindow();
    // The position may be applied some time after show(), so the comparison is repeated until it
    // holds or times out.
    QTRY_COMPARE(reopened.pos(), QPoint(150, 50));
}

void TestPrinting::everyRunPrintsItsLabel_data()
{
    QTest::addColumn<bool>("printerRefuses");
    QTest::newRow("label printed") << false;
    QTest::newRow("label refused, record kept") << true;
}

// A run must leave its record whether or not the label comes out, and the label may be begun only
// when the record is in memory, in the list and in the file.
void TestPrinting::everyRunPrintsItsLabel()
{
    QFETCH(bool, printerRefuses);

    PrintingStation station(4);
    // The result the emulated machine will report for the run. It appears on the label as the
    // "FAILED" line checked at the end.
    station.machine.result.code = "16";
    station.build();
    WindowRig& form = station.rig;
    form.click("ButtonFindFtdi");
    QVERIFY(form.enabled("ButtonDestroy"));
    // The refusal is set for the label that the run prints by itself.
    station.printer.refuseBegin = printerRefuses;
    // The label is due once the record is stored and listed.
    QStringList atBegin;
    // The recording printer calls this for each of its calls. At the beginning of the job it
    // counts the records in memory, the rows in the list and the lines in the database file, which
    // cannot be told apart from a later store once the click has returned.
    station.printer.onCall = [&](const QString& call) {
        if (call.startsWith(QLatin1String("begin")))
            atBegin = {QString::number(form.session().RecordLines().count()),
                       QString::number(form.session().listModel().rowCount()),
                       QString::number(readFile(station.fakes.defaultDatabasePath()).count("\r\n"))};
    };

    form.click("ButtonDestroy");

    // Four old records and the new one, in all three places, before the first drop of ink.
    QCOMPARE(atBegin, (QStringList{"5", "5", "5"}));
    QCOMPARE(form.session().RecordLines().count(), 5);
    QVERIFY(form.session().RecordLines().line(4).startsWith(QLatin1String("5, ")));
    QVERIFY(!station.printer.jobOpen);
    // Checked in both rows: the earlier printer has to be restored after a refused job too.
    QCOMPARE(station.printer.current, QStringLiteral("Office Laser"));
    if (printerRefuses) {
        // The last box is taken, since the run may have shown others before it. The usual message
        // for a refused job gets an extra paragraph telling the operator that the record is stored
        // and how to print its label later.
        QCOMPARE(station.boxes().last(),
                 QStringLiteral("error: The printer Brother_QL-700 did not accept the print job.\r\n\r\nNothing was "
                                "printed. Please check that the printer is connected, switched on and ready.\r\n\r\n"
                                "The record is stored. Click \"Reprint\" to print its label when the printer is "
                                "ready."));
        QCOMPARE(station.printer.printedPages.size(), 0);
    } else {
        QCOMPARE(station.printer.printedPages.size(), 1);
        const QStringList& label = station.printer.printedPages[0];
        QCOMPARE(pageLine(label, QStringLiteral("FAILED")), QStringLiteral("text 1,121 \"FAILED - Cover(s) Opened\""));
        QCOMPARE(pageLine(label, QStringLiteral("Record Number:")), QStringLiteral("text 1,281 \"Record Number: 5\""));
    }
}

// With the extra box ticked, the label of a run ends with the beginning of the chain's newest
// value, so the paper can be compared with the chain kept for the database.
void TestPrinting::recordProofTiesTheLabelToTheChain()
{
    PrintingStation station(4);
    station.build();
    WindowRig& form = station.rig;
    auto* recordProof = controlOf<cvlib::TCvCheckbox>(*station.formLabel, "CvCheckRecordProof");
    QVERIFY(!recordProof->isChecked());
    QCOMPARE(recordProof->text(), QStringLiteral("Record Proof"));
    // Ticked before the run, because the box is off by default and the label is printed during the
    // click on "ButtonDestroy".
    recordProof->setChecked(true);
    form.click("ButtonFindFtdi");
    QVERIFY(form.enabled("ButtonDestroy"));

    form.click("ButtonDestroy");

    QCOMPARE(station.printer.printedPages.size(), 1);
    records::chain::ChainState chain;
    // The state is looked up by the path of the database the session has open, and read back only
    // after the run has extended it.
    QCOMPARE(records::chain::readChainState(records::chain::chainPathFor(form.session().DatabasePath()), chain),
             records::chain::ReadStatus::Ok);
    // The four records that were there before the chain existed are counted as adopted, and the
    // run adds the fifth.
    QCOMPARE(chain.count, 5);
    QCOMPARE(chain.adopted, 4);
    const QStringList& label = station.printer.printedPages[0];
    // The first 24 characters of the value are printed, as the last line. It stands at 481, where
    // a label without it ends, and the paper grows by one line of 45 to 526.
    QCOMPARE(label.last(), QStringLiteral("text 1,481 \"Proof: %1\"").arg(QString::fromLatin1(chain.last.left(24))));
    QVERIFY(station.printer.calls.contains(QStringLiteral("paper 620x526")));
}

// ---- The search box and "Certificate" -------------------------------------------

namespace {

// Records 2, 5 and 8 belong to the County Council, the others to a bank.
void writeOwnedRecords(const InstalledFakes& fakes, int records, const QString& gauss = QString())
{
    // Replaces the database that the station's constructor wrote, so it has to be called before
    // build(). The records differ from the plain samples in the owner and the field strength.
    QByteArray file;
    for (int number = 1; number <= records; ++number) {
        records::RecordFields record = sampleRecord(number);
        // Left out by the caller, this is an empty field. The certificate tests pass a value so
        // that their records count as degaussed.
        record[RecordField::MagneticFieldGauss] = gauss;
        record[RecordField::MediaOwner] =
            number % 3 == 2 ? QStringLiteral("County Council") : QStringLiteral("First Bank");
        file += records::makeRecordLine(number, record).toUtf8() + "\r\n";
    }
    writeFile(fakes.defaultDatabasePath(), file);
}

// The record numbers the list shows, top row first.
QStringList listedRecords(const WindowRig& form)
{
    // Reads the view's own model, so a filtered list yields just the rows that are left. Column 0
    // holds the record number.
    const QAbstractItemModel* model = form.control<QTableView>("ListBox")->model();
    QStringList numbers;
    for (int row = 0; row < model->rowCount(); ++row)
        numbers.append(model->index(row, 0).data().toString());
    return numbers;
}

// Clears the box with Ctrl+A and Delete before typing, so searches can follow one another. An
// empty text types nothing and thereby ends the search.
void typeSearch(const WindowRig& form, const QString& text)
{
    auto* search = form.control<QLineEdit>("EditSearch");
    QTest::mouseClick(search, Qt::LeftButton);
    QTest::keyClick(search, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(search, Qt::Key_Delete);
    QTest::keyClicks(search, text);
}

QString pdfText(const QString& path)
{
    // Needs the external text extractor, so the tests that call this check for it first and skip
    // themselves if it is not installed.
    return pdf::lines(path).join(u'\n');
}

} // namespace

// Each row gives the text as typed and the record numbers left in the list, top row first. The
// owners follow from writeOwnedRecords(): 2, 5 and 8 match "county" in a different case than
// stored.
void TestPrinting::searchNarrowsTheListAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("media serial number") << "WD-WCC 7" << QStringList{"7"};
    QTest::newRow("media serial number, other case") << "wd-wcc 3" << QStringList{"3"};
    QTest::newRow("media owner, newest first") << "county" << QStringList{"8", "5", "2"};
    QTest::newRow("date as listed") << "05 Mar 2026" << QStringList{"5"};
    // Record 4 carries the digit in its number and in its serial "WD-WCC 4", but is listed once.
    QTest::newRow("record number") << "4" << QStringList{"4"};
    // Every date holds 2026: a number is looked for in the record numbers,
    // serials and part numbers, not the dates.
    QTest::newRow("number held by every date") << "2" << QStringList{"2"};
    // With letters in it the text is compared with the dates, and all nine records are from March
    // 2026.
    QTest::newRow("year typed as a date") << "Mar 2026" << QStringList{"9", "8", "7", "6", "5", "4", "3", "2", "1"};
    // The blanks at both ends are ignored, while the one between the words still counts.
    QTest::newRow("blanks around") << "  First Bank " << QStringList{"9", "7", "6", "4", "3", "1"};
    QTest::newRow("no match") << "zzz" << QStringList{};
    QTest::newRow("no match, blanks around") << " 77 " << QStringList{};
}

void TestPrinting::searchNarrowsTheListAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);

    // The nine plain records are overwritten at once by those with owners; the station is created
    // first because it provides the paths.
    PrintingStation station(9);
    writeOwnedRecords(station.fakes, 9);
    WindowRig& form = station.build();
    // Guards the rest of the test: the list has to be complete before it can be narrowed.
    QCOMPARE(listedRecords(form).size(), 9);

    auto* note = form.control<QLabel>("LabelSearchNote");
    QVERIFY(!note->isVisible());
    typeSearch(form, typed);
    QCOMPARE(listedRecords(form), listed);
    // An empty result says so in the list, with what was typed.
    QCOMPARE(note->isVisible(), listed.isEmpty());
    // The note quotes the text without its outer blanks, so " 77 " is reported as 77.
    if (listed.isEmpty())
        QCOMPARE(note->text(), QStringLiteral("No record matches \u201c%1\u201d.").arg(typed.trimmed()));

    // Cleared, the list shows every record again, newest first.
    typeSearch(form, QString());
    QCOMPARE(listedRecords(form), (QStringList{"9", "8", "7", "6", "5", "4", "3", "2", "1"}));
    QVERIFY(!note->isVisible());
    QCOMPARE(station.boxes(), QStringList());
}

namespace {

// Records 1 to 3 with the long part and serial numbers of tape cartridges.
void writeTapeRecords(const InstalledFakes& fakes)
{
    // The long numbers are wider than those of the plain samples, so a column of fixed width would
    // be likely to cut them off. Record 2 alone has the other part number, for a search that finds
    // one row.
    QByteArray file;
    for (int number = 1; number <= 3; ++number) {
        records::RecordFields record = sampleRecord(number);
        record[RecordField::MediaPN] =
            number == 2 ? QStringLiteral("WD20EFRX-68EUZN0") : QStringLiteral("LTO7-A-ULTRIUM-6TB");
        record[RecordField::MediaSN] = QStringLiteral("SER-000000%1-CARTRIDGE").arg(number);
        file += records::makeRecordLine(number, record).toUtf8() + "\r\n";
    }
    writeFile(fakes.defaultDatabasePath(), file);
}

// Whether the list's column shows every row's text whole: not elided in
// the room the style leaves it (the cell less the grid line and the text
// margins), measured as the cell lays it out, in fractions of a pixel.
bool columnShowsWhole(const QTableView* list, int column)
{
    // Measures with fractional widths because whole pixels could round a text into a room that is
    // slightly too narrow for it. A list without rows counts as showing everything.
    const QFontMetricsF items(list->font());
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    // With a style margin of 2, for example, the margin is 3, and a column of 100 pixels leaves
    // 100 - 1 - 6 = 93 for the text.
    const qreal room = list->columnWidth(column) - 1 - 2 * margin;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QString text = list->model()->index(row, column).data().toString();
        // elidedText() returns the text unchanged when it fits, so a difference means that the
        // cell would show an ellipsis.
        if (items.elidedText(text, Qt::ElideRight, room) != text)
            return false;
    }
    return true;
}

// Drags the right edge of a column's heading by `by` pixels.
void dragColumnEdge(QTableView* list, int column, int by)
{
    // Works on the header and its viewport, where a press close to the border between two headings
    // starts a change of width instead of a click on the heading.
    QHeaderView* header = list->horizontalHeader();
    // The last pixel that belongs to the column: a heading that starts at 120 and is 80 wide has
    // its edge at 199.
    const int edge = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
    const QPoint from(edge, header->height() / 2);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, from);
    // The pointer travels in two steps, as in a real drag, and is released where the second one
    // ended, so the width changes by exactly the distance asked for.
    QTest::mouseMove(header->viewport(), from + QPoint(by / 2, 0));
    QTest::mouseMove(header->viewport(), from + QPoint(by, 0));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, from + QPoint(by, 0));
}

} // namespace

// Columns 3 and 4 hold the part number and the serial number. They are fitted to their texts at
// the start and must keep that room while the search changes which rows are there.
void TestPrinting::searchFindsPartNumbersAndKeepsFittedColumns()
{
    PrintingStation station(0);
    writeTapeRecords(station.fakes);
    WindowRig& form = station.build();
    auto* list = form.control<QTableView>("ListBox");

    // The part and serial numbers are shown whole.
    QVERIFY(columnShowsWhole(list, 3));
    QVERIFY(columnShowsWhole(list, 4));

    // The part number the list shows is searched too.
    typeSearch(form, QStringLiteral("WD20"));
    QCOMPARE(listedRecords(form), QStringList{"2"});
    QVERIFY(!form.control<QLabel>("LabelSearchNote")->isVisible());
    // Narrowing never shrinks a column under the pointer.
    QVERIFY(columnShowsWhole(list, 3));
    typeSearch(form, QStringLiteral("lto7-a"));
    // Typed in lower case, the beginning of the part number finds the two tapes that share it.
    QCOMPARE(listedRecords(form), (QStringList{"3", "1"}));
    QVERIFY(columnShowsWhole(list, 3));
}

// The operator drags one column and leaves the other alone. The dragged one has to keep its width
// through a new record and a restart, the other has to be as wide as it was at first.
void TestPrinting::columnWidthsTheOperatorSetsOutlastARestart()
{
    PrintingStation station(0);
    writeTapeRecords(station.fakes);
    WindowRig& form = station.build();
    auto* list = form.control<QTableView>("ListBox");
    // Noted before the drag as the width the program itself chose for the serial numbers.
    const int fittedSerial = list->columnWidth(4);
    const int partNumber = list->columnWidth(3);
    dragColumnEdge(list, 3, 60);
    QCOMPARE(list->columnWidth(3), partNumber + 60);

    // A record stored and listed leaves the operator's width as it is.
    form.session().StoreData(sampleRecord(4));
    QCOMPARE(list->columnWidth(3), partNumber + 60);

    // The next start.
    form.form.reset();
    // The rig is the same one, so the settings file and the database carry over. The old main
    // window was destroyed just before, as build() requires.
    WindowRig& again = station.build();
    // The earlier pointer belonged to the destroyed window and has to be fetched again.
    list = again.control<QTableView>("ListBox");
    QCOMPARE(list->columnWidth(3), partNumber + 60);
    // The serial of the added record is shorter than those of the tapes, so fitting the column
    // again gives the same width.
    QCOMPARE(list->columnWidth(4), fittedSerial);
    QCOMPARE(station.boxes(), QStringList());
}

// Rows of a filtered list have to be translated to the records they show. Taken as rows of the
// full list, rows 0 and 2 would be records 9 and 7 instead of 8 and 2.
void TestPrinting::highlightedRowsOfTheFilteredListArePrintedAndViewed()
{
    PrintingStation station(9);
    writeOwnedRecords(station.fakes, 9);
    WindowRig& form = station.build();
    typeSearch(form, QStringLiteral("County"));
    QCOMPARE(listedRecords(form), (QStringList{"8", "5", "2"}));

    // The second row is record 5, not the full list's record 8.
    station.clickRow(1);
    QCOMPARE(station.shown("EditMediaInfoSN"), QStringLiteral("WD-WCC 5"));
    // A plain click drops record 5 from the highlighting, and the Ctrl click that follows adds
    // record 8 to record 2.
    station.clickRow(2);
    station.clickRow(0, Qt::ControlModifier);
    form.click("ButtonPrint");

    const QList<QStringList>& pages = station.printer.printedPages;
    QCOMPARE(pages.size(), 2);
    QCOMPARE(pageLine(pages[0], QStringLiteral("Serial Number:           WD")),
             QStringLiteral("text 200,1800 \"Serial Number:           WD-WCC 2\""));
    QCOMPARE(pageLine(pages[1], QStringLiteral("Serial Number:           WD")),
             QStringLiteral("text 200,1800 \"Serial Number:           WD-WCC 8\""));
}

// The rows count within the list filtered to the County Council, which shows 8, 5, 2: row 2 is
// record 2, and rows 0 and 2 are records 8 and 2. Record 9 belongs to the other owner and is
// outside the filter.
void TestPrinting::certificateOfTheHighlightedRecords_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<bool>("print");
    QTest::addColumn<QStringList>("serials");    // on the certificate
    QTest::addColumn<QStringList>("notOnIt");

    QTest::newRow("one record, saved only") << QList<int>{2} << false << QStringList{"WD-WCC 2"}
                                            << QStringList{"WD-WCC 5", "WD-WCC 8"};
    QTest::newRow("filtered rows, saved and printed") << QList<int>{0, 2} << true
                                                      << QStringList{"WD-WCC 2", "WD-WCC 8"}
                                                      << QStringList{"WD-WCC 5", "WD-WCC 9"};
}

// Covers the whole path of a certificate: the suggested name, the file, the message with the new
// key, the text of the pages and, if the operator agrees, the print job.
void TestPrinting::certificateOfTheHighlightedRecords()
{
    QFETCH(QList<int>, rows);
    QFETCH(bool, print);
    QFETCH(QStringList, serials);
    QFETCH(QStringList, notOnIt);
    if (!pdf::toolsInstalled())
        QSKIP("pdftotext is not installed");

    PrintingStation station(9);
    // Degaussed tapes, certified.
    writeOwnedRecords(station.fakes, 9, QStringLiteral("9100"));
    // Takes the place of the real save dialog: it returns the queued paths and records what it was
    // asked.
    FakeFileDialogs dialogs;
    platform::services().fileDialogs = &dialogs;
    QTemporaryDir saveFolder;
    const QString path = saveFolder.filePath(QStringLiteral("chosen.pdf"));
    dialogs.answers.enqueue(path);
    // With a station name already in the settings, the window that asks for one does not come up
    // and block the click.
    station.writeSetting(QStringLiteral("CentralDatabase"), QStringLiteral("Station"), QStringLiteral("Bay 3"));
    WindowRig& form = station.build();
    typeSearch(form, QStringLiteral("County"));
    station.highlight(rows);
    // Answers the question at the end of the message about the saved file, so that one box both
    // reports the saving and decides on the printing.
    station.fakes.boxes.answers.enqueue(print ? platform::MessageBoxes::Answer::Yes
                                              : platform::MessageBoxes::Answer::No);
    station.printer.calls.clear();
    // An A4 page at 600 dots per inch, as an office printer gives it.
    station.printer.printableArea = QRect(0, 0, 4961, 7016);

    form.click("ButtonCertificate");

    // One certificate means one save dialog, however many records are on it.
    QCOMPARE(dialogs.asked.size(), 1);
    QCOMPARE(dialogs.asked[0].caption, QStringLiteral("Save Certificate"));
    QCOMPARE(dialogs.asked[0].filter, QStringLiteral("PDF File (*.pdf)"));
    // In the user's documents, away from the station's key.
    QCOMPARE(dialogs.asked[0].suggestedPath,
             station.fakes.folders.root() + QStringLiteral("/Documents/")
                 + (rows.size() == 1 ? QStringLiteral("certificate-2.pdf") : QStringLiteral("certificate-2-8.pdf")));
    // The signing key is created with the first certificate, in the program's folder, which is why
    // the message below announces a new one.
    const QString keyPath = station.fakes.programFolder() + QStringLiteral("/station-key.pem");
    QVERIFY(QFileInfo::exists(keyPath));
    // The expected length: one page for a single record, two for two records.
    const int pages = rows.size() == 1 ? 1 : 2;
    // The two paths are filled in together by the last arg() call. One after the other, a percent
    // sign with a digit in the first path could be taken for a place to fill.
    QCOMPARE(station.boxes(),
             QStringList{QStringLiteral("information: The certificate of %1 record%2 (%3 page%4) was saved to\r\n%5"
                                        "\r\n\r\nA new station key was made for signing "
                                        "certificates in %6. Give customers its public key (TOLM_Logger "
                                        "--public-key) so they can check them.\r\n\r\nPrint it as well?")
                             .arg(rows.size())
                             .arg(rows.size() == 1 ? "" : "s")
                             .arg(pages)
                             .arg(pages == 1 ? "" : "s")
                             .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(keyPath))});

    const QString text = pdfText(path);
    QVERIFY2(text.contains(QStringLiteral("Certificate of Sanitization")), qPrintable(text));
    for (const QString& serial : serials)
        QVERIFY2(text.contains(serial), qPrintable(serial));
    // Records that were not highlighted must stay off the certificate, whether the filter hid them
    // or not.
    for (const QString& serial : notOnIt)
        QVERIFY2(!text.contains(serial), qPrintable(serial));

    if (!print) {
        // Answered No, the question must leave the printer untouched.
        QCOMPARE(station.printer.calls, QStringList());
        return;
    }
    // Unlike the report, the certificate has no page setup dialog: the paper is set by the
    // program, to A4 in tenths of a millimetre, upright.
    QCOMPARE(station.printer.calls.first(5),
             (QStringList{"print dialog", "paper 2100x2970", "portrait", "resolution 600",
                          "begin \"Certificate of Sanitization\""}));
    QCOMPARE(station.printer.printedPages.size(), pages);
    QVERIFY(!station.printer.jobOpen);
}

// No certificate names another customer's media: highlighted records of two
// owners make two certificates, in the folder the operator chooses.
void TestPrinting::certificatesOfSeveralOwnersGoIntoAFolder()
{
    if (!pdf::toolsInstalled())
        QSKIP("pdftotext is not installed");
    PrintingStation station(9);
    writeOwnedRecords(station.fakes, 9, QStringLiteral("9100"));
    FakeFileDialogs dialogs;
    platform::services().fileDialogs = &dialogs;
    QTemporaryDir saveFolder;
    // With several owners the dialog is asked for a folder, so the queued answer is one.
    dialogs.answers.enqueue(saveFolder.path());
    station.writeSetting(QStringLiteral("CentralDatabase"), QStringLiteral("Station"), QStringLiteral("Bay 3"));
    WindowRig& form = station.build();
    // Records 9 (First Bank) and 8 (County Council).
    station.highlight({0, 1});
    station.fakes.boxes.answers.enqueue(platform::MessageBoxes::Answer::No);

    form.click("ButtonCertificate");

    QCOMPARE(dialogs.asked.size(), 1);
    QCOMPARE(dialogs.asked[0].caption, QStringLiteral("Save 2 Certificates, One for Each Media Owner"));
    // The recorded suffix "folder" is how the fake shows that a folder was asked for and not a
    // file.
    QCOMPARE(dialogs.asked[0].defaultSuffix, QStringLiteral("folder"));
    QCOMPARE(dialogs.asked[0].suggestedPath, station.fakes.folders.root() + QStringLiteral("/Documents"));
    // Sorted by name, which puts the file of record 8 first; the checks below rely on files[0]
    // being the County Council's.
    const QStringList files = QDir(saveFolder.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    QCOMPARE(files, (QStringList{"certificate-8-County Council.pdf", "certificate-9-First Bank.pdf"}));
    const QStringList boxes = station.boxes();
    // Both certificates are reported in one box, and the question about printing is asked once for
    // the two.
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes[0].contains(QStringLiteral("The certificate of 1 record (1 page) was saved to\r\n%1")
                                   .arg(QDir(saveFolder.path()).filePath(files[0]))),
             qPrintable(boxes[0]));
    QVERIFY(boxes[0].contains(QStringLiteral("Print them as well?")));
    const QString county = pdfText(QDir(saveFolder.path()).filePath(files[0]));
    QVERIFY(county.contains(QStringLiteral("County Council")));
    // The check that matters most here: the other owner's name does not appear in the file.
    QVERIFY(!county.contains(QStringLiteral("First Bank")));
    QCOMPARE(station.printer.calls, QStringList());
}

// Four ways to end without a printed certificate. Just the last one leaves a file behind, as its
// saving has already succeeded.
void TestPrinting::certificateFailuresAreSaid_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("nothing highlighted") << "none";
    QTest::newRow("save dialog cancelled") << "cancel";
    QTest::newRow("file cannot be written") << "unwritable";
    QTest::newRow("printer fails") << "printer";
}

void TestPrinting::certificateFailuresAreSaid()
{
    QFETCH(QString, failure);
    PrintingStation station(3);
    FakeFileDialogs dialogs;
    platform::services().fileDialogs = &dialogs;
    QTemporaryDir saveFolder;
    // The file is to go into a folder that does not exist, so it cannot be created there.
    const QString path = failure == QLatin1String("unwritable")
        ? saveFolder.filePath(QStringLiteral("no such folder/chosen.pdf"))
        : saveFolder.filePath(QStringLiteral("chosen.pdf"));
    // When no answer is queued, the fake dialog acts as if it had been cancelled.
    if (failure != QLatin1String("cancel"))
        dialogs.answers.enqueue(path);
    station.writeSetting(QStringLiteral("CentralDatabase"), QStringLiteral("Station"), QStringLiteral("Bay 3"));
    WindowRig& form = station.build();
    station.clickRow(0);
    // The Ctrl click takes back the highlight set by the click before it.
    if (failure == QLatin1String("none"))
        station.clickRow(0, Qt::ControlModifier);
    // Agrees to the printing, without which the row with the failing printer would end after the
    // saving.
    station.fakes.boxes.answers.enqueue(platform::MessageBoxes::Answer::Yes);
    station.printer.failNewPageAt = 2;
    // The certificate of one record needs no second page, so the refusal at the end makes the job
    // fail in that case. The rows that do not get as far as printing are not affected.
    station.printer.failEnd = true;
    station.fakes.boxes.shown.clear();

    form.click("ButtonCertificate");

    const QStringList boxes = station.boxes();
    if (failure == QLatin1String("none")) {
        QCOMPARE(boxes, QStringList{QStringLiteral("information: No records were selected for the certificate.\r\n"
                                                   "\r\nPlease highlight the records the certificate is to cover.")});
        QVERIFY(dialogs.asked.isEmpty());
    } else if (failure == QLatin1String("cancel")) {
        QCOMPARE(boxes, QStringList());
        QVERIFY(!QFileInfo::exists(path));
    } else if (failure == QLatin1String("unwritable")) {
        QCOMPARE(boxes.size(), 1);
        // Only the beginning is compared, because the reason after the colon comes from the system
        // and may differ between machines.
        QVERIFY2(boxes[0].startsWith(QStringLiteral("error: The certificate could not be written to %1: ").arg(path)),
                 qPrintable(boxes[0]));
        QVERIFY(!QFileInfo::exists(path));
    } else {
        // The first box reports the saved file and asks about printing; the second tells of the
        // failed print.
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes[1], QStringLiteral("error: The certificate could not be printed on Office Laser.\r\n\r\n"
                                          "It is saved in %1.")
                               .arg(QDir::toNativeSeparators(path)));
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(!station.printer.jobOpen);
    }
}

// The blanks around the first name have to be removed before it is stored. Cancelling has to stop
// the certificate, even with a name on offer.
void TestPrinting::theStationIsNamedOnceBeforeItsFirstCertificate_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("named") << QStringLiteral("  Bay 3 Degausser ") << false;
    QTest::newRow("cancelled") << QStringLiteral("Bay 3 Degausser") << true;
}

// No station name is written to the settings here, which is what makes the first certificate ask
// for one.
void TestPrinting::theStationIsNamedOnceBeforeItsFirstCertificate()
{
    QFETCH(QString, typed);
    QFETCH(bool, cancelled);
    if (!pdf::toolsInstalled())
        QSKIP("pdftotext is not installed");

    PrintingStation station(2);
    writeOwnedRecords(station.fakes, 2, QStringLiteral("9100"));
    FakeFileDialogs dialogs;
    platform::services().fileDialogs = &dialogs;
    QTemporaryDir saveFolder;
    const QString path = saveFolder.filePath(QStringLiteral("first.pdf"));
    dialogs.answers.enqueue(path);
    WindowRig& form = station.build();
    station.highlight({1});
    station.fakes.boxes.answers.enqueue(platform::MessageBoxes::Answer::No);

    QString title, offered;
    // Has to be arranged before the click, because the click does not return until the window it
    // opens has been closed.
    whenModalShown(QStringLiteral("StationNameForm"), [&](QWidget* window) {
        title = window->windowTitle();
        auto* edit = window->findChild<QLineEdit*>(QStringLiteral("EditStationName"));
        // The name on offer is read before the field is changed, and compared with the default
        // after the click.
        offered = edit->text();
        if (cancelled) {
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("ButtonStationNameCancel")),
                              Qt::LeftButton);
            // Leaves the handler with the window already cancelled; the rest of it belongs to the
            // case with a name.
            return;
        }
        // Blank is no name: OK stays shut until something is typed.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClick(edit, Qt::Key_Return);
        // Return on the empty field must not have closed the window. If it had, the typing below
        // would go nowhere.
        QVERIFY(window->isVisible());
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    form.click("ButtonCertificate");

    QCOMPARE(title, QStringLiteral(" Station Name"));
    QCOMPARE(offered, records::central::defaultStationName());
    // Opened after the window has closed, so that it reads what was saved by then.
    const cvlib::IniProfile settings(station.fakes.settingsPath());
    if (cancelled) {
        // After a cancelled name not even the save dialog appears, and the settings still count as
        // having no chosen name.
        QVERIFY(dialogs.asked.isEmpty());
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(!records::central::stationNameChosen(settings));
        QCOMPARE(station.boxes(), QStringList());
        return;
    }
    QCOMPARE(settings.readString(QStringLiteral("CentralDatabase"), QStringLiteral("Station"), QString()),
             QStringLiteral("Bay 3 Degausser"));
    QVERIFY2(pdfText(path).contains(QStringLiteral("Station Bay 3 Degausser")), qPrintable(pdfText(path)));

    // Asked once: the next certificate goes straight to the save dialog.
    const QString second = saveFolder.filePath(QStringLiteral("second.pdf"));
    dialogs.answers.enqueue(second);
    station.fakes.boxes.answers.enqueue(platform::MessageBoxes::Answer::No);
    // If the name were asked for again, the click would hang in the modal window. The timer keeps
    // firing inside that window's event loop, notes it and closes it, so the test fails instead of
    // standing still.
    bool askedAgain = false;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&askedAgain] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == QLatin1String("StationNameForm")) {
            askedAgain = true;
            modal->close();
        }
    });
    watch.start();
    form.click("ButtonCertificate");
    watch.stop();
    // Shows that the second certificate was really made, without which the missing question would
    // prove nothing.
    QVERIFY(QFileInfo::exists(second));
    QVERIFY(!askedAgain);
}

void TestPrinting::belowMinimumFieldWarningInTheStatusBar()
{
    PrintingStation station(1);
    // The value of the key is the text "HDD=9000", with an equals sign of its own: a minimum of
    // 9000 gauss for media of the type HDD.
    writeFile(station.fakes.settingsPath(), "[Window_SupervisorForm_Edit_Boxes]\r\nCvEditMinimumGauss=HDD=9000\r\n");
    WindowRig& form = station.build();
    form.click("ButtonFindFtdi");
    // The type has to be chosen before the run, as the minimum is looked up by it.
    form.type("ComboMediaInfoType", QStringLiteral("HDD"));
    form.click("ButtonDestroy");

    // The emulated machine reports 8500 gauss, which is under the 9000 set above.
    QCOMPARE(form.control<QStatusBar>("StatusBar1")->currentMessage(),
             QStringLiteral("The reported field of 8500 gauss is below this site's minimum of 9000 gauss for HDD "
                            "media: the medium is not certified as purged."));
}

namespace {

// The colour the list paints beside the record number of a row.
QColor rowBackground(QTableView* list, int row)
{
    // Samples a painted pixel near the right end of the cell and half way down, away from the
    // digits and clear of the grid line, so that it is the background that is read.
    const QRect cell = list->visualRect(list->model()->index(row, 0));
    return list->viewport()->grab().toImage().pixelColor(cell.right() - 4, cell.center().y());
}

} // namespace

// The last column tells the two cases apart after a restart. A field below the minimum can be
// worked out again from the stored record and the settings; the flash medium's type cannot, so its
// mark is gone.
void TestPrinting::runThatFellShortIsNotedAndItsRowMarked_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("degaussAccepted");
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("markedAfterRestart");

    QTest::newRow("below the minimum")
        << "HDD" << QByteArray("[Window_SupervisorForm_Edit_Boxes]\r\nCvEditMinimumGauss=HDD=9000\r\n") << false
        << QStringLiteral("Record 2: 8500 gauss is below this site's minimum of 9000 gauss for HDD media \u2014 not "
                          "certified as purged")
        << true;
    // The record keeps "Unknown" for the type typed: the row is marked
    // while the program runs.
    QTest::newRow("flash medium degaussed, as the operator accepted")
        << "NVMe SSD" << QByteArray() << true
        << QStringLiteral("Record 2: NVMe SSD is flash media, which degaussing does not sanitize \u2014 not "
                          "certified as sanitized")
        << false;
}

// Follows one poor run from the note above the panel to the mark in the list, then to the next
// medium, and finally to a restart.
void TestPrinting::runThatFellShortIsNotedAndItsRowMarked()
{
    QFETCH(QString, type);
    QFETCH(QByteArray, settings);
    QFETCH(bool, degaussAccepted);
    QFETCH(QString, note);
    QFETCH(bool, markedAfterRestart);

    PrintingStation station(1);
    if (!settings.isEmpty())
        writeFile(station.fakes.settingsPath(), settings);
    WindowRig& form = station.build();
    auto* list = form.control<QTableView>("ListBox");
    auto* runNote = form.control<QLabel>("LabelRunNote");
    // Gives a control's rectangle in the main window's coordinates, so that a shift caused by a
    // parent being moved is noticed as well.
    const auto placeOf = [&form](const char* name) {
        const QWidget* control = form.control(name);
        return QRect(control->mapTo(form.form.get(), QPoint(0, 0)), control->size());
    };
    const QRect listBefore = placeOf("ListBox");
    const QRect destroyBefore = placeOf("ButtonDestroy");
    // The colour of record 1 before the run. Afterwards that record is in row 1 and must still
    // have it.
    const QColor unmarked = rowBackground(list, 0);

    form.click("ButtonFindFtdi");
    form.type("ComboMediaInfoType", type);
    form.type("EditMediaInfoSN", QStringLiteral("SN-RUN-1"));
    // Degaussing a flash medium raises a question first, and without this Yes there would be no
    // run to look at.
    if (degaussAccepted)
        station.fakes.boxes.answers.enqueue(platform::MessageBoxes::Answer::Yes);
    form.click("ButtonDestroy");
    QCOMPARE(form.session().RecordLines().count(), 2);

    // Said above the panel, where the destroyed-before note is said, and
    // nothing under the pointer moved for it.
    QVERIFY(runNote->isVisible());
    QCOMPARE(runNote->text(), note);
    // The note must not push the layout about, or a click aimed at a button could land on another
    // one.
    QCOMPARE(placeOf("ListBox"), listBefore);
    QCOMPARE(placeOf("ButtonDestroy"), destroyBefore);
    // The run's row stands out, and says why in its tip; the other does not.
    QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("2"));
    QCOMPARE(list->model()->index(0, 4).data(Qt::ToolTipRole).toString(), note);
    QCOMPARE(rowBackground(list, 0), QColor(0xff, 0xd6, 0xd6));
    // An unmarked row has no tip at all, not an empty one.
    QCOMPARE(list->model()->index(1, 4).data(Qt::ToolTipRole), QVariant());
    QCOMPARE(rowBackground(list, 1), unmarked);

    // The next medium's serial number ends the note; the row stays marked.
    form.type("EditMediaInfoSN", QStringLiteral("SN-NEXT"));
    // The note is about the run just done and goes when the next medium is entered; the mark
    // belongs to the record and stays.
    QVERIFY(!runNote->isVisible());
    QCOMPARE(placeOf("ListBox"), listBefore);
    QCOMPARE(rowBackground(list, 0), QColor(0xff, 0xd6, 0xd6));

    // At the next start the record itself tells what it can.
    form.form.reset();
    WindowRig& again = station.build();
    list = again.control<QTableView>("ListBox");
    QVERIFY(!again.control<QLabel>("LabelRunNote")->isVisible());
    // The list is rebuilt from the database, so a tip that is still there was derived from the
    // stored record and must read the same as the note.
    QCOMPARE(list->model()->index(0, 4).data(Qt::ToolTipRole).toString(), markedAfterRestart ? note : QString());
}

// Supplies main() with a GUI application, which the widgets need. The include after it brings in
// the generated code for the Q_OBJECT class, as that is declared in a source and not in a header.
QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
