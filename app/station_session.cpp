// The station's state: start and close, the panel's fields and the
// operator's saved entries, the clock, label printing and the notes.

#include "station_session.h"

#include "database_location.h"
#include "database_startup.h"
#include "panel_fields.h"
#include "station_messages.h"

#include "cvlib/cv_ini_file.h"
#include "cvlib/ini_profile.h"
#include "machine/d2xx_ansi_unit.h"
#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/message_boxes.h"
#include "platform/services.h"
#include "platform/text_codec.h"
#include "records/record_split.h"

#include <QCoreApplication>

namespace app {

namespace {

constexpr int kClockIntervalMs = 1000;
// Date and Time show this until the first tick, one interval after start() has started the clock;
// if start() returns early, it stays.
const QString kClockPlaceholder = QStringLiteral("- - - -");
// What the hidden result field holds until a run or a record fills it.
const QString kResultDesignText = QStringLiteral("TEST Degauassed Crushed ");

} // namespace

// The list model is built on m_recordLines, which the class declares before it: the lines are
// constructed first and destroyed last.
StationSession::StationSession(cvlib::TCvIniFile& settings, QObject* parent)
    : QObject(parent),
      m_settings(settings),
      m_listModel(std::make_unique<records::RecordListModel>(m_recordLines))
{
    // The settings component's design values, until it reads the file.
    m_settings.setString0(QStringLiteral("Brother QL-700"));
    m_settings.setString1(QLatin1String(kUnsetDatabasePath));

    m_fields[records::RecordField::Date] = kClockPlaceholder;
    m_fields[records::RecordField::Time] = kClockPlaceholder;
    m_fields[records::RecordField::MediaType] = records::kMediaTypeEntries[0];
    m_fields[records::RecordField::Result] = kResultDesignText;

    m_clock.setInterval(kClockIntervalMs);
    connect(&m_clock, &QTimer::timeout, this, &StationSession::TimerTimeTimer);
    m_listModel->setShortfallCheck(
        [this](const QStringList& pieces, qsizetype lineIndex) { return shortfallOf(pieces, lineIndex); });

    // The link is made only here, and only with both services present, so they must be set up
    // before the session is constructed; otherwise m_link stays null.
    const platform::Services& services = platform::services();
    if (services.bridge && services.clock)
        m_link = std::make_unique<machine::D2XXAnsiUnit>(*services.bridge, *services.clock);
}

// Defined here because the header only forward-declares D2XXAnsiUnit, and unique_ptr needs the
// complete type to delete it.
StationSession::~StationSession() = default;

void StationSession::start()
{
    const platform::Services& services = platform::services();
    m_sanitization = supervisor::loadSanitizationSettings(cvlib::IniProfile(settingsFilePath()));
    // Without a store there is no password to check or keep.
    if (services.passwordStore) {
        // The fallback must outlive the reference below, which may be bound to it. The cast gives
        // both branches one type, so no copy is made.
        const platform::SystemFolders systemFolders;
        const platform::Folders& folders =
            services.folders ? *services.folders : static_cast<const platform::Folders&>(systemFolders);
        m_supervisorPassword = supervisor::SupervisorPassword(
            supervisor::LoadInstallationSettings(folders.systemSettingsPath(), folders.executablePath()),
            services.passwordStore);
        m_supervisorPassword.StoreInitialPasswordIfNone(*services.messageBoxes);
    }

    m_recordLines.clear();
    setLabelPrintEnabled(true);

    const DatabaseStartup database =
        settleStartupDatabase(m_settings.String1(), DefaultDatabasePath(), m_recordLines, *services.messageBoxes);
    SetDatabasePath(database.databasePath);
    // The settings take the value the start-up decided on, but it is not written to the file yet:
    // that waits until the database has been opened, and an early return below skips it.
    m_settings.setString1(database.string1);
    m_databaseUnavailable = database.unavailable;
    // The main window's next activation tells the operator and closes.
    if (m_databaseUnavailable)
        return;
    if (database.listDue)
        PopulateListBox();
    if (!openDatabaseForUse())
        return;
    // A zero timer runs its slot once control is back in the event loop, so neither index holds up
    // start(). The timers are tied to this object and die with it.
    QTimer::singleShot(0, this, &StationSession::IndexDestroyedMedia);
    QTimer::singleShot(0, this, &StationSession::IndexForSearch);

    m_settings.setString1(DatabasePath());
    m_settings.SaveToIniFile();
    ClearStoredUserData();
    m_clock.start();
}

QString StationSession::settingsFilePath() const
{
    return m_settings.GetIniFilePath(QStringLiteral("ini"));
}

void StationSession::setSanitizationSettings(const supervisor::SanitizationSettings& settings)
{
    // The new rules are in place before the model is told, because the listed rows are judged
    // again through shortfallOf().
    m_sanitization = settings;
    m_listModel->shortfallsChanged();
}

void StationSession::keepSanitizationSettings(const supervisor::SanitizationSettings& settings)
{
    // Adopted before the write is tried, so the choice applies in this session even when the file
    // cannot be written.
    setSanitizationSettings(settings);
    cvlib::IniProfile file(settingsFilePath());
    if (!supervisor::saveSanitizationSettings(file, settings))
        platform::services().messageBoxes->error(station_messages::SanitizationSettingsNotSaved().arg(settingsFilePath()));
}

void StationSession::close()
{
    m_clock.stop();
    m_database.release();
    m_recordLines.clear();
    m_searchIndex.clear();
    // The shortfalls are keyed by index into RecordLines and mean nothing once the lines are
    // cleared.
    m_runShortfalls.clear();
    // The list must not show rows whose lines are gone.
    m_listModel->showAll();
    m_listModel->refresh();
}

void StationSession::setActivity(Activity activity)
{
    // Clicking a second row while a record is viewed is no change: nothing is cleared or announced
    // here.
    if (m_activity == activity)
        return;
    m_activity = activity;
    if (activity == Activity::FindingMachine || activity == Activity::ViewingRecord) {
        setDestroyedBeforeNote(QString());
        setRunNote(QString());
    }
    // Cleared before the signal, so a slot that asks for the viewed record's number on leaving the
    // view gets an empty one.
    if (activity != Activity::ViewingRecord)
        m_viewedRecordNumber.clear();
    emit activityChanged(activity);
}

void StationSession::setMachineExchange(bool talking)
{
    emit machineExchangeChanged(talking);
}

// ---- The panel's fields ---------------------------------------------------------

void StationSession::setField(records::RecordField field, const QString& text)
{
    // Unchanged text raises no signal, so a view that writes back what it was just told does not
    // start a loop.
    if (m_fields[field] == text)
        return;
    m_fields[field] = text;
    emit fieldChanged(field, text);
    // Another medium's serial number: the notes were about the last one.
    if (field == records::RecordField::MediaSN && m_activity == Activity::Idle) {
        // An empty serial number keeps the notes, so emptying the panel for the next medium does
        // not wipe them. With a note made for "A1", clearing the field keeps it and entering "B2"
        // removes it. Each note is compared with its own serial number, and only while idle:
        // fields filled for a viewed record do not count.
        const QString serial = records::trimRecordText(text);
        if (!m_destroyedBeforeNote.isEmpty() && !serial.isEmpty() && serial != m_destroyedBeforeSerial)
            setDestroyedBeforeNote(QString());
        if (!m_runNote.isEmpty() && !serial.isEmpty() && serial != m_runNoteSerial)
            setRunNote(QString());
    }
}

void StationSession::setFields(const records::RecordFields& fields)
{
    // The fields change one at a time, each with its own signal, so a slot may see a panel that is
    // half old and half new.
    for (int i = 0; i < records::kRecordFieldCount; ++i)
        setField(records::RecordField(i), fields.values[size_t(i)]);
}

void StationSession::clearFields(const QList<records::RecordField>& fields)
{
    for (const records::RecordField field : fields)
        setField(field, QString());
}

void StationSession::ClearUserFields()
{
    // Goes through setField() like typed text, so the views are told of each field that was not
    // already empty.
    clearFields(UserFields() + MediaInfoFields());
}

void StationSession::ClearMediaInfoFields()
{
    clearFields(MediaInfoFields());
}

void StationSession::ClearCompanyFields()
{
    clearFields(CompanyFields());
}

void StationSession::ClearMediaFields()
{
    clearFields(MediaOwnerFields());
}

void StationSession::ClearStoredUserData()
{
    clearFields(UserFields());
}

void StationSession::StoreCurrentUserData()
{
    // A saved entry is known only by its position in UserFields(), so that list must keep its
    // order between saving and restoring and hold an entry for each slot.
    for (size_t i = 0; i < m_storedUserFields.size(); ++i)
        m_storedUserFields[i] = platform::encodeLine(field(UserFields()[qsizetype(i)]));
}

void StationSession::RestoreCurrentUserData()
{
    // The saved copies are not emptied, so they can be given back more than once, until the next
    // save overwrites them.
    for (size_t i = 0; i < m_storedUserFields.size(); ++i)
        setField(UserFields()[qsizetype(i)], platform::decodeLine(m_storedUserFields[i]));
}

bool StationSession::CheckMandatoryFields(const supervisor::FieldChoices& choices) const
{
    return EmptyMandatoryFields(choices).isEmpty();
}

QList<records::RecordField> StationSession::EmptyMandatoryFields(const supervisor::FieldChoices& choices) const
{
    supervisor::FieldTexts texts;
    // Texts are stored by fieldIndex(), so the order of the supervisor's rows does not matter
    // here.
    for (const supervisor::SupervisorFieldRow& row : supervisor::SupervisorFieldRows)
        texts[size_t(supervisor::fieldIndex(row.field))] = field(recordFieldOf(row.field));
    const QList<supervisor::SupervisorField> empty = supervisor::emptyMandatoryFields(choices, texts);
    QList<records::RecordField> fields;
    // The outer loop runs over the panel's fields, which puts the result in their order whatever
    // order the supervisor's list has: empty fields reported as third, first come out as first,
    // third.
    for (const PanelField& panel : kPanelFields)
        for (const supervisor::SupervisorField supervisorField : empty)
            if (recordFieldOf(supervisorField) == panel.field)
                fields.append(panel.field);
    return fields;
}

// ---- The clock ----------------------------------------------------------------------

void StationSession::TimerTimeTimer()
{
    // Read once for both fields: two readings around midnight could pair the old date with the new
    // time.
    const QDateTime now = platform::services().clock->now();
    setField(records::RecordField::Date, clockDateText(now));
    setField(records::RecordField::Time, clockTimeText(now));
    emit clockTicked();
}

// ---- Label printing ---------------------------------------------------------------------

void StationSession::setLabelPrintEnabled(bool enabled)
{
    m_labelsSwitchedOn = enabled;
    emit labelPrintingChanged();
}

void StationSession::labelPrinterLookedUp(bool installed)
{
    // Missing is left only through labelPrinterChosen(): LabelPrintEnabled() is false while the
    // state is Missing, so a later look-up that finds the printer changes nothing. The same test
    // fails while the operator has labels switched off, and the state then also stays as it was.
    if (!installed)
        m_labelPrinter = LabelPrinter::Missing;
    else if (LabelPrintEnabled())
        m_labelPrinter = LabelPrinter::Found;
    // Once missing, the buttons stay off until a printer is chosen: a
    // printer that comes and goes must not switch labels on unasked.
    emit labelPrintingChanged();
}

void StationSession::labelPrinterChosen(const QString& printerName)
{
    m_settings.setString0(printerName);
    m_settings.SaveToIniFile();
    // A printer that was just chosen is there: labels are printed again.
    m_labelsSwitchedOn = true;
    // Counts as found without a look-up; the next one may still set it to Missing.
    m_labelPrinter = LabelPrinter::Found;
    emit labelPrintingChanged();
}

QString StationSession::labelPrinterName() const
{
    return m_settings.String0();
}

// ---- Notes --------------------------------------------------------------------------------

void StationSession::setDestroyedBeforeNote(const QString& note)
{
    // The serial number the note belongs to is not touched here; whoever sets a note must keep
    // m_destroyedBeforeSerial in step, or setField() compares with the wrong medium.
    if (m_destroyedBeforeNote == note)
        return;
    m_destroyedBeforeNote = note;
    emit destroyedBeforeNoteChanged(note);
}

void StationSession::setRunNote(const QString& note)
{
    if (m_runNote == note)
        return;
    // Stored before the signal, so a slot that calls runNote() already gets the new text.
    m_runNote = note;
    emit runNoteChanged(note);
}

void StationSession::setCentralStatus(const QString& status)
{
    // A status reported again unchanged is not announced, so callers may pass it as often as they
    // like.
    if (m_centralStatus == status)
        return;
    m_centralStatus = status;
    emit centralStatusChanged(status);
}

} // namespace app
