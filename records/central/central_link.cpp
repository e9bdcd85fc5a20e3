#include "central_link.h"

#include "central_lookup.h"
#include "central_replicator.h"

#include "cvlib/ini_profile.h"
#include "platform/password_store.h"
#include "platform/services.h"

namespace records::central {

namespace {

const QString DestroyedElsewhereNote = QStringLiteral("Media S/N %1 was destroyed at station %2: record %3, %4");
const QString AlsoElsewhereNote = QStringLiteral("; also at station %1: record %2, %3");

// The central question must never hold a run up: a short time-out, and no
// answer at all is as good as "not found".
constexpr int kLookupTimeoutSeconds = 3;

QString storedPassword()
{
    platform::PasswordStore* store = platform::services().centralPasswordStore;
    if (!store)
        return QString();
    const platform::PasswordStore::Stored stored = store->read();
    return stored.state == platform::PasswordStore::State::Present ? QString::fromUtf8(stored.value) : QString();
}

} // namespace

QString destroyedElsewhereNote(const QString& mediaSerial, const CentralRecord& record, const QString& localNote)
{
    if (localNote.isEmpty())
        return DestroyedElsewhereNote.arg(mediaSerial, record.station).arg(record.recordNumber).arg(record.date);
    return localNote + AlsoElsewhereNote.arg(record.station).arg(record.recordNumber).arg(record.date);
}

CentralLink::CentralLink(CentralLinkFiles files, QObject* parent) : QObject(parent), m_files(std::move(files)) {}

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
    m_settings = settings;
    if (!settings.enabled() || !settingsProblem(settings).isEmpty()) {
        m_status.clear();
        emit statusChanged(m_status);
        return;
    }
    const QString password = storedPassword();
    ReplicationTuning tuning;
    tuning.markPath = m_files.mark;
    m_replicator = std::make_unique<CentralReplicator>(settings, password, m_databasePath, tuning);
    connect(m_replicator.get(), &CentralReplicator::statusChanged, this, &CentralLink::showStatus);
    m_lookup = std::make_unique<CentralLookup>(settings, password, kLookupTimeoutSeconds);
    connect(m_lookup.get(), &CentralLookup::destroyedBeforeAnswered, this, &CentralLink::takeAnswer);
    showStatus(m_replicator->status());
}

void CentralLink::recordStored(const QString& databasePath)
{
    m_databasePath = databasePath;
    if (!m_replicator)
        return;
    m_replicator->setDatabasePath(databasePath);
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

QString CentralLink::statusText() const
{
    return m_status;
}

void CentralLink::showStatus(const ReplicationStatus& status)
{
    m_status = statusBarText(status);
    emit statusChanged(m_status);
}

void CentralLink::takeAnswer(const QString& mediaSerial, const QList<CentralRecord>& found)
{
    // A later run asked about another medium.
    if (mediaSerial != m_askedSerial)
        return;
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
