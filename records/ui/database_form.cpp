#include "database_form.h"

#include "database_host.h"
#include "database_messages.h"

#include "cvlib/cv_component.h"
#include "cvlib/cv_form.h"
#include "cvlib/cv_labeled_edit.h"
#include "platform/file_dialogs.h"
#include "platform/message_boxes.h"
#include "platform/services.h"
#include "platform/clock.h"
#include "records/archive_name.h"
#include "records/database_archive.h"
#include "records/record_database.h"
#include "records/record_lines.h"
#include "records/record_verification.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>

namespace {

// A box about a new database, and why its chain has not begun when it has not.
QString withChainStart(const QString& told, const records::FileResult& chain)
{
    return chain.ok ? told : told + QStringLiteral("\r\n\r\n") + database_messages::chainNotStarted(chain.systemError);
}

const QString SaveDialogDefaultSuffix = QStringLiteral("csv");

// Where the program keeps its database unless told otherwise, for a user
// named USER_NAME.
#ifdef Q_OS_WIN
const QString DefaultFolderPattern = QStringLiteral("C:\\Users\\USER_NAME\\AppData\\Roaming\\TOLM\\TOLM_Logger\\");
#else
const QString DefaultFolderPattern = QStringLiteral("/home/USER_NAME/.local/share/TOLM/TOLM_Logger/");
#endif

QString informationText()
{
    const QStringList paragraphs = {
        TDatabaseForm::tr("<b>Database Location</b>"),
        TDatabaseForm::tr("The database is a comma separated variable file (CSV) named 'tolm_log.csv'. It is usually "
                          "stored in a folder on the local machine at this location:"),
        DefaultFolderPattern.toHtmlEscaped(),
        TDatabaseForm::tr("<b>Where:</b> USER_NAME is the name of the user that the application is installed on."),
        TDatabaseForm::tr("To change the location, click the 'Move Database' button below. First you will be asked "
                          "to archive the current file. Then you will be asked for the new storage location."),
        TDatabaseForm::tr("<b>NOTE: </b>The new folder can be a network location, however the user must have access "
                          "to this location (without using a username and/or password) and this location must "
                          "always be accessible. If the application is started and this location is not available, "
                          "then the user will <b>not</b> be able to use the machine."),
    };
    return QStringLiteral("<p style=\"margin-left:12px; margin-right:12px; font-family:'MS Sans Serif'\">")
        + paragraphs.join(QStringLiteral("<br><br>")) + QStringLiteral("</p>");
}

platform::MessageBoxes& boxes()
{
    return *platform::services().messageBoxes;
}

// Copying a large database takes a moment.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

TDatabaseForm::TDatabaseForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DatabaseForm"));
    setWindowTitle(tr(" Database"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setMinimumSize(615, 366);
    move(0, 0);
    buildControls();

    // The window reopens where it was when the program last ended.
    auto* placement = new cvlib::TCvForm(this);
    placement->setObjectName(QStringLiteral("CvForm1"));
    placement->setIniFolder(QStringLiteral("TOLM"));
    cvlib::LoadComponents(this);
}

void TDatabaseForm::buildControls()
{
    RichEditInformation = new QTextEdit(this);
    RichEditInformation->setObjectName(QStringLiteral("RichEditInformation"));
    RichEditInformation->setReadOnly(true);
    RichEditInformation->setFrameStyle(QFrame::Panel | QFrame::Raised);
    RichEditInformation->setHtml(informationText());

    EditCurrentDataBaseLocation = new cvlib::TCvLabeledEdit(this, this);
    EditCurrentDataBaseLocation->setObjectName(QStringLiteral("EditCurrentDataBaseLocation"));
    EditCurrentDataBaseLocation->setCaption(tr("Current Database File Location"));
    EditCurrentDataBaseLocation->EditLabel()->setObjectName(QStringLiteral("EditCurrentDataBaseLocationLabel"));
    EditCurrentDataBaseLocation->setPersistance(false);
    EditCurrentDataBaseLocation->setIniFolder(QStringLiteral("TOLM"));
    EditCurrentDataBaseLocation->setReadOnly(true);

    ButtonArchiveDatabase = makeButton(this, QStringLiteral("ButtonArchiveDatabase"), tr("Archive Database"));
    ButtonMoveDatabase = makeButton(this, QStringLiteral("ButtonMoveDatabase"), tr("Move Database"));
    ButtonVerifyRecords = makeButton(this, QStringLiteral("ButtonVerifyRecords"), tr("Verify Records"));
    ButtonClose = makeButton(this, QStringLiteral("ButtonClose"), tr("Close"));
    connect(ButtonArchiveDatabase, &QPushButton::clicked, this, &TDatabaseForm::ButtonArchiveDatabaseClick);
    connect(ButtonMoveDatabase, &QPushButton::clicked, this, &TDatabaseForm::ButtonMoveDatabaseClick);
    connect(ButtonVerifyRecords, &QPushButton::clicked, this, &TDatabaseForm::ButtonVerifyRecordsClick);
    connect(ButtonClose, &QPushButton::clicked, this, &TDatabaseForm::ButtonCloseClick);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonArchiveDatabase);
    buttons->addWidget(ButtonMoveDatabase);
    buttons->addWidget(ButtonVerifyRecords);
    buttons->addStretch();
    buttons->addWidget(ButtonClose);

    auto* content = new QVBoxLayout;
    content->setContentsMargins(8, 8, 8, 4);
    content->addWidget(RichEditInformation, 1);
    content->addSpacing(6);
    content->addWidget(EditCurrentDataBaseLocation->EditLabel());
    content->addWidget(EditCurrentDataBaseLocation);
    content->addSpacing(6);
    content->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(content, 1);
    layout->addWidget(StatusBar1);
}

QString TDatabaseForm::GetNewFileName(const QString& suggestedPath)
{
    platform::FileDialogs* dialogs = platform::services().fileDialogs;
    if (!dialogs)
        return {};
    // Only the archive is offered a name, one of its own: a name is never
    // chosen twice by accident.
    return dialogs->saveFileName(QString(), tr("CSV File (*.csv);;Text File (*.txt)"), SaveDialogDefaultSuffix,
                                 suggestedPath);
}

bool TDatabaseForm::ArchiveExistingCsvFile()
{
    m_archivePath.clear();
    if (!m_host)
        return false;
    const platform::Clock* clock = platform::services().clock;
    const QString archivePath = GetNewFileName(
        records::suggestedArchivePath(m_host->SavedDatabasePath(), clock ? clock->now() : QDateTime::currentDateTime()));
    if (archivePath.isEmpty())
        return false;

    records::RecordDatabase& database = m_host->Database();
    database.setPath(m_host->SavedDatabasePath());
    if (records::archiveNamesCollide(archivePath, database.path())) {
        const bool overDatabase = records::isSameFile(archivePath, database.path())
            || records::isSameFile(records::checksumPathFor(archivePath), database.path());
        boxes().error(overDatabase ? database_messages::archiveIsDatabase(database.path())
                                   : database_messages::archiveIsBesideDatabase(database.path()));
        return false;
    }

    records::ArchiveResult archived;
    {
        const BusyCursor busy;
        archived = records::archiveDatabase(database, archivePath);
    }
    switch (archived.outcome) {
    case records::ArchiveOutcome::Failed:
        boxes().error(database_messages::ArchiveWriteError());
        return false;
    case records::ArchiveOutcome::CompanionNotInPlace:
        boxes().error(database_messages::archiveCompanionNotInPlace(archivePath, archived.notInPlace,
                                                                     archived.systemError));
        return false;
    case records::ArchiveOutcome::Archived:
        m_archivePath = archivePath;
        if (!archived.notRemembered.isEmpty())
            boxes().warning(database_messages::archiveNotRemembered(archivePath, archived.notRemembered));
        emit databaseArchived(archivePath);
        break;
    case records::ArchiveOutcome::NothingToArchive:
        break;
    }

    m_host->SendBehind();
    raise();
    activateWindow();
    return true;
}

bool TDatabaseForm::CreateCsvFile(const QString& szFilePathname)
{
    if (!m_host)
        return false;
    // The new file is the database from here on, held like the old one.
    records::RecordDatabase& database = m_host->Database();
    const QString previousPath = database.path();
    database.setPath(szFilePathname);
    if (!database.startEmpty().ok) {
        database.setPath(previousPath);
        boxes().error(database_messages::cannotCreateCsvFile(szFilePathname));
        return false;
    }
    m_host->RecordLines().clear();
    m_host->RecordLinesChanged();
    return true;
}

void TDatabaseForm::ButtonArchiveDatabaseClick()
{
    if (!m_host)
        return;
    if (boxes().show(platform::MessageBoxes::Kind::Information, platform::MessageBoxes::Buttons::YesNo,
                     database_messages::ArchiveQuestion())
        != platform::MessageBoxes::Answer::Yes)
        return;
    if (!ArchiveExistingCsvFile())
        return;

    // Numbering starts again at 1 with the empty database, which the program
    // holds from its creation on.
    const QString databasePath = m_host->Database().path();
    if (!m_host->Database().startEmpty().ok) {
        m_host->SetDatabaseUnavailable();
        boxes().error(database_messages::cannotRecreateCsvFile(databasePath));
        return;
    }
    m_host->RecordLines().clear();
    m_host->RecordLinesChanged();
    // The new database's chain goes on from the archive's.
    const records::FileResult chain = m_host->Database().restartChain();
    boxes().information(withChainStart(m_archivePath.isEmpty()
                                           ? database_messages::nothingToArchive(databasePath)
                                           : database_messages::databaseArchived(m_archivePath, databasePath),
                                       chain));
}

void TDatabaseForm::ButtonMoveDatabaseClick()
{
    if (!m_host)
        return;
    if (boxes().show(platform::MessageBoxes::Kind::Information, platform::MessageBoxes::Buttons::YesNo,
                     database_messages::MoveQuestion())
        != platform::MessageBoxes::Answer::Yes)
        return;
    boxes().information(database_messages::SelectArchiveFile());
    if (!ArchiveExistingCsvFile())
        return;
    boxes().information(database_messages::SelectNewCsvFile());

    QString newPath;
    for (;;) {
        newPath = GetNewFileName();
        if (newPath.isEmpty()) {
            KeepDatabaseAtOldLocation();
            return;
        }
        const bool overArchive = !m_archivePath.isEmpty() && records::archiveNamesCollide(m_archivePath, newPath);
        if (!overArchive)
            break;
        boxes().error(database_messages::newCsvFileIsArchive(m_archivePath));
    }

    if (!CreateCsvFile(newPath)) {
        boxes().error(database_messages::newCsvFileFailed(newPath));
        KeepDatabaseAtOldLocation();
        return;
    }
    const records::FileResult chain = m_host->Database().restartChain();
    boxes().information(withChainStart(database_messages::newCsvFileCreated(newPath), chain));
    m_host->SaveDatabasePath(newPath);
    EditCurrentDataBaseLocation->setText(newPath);
}

void TDatabaseForm::KeepDatabaseAtOldLocation()
{
    const QString databasePath = m_host->Database().path();
    if (!CreateCsvFile(databasePath)) {
        m_host->SetDatabaseUnavailable();
        return;
    }
    const records::FileResult chain = m_host->Database().restartChain();
    boxes().information(withChainStart(database_messages::keptAtOldLocation(databasePath), chain));
}

void TDatabaseForm::ButtonVerifyRecordsClick()
{
    if (!m_host)
        return;
    // Records still waiting for the file are not in it to be checked.
    m_host->Database().writePending();
    records::chain::VerifyReport report;
    FurtherCheck further;
    {
        const BusyCursor busy;
        report = records::chain::verifyDatabase(m_host->Database().path(), m_host->Database().rememberedChain());
        if (m_furtherCheck)
            further = m_furtherCheck(m_host->Database().path());
    }
    const QString furtherText = further.text.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + further.text;
    using Verdict = records::chain::VerifyReport::Verdict;
    switch (report.verdict()) {
    case Verdict::Clean:
    case Verdict::ChainedLate:
        if (further.ok)
            boxes().information(report.summary() + furtherText);
        else
            boxes().error(report.summary() + furtherText);
        break;
    case Verdict::CannotCheck:
    case Verdict::ChainLost:
        boxes().error(report.summary() + furtherText);
        break;
    case Verdict::Problems:
        boxes().error(report.summary() + QStringLiteral("\r\n\r\n") + report.problems.first().text() + furtherText);
        break;
    }
}

void TDatabaseForm::ButtonCloseClick()
{
    close();
}

void TDatabaseForm::FormActivate()
{
    move(150, 50);
    if (!m_host)
        return;
    EditCurrentDataBaseLocation->setText(m_host->Database().path());
    // Once each time the window is shown: the supervisor is the one who
    // can settle a lost chain, here.
    if (m_chainBoxDue) {
        m_chainBoxDue = false;
        const QString lost = m_host->Database().chainLostText();
        if (!lost.isEmpty())
            boxes().error(lost);
    }
}

bool TDatabaseForm::event(QEvent* event)
{
    if (event->type() == QEvent::Show)
        m_chainBoxDue = true;
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return handled;
}
