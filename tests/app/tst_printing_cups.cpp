// Labels and reports through the real main window and the real printer to
// the CUPS print server's PDF printer, queued as the label printer
// ("Brother_QL-700", described "Brother QL-700"); the PDFs it writes are read
// back. tools/start-print-server.sh sets the server up; without it the
// tests are skipped.

#include "app_fixture.h"
#include "support/pdf_file.h"
#include "support/test_environment.h"
#include "support/window_controls.h"

#include "app/main_form.h"
#include "app/station_session.h"

#include "cvlib/cv_labeled_edit.h"
#include "machine/emulator/emulated_bridge_driver.h"
#include "machine/emulator/machine_emulator.h"
#include "platform/qt_printer.h"
#include "printing/ui/form_label.h"
#include "printing/ui/print_form.h"
#include "records/record_fields.h"
#include "records/record_list_model.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <pwd.h>
#include <unistd.h>

using namespace app;

namespace {

// The name CUPS knows the queue by. A queue name cannot hold a blank, so it differs from the
// description "Brother QL-700"; the command line tools and Qt's printer name both need this form.
const QString kQueue = QStringLiteral("Brother_QL-700");

QString runTool(const QString& program, const QStringList& arguments, int* exitCode = nullptr)
{
    QProcess process;
    // Standard error goes into the same text, so a caller can show why a tool failed;
    // refusedJobIsTold puts it into its reason for not running.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished(30000);
    // A tool that crashed has no usable exit code. It is given as -1, so a caller comparing with 0
    // takes it as failed.
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAll());
}

// The print server's administration commands need its rights: through sudo,
// as the script that starts the server runs them, when the test is not root.
QString runAdministrationTool(const QString& program, const QStringList& arguments, int* exitCode = nullptr)
{
    // The effective user decides, as it does for the tools themselves. Root takes the direct way,
    // which also works where sudo is not installed.
    if (::geteuid() == 0)
        return runTool(program, arguments, exitCode);
    // With -n sudo fails instead of asking for a password, so a test run without the rights gets a
    // nonzero status and does not hang at a prompt. The call becomes "sudo -n cupsreject
    // Brother_QL-700", for example.
    return runTool(QStringLiteral("sudo"), QStringList{QStringLiteral("-n"), program} + arguments, exitCode);
}

// The label printer's queue is the PDF printer, never a real one.
bool queueIsThePdfPrinter()
{
    // lpstat -v prints the queue with its device URI, and the scheme of that URI tells the PDF
    // backend from a USB or network printer. Without a server or such a queue the text is an error
    // message, which lacks the scheme, so the answer is false.
    return runTool(QStringLiteral("lpstat"), {QStringLiteral("-v"), kQueue}).contains(QLatin1String("cups-pdf:/"));
}

// Where the PDF printer writes this user's jobs: its "Out" setting, with the
// user's home folder for ${HOME}.
QString pdfFolder()
{
    // The environment variable goes before the configuration file; set but empty, it counts as not
    // set.
    const QByteArray set = qgetenv("TOLM_CUPS_PDF_OUT");
    if (!set.isEmpty())
        return QString::fromLocal8Bit(set);
    // Stays in force when the configuration cannot be opened or has no "Out" line.
    QString out = QStringLiteral("${HOME}/PDF");
    QFile config(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (config.open(QIODevice::ReadOnly)) {
        for (const QByteArray& raw : config.readAll().split('\n')) {
            const QString line = QString::fromLocal8Bit(raw).trimmed();
            // The separator belongs to the comparison, so a longer key that begins with "Out" does
            // not match, nor does a line commented out with "#". Four characters are cut off, the
            // key and its separator, and trimming takes any further blanks: "Out   ${HOME}/PDF"
            // gives "${HOME}/PDF". The last matching line wins.
            if (line.startsWith(QLatin1String("Out ")) || line.startsWith(QLatin1String("Out\t")))
                out = line.mid(4).trimmed();
        }
    }
    // The home folder comes from the account database, not from the HOME variable, which may point
    // elsewhere in a test run. The print server knows the user by account as well.
    const passwd* user = getpwuid(getuid());
    return out.replace(QStringLiteral("${HOME}"), user ? QString::fromLocal8Bit(user->pw_dir) : QDir::homePath());
}

// The PDF files of the printer's folder with their times and sizes.
QMap<QString, QPair<QDateTime, qint64>> pdfFiles()
{
    // Keyed by the full path, so that a list taken before a job can be compared with later ones
    // file by file.
    QMap<QString, QPair<QDateTime, qint64>> files;
    const QFileInfoList found =
        QDir(pdfFolder()).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
    for (const QFileInfo& file : found)
        files.insert(file.absoluteFilePath(), {file.lastModified(), file.size()});
    return files;
}

// The PDF the printer wrote since `before`, once it is complete; empty when
// none came within the time.
QString waitForNewPdf(const QMap<QString, QPair<QDateTime, qint64>>& before, int timeoutMs = 60000)
{
    // Looks at the folder again and again until a file that is new or changed against `before` has
    // kept its size from one look to the next. It follows a single candidate, so a test must
    // expect one PDF at a time.
    QElapsedTimer waited;
    waited.start();
    QString candidate;
    qint64 lastSize = -1;
    while (waited.elapsed() < timeoutMs) {
        const auto now = pdfFiles();
        for (auto file = now.cbegin(); file != now.cend(); ++file) {
            // For a path not in `before`, value() gives an invalid time and size 0, which differs
            // from the entry of a file with content. A file written again under its old name
            // differs in time or size and counts as new too. Empty files are passed over, as the
            // printer has only just created them.
            if (before.value(file.key()) != file.value() && file.value().second > 0) {
                // The same size in two looks running means the writer is done. Seen with 0, 4000,
                // 9000 and 9000 bytes, the file is skipped, noted, noted again and then returned.
                if (candidate == file.key() && lastSize == file.value().second)
                    return candidate;
                candidate = file.key();
                lastSize = file.value().second;
            }
        }
        // Waits with the event loop running, so the windows go on working between two looks.
        QTest::qWait(300);
    }
    // Running out of time is not a failure here: labelWithTheLogoOffTheLabelNeverPrints expects
    // just this empty result.
    return QString();
}

// The real printer, with its dialogs answered: the print dialog chooses the
// PDF printer's queue, the page setup keeps its preset.
class AnsweringPrinter final : public platform::QtPrinter {
protected:
    // Stands in for running the dialog, which is modal and would wait for an operator. Other
    // dialogs than the print dialog are accepted with what they were opened with.
    bool execDialog(QDialog& dialog) override
    {
        if (qobject_cast<QPrintDialog*>(&dialog))
            settings().setPrinterName(kQueue);
        return true;
    }
};

// Only the media serial depends on the number: record 2 gets "WX2", by which the report test tells
// that the right record was printed.
records::RecordFields sampleRecord(int number)
{
    records::RecordFields f;
    f[records::RecordField::Date] = QStringLiteral("03 Feb 2025");
    f[records::RecordField::Time] = QStringLiteral("14:05:09");
    f[records::RecordField::Machine] = QStringLiteral("Degausser");
    f[records::RecordField::Model] = QStringLiteral("TD-2");
    f[records::RecordField::SN] = QStringLiteral("SN-88");
    f[records::RecordField::Company] = QStringLiteral("Acme Shred");
    f[records::RecordField::MediaSN] = QStringLiteral("WX") + QString::number(number);
    f[records::RecordField::Result] = QStringLiteral("Degaussed");
    return f;
}

// Text taken from a PDF can hold runs of blanks where the layout has gaps. They become single
// blanks, so whole lines can be compared: "Machine:   Degausser" becomes "Machine: Degausser".
QStringList simplified(QStringList lines)
{
    for (QString& line : lines)
        line = line.simplified();
    return lines;
}

} // namespace

// Each test clicks in a main window built anew by init(), takes the list of PDFs before the click
// and waits for a file that was not in it. What comes out is checked by the file's name, page size
// and text, and by the message boxes recorded in the fakes. The print queue and its folder are
// shared by the tests, so a test removes its PDF and puts the queue back as it was.
class TestPrintingCups : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void labelComesOutOfThePrinter();
    void runLeavesItsLabelInThePrinter();
    void reportComesOutOfThePrinter();
    void refusedJobIsTold();
    void labelWithTheLogoOffTheLabelNeverPrints();

private:
    // A click on the main window's button, as the operator gives it.
    void click(const char* name) const
    {
        QTest::mouseClick(m_form->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    }

    // Declared in the order init() creates them: the emulator uses the fakes' clock, the driver
    // uses the emulator, and the windows use the printer and the driver. cleanup() takes them down
    // with the windows first.
    std::unique_ptr<InstalledFakes> m_fakes;
    std::unique_ptr<machine::emulator::MachineEmulator> m_emulator;
    std::unique_ptr<machine::emulator::EmulatedBridgeDriver> m_driver;
    std::unique_ptr<AnsweringPrinter> m_printer;
    std::unique_ptr<QTemporaryDir> m_program;
    std::unique_ptr<TPrintForm> m_printForm;
    std::unique_ptr<TFormLabel> m_formLabel;
    std::unique_ptr<TMainForm> m_form;
};

void TestPrintingCups::initTestCase()
{
    // Fixes the locale, so that dates and numbers do not follow the settings of the machine the
    // tests run on.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    if (!pdf::toolsInstalled())
        TOLM_REQUIRE_ENVIRONMENT(
            QStringLiteral("poppler's pdftotext and pdfinfo are not installed (tools/install-deps.sh installs them)"));
    // Asked before a test prints: a real label printer with this queue name would otherwise use up
    // labels.
    if (!queueIsThePdfPrinter())
        TOLM_REQUIRE_ENVIRONMENT(QStringLiteral(
            "no CUPS print server with the PDF printer queue Brother_QL-700: run tools/start-print-server.sh"));
    // The folder may not exist before the user's first job, so it is made here. A failure names
    // the path.
    QVERIFY2(QDir(pdfFolder()).exists() || QDir().mkpath(pdfFolder()), qPrintable(pdfFolder()));
}

void TestPrintingCups::init()
{
    // First of all, because it installs the fake services; the bridge and the printer set below
    // replace two of them.
    m_fakes = std::make_unique<InstalledFakes>();
    m_emulator = std::make_unique<machine::emulator::MachineEmulator>(m_fakes->clock);
    m_emulator->addMachine("DEMO0001");
    m_driver = std::make_unique<machine::emulator::EmulatedBridgeDriver>(*m_emulator);
    platform::services().bridge = m_driver.get();
    m_printer = std::make_unique<AnsweringPrinter>();
    platform::services().printer = m_printer.get();
    m_program = std::make_unique<QTemporaryDir>();
    // The program is made to believe it runs from a temporary folder, and the label's logo is put
    // beside that path. The executable itself is not needed there.
    m_fakes->folders.setExecutablePath(m_program->filePath(QStringLiteral("TOLM_Logger")));
    QVERIFY(QFile::copy(QStringLiteral(TOLM_LABEL_LOGO), m_program->filePath(QStringLiteral("tolm_label_logo_bw.bmp"))));
    QDir().mkpath(m_fakes->programFolder());
    QByteArray file;
    // Three records are in place before the program starts. So the label test expects record 3, a
    // run adds record 4, and the report test can pick record 2 from the middle.
    for (int number = 1; number <= 3; ++number)
        file += records::makeRecordLine(number, sampleRecord(number)).toUtf8() + "\r\n";
    QVERIFY(writeFile(m_fakes->defaultDatabasePath(), file));

    // The two printing windows exist before the main window, which is handed pointers to them and
    // does not own them.
    m_printForm = std::make_unique<TPrintForm>();
    m_formLabel = std::make_unique<TFormLabel>();
    m_form = std::make_unique<TMainForm>();
    m_form->setOtherWindows({.PrintForm = m_printForm.get(), .FormLabel = m_formLabel.get()});
    m_form->show();
    m_form->activateWindow();
    // Clicks are to reach a window that is active, as it is for an operator.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void TestPrintingCups::cleanup()
{
    // Windows first, then the printer and the driver they work with, then the emulator the driver
    // refers to, and last the fakes with the clock the emulator runs on. In another order an
    // object could reach for one already gone.
    m_form.reset();
    m_formLabel.reset();
    m_printForm.reset();
    m_printer.reset();
    m_program.reset();
    m_driver.reset();
    m_emulator.reset();
    m_fakes.reset();
}

void TestPrintingCups::labelComesOutOfThePrinter()
{
    // "Brother QL-700" names the queue by its description.
    QVERIFY(m_form->session().LabelPrintEnabled());
    // Taken before the click; a fast job could otherwise finish first and be counted among the old
    // files.
    const auto before = pdfFiles();

    click("ButtonPrintLabel");

    // No message box means that the job was accepted.
    QCOMPARE(m_fakes->boxes.texts(), QStringList());
    const QString label = waitForNewPdf(before);
    QVERIFY2(!label.isEmpty(), qPrintable(QStringLiteral("no PDF in ") + pdfFolder()));
    // Each job carries its title, which the PDF printer names its file by.
    QVERIFY2(QFileInfo(label).fileName().startsWith(QLatin1String("TOLM_Logger_label__record_3")), qPrintable(label));
    // In points of 1/72 inch: 175.7 by 136.3 points are about 62 by 48 mm. The tolerance of 1.5
    // points, half a millimetre, allows for rounding on the way through the printer driver.
    const QSizeF size = pdf::pageSize(label);
    QVERIFY2(qAbs(size.width() - 175.7) < 1.5 && qAbs(size.height() - 136.3) < 1.5,
             qPrintable(pdf::info(label, QStringLiteral("Page size"))));
    const QStringList lines = simplified(pdf::lines(label));
    for (const QString& line : {QStringLiteral("Degaussed"), QStringLiteral("Cannot be re-used"),
                                QStringLiteral("Record Number: 3"), QStringLiteral("Machine: Degausser"),
                                QStringLiteral("Model: TD-2"), QStringLiteral("Serial Number: SN-88")})
        QVERIFY2(lines.contains(line), qPrintable(line + QStringLiteral(" not in:\n") + lines.join(u'\n')));
    // Leaves the folder as it was found. When a check above fails, the PDF stays and can be looked
    // at.
    QVERIFY(QFile::remove(label));
}

void TestPrintingCups::runLeavesItsLabelInThePrinter()
{
    // The machine has to be found first; the check below shows that this enables the destroy
    // button.
    click("ButtonFindFtdi");
    QVERIFY(m_form->findChild<QPushButton*>(QStringLiteral("ButtonDestroy"))->isEnabled());
    const auto before = pdfFiles();

    click("ButtonDestroy");

    QCOMPARE(m_fakes->boxes.texts(), QStringList());
    // Counted right after the click, without waiting: the emulated run is over when the click
    // returns, and its record has joined the three from init().
    QCOMPARE(m_form->session().RecordLines().count(), 4);
    const QString label = waitForNewPdf(before);
    QVERIFY2(!label.isEmpty(), qPrintable(QStringLiteral("no PDF in ") + pdfFolder()));
    const QStringList lines = simplified(pdf::lines(label));
    for (const QString& line : {QStringLiteral("Degaussed"), QStringLiteral("Record Number: 4"),
                                QStringLiteral("Machine: Degausser")})
        QVERIFY2(lines.contains(line), qPrintable(line + QStringLiteral(" not in:\n") + lines.join(u'\n')));
    QVERIFY(QFile::remove(label));
}

void TestPrintingCups::reportComesOutOfThePrinter()
{
    auto* list = m_form->findChild<QTableView*>(QStringLiteral("ListBox"));
    // Row 1 is the second record, as rows count from 0. The click goes to the viewport, since
    // visualRect() gives its coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 1)).center());
    const auto before = pdfFiles();
    // The one PDF queue here stands in for the label printer as well.
    m_fakes->boxes.answers.enqueue(platform::MessageBoxes::Answer::Yes);

    // The question about the label printer comes up during this click, so the answer has to be
    // queued beforehand.
    click("ButtonPrint");

    QCOMPARE(m_fakes->boxes.texts(),
             QStringList{QStringLiteral("The printer Brother_QL-700 is the label printer: the report would be printed "
                                        "on labels.\r\n\r\nPrint the report on it all the same?")});
    const QString report = waitForNewPdf(before);
    QVERIFY2(!report.isEmpty(), qPrintable(QStringLiteral("no PDF in ") + pdfFolder()));
    QVERIFY2(QFileInfo(report).fileName().startsWith(QLatin1String("TOLM_Logger_report")), qPrintable(report));
    QCOMPARE(pdf::pageCount(report), 1);
    // A4 is 210 by 297 mm, which is 595.3 by 841.9 points. The report must not take over the
    // label's page size, though it goes to the same queue.
    const QSizeF a4 = pdf::pageSize(report);
    QVERIFY2(qAbs(a4.width() - 595.3) < 1.5 && qAbs(a4.height() - 841.9) < 1.5,
             qPrintable(pdf::info(report, QStringLiteral("Page size"))));
    const QStringList lines = simplified(pdf::lines(report));
    // The page heading carries the fixed time of the fake clock, not the record's own date of 03
    // Feb 2025. "Record 2" and "WX2" belong to the row clicked above.
    for (const QString& line : {QStringLiteral("Page 1 - 15/12/2026 - 10:00:00"),
                                QStringLiteral("Media Destruction Record 2"), QStringLiteral("Name: Acme Shred"),
                                QStringLiteral("Serial Number: WX2"), QStringLiteral("Result: Degaussed"),
                                QString(63, u'-')})
        QVERIFY2(lines.contains(line), qPrintable(line + QStringLiteral(" not in:\n") + lines.join(u'\n')));
    QVERIFY(QFile::remove(report));
}

void TestPrintingCups::refusedJobIsTold()
{
    int status = 0;
    // Makes the queue refuse new jobs while it stays visible to the program. Without the rights
    // for it the test cannot run and gives the tool's output as the reason.
    const QString output = runAdministrationTool(QStringLiteral("cupsreject"), {kQueue}, &status);
    if (status != 0)
        TOLM_REQUIRE_ENVIRONMENT(QStringLiteral("the queue cannot be set to refuse jobs here: ") + output.trimmed());
    // Runs when the test is left in whatever way, also when a comparison below fails and returns
    // early. Otherwise the queue would go on refusing the jobs of later tests and other programs.
    const auto acceptAgain = qScopeGuard([] { runAdministrationTool(QStringLiteral("cupsaccept"), {kQueue}); });

    click("ButtonPrintLabel");

    // The message has to say both that nothing was printed and that the record is kept, so the
    // operator reprints and does not destroy again.
    QCOMPARE(m_fakes->boxes.texts(),
             QStringList{QStringLiteral("The printer Brother_QL-700 did not accept the print job.\r\n\r\nNothing was "
                                        "printed. Please check that the printer is connected, switched on and "
                                        "ready.\r\n\r\nThe record is stored. Click \"Reprint\" to print its label "
                                        "when the printer is ready.")});
}

void TestPrintingCups::labelWithTheLogoOffTheLabelNeverPrints()
{
    // An offset far beyond the label's size moves the logo off it.
    controlOf<cvlib::TCvLabeledEdit>(*m_formLabel, "CvEditLabelLogoOffset")->setText(QStringLiteral("5000"));
    const auto before = pdfFiles();

    click("ButtonPrintLabel");

    QCOMPARE(m_fakes->boxes.texts(), QStringList());
    // Nothing is to come, so the wait always runs its full time; 4 seconds are used in place of
    // the 60 allowed for a real job.
    QCOMPARE(waitForNewPdf(before, 4000), QString());
}

// Makes a full QApplication, which the windows and dialogs need.
QTEST_MAIN(TestPrintingCups)
#include "tst_printing_cups.moc"
