#pragma once

#include "records/destroyed_media_index.h"
#include "records/record_database.h"
#include "records/record_fields.h"
#include "records/record_lines.h"
#include "records/record_list_model.h"
#include "records/record_search.h"
#include "supervisor/sanitization_settings.h"
#include "supervisor/supervisor_fields.h"
#include "supervisor/supervisor_password.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <map>
#include <memory>

namespace cvlib {
class TCvIniFile;
}
namespace machine {
class D2XXAnsiUnit;
struct DestroyOutcome;
struct MachineIdentity;
} // namespace machine

namespace app {

// The machine "Find Machine" identified.
struct StationMachine {
    // Its bridge's serial number, which every exchange opens; empty when none.
    // A run that loses the link keeps it.
    QByteArray MachineUsbSerial;
    // The last discovery identified a machine.
    bool MachineFound = false;
    // A run lost the link since: the machine must be found again before the
    // next run, and the panel stays closed until it is.
    bool linkLost = false;
    char MachineTypeCode = 'U'; // B degauss and crush, C crusher, D degausser, U unknown
    qint32 MachineDestroyTime = 0; // whole seconds of one run
    QString destroyTimeText;       // as the machine sent it
};

// The operator station without its windows: the record database and its
// lines, the machine and the run in progress, the operator's entries, the
// clock, the supervisor password and label printing on or off. The main
// window is a view of it; tests drive it with fake platform parts.
//
// Every operation runs on the user-interface thread. Those that talk to the
// machine keep the event loop turning while they wait, so the window may ask
// for other operations meanwhile: busy() is true then, and each operation
// that needs the machine or changes the panel refuses while it is.
class StationSession : public QObject {
    Q_OBJECT

public:
    enum class Activity {
        Idle,
        FindingMachine, // "Find Machine" is asking the attached devices
        Running,        // a DESTROY press, from its remote check to the end of its hand-over
        ViewingRecord,  // a stored record fills the panel, from a row's click to "Resume"
    };
    Q_ENUM(Activity)

    // `settings` is the main window's settings component: String0 the label
    // printer, String1 the database path, kept under the window's name. The
    // session gives it its design values; its owner then lets it read the
    // settings file before start().
    explicit StationSession(cvlib::TCvIniFile& settings, QObject* parent = nullptr);
    ~StationSession() override;

    // ---- Start and close ----------------------------------------------------

    // The main window's start-up once its settings are read: the supervisor
    // password, the database (chosen, loaded and listed, or found unusable),
    // the entries emptied and the clock started.
    void start();
    // The main window closes: the clock stops, the database is let go and
    // RecordLines is released.
    void close();
    // Before the close: records still waiting for the database are written,
    // or kept in the spool for the next start. False when they could be kept
    // nowhere and the operator chose to stay.
    bool keepWaitingRecords();
    // The database cannot be used: the main window's next activation closes
    // the program.
    bool DatabaseUnavailable() const { return m_databaseUnavailable; }
    void setDatabaseUnavailable() { m_databaseUnavailable = true; }

    Activity activity() const { return m_activity; }
    // The machine is being talked to: finding it or running.
    bool busy() const { return m_activity == Activity::FindingMachine || m_activity == Activity::Running; }

    // ---- The records --------------------------------------------------------

    const QString& DatabasePath() const { return m_database.path(); }
    void SetDatabasePath(const QString& path) { m_database.setPath(path); }
    records::RecordDatabase& Database() { return m_database; }
    const records::RecordDatabase& Database() const { return m_database; }
    // The database file's lines, entry i being record i + 1.
    records::RecordLines& RecordLines() { return m_recordLines; }
    const records::RecordLines& RecordLines() const { return m_recordLines; }
    // The record list: a row per record line, newest first.
    records::RecordListModel& listModel() { return *m_listModel; }
    const records::RecordListModel& listModel() const { return *m_listModel; }

    // The list shows RecordLines afresh, its newest record on top.
    void PopulateListBox();
    // Appends one record to the database and lists it; a failed write is
    // told to the operator and the record kept for the next append.
    records::StoreResult StoreData(const records::RecordFields& record);
    // The database path the settings hold, or DatabasePath when they hold
    // none; and keeping a new one there.
    QString savedDatabasePath() const;
    void saveDatabasePath(const QString& path);
    // RecordLines was replaced (the database archived or moved).
    void recordLinesReplaced();
    // The newest record's chain value, for its label; empty while that record
    // is not yet chained.
    QByteArray NewestChainValue() const;
    // What the operator should know of the record chain, in plain words;
    // empty while all is well.
    QString chainStatus() const { return m_chainStatus; }
    // Looks at the chain again, e.g. after the database window started a
    // new one.
    void refreshChainStatus();

    // ---- The search box -------------------------------------------------------

    // What is typed in the search box: the list shows only the records whose
    // number it is, or whose date, media owner or media serial number holds
    // it, newest first; an empty text shows every record. Records stored
    // meanwhile are listed when they match.
    void setSearchText(const QString& text);
    const QString& searchText() const { return m_searchText; }
    // What the list says in place of its rows when nothing matches the
    // search text; empty while it lists records or no search is typed.
    QString searchNote() const;

    // ---- The operator's entries and the panel's fields ------------------------

    // What the panel's fields hold, as record fields: the operator's entries,
    // the Type list's text as Media Type, the clock, the machine and the
    // outcome of the last run, or a viewed record.
    const records::RecordFields& fields() const { return m_fields; }
    const QString& field(records::RecordField field) const { return m_fields[field]; }
    // The operator typed into a field (or a field was emptied).
    void setField(records::RecordField field, const QString& text);

    void ClearUserFields();
    void ClearMediaInfoFields();
    void ClearCompanyFields();
    void ClearMediaFields();
    void ClearStoredUserData();
    // The six UserFields saved as 8-bit text around operations that clear
    // the panel, and given back.
    void StoreCurrentUserData();
    void RestoreCurrentUserData();
    const std::array<QByteArray, 6>& StoredUserFields() const { return m_storedUserFields; }
    // True when every field the supervisor's choices show and make mandatory
    // holds more than blanks.
    bool CheckMandatoryFields(const supervisor::FieldChoices& choices) const;
    // The fields the supervisor's choices show and make mandatory that hold
    // only blanks, in the panel's reading order.
    QList<records::RecordField> EmptyMandatoryFields(const supervisor::FieldChoices& choices) const;

    // ---- The clock -------------------------------------------------------------

    // One tick: Date and Time show the present.
    void TimerTimeTimer();
    bool clockRunning() const { return m_clock.isActive(); }
    int clockInterval() const { return m_clock.interval(); }

    // ---- The machine -----------------------------------------------------------

    const StationMachine& machine() const { return m_machine; }
    // A machine was found and no run has lost it since.
    bool machineIdentified() const { return m_machine.MachineFound && !m_machine.linkLost; }
    // "Find Machine": the entries are saved, the panel emptied, the devices
    // asked, the entries given back.
    void findMachine();
    void FindFTDI();
    // Takes an identification reply; false when it is not a destruction
    // machine's.
    bool ProcessMachineInfo(const QByteArray& szMachineInfo);
    // Empties the machine fields; MachineTypeCode stays.
    void ClearMachineType();
    // The USB interface error box is up.
    bool UsbErrorShowing() const { return m_usbErrorShowing; }

    // ---- DESTROY ---------------------------------------------------------------

    // DESTROY pressed with this mode (1 erase, 2 crush, 3 erase and crush):
    // the mandatory fields under the supervisor's choices, the question (or
    // refusal) before a run that only degausses a flash medium, the remote
    // check of a degauss-and-crush machine, then the run and its hand-over.
    // Refused unless the station is idle with a machine identified.
    void destroy(int mode, const supervisor::FieldChoices& choices);
    bool checkRemote();
    // The run on the identified machine, then its hand-over: the record is
    // stored the moment the outcome is known, before the run's boxes; then
    // it is listed and its label printed, and the station made ready for the
    // next medium, or sent back to "Find Machine" after a link failure.
    void MachineStartDestroy();
    int DestroyMode() const { return m_destroyMode; }
    // Points out a medium this database holds a successful destruction of;
    // other stations are asked through destroyedBeforeAsked.
    void ShowDestroyedBefore();
    // The note belongs to the medium of the run it was made for: it goes
    // when the operator enters another medium, views a record or finds the
    // machine, and the next run makes its own.
    QString destroyedBeforeNote() const { return m_destroyedBeforeNote; }
    void setDestroyedBeforeNote(const QString& note);
    // The last run fell short of the supervisor's rules: a field below the
    // minimum for its media type, or a flash medium that was degaussed. Said
    // beside the destroyed-before note, and gone when it goes. The list
    // marks the record's row with the same words: from the note while the
    // program runs, and from what the record holds at every start.
    QString runNote() const { return m_runNote; }

    // The supervisor's rules for runs and certificates: read from the
    // settings file at start, then handed over as the supervisor changes them.
    const supervisor::SanitizationSettings& sanitizationSettings() const { return m_sanitization; }
    void setSanitizationSettings(const supervisor::SanitizationSettings& settings);
    // The supervisor's choice: followed from the next run on, and written
    // to the settings file at once (the certificate command reads them
    // there); a file that cannot be written is said in a box.
    void keepSanitizationSettings(const supervisor::SanitizationSettings& settings);
    // The settings file the session and the supervisor window keep their values in.
    QString settingsFilePath() const;

    // ---- Viewing records -------------------------------------------------------

    // A row of the list was clicked: the clock stops, the entries are saved
    // the first time, and the record fills the panel.
    void viewRecord(int iIndex);
    // iIndex counts records from 1.
    void ShowRecordData(int iIndex);
    // Record iIndex (from 1, a valid one) as the file holds it, with its
    // number.
    records::RecordFields storedRecord(int iIndex) const;
    // The number of the record on show, as the list shows it; empty unless a
    // record is viewed.
    QString viewedRecordNumber() const { return m_viewedRecordNumber; }
    // "Resume": the saved entries and the Type the operator had chosen come
    // back, and the machine is found again.
    void resume();

    // ---- Label printing ---------------------------------------------------------

    // Labels are printed after each run and may be reprinted: switched on
    // and the label printer not found missing.
    bool LabelPrintEnabled() const { return m_labelsSwitchedOn && m_labelPrinter != LabelPrinter::Missing; }
    // The operator's switch ("Disable" / "Enable").
    bool labelsSwitchedOn() const { return m_labelsSwitchedOn; }
    void setLabelPrintEnabled(bool enabled);
    // The label printer was found at the last look: the label buttons work.
    bool labelButtonsAvailable() const { return m_labelPrinter == LabelPrinter::Found; }
    // What the look-up of the label printer found at an activation.
    void labelPrinterLookedUp(bool installed);
    // The supervisor chose a label printer: it is kept and labels go to it.
    void labelPrinterChosen(const QString& printerName);
    QString labelPrinterName() const;

    // ---- Supervisor and central database ------------------------------------------

    supervisor::SupervisorPassword& SupervisorPassword() { return m_supervisorPassword; }
    // The central database's line for the status bar; empty when none is set.
    QString centralStatus() const { return m_centralStatus; }
    void setCentralStatus(const QString& status);

signals:
    void activityChanged(app::StationSession::Activity activity);
    // The machine was found, lost or changed.
    void machineChanged();
    void fieldChanged(records::RecordField field, const QString& text);
    // The list was refilled; no row stays highlighted.
    void listRefilled();
    // A record was stored and listed. `printLabel`: it is a run's, and its
    // label is due.
    void recordStored(qsizetype recordIndex, bool printLabel);
    void destroyedBeforeNoteChanged(const QString& note);
    void runNoteChanged(const QString& note);
    // DESTROY was refused for these empty mandatory fields, after its box.
    void mandatoryFieldsMissing(const QList<records::RecordField>& fields);
    // A stored record fills the panel.
    void recordShown(const QString& recordNumber);
    void destroyedBeforeAsked(const QString& mediaSerial);
    void centralStatusChanged(const QString& status);
    void chainStatusChanged(const QString& status);
    void labelPrintingChanged();
    void clockTicked();
    // A run's destruction window goes up (its bar at 0) or away.
    void destroyWindowChanged(bool shown);
    void destroyProgress(int barPosition);
    // The machine is being talked to, and the operator must wait.
    void machineExchangeChanged(bool talking);
    // A run's record is stored, but its outcome falls short of the
    // supervisor's rules (a field below the minimum for its media type).
    void runWarning(const QString& warning);

private:
    class RunObserver;
    enum class LabelPrinter { NotLookedUp, Found, Missing };

    void setActivity(Activity activity);
    void setFields(const records::RecordFields& fields);
    void clearFields(const QList<records::RecordField>& fields);
    void setMachineExchange(bool talking);
    void showMachineIdentity(const machine::MachineIdentity& identity);
    // The run's record, the moment its outcome is known.
    void storeOutcome(const machine::DestroyOutcome& outcome);
    records::StoreResult appendRecord(const records::RecordFields& panel);
    void IndexDestroyedMedia();
    // After start-up has loaded the database: holds it, settles its chain and
    // writes the records kept over the last close. False when the program
    // must close.
    bool openDatabaseForUse();
    // The search index catches up with the lines in slices, so a first
    // keystroke after start finds it ready.
    void IndexForSearch();
    void applySearch();
    void showUsbInterfaceError();
    void setRunNote(const QString& note);
    // Why a listed record fell short; empty when it did not.
    QString shortfallOf(const QStringList& pieces, qsizetype lineIndex) const;

    cvlib::TCvIniFile& m_settings;
    records::RecordDatabase m_database;
    records::RecordLines m_recordLines;
    std::unique_ptr<records::RecordListModel> m_listModel;
    records::DestroyedMediaIndex m_destroyedMedia;
    std::unique_ptr<machine::D2XXAnsiUnit> m_link;
    supervisor::SupervisorPassword m_supervisorPassword;
    QTimer m_clock;

    Activity m_activity = Activity::Idle;
    StationMachine m_machine;
    records::RecordFields m_fields;
    std::array<QByteArray, 6> m_storedUserFields;
    // The Type list's text when the viewing began: a viewed record's Type
    // must not pass to the next medium.
    QString m_typeBeforeViewing;
    int m_destroyMode = 1;
    qsizetype m_runRecordIndex = -1;
    bool m_databaseUnavailable = false;
    bool m_usbErrorShowing = false;
    bool m_labelsSwitchedOn = true;
    LabelPrinter m_labelPrinter = LabelPrinter::NotLookedUp;
    QString m_destroyedBeforeNote;
    QString m_destroyedBeforeSerial;
    QString m_runNote;
    QString m_runNoteSerial;
    // The runs of this session that fell short, by RecordLines index: the
    // record keeps "Unknown" for a typed media type, the note the type typed.
    std::map<qsizetype, QString> m_runShortfalls;
    QString m_viewedRecordNumber;
    QString m_centralStatus;
    QString m_chainStatus;
    // At start: records a crash left unchained were chained late. Said until
    // the next record.
    QString m_chainNote;
    supervisor::SanitizationSettings m_sanitization;
    QString m_runWarning;
    records::RecordSearchIndex m_searchIndex;
    records::RecordFilter m_searchFilter;
    QString m_searchText;
};

} // namespace app
