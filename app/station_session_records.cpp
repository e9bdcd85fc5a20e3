// The station's records: storing, listing, viewing a stored record in the
// panel's fields, and the media destroyed before.

#include "station_session.h"

#include "database_location.h"
#include "panel_fields.h"
#include "station_messages.h"
#include "startup_messages.h"

#include "cvlib/cv_ini_file.h"
#include "platform/message_boxes.h"
#include "platform/services.h"
#include "records/database_opening.h"
#include "records/record_messages.h"
#include "records/record_spool.h"
#include "records/record_split.h"

namespace app {

using records::RecordField;

namespace {

constexpr int kResumedClockIntervalMs = 10;

} // namespace

void StationSession::PopulateListBox()
{
    // The model cuts a row's columns only when the row is drawn, so a refill
    // reads no line, however many records there are.
    m_listModel->refresh();
    // A search in force takes in the records stored since.
    if (m_listModel->filtered())
        applySearch();
    emit listRefilled();
}

records::StoreResult StationSession::appendRecord(const records::RecordFields& panel)
{
    records::RecordFields record = panel;
    // Typed text that is none of the Type list's entries is "Unknown".
    record[RecordField::MediaType] = records::mediaTypeText(records::mediaTypeEntry(panel[RecordField::MediaType]));
    const records::StoreResult stored = m_database.storeRecord(m_recordLines, record);
    m_chainNote.clear();
    refreshChainStatus();
    if (!stored.ok)
        platform::services().messageBoxes->error(records::csvWriteErrorText(DatabasePath())
                                                 + records::recordKeptText());
    return stored;
}

records::StoreResult StationSession::StoreData(const records::RecordFields& record)
{
    const records::StoreResult stored = appendRecord(record);
    PopulateListBox();
    emit recordStored(m_recordLines.count() - 1, false);
    return stored;
}

QString StationSession::savedDatabasePath() const
{
    const QString saved = m_settings.String1();
    return isDatabasePathConfigured(saved) ? saved : DatabasePath();
}

void StationSession::saveDatabasePath(const QString& path)
{
    m_settings.setString1(path);
    m_settings.SaveToIniFile();
}

void StationSession::recordLinesReplaced()
{
    m_destroyedMedia.reset();
    m_searchIndex.clear();
    m_searchFilter.invalidate();
    // The noted runs' lines are in the archive now.
    m_runShortfalls.clear();
    PopulateListBox();
}

QByteArray StationSession::NewestChainValue() const
{
    // The chain value belongs to the newest record only once it is in the
    // file and chained.
    const records::chain::ChainState& chain = m_database.chainState();
    const qsizetype stored = m_recordLines.count() - m_recordLines.headerLineCount() - m_database.pendingCount();
    if (!m_database.chainAttached() || m_database.pendingCount() > 0 || m_database.chainBehind()
        || chain.count != stored || stored == 0)
        return {};
    return chain.last;
}

void StationSession::refreshChainStatus()
{
    QString status = m_database.chainStatusText();
    if (status.isEmpty())
        status = m_chainNote;
    if (status == m_chainStatus)
        return;
    m_chainStatus = status;
    emit chainStatusChanged(status);
}

bool StationSession::openDatabaseForUse()
{
    m_database.setChainMemoryPath(ChainMemoryPath());
    records::RecordSpool spool(SpoolPath());
    const records::DatabaseOpening opening = records::openDatabaseForUse(m_database, m_recordLines, spool);
    platform::MessageBoxes& boxes = *platform::services().messageBoxes;
    if (opening.inUse) {
        // Another copy of the program took the file after the start-up's
        // look at it.
        m_databaseUnavailable = true;
        boxes.error(startup_messages::databaseInUse(DatabasePath()));
        return false;
    }
    for (const records::DatabaseOpening::Box& box : opening.boxes) {
        if (box.error)
            boxes.error(box.text);
        else
            boxes.information(box.text);
    }
    if (opening.linesAdded)
        PopulateListBox();
    m_chainNote = opening.statusNote;
    refreshChainStatus();
    return true;
}

bool StationSession::keepWaitingRecords()
{
    records::RecordSpool spool(SpoolPath());
    const records::CloseOutcome kept = records::keepWaitingRecords(m_database, spool);
    platform::MessageBoxes& boxes = *platform::services().messageBoxes;
    switch (kept.kind) {
    case records::CloseOutcome::Kind::NothingWaiting:
    case records::CloseOutcome::Kind::Written:
        return true;
    case records::CloseOutcome::Kind::Spooled:
        boxes.information(kept.text());
        return true;
    case records::CloseOutcome::Kind::NotSpooled:
        return boxes.show(platform::MessageBoxes::Kind::Warning, platform::MessageBoxes::Buttons::YesNo, kept.text())
            == platform::MessageBoxes::Answer::Yes;
    }
    return true;
}

// ---- Viewing records ------------------------------------------------------------------

void StationSession::viewRecord(int iIndex)
{
    // While the machine is busy the panel belongs to the exchange: a viewed
    // record would end up in the next record as if it were the run's own.
    if (busy())
        return;
    // The Date and Time fields keep what they show until the record's own
    // date and time replace them.
    m_clock.stop();
    // Only the first click of a viewing saves the operator's entries: later
    // clicks would save the previous record's fields instead.
    if (m_activity != Activity::ViewingRecord) {
        StoreCurrentUserData();
        m_typeBeforeViewing = field(RecordField::MediaType);
    }
    setActivity(Activity::ViewingRecord);
    ShowRecordData(iIndex);
}

records::RecordFields StationSession::storedRecord(int iIndex) const
{
    records::RecordFields stored = records::viewerFields(m_recordLines.line(iIndex - 1));
    stored[RecordField::Record] = records::trimRecordText(stored[RecordField::Record]);
    // A line whose number was lost is known by its place in the file.
    if (stored[RecordField::Record].isEmpty())
        stored[RecordField::Record] = QString::number(iIndex);
    return stored;
}

void StationSession::ShowRecordData(int iIndex)
{
    // A number past the last line is as wrong as one below 1.
    if (iIndex < 1 || iIndex > m_recordLines.count()) {
        platform::services().messageBoxes->error(station_messages::RecordIndexError());
        return;
    }
    const records::RecordFields stored = storedRecord(iIndex);
    m_viewedRecordNumber = stored[RecordField::Record];
    records::RecordFields panel = m_fields;
    for (const PanelField& shown : kPanelFields)
        panel[shown.field] = stored[shown.field];
    // A Media Type the list does not offer ("Unknown" for a typed one) shows
    // as the first entry.
    panel[RecordField::MediaType] =
        records::kMediaTypeEntries[size_t(records::mediaTypeListIndex(stored[RecordField::MediaType]))];
    setFields(panel);
    emit recordShown(m_viewedRecordNumber);
}

void StationSession::resume()
{
    if (m_activity != Activity::ViewingRecord)
        return;
    m_clock.start();
    ClearUserFields();
    setActivity(Activity::Idle);
    RestoreCurrentUserData();
    setField(RecordField::MediaType, m_typeBeforeViewing);
    findMachine();
    m_clock.setInterval(kResumedClockIntervalMs);
    m_clock.start();
}

// ---- Media destroyed before -------------------------------------------------------------

void StationSession::ShowDestroyedBefore()
{
    // Only a note: the medium may rightly come again, e.g. after a failed
    // crush; the run goes on either way.
    const QString serial = records::trimRecordText(field(RecordField::MediaSN));
    QString note;
    if (const auto before = m_destroyedMedia.find(m_recordLines, serial))
        note = station_messages::DestroyedBeforeNote().arg(serial).arg(before->recordNumber).arg(before->date);
    m_destroyedBeforeSerial = serial;
    setDestroyedBeforeNote(note);
    // Other stations may have seen the medium; their answer comes later.
    emit destroyedBeforeAsked(serial);
}

void StationSession::IndexDestroyedMedia()
{
    // Pieces small enough that the window never stops answering.
    constexpr qsizetype kLinesPerPiece = 50000;
    if (!m_destroyedMedia.indexSome(m_recordLines, kLinesPerPiece))
        QTimer::singleShot(0, this, &StationSession::IndexDestroyedMedia);
}

} // namespace app
