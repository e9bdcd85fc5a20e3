#include "main_form_central.h"

#include "database_location.h"
#include "main_form.h"

#include "cvlib/ini_profile.h"
#include "platform/password_store.h"
#include "platform/services.h"
#include "records/central/central_lookup.h"
#include "records/central/central_replicator.h"
#include "records/central/ui/central_database_form.h"

#include <QLabel>
#include <QStatusBar>

namespace {

const QString DestroyedElsewhereNote = QStringLiteral("Media S/N %1 was destroyed at station %2: record %3, %4");
const QString AlsoElsewhereNote = QStringLiteral("; also at station %1: record %2, %3");

// The central question must never hold a run up: a short time-out, and no
// answer at all is as good as "not found".
constexpr int kLookupTimeoutSeconds = 3;

QString storedCentralPassword()
{
    platform::PasswordStore* store = platform::services().centralPasswordStore;
    if (!store)
        return QString();
    const platform::PasswordStore::Stored stored = store->read();
    return stored.state == platform::PasswordStore::State::Present ? QString::fromUtf8(stored.value) : QString();
}

} // namespace

MainFormCentral::MainFormCentral(TMainForm& form)
    : QObject(&form), m_form(form), m_window(std::make_unique<TCentralDatabaseForm>())
{
    m_window->setSettingsPath(settingsPath());
    connect(m_window.get(), &TCentralDatabaseForm::settingsSaved, this, &MainFormCentral::restart);
    m_statusLabel = new QLabel(form.StatusBar1);
    m_statusLabel->setObjectName(QStringLiteral("CentralStatusLabel"));
    m_statusLabel->hide();
    form.StatusBar1->addPermanentWidget(m_statusLabel);
}

MainFormCentral::~MainFormCentral() = default;

QString MainFormCentral::settingsPath()
{
    return GetLogFilePath() + QStringLiteral("TOLM_Logger.ini");
}

void MainFormCentral::start()
{
    restart(records::central::loadCentralSettings(cvlib::IniProfile(settingsPath())));
}

void MainFormCentral::restart(const records::central::CentralSettings& settings)
{
    m_replicator.reset();
    m_lookup.reset();
    m_settings = settings;
    if (!settings.enabled() || !records::central::settingsProblem(settings).isEmpty()) {
        m_statusLabel->hide();
        return;
    }
    const QString password = storedCentralPassword();
    records::central::ReplicationTuning tuning;
    tuning.markPath = GetLogFilePath() + QStringLiteral("TOLM_Logger.central-mark");
    m_replicator =
        std::make_unique<records::central::CentralReplicator>(settings, password, m_form.DatabasePath(), tuning);
    connect(m_replicator.get(), &records::central::CentralReplicator::statusChanged, this,
            &MainFormCentral::showStatus);
    m_lookup = std::make_unique<records::central::CentralLookup>(settings, password, kLookupTimeoutSeconds);
    connect(m_lookup.get(), &records::central::CentralLookup::destroyedBeforeAnswered, this,
            &MainFormCentral::showDestroyedElsewhere);
    m_statusLabel->show();
    showStatus(m_replicator->status());
}

void MainFormCentral::recordStored()
{
    if (!m_replicator)
        return;
    // The database may have moved or been archived since the last record.
    m_replicator->setDatabasePath(m_form.DatabasePath());
    m_replicator->recordStored();
}

void MainFormCentral::askDestroyedBefore(const QString& mediaSerial)
{
    if (!m_lookup || mediaSerial.isEmpty())
        return;
    m_askedSerial = mediaSerial;
    m_noteShown = m_form.StatusBar1->currentMessage();
    m_lookup->askDestroyedBefore(mediaSerial);
}

void MainFormCentral::showStatus(const records::central::ReplicationStatus& status)
{
    m_statusLabel->setText(records::central::statusBarText(status));
}

void MainFormCentral::showDestroyedElsewhere(const QString& mediaSerial,
                                             const QList<records::central::CentralRecord>& found)
{
    // A later run asked about another medium, or the note has changed.
    if (mediaSerial != m_askedSerial || m_form.StatusBar1->currentMessage() != m_noteShown)
        return;
    const QString ownStation = m_settings.stationName.trimmed();
    const QByteArray ownGeneration = m_form.Database.chainState().start;
    for (const records::central::CentralRecord& record : found) {
        // This database's own records are in the local note already.
        if (record.station == ownStation && record.generation == ownGeneration)
            continue;
        const QString note = m_noteShown.isEmpty()
            ? DestroyedElsewhereNote.arg(mediaSerial, record.station).arg(record.recordNumber).arg(record.date)
            : m_noteShown + AlsoElsewhereNote.arg(record.station).arg(record.recordNumber).arg(record.date);
        m_form.StatusBar1->showMessage(note);
        return;
    }
}
