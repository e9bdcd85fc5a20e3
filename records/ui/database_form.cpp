/*
 * Lays out the database window by hand and ties its buttons to three jobs: archive, move and
 * verify. Archive and move are handed to a DatabaseRelocation, whose signals come back to refresh
 * the path box, bring the window forward and switch the wait cursor. Verification runs here on the
 * host's database and ends in one message box. setHost has to come before real use, since
 * verifying and refreshing the path do nothing without a host. Show and activation events keep the
 * path current and bring up the lost-chain message at most once per showing.
 */
#include "database_form.h"

#include "cvlib/cv_component.h"
#include "cvlib/cv_form.h"
#include "cvlib/cv_labeled_edit.h"
#include "platform/message_boxes.h"
#include "platform/services.h"
#include "records/database_host.h"
#include "records/database_relocation.h"
#include "records/record_database.h"
#include "records/record_verification.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>

namespace {

// Where the program keeps its database unless told otherwise, for a user
// named USER_NAME.
#ifdef Q_OS_WIN
const QString DefaultFolderPattern = QStringLiteral("C:\\Users\\USER_NAME\\AppData\\Roaming\\TOLM\\TOLM_Logger\\");
#else
const QString DefaultFolderPattern = QStringLiteral("/home/USER_NAME/.local/share/TOLM/TOLM_Logger/");
#endif

QString informationText()
{
    // The folder pattern is plain text and gets escaped; the other paragraphs carry their own bold
    // tags, which escaping would turn into visible characters.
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
    // One paragraph element wraps the whole text, so the margins and font apply throughout; the
    // blank lines between parts come from doubled line breaks.
    return QStringLiteral("<p style=\"margin-left:12px; margin-right:12px; font-family:'MS Sans Serif'\">")
        + paragraphs.join(QStringLiteral("<br><br>")) + QStringLiteral("</p>");
}

// Looks the service up at each call instead of keeping it. The message box service must be in
// place before the first box is shown.
platform::MessageBoxes& boxes()
{
    return *platform::services().messageBoxes;
}

// Checking a large database takes a moment.
class BusyCursor {
public:
    // Qt keeps override cursors on a stack, so each one set needs exactly one restore. Tying the
    // restore to the destructor covers leaving the scope by an exception too.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time for a single set.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise, and the Enter key could
    // then start an archive or a move.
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

    // Must follow buildControls() and come before followRelocation(), which connects this object
    // to the path box. As a child of the form it is deleted with it.
    m_relocation = new records::DatabaseRelocation(this);
    followRelocation();
}

void TDatabaseForm::setHost(records::DatabaseHost* host)
{
    // The form and the relocation each keep the host pointer, so both are set together. The form
    // does not delete the host, which must stay alive while the form uses it.
    m_host = host;
    m_relocation->setHost(host);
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
    // The path is taken from the host at each activation, so a remembered text is not needed.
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
    // The label is a widget of its own and has to be placed separately from its edit box.
    content->addWidget(EditCurrentDataBaseLocation->EditLabel());
    content->addWidget(EditCurrentDataBaseLocation);
    content->addSpacing(6);
    content->addLayout(buttons);

    // The outer layout has no margins, so the status bar reaches the window's edges while the
    // content keeps its own. Extra height goes to the content and, inside it, to the information
    // text.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(content, 1);
    layout->addWidget(StatusBar1);
}

void TDatabaseForm::followRelocation()
{
    using records::DatabaseRelocation;
    // Signal to signal: the archive path is passed on to the form's own listeners unchanged.
    connect(m_relocation, &DatabaseRelocation::databaseArchived, this, &TDatabaseForm::databaseArchived);
    // Shows the new path at once, without waiting for the next activation.
    connect(m_relocation, &DatabaseRelocation::databaseMoved, EditCurrentDataBaseLocation,
            &cvlib::TCvLabeledEdit::setText);
    connect(m_relocation, &DatabaseRelocation::mainWindowSentBehind, this, [this] {
        raise();
        activateWindow();
    });
    // Every copyStarted needs one copyFinished, after a failed copy as well, or the wait cursor
    // stays on the stack.
    connect(m_relocation, &DatabaseRelocation::copyStarted, this,
            [] { QApplication::setOverrideCursor(Qt::WaitCursor); });
    connect(m_relocation, &DatabaseRelocation::copyFinished, this, [] { QApplication::restoreOverrideCursor(); });
}

void TDatabaseForm::ButtonArchiveDatabaseClick()
{
    m_relocation->archiveAndStartAfresh();
}

void TDatabaseForm::ButtonMoveDatabaseClick()
{
    m_relocation->archiveAndMove();
}

void TDatabaseForm::ButtonVerifyRecordsClick()
{
    if (!m_host)
        return;
    // Records still waiting for the file are not in it to be checked.
    m_host->Database().writePending();
    records::chain::VerifyReport report;
    // Without a further check this keeps its defaults, ok and no text, so the chain's verdict
    // alone decides the box.
    FurtherCheck further;
    {
        // The inner scope ends before the switch, so the normal cursor is back when the message
        // box opens.
        const BusyCursor busy;
        report = records::chain::verifyDatabase(m_host->Database().path(), m_host->Database().rememberedChain());
        if (m_furtherCheck)
            further = m_furtherCheck(m_host->Database().path());
    }
    // The blank line belongs to the further text: with no text, nothing is added to the summary.
    const QString furtherText = further.text.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + further.text;
    using Verdict = records::chain::VerifyReport::Verdict;
    switch (report.verdict()) {
    case Verdict::Clean:
    // A chain begun late still counts as a good outcome. Only a failed further check turns it into
    // an error box.
    case Verdict::ChainedLate:
        if (further.ok)
            boxes().information(report.summary() + furtherText);
        else
            boxes().error(report.summary() + furtherText);
        break;
    // An error whatever the further check found; its text is still added.
    case Verdict::CannotCheck:
    case Verdict::ChainLost:
        boxes().error(report.summary() + furtherText);
        break;
    case Verdict::Problems:
        // Quotes just the first problem, so this verdict must come with at least one entry in the
        // list.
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
        // Cleared before the box opens, because closing the box activates the window again and
        // leads back here; a flag still set would show the box over and over. Without a host the
        // method has already returned, and the flag stays set for a later activation.
        m_chainBoxDue = false;
        const QString lost = m_host->Database().chainLostText();
        if (!lost.isEmpty())
            boxes().error(lost);
    }
}

bool TDatabaseForm::event(QEvent* event)
{
    // Set ahead of the activation that follows showing, so that FormActivate() finds it. Later
    // activations in the same showing only refresh the path.
    if (event->type() == QEvent::Show)
        m_chainBoxDue = true;
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return handled;
}
