/*
 * Builds the dialog that edits, tests and saves the central database's settings and searches the
 * records held there. Each showing loads the settings file into the fields and remembers them as
 * the baseline that closing compares against. Test Connection tries the fields as they stand on a
 * separate thread, while a search uses only what is saved, through a lookup object kept between
 * searches. A successful save reloads the fields, drops that lookup and emits settingsSaved. The
 * password travels apart from the settings, through a store that may be absent.
 */
#include "central_database_form.h"

#include "central_database_messages.h"

#include "cvlib/ini_profile.h"
#include "platform/file_dialogs.h"
#include "platform/message_boxes.h"
#include "platform/password_store.h"
#include "platform/services.h"
#include "records/central/central_lookup.h"

#include <QComboBox>
#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

using records::central::CentralSettings;
using records::central::TlsMode;

namespace {

// The parent owns the edit; the object name lets it be found with findChild.
QLineEdit* makeEdit(QWidget* parent, const QString& name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

// The server's words and paths may hold anything: never read as rich text.
QLabel* makeLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// A message keeps the room of `lines` lines whatever it says, so nothing
// under the pointer moves when it changes; a longer one scrolls.
QScrollArea* inFixedRoom(QLabel* label, int lines)
{
    // Top alignment keeps a short message on the first line of the room instead of floating in its
    // middle.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The label's parent has to be read here, because setWidget() below moves the label into the
    // scroll area, which then owns it.
    auto* room = new QScrollArea(label->parentWidget());
    room->setObjectName(label->objectName() + QStringLiteral("Room"));
    room->setFrameShape(QFrame::NoFrame);
    // The label follows the width of the room, so long text wraps and grows downwards; with the
    // horizontal bar off, only vertical scrolling remains.
    room->setWidgetResizable(true);
    room->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    room->setWidget(label);
    // With a line spacing of 13 pixels and 2 lines the room is 13 * 2 + 2 = 28 pixels high.
    room->setFixedHeight(label->fontMetrics().lineSpacing() * lines + 2);
    room->viewport()->setAutoFillBackground(false);
    // Has to come after setWidget(), which turns the label's background filling on; with both off,
    // the window's own background shows through.
    label->setAutoFillBackground(false);
    return room;
}

// May be null when no store is provided, so callers check before use.
platform::PasswordStore* centralStore()
{
    return platform::services().centralPasswordStore;
}

} // namespace

// Only builds the widgets and their connections; the saved values arrive in showEvent(). The Qt
// parents own the widgets, so the member pointers are never deleted by hand.
TCentralDatabaseForm::TCentralDatabaseForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CentralDatabaseForm"));
    setWindowTitle(central_window::Title());
    // The same face as the program's other settings windows.
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    auto* connection = new QGroupBox(central_window::ConnectionCaption(), this);
    auto* form = new QFormLayout(connection);
    EditHost = makeEdit(connection, QStringLiteral("EditHost"));
    EditHost->setToolTip(tr("One server, or the primary and its standby servers separated by commas: name, name:port "
                            "or [IPv6 address]:port. A server without a port has the port below."));
    EditPort = new QSpinBox(connection);
    EditPort->setObjectName(QStringLiteral("EditPort"));
    EditPort->setRange(1, 65535);
    EditPort->setValue(5432);
    EditDatabase = makeEdit(connection, QStringLiteral("EditDatabase"));
    EditUser = makeEdit(connection, QStringLiteral("EditUser"));
    EditPassword = makeEdit(connection, QStringLiteral("EditPassword"));
    EditPassword->setEchoMode(QLineEdit::Password);
    EditStation = makeEdit(connection, QStringLiteral("EditStation"));
    ComboTls = new QComboBox(connection);
    ComboTls->setObjectName(QStringLiteral("ComboTls"));
    for (TlsMode mode : {TlsMode::Disable, TlsMode::Require, TlsMode::VerifyFull})
        ComboTls->addItem(records::central::tlsModeName(mode), int(mode));
    ComboTls->setCurrentIndex(ComboTls->findData(int(CentralSettings().tlsMode)));
    LabelTlsNote = makeLabel(connection, QStringLiteral("LabelTlsNote"));
    // Connected only after the items are added and the note label exists, since adding the first
    // item already changes the index and showTlsNote() writes to that label. The direct call below
    // fills in the note for the initial choice.
    connect(ComboTls, &QComboBox::currentIndexChanged, this, &TCentralDatabaseForm::showTlsNote);
    showTlsNote();
    EditCaFile = makeEdit(connection, QStringLiteral("EditCaFile"));
    ButtonBrowseCaFile = new QPushButton(tr("Browse..."), connection);
    ButtonBrowseCaFile->setObjectName(QStringLiteral("ButtonBrowseCaFile"));
    // In a dialog, push buttons are auto-default unless told otherwise, and Return in a field
    // would then click one of them.
    ButtonBrowseCaFile->setAutoDefault(false);
    connect(ButtonBrowseCaFile, &QPushButton::clicked, this, &TCentralDatabaseForm::ButtonBrowseCaFileClick);
    auto* caFileRow = new QHBoxLayout;
    caFileRow->addWidget(EditCaFile, 1);
    caFileRow->addWidget(ButtonBrowseCaFile);
    form->addRow(tr("&Host"), EditHost);
    form->addRow(tr("&Port"), EditPort);
    form->addRow(tr("&Database name"), EditDatabase);
    form->addRow(tr("&User name"), EditUser);
    form->addRow(tr("Pass&word"), EditPassword);
    form->addRow(tr("&Station name"), EditStation);
    form->addRow(QStringLiteral("&TLS"), ComboTls);
    form->addRow(QString(), inFixedRoom(LabelTlsNote, 2));
    form->addRow(tr("&CA file"), caFileRow);
    // A row whose field is a layout gets no buddy from the form layout, so the label's shortcut is
    // tied to the edit by hand.
    if (auto* caLabel = qobject_cast<QLabel*>(form->labelForField(caFileRow)))
        caLabel->setBuddy(EditCaFile);

    LabelResult = makeLabel(this, QStringLiteral("LabelResult"));
    // Lets the user select a message with the mouse and copy it.
    LabelResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LabelReplication = makeLabel(this, QStringLiteral("LabelReplication"));
    LabelReplication->setTextInteractionFlags(Qt::TextSelectableByMouse);

    ButtonTestConnection = new QPushButton(tr("Test Connection"), this);
    ButtonTestConnection->setObjectName(QStringLiteral("ButtonTestConnection"));
    ButtonSave = new QPushButton(tr("Save"), this);
    ButtonSave->setObjectName(QStringLiteral("ButtonSave"));
    ButtonClose = new QPushButton(tr("Close"), this);
    ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    // Return in the search field is meant to start a search, not to press Save or Close as well.
    for (QPushButton* button : {ButtonTestConnection, ButtonSave, ButtonClose})
        button->setAutoDefault(false);
    connect(ButtonTestConnection, &QPushButton::clicked, this, &TCentralDatabaseForm::ButtonTestConnectionClick);
    connect(ButtonSave, &QPushButton::clicked, this, &TCentralDatabaseForm::ButtonSaveClick);
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonTestConnection);
    buttons->addStretch();
    buttons->addWidget(ButtonSave);
    buttons->addWidget(ButtonClose);

    auto* search = new QGroupBox(central_window::SearchCaption(), this);
    auto* searchLayout = new QVBoxLayout(search);
    auto* searchRow = new QHBoxLayout;
    EditSearch = makeEdit(search, QStringLiteral("EditSearch"));
    EditSearch->setPlaceholderText(tr("Media S/N or media owner"));
    ButtonSearch = new QPushButton(tr("Search"), search);
    ButtonSearch->setObjectName(QStringLiteral("ButtonSearch"));
    ButtonSearch->setAutoDefault(false);
    connect(ButtonSearch, &QPushButton::clicked, this, &TCentralDatabaseForm::ButtonSearchClick);
    connect(EditSearch, &QLineEdit::returnPressed, this, &TCentralDatabaseForm::ButtonSearchClick);
    searchRow->addWidget(EditSearch);
    searchRow->addWidget(ButtonSearch);
    LabelSearchResult = makeLabel(search, QStringLiteral("LabelSearchResult"));
    // The eight columns, their headings and the cells built in showFound() share one order; a
    // change to one needs the same change in the others.
    TableFound = new QTableWidget(0, 8, search);
    TableFound->setObjectName(QStringLiteral("TableFound"));
    TableFound->setHorizontalHeaderLabels({tr("Station"), tr("Site"),
                                           tr("Record"), tr("Date"),
                                           tr("Time"), tr("Media Owner"),
                                           tr("Media SN"), tr("Result")});
    TableFound->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TableFound->verticalHeader()->hide();
    // Each column as wide as its heading and values; the last takes the rest.
    TableFound->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TableFound->horizontalHeader()->setStretchLastSection(true);
    searchLayout->addLayout(searchRow);
    searchLayout->addWidget(inFixedRoom(LabelSearchResult, 2));
    searchLayout->addWidget(TableFound);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(connection);
    layout->addWidget(inFixedRoom(LabelResult, 4));
    layout->addLayout(buttons);
    layout->addWidget(inFixedRoom(LabelReplication, 2));
    // The stretch gives the extra height of a taller window to the search results, as the message
    // rooms above have fixed heights.
    layout->addWidget(search, 1);
    resize(720, 640);
}

// Defined here, where CentralLookup is a complete type: the header only declares it, and the
// unique_ptr must be able to delete it.
TCentralDatabaseForm::~TCentralDatabaseForm() = default;

// Reads the mode from the item's data rather than its position, so the order of the list may
// change freely.
void TCentralDatabaseForm::showTlsNote()
{
    switch (TlsMode(ComboTls->currentData().toInt())) {
    case TlsMode::Disable:
        LabelTlsNote->setText(central_window::TlsDisableNote());
        break;
    case TlsMode::Require:
        LabelTlsNote->setText(central_window::TlsRequireNote());
        break;
    case TlsMode::VerifyFull:
        LabelTlsNote->setText(central_window::TlsVerifyFullNote());
        break;
    }
}

// The text is kept as well as shown, because showSettings() decides again what the line says once
// it knows whether a central database is set.
void TCentralDatabaseForm::showReplicationStatus(const QString& text)
{
    m_replicationStatus = text;
    showReplicationLine();
}

// The notice that the copy is off appears only when no central database is set and no status has
// come. With one set and no status yet, the line stays blank.
void TCentralDatabaseForm::showReplicationLine()
{
    LabelReplication->setText(m_centralSet || !m_replicationStatus.isEmpty() ? m_replicationStatus
                                                                              : central_window::CentralOff());
}

// The settings path has to be set before the window is shown, since the file is read here. The
// fields are filled before the base class handles the event.
void TCentralDatabaseForm::showEvent(QShowEvent* event)
{
    showSettings(records::central::loadCentralSettings(cvlib::IniProfile(m_settingsPath)));
    QDialog::showEvent(event);
}

void TCentralDatabaseForm::showSettings(const CentralSettings& settings)
{
    EditHost->setText(settings.host);
    EditPort->setValue(settings.port);
    EditDatabase->setText(settings.databaseName);
    EditUser->setText(settings.userName);
    EditStation->setText(settings.stationName);
    ComboTls->setCurrentIndex(ComboTls->findData(int(settings.tlsMode)));
    EditCaFile->setText(settings.caFile);
    // The stored password is never put in the field; the placeholder only tells that there is one.
    EditPassword->clear();
    EditPassword->setPlaceholderText(storedPassword().isEmpty() ? QString() : central_window::PasswordKept());
    LabelResult->clear();
    // The baseline is read back from the fields, not copied from the argument, because the widgets
    // may alter a value. A port of 70000 in the file becomes 65535 in the spin box, and comparing
    // with 70000 would report a change nobody made.
    m_shownSettings = EnteredSettings();
    m_centralSet = settings.enabled();
    showReplicationLine();
}

// The stored password is not compared: any typed password counts as a change, even one equal to
// it.
bool TCentralDatabaseForm::hasUnsavedChanges() const
{
    return EnteredSettings() != m_shownSettings || !EditPassword->text().isEmpty();
}

void TCentralDatabaseForm::done(int result)
{
    // Any answer but Yes closes and drops the edits, and so does a missing message box service. A
    // hidden window is not asked about.
    if (isVisible() && hasUnsavedChanges()) {
        platform::MessageBoxes* boxes = platform::services().messageBoxes;
        if (boxes && boxes->show(platform::MessageBoxes::Kind::Warning, platform::MessageBoxes::Buttons::YesNo,
                                 central_window::UnsavedChanges()) == platform::MessageBoxes::Answer::Yes) {
            // Success is judged by the fields: a completed save ends in showSettings(), which
            // renews the baseline and empties the password, while one that stops early leaves the
            // difference standing.
            ButtonSaveClick();
            // A save that failed says why in the window, which stays open.
            if (hasUnsavedChanges())
                return;
        }
    }
    QDialog::done(result);
}

// Surrounding blanks are trimmed, so typing a space after the host is not a change. The password
// is not part of the result.
CentralSettings TCentralDatabaseForm::EnteredSettings() const
{
    CentralSettings settings;
    settings.host = EditHost->text().trimmed();
    settings.port = EditPort->value();
    settings.databaseName = EditDatabase->text().trimmed();
    settings.userName = EditUser->text().trimmed();
    settings.stationName = EditStation->text().trimmed();
    settings.tlsMode = TlsMode(ComboTls->currentData().toInt());
    settings.caFile = EditCaFile->text().trimmed();
    return settings;
}

// Empty stands for no store, no password present and any other state alike; callers cannot tell
// them apart.
QString TCentralDatabaseForm::storedPassword() const
{
    platform::PasswordStore* store = centralStore();
    if (!store)
        return QString();
    const platform::PasswordStore::Stored stored = store->read();
    if (stored.state != platform::PasswordStore::State::Present)
        return QString();
    return QString::fromUtf8(stored.value);
}

// A typed password is taken as it is, without trimming, since blanks may belong to it.
QString TCentralDatabaseForm::EnteredPassword() const
{
    return EditPassword->text().isEmpty() ? storedPassword() : EditPassword->text();
}

void TCentralDatabaseForm::ButtonTestConnectionClick()
{
    const CentralSettings settings = EnteredSettings();
    // Two cases stop the test before any connection: settings with a problem, which is shown, and
    // settings without a problem that set no central database. Both still emit connectionTested,
    // so a listener gets its answer either way.
    if (const QString problem = records::central::settingsProblem(settings); !problem.isEmpty() || !settings.enabled()) {
        LabelResult->setText(problem.isEmpty() ? central_window::NoHostToTest() : problem);
        emit connectionTested();
        return;
    }
    ButtonTestConnection->setEnabled(false);
    LabelResult->setText(central_window::Testing());
    // The connection is tried on a thread of its own: the window stays
    // responsive while the server takes its time to answer or not.
    auto result = std::make_shared<records::central::ProbeResult>();
    // The thread gets copies of the settings and password, read here on the window's thread,
    // because widgets must not be touched from another one.
    QThread* probe = QThread::create([settings, password = EnteredPassword(), result] {
        *result = records::central::probeCentralDatabase(settings, password, 5);
    });
    // With the window as context this runs on the window's thread, after the probe's function has
    // returned, so the result is complete when read. The shared pointer keeps it alive for both
    // lambdas.
    connect(probe, &QThread::finished, this, [this, probe, result] {
        LabelResult->setText(result->text);
        ButtonTestConnection->setEnabled(true);
        probe->deleteLater();
        emit connectionTested();
    });
    probe->start();
}

void TCentralDatabaseForm::ButtonSaveClick()
{
    const CentralSettings settings = EnteredSettings();
    // Unlike the test, a save accepts settings that set no central database; that is how the
    // central copy is turned off.
    if (const QString problem = records::central::settingsProblem(settings); !problem.isEmpty()) {
        LabelResult->setText(problem);
        return;
    }
    // An empty field leaves the stored password as it is.
    if (!EditPassword->text().isEmpty()) {
        platform::PasswordStore* store = centralStore();
        // A missing store is turned into a failed write with its own text, so one check below
        // handles both cases.
        const platform::PasswordStore::Written written =
            store ? store->write(EditPassword->text().toUtf8())
                  : platform::PasswordStore::Written{false, tr("no password store")};
        if (!written.ok) {
            LabelResult->setText(central_window::SaveFailed().arg(written.error));
            return;
        }
    }
    cvlib::IniProfile file(m_settingsPath);
    // The password may already be written when this fails. The fields are left alone then, so the
    // window still counts as unsaved and Save can be pressed again.
    if (!records::central::saveCentralSettings(file, settings)) {
        LabelResult->setText(central_window::SaveFailed().arg(m_settingsPath));
        return;
    }
    // Has to run before the message is set, because it clears the result label.
    showSettings(settings);
    LabelResult->setText(settings.enabled() ? central_window::Saved() : central_window::SavedOff());
    // The lookup was made with the earlier settings and password; the next search builds a new one
    // from what is now saved.
    m_lookup.reset();
    emit settingsSaved(settings);
}

void TCentralDatabaseForm::ButtonBrowseCaFileClick()
{
    platform::FileDialogs* dialogs = platform::services().fileDialogs;
    if (!dialogs)
        return;
    // The dialog returns an empty name when nothing is chosen, and the field then keeps its path.
    const QString chosen =
        dialogs->openFileName(central_window::CaFileCaption(), central_window::CaFileFilter(), EditCaFile->text());
    if (!chosen.isEmpty())
        EditCaFile->setText(chosen);
}

void TCentralDatabaseForm::ButtonSearchClick()
{
    // Searches go by the saved file, not the fields. If a host is typed but not saved, the user is
    // told to save first; if neither names a central database, that there is none to search.
    const CentralSettings settings = records::central::loadCentralSettings(cvlib::IniProfile(m_settingsPath));
    if (!settings.enabled()) {
        LabelSearchResult->setText(EnteredSettings().enabled() ? central_window::SearchNeedsSettings()
                                                               : central_window::NoCentralToSearch());
        emit searchShown();
        return;
    }
    if (!m_lookup) {
        m_lookup = std::make_unique<records::central::CentralLookup>(settings, storedPassword(), 10);
        // Connected once, when the lookup is made; connecting at each search would run showFound()
        // several times for one answer.
        connect(m_lookup.get(), &records::central::CentralLookup::searchAnswered, this,
                &TCentralDatabaseForm::showFound);
    }
    LabelSearchResult->setText(central_window::Searching());
    ButtonSearch->setEnabled(false);
    m_lookup->search(EditSearch->text());
}

void TCentralDatabaseForm::showFound(const QString& /*text*/, const QList<records::central::CentralRecord>& found,
                                     const QString& error)
{
    ButtonSearch->setEnabled(true);
    // Old rows go first, so an error is not shown above the results of an earlier search.
    TableFound->setRowCount(0);
    if (!error.isEmpty()) {
        LabelSearchResult->setText(error);
        emit searchShown();
        return;
    }
    TableFound->setRowCount(int(found.size()));
    for (int row = 0; row < found.size(); ++row) {
        const records::central::CentralRecord& record = found.at(row);
        // Same order as the headings set in the constructor; the table takes ownership of the
        // items made from these cells.
        const QStringList cells = {record.station, record.site, QString::number(record.recordNumber), record.date,
                                   record.time, record.mediaOwner, record.mediaSerial, record.result};
        for (int column = 0; column < cells.size(); ++column)
            TableFound->setItem(row, column, new QTableWidgetItem(cells.at(column)));
    }
    TableFound->resizeColumnsToContents();
    // Three records give "3 records found."; an empty list has its own text. The signal follows
    // once table and label are both filled.
    LabelSearchResult->setText(found.isEmpty() ? central_window::NothingFound()
                                               : central_window::Found().arg(found.size()));
    emit searchShown();
}
