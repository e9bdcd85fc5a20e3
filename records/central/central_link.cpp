/*
 * Runs two workers for the station, one that sends its records to the server and one that asks
 * about a medium, and turns what they report into a status text and a signal. restart() builds
 * both from the settings, or leaves both null, and the other methods take a null worker as "off".
 * Calls from the program go down to the workers; their signals come back through showStatus() and
 * takeAnswer(). start() comes first, as it supplies the database path that restart() relies on.
 */
#include "central_link.h"

#include "archive_queue.h"
#include "central_lookup.h"
#include "central_replicator.h"

#include "cvlib/ini_profile.h"

#include <QCoreApplication>

namespace records::central {

namespace {

// Gives functions outside a class a tr() with the translation context "CentralLink"; renaming the
// context would lose the existing translations.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(CentralLink)
};

// The central question must never hold a run up: a short time-out, and no
// answer at all is as good as "not found".
constexpr int kLookupTimeoutSeconds = 3;

} // namespace

QString destroyedElsewhereNote(const QString& mediaSerial, const CentralRecord& record, const QString& localNote)
{
    if (localNote.isEmpty())
        return Text::tr("Media S/N %1 was destroyed at station %2: record %3, %4")
            .arg(mediaSerial, record.station)
            .arg(record.recordNumber)
            .arg(record.date);
    // The local note is joined on after the arg() calls, so a percent sign in it is never taken
    // for a place to fill.
    return localNote
        + Text::tr("; also at station %1: record %2, %3").arg(record.station).arg(record.recordNumber).arg(record.date);
}

CentralLink::CentralLink(CentralLinkFiles files, QObject* parent) : QObject(parent), m_files(std::move(files)) {}

// Defined here, where both worker classes are complete, as unique_ptr needs that to delete them.
CentralLink::~CentralLink() = default;

void CentralLink::start(const QString& databasePath)
{
    m_databasePath = databasePath;
    restart(loadCentralSettings(cvlib::IniProfile(m_files.settings)));
}

void CentralLink::restart(const CentralSettings& settings)
{
    m_replicator.reset();
    m_lookup.reset();
    // Kept even when unusable, because databaseArchived() goes by them.
    m_settings = settings;
    m_storedSince = 0;
    m_lastCounted = 0;
    if (!settings.enabled() || !settingsProblem(settings).isEmpty()) {
        m_status.clear();
        emit statusChanged(m_status);
        return;
    }
    const QString password = storedCentralPassword();
    ReplicationTuning tuning;
    tuning.markPath = m_files.mark;
    tuning.archiveQueuePath = m_files.archiveQueue;
    tuning.stationKeyPath = m_files.stationKey;
    m_replicator = std::make_unique<CentralReplicator>(settings, password, m_databasePath, tuning);
    connect(m_replicator.get(), &CentralReplicator::statusChanged, this, &CentralLink::showStatus);
    m_lookup = std::make_unique<CentralLookup>(settings, password, kLookupTimeoutSeconds);
    connect(m_lookup.get(), &CentralLookup::destroyedBeforeAnswered, this, &CentralLink::takeAnswer);
    // The signal was connected after construction, so the first status is fetched by hand.
    showStatus(m_replicator->status());
}

void CentralLink::recordStored(const QString& databasePath)
{
    // Kept while the link is off too, for the next restart().
    m_databasePath = databasePath;
    if (!m_replicator)
        return;
    m_replicator->setDatabasePath(databasePath);
    m_replicator->recordStored();
    ++m_storedSince;
    showStatus(m_replication);
}

void CentralLink::databaseArchived(const QString& archivePath)
{
    // Also while the settings cannot be used yet: the records wait for them.
    if (!m_settings.enabled())
        return;
    queueArchive(m_files.archiveQueue, archivePath);
    if (m_replicator)
        m_replicator->recordStored();
}

void CentralLink::askDestroyedBefore(const QString& mediaSerial, const QByteArray& ownGeneration)
{
    if (!m_lookup || mediaSerial.isEmpty())
        return;
    m_askedSerial = mediaSerial;
    m_askedGeneration = ownGeneration;
    m_lookup->askDestroyedBefore(mediaSerial);
}

CentralComparison CentralLink::compare(const QString& databasePath) const
{
    return compareWithCentral(m_settings, storedCentralPassword(), databasePath);
}

QString CentralLink::statusText() const
{
    return m_status;
}

void CentralLink::showStatus(const ReplicationStatus& status)
{
    // The status may come from before the last records were stored: those
    // it has not counted are not on the server either.
    if (status.counted > m_lastCounted)
        m_storedSince = qMax<qint64>(0, m_storedSince - (status.counted - m_lastCounted));
    // With 3 records stored since and a count going from 10 to 12, 1 is still added to the waiting
    // ones. A lower count takes nothing off.
    m_lastCounted = status.counted;
    m_replication = status;
    ReplicationStatus shown = status;
    shown.waiting += m_storedSince;
    m_status = statusBarText(shown);
    emit statusChanged(m_status);
}

void CentralLink::takeAnswer(const QString& mediaSerial, const QList<CentralRecord>& found)
{
    // A later run asked about another medium.
    if (mediaSerial != m_askedSerial)
        return;
    // Station and generation must both match: a record from another database of this station is
    // still reported.
    const QString ownStation = m_settings.stationName.trimmed();
    for (const CentralRecord& record : found) {
        // This database's own records are in the local note already.
        if (record.station == ownStation && record.generation == m_askedGeneration)
            continue;
        emit destroyedElsewhere(mediaSerial, record);
        return;
    }
}

} // namespace records::central
