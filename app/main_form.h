#pragma once

#include "records/destroyed_media_index.h"
#include "main_form_database.h"

#include "records/record_database.h"
#include "records/record_lines.h"
#include "supervisor/supervisor_password.h"

#include <QByteArray>
#include <QCursor>
#include <QList>
#include <QMainWindow>

#include <array>
#include <memory>
#include <utility>

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTableView;
class QTimer;

namespace cvlib {
class TCvIniFile;
class TCvLabeledEdit;
} // namespace cvlib
namespace records {
class RecordListModel;
}
namespace machine {
class D2XXAnsiUnit;
struct MachineIdentity;
}
class QModelIndex;

class MainFormCentral;
class TAboutBox;
class TDatabaseForm;
class TDestroyForm;
class TFormLabel;
class TMachineForm;
class TPasswordForm;
class TPrintForm;
class TSupervisorForm;

// The operator's window. It owns the program-wide state (the database, the
// machine found, the flags) and every control the operator works with; the
// other windows and the machine link act on it through its operations.
//
// Its implementation is split by concern: the controls and their layout
// (main_form_layout.cpp), start-up, activation, clock and closing
// (main_form_lifecycle.cpp), the entry panel (main_form_panel.cpp), the
// record list and viewer (main_form_record_list.cpp), "Find Machine"
// (main_form_discovery.cpp) and DESTROY with its hand-over
// (main_form_destroy.cpp).
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    // Builds the window, lets its persistent components read the settings
    // file, then runs FormCreate: the database is settled when this returns.
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // The windows created after this one that it works with; program start
    // hands them over once all exist.
    struct OtherWindows {
        TAboutBox* AboutBox = nullptr;
        TDestroyForm* DestroyForm = nullptr;
        TSupervisorForm* SupervisorForm = nullptr;
        TPasswordForm* PasswordForm = nullptr;
        TPrintForm* PrintForm = nullptr;
        TMachineForm* MachineForm = nullptr;
        TFormLabel* FormLabel = nullptr;
        TDatabaseForm* DatabaseForm = nullptr;
    };
    void setOtherWindows(const OtherWindows& windows) { Windows = windows; }
    OtherWindows Windows;

    // ---- Database location --------------------------------------------------

    // What the database window works on (main_form_database.cpp).
    MainFormDatabaseHost DatabaseLocationHost{*this};

    // ---- Program-wide state ---------------------------------------------

    // The CSV database file in use; the database object keeps the path and
    // any record whose append is still waiting for the file.
    const QString& DatabasePath() const { return Database.path(); }
    void SetDatabasePath(const QString& path) { Database.setPath(path); }
    records::RecordDatabase Database;
    // The database file's lines, entry i being record i + 1; emptied at close.
    records::RecordLines RecordLines;
    // The database cannot be used: the next activation closes the program.
    bool DatabaseUnavailable = false;
    bool LabelPrintEnabled = false;
    // The operator's six company and media-owner entries, saved as 8-bit
    // text around operations that clear the panel.
    std::array<QByteArray, 6> StoredUserFields;

    // The machine found by "Find Machine".
    QByteArray MachineUsbSerial;     // its bridge's serial number; empty when none
    bool MachineFound = false;
    char MachineTypeCode = 'U';      // B degauss and crush, C crusher, D degausser, U unknown
    qint32 MachineDestroyTime = 0;   // whole seconds of one run
    int DestroyMode = 1;             // 1 erase, 2 crush, 3 erase and crush
    bool UsbErrorShowing = false;    // the USB interface error box is open
    QCursor SavedCursor;             // the cursor before a machine exchange

    // ---- Controls ---------------------------------------------------------

    cvlib::TCvIniFile* CvIniFile = nullptr; // String0 label printer, String1 database path
    QTimer* TimerTime = nullptr;

    QFrame* PanelTitle = nullptr;
    QLabel* LabelTitle = nullptr;
    QLabel* ImageLogo = nullptr;

    QGroupBox* GroupBoxCompany = nullptr;
    cvlib::TCvLabeledEdit* EditCompanyName = nullptr;
    cvlib::TCvLabeledEdit* EditCompanyOperator = nullptr;
    cvlib::TCvLabeledEdit* EditCompanySupervisor = nullptr;
    cvlib::TCvLabeledEdit* EditCompanySite = nullptr;
    QPushButton* ButtonClearCompany = nullptr;

    QGroupBox* GroupBoxMediaOwner = nullptr;
    cvlib::TCvLabeledEdit* EditMediaOwnerCompany = nullptr;
    cvlib::TCvLabeledEdit* EditMediaOwnerDepartment = nullptr;
    QPushButton* ButtonClearMedia = nullptr;

    QGroupBox* GroupBoxMediaInfo = nullptr;
    QLabel* LabelMediaInfoType = nullptr;
    QComboBox* ComboMediaInfoType = nullptr;
    cvlib::TCvLabeledEdit* EditMediaInfoSN = nullptr;
    cvlib::TCvLabeledEdit* EditMediaInfoCapacity = nullptr;
    cvlib::TCvLabeledEdit* EditMediaInfoPN = nullptr;
    cvlib::TCvLabeledEdit* EditMediaInfoClass = nullptr;
    cvlib::TCvLabeledEdit* EditMediaInfoRemarks = nullptr;

    QGroupBox* GroupBoxMachine = nullptr;
    cvlib::TCvLabeledEdit* EditDate = nullptr;
    cvlib::TCvLabeledEdit* EditTime = nullptr;
    cvlib::TCvLabeledEdit* EditMachineType = nullptr;
    cvlib::TCvLabeledEdit* EditMachineModel = nullptr;
    cvlib::TCvLabeledEdit* EditMachineSN = nullptr;
    cvlib::TCvLabeledEdit* EditMachineFW = nullptr;
    cvlib::TCvLabeledEdit* EditMachineCycles = nullptr;
    QPushButton* ButtonFindFtdi = nullptr;

    QGroupBox* GroupBoxMode = nullptr;
    QRadioButton* RadioErase = nullptr;
    QRadioButton* RadioCrush = nullptr;
    QRadioButton* RadioEraseAndCrush = nullptr;
    QFrame* PanelDestroy = nullptr;
    QPushButton* ButtonDestroy = nullptr;

    QGroupBox* GroupBoxLabel = nullptr;
    QPushButton* ButtonPrintLabel = nullptr;       // "Reprint"
    QPushButton* ButtonPrintTestlabel = nullptr;   // "Test"
    QPushButton* ButtonLabelPrintEnable = nullptr; // "Disable" / "Enable"

    QGroupBox* GroupBoxReport = nullptr;
    QPushButton* ButtonPrint = nullptr;
    QPushButton* ButtonRefresh = nullptr; // "Resume"

    QGroupBox* GroupBoxMediaProcessed = nullptr;
    QTableView* ListBox = nullptr;
    records::RecordListModel* ListModel = nullptr;

    // Never shown: carries a run's outcome from the machine to the record.
    QGroupBox* Debug1 = nullptr;
    cvlib::TCvLabeledEdit* EditCapacitorVoltage = nullptr;
    cvlib::TCvLabeledEdit* EditMagneticFieldGuass = nullptr;
    cvlib::TCvLabeledEdit* EditResult = nullptr;
    cvlib::TCvLabeledEdit* EditMachineDestroyTime = nullptr;

    QAction* Supervisor1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* HelpFile1 = nullptr;
    QAction* About1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    // ---- Field groups -----------------------------------------------------

    QList<cvlib::TCvLabeledEdit*> UserFields;      // the six company and media-owner edits
    QList<cvlib::TCvLabeledEdit*> MediaInfoFields; // the five media edits (not the Type list)
    QList<cvlib::TCvLabeledEdit*> MachineFields;   // Date, Time and the five machine edits
    QList<cvlib::TCvLabeledEdit*> ResultFields;    // voltage, gauss, result

    // ---- Start-up, activation, clock, closing -------------------------------

    void FormCreate();
    void FormActivate();
    // Allows the close unless the machine is busy, or records waiting for
    // the file could be kept nowhere and the operator says no.
    bool FormCloseQuery();
    void FormClose();
    void TimerTimeTimer();
    void Exit1Click();
    void About1Click();
    void SetFontSize();

    // ---- Help menu ----------------------------------------------------------

    // Opens the program's guide, kept beside the executable.
    void HelpFile1Click();

    // ---- Entry panel --------------------------------------------------------

    void ClearUserFields();
    void ClearMediaInfoFields();
    void ClearCompanyFields();
    void ClearMediaFields();
    void ButtonClearCompanyClick();
    void ButtonClearMediaClick();
    void StoreCurrentUserData();
    void RestoreCurrentUserData();
    void ClearStoredUserData();
    void EnableUserFields();
    void DisableUserFields();
    void EnableMachineFields();
    void DisableMachineFields();
    void EnableButtons();
    void DisableButtons();

    // ---- Record list and viewer ---------------------------------------------

    // Where each record field is shown: every field but the record number
    // and the Media Type, which is the Type list's choice.
    std::array<std::pair<records::RecordField, cvlib::TCvLabeledEdit*>, 21> RecordFieldControls() const;

    void PopulateListBox();
    void ListBoxClick(const QModelIndex& index);
    // iIndex counts records from 1.
    void ShowRecordData(int iIndex);
    void ListBoxRemoveHighlight();

    // ---- Machine discovery --------------------------------------------------

    // The link to the machine's USB bridge, over the installed bridge driver.
    std::unique_ptr<machine::D2XXAnsiUnit> UsbLink;

    void ButtonFindFtdiClick();
    void FindFTDI();
    // Fills the machine panel from an identification reply; false when the
    // reply is not a destruction machine's.
    bool ProcessMachineInfo(const QByteArray& szMachineInfo);
    void ShowNoMachineMessage();
    void ClearMachineType();

    // ---- Destroy workflow ---------------------------------------------------

    // A run is between its DESTROY press and the end of its hand-over: the
    // window must not close, and no second run, "Find Machine", supervisor
    // window or database operation may start.
    bool RunInProgress = false;
    // "Find Machine" is asking the attached devices.
    bool DiscoveryInProgress = false;
    // The operator closed the window while the machine was busy; it closes
    // once the exchange is over.
    bool CloseAfterExchange = false;

    // Media destroyed successfully before, by serial number: a medium
    // brought again is pointed out in the status bar at DESTROY.
    records::DestroyedMediaIndex DestroyedMedia;
    void ShowDestroyedBefore();
    // The newest record's chain value, for its label; empty while the
    // record is not yet chained.
    QByteArray NewestChainValue() const;
    // Builds that index a piece at a time while the window is idle.
    void IndexDestroyedMedia();

    void ButtonDestroyClick();
    void MachineStartDestroy();
    // Appends one record built from the window's fields to the database.
    void StoreData();

    // ---- Central database ---------------------------------------------------

    // Copies of the records on a central server, the status bar line and the
    // cross-station "destroyed before?" (main_form_central.cpp); set by the
    // program start, none in tests that do not ask for it.
    MainFormCentral* Central = nullptr;

    // ---- Supervisor ---------------------------------------------------------

    // The installation's password key and initial password, and the user's
    // stored password; set up by FormCreate.
    supervisor::SupervisorPassword SupervisorPassword;
    // The password was given at the last "&Supervisor".
    bool SupervisorAccepted = false;

    // FormCreate's first step: stores the initial supervisor password when
    // none is stored yet.
    void StoreInitialSupervisorPassword();
    // "&Supervisor": the password, then the supervisor window.
    void Supervisor1Click();
    // Shows and hides the fields as the supervisor chose, emptying the hidden.
    void SetDisplayedFields();
    // True when every shown field the supervisor made mandatory is filled.
    bool CheckMandatoryFields();
    // ---- Report and label printing (main_form_printing.cpp) ------------------

    // "Print": one report page per highlighted record. "Resume": back from
    // viewing records to data entry.
    void ButtonPrintClick();
    void ButtonRefreshClick();

    // The label printer's position among the installed printers, or 99999
    // when it is not installed; the Alert form tells the operator so.
    int GetPrinterIndex(const QString& szPrinterName);
    int GetPrinterIndexAlert(const QString& szPrinterName);
    // fType true: the label of the newest record; false: the test label.
    void PrintLabel(bool fType);
    void ShowLabelPrintButtons();
    void HideLabelPrintButtons();
    void ButtonPrintLabelClick();
    void ButtonPrintTestlabelClick();
    void ButtonLabelPrintEnableClick();
    // The label printer's name as the label setup window shows it.
    QString LabelPrinterName() const;
    // At each activation: the label setup window shows the label printer's
    // name from the settings; a missing printer switches labels off.
    void CheckLabelPrinter();

    // What the printing windows see of this window.
    class PrintingHost;
    PrintingHost* PrintingWindowsHost = nullptr;
    void setUpPrinting();

signals:
    // The window has closed; the program ends.
    void closed();
    // The label of the record at this 0-based line index is due on the label
    // printer.
    void labelPrintRequested(int recordIndex);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // After start-up has loaded the database: holds it, settles its chain
    // and writes the records kept over the last close. False when the
    // program must close.
    bool OpenDatabaseForUse();
    // At close: the records still waiting for the file are written or
    // spooled. False when the operator keeps the program open.
    bool KeepWaitingRecords();
    // The status bar's line about the record chain; hidden while all is well.
    void ShowChainStatus();
    QLabel* m_chainStatusLabel = nullptr;

    bool showMachineIdentity(const machine::MachineIdentity& identity);
    // Carries out a close that was put off while the machine was busy.
    void closeIfAskedMeanwhile();

    void buildMenus();
    QWidget* buildTitle();
    QGroupBox* buildCompanyGroup();
    QGroupBox* buildMediaOwnerGroup();
    QGroupBox* buildMediaInfoGroup();
    QGroupBox* buildMachineGroup();
    QGroupBox* buildModeGroup();
    QGroupBox* buildLabelGroup();
    QGroupBox* buildReportGroup();
    QGroupBox* buildMediaProcessedGroup();
    QGroupBox* buildDebugGroup();
    cvlib::TCvLabeledEdit* makeEntryField(QWidget* parent, const QString& name, const QString& caption,
                                          int maxLength);
    cvlib::TCvLabeledEdit* makeMachineField(QWidget* parent, const QString& name, const QString& caption);
    void setReadingOrder();

    // The closing message has been shown; later activations stay quiet.
    bool m_closingAtActivation = false;
};
