#pragma once

#include "list_column_widths.h"

#include "records/record_fields.h"
#include "supervisor/sanitization_settings.h"
#include "supervisor/supervisor_fields.h"

#include <QMainWindow>
#include <QSet>

#include <array>
#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTableView;
class QTimer;

class TAboutBox;
class TDatabaseForm;
class TDestroyForm;
class TFormLabel;
class TMachineForm;
class TPasswordForm;
class TPrintForm;
class TSupervisorForm;

namespace cvlib {
class TCvIniFile;
class TCvLabeledEdit;
} // namespace cvlib

namespace app {

class MainFormDatabaseHost;
class StationSession;
enum class PanelGroup;

// The operator's window: a view of the station session it owns. It builds
// the controls, binds them to the session's fields and state, passes the
// operator's commands on to the session, and redraws itself from the
// session's signals. The program-wide state is the session's.
//
// Its implementation is split by concern: the controls and their layout
// (main_form_layout.cpp), start-up, activation, clock and closing
// (main_form_lifecycle.cpp), binding the panel to the session
// (main_form_panel.cpp), the machine's windows (main_form_machine.cpp),
// printing (main_form_printing.cpp), certificates (main_form_certificate.cpp)
// and the supervisor's part
// (main_form_supervisor.cpp).
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    // Builds the window, lets its persistent components read the settings
    // file, then runs FormCreate: the database is settled when this returns.
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // The windows created after this one that it works with.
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
    // Program start hands them over once all exist; each gets what it needs
    // of this window and the session.
    void setOtherWindows(const OtherWindows& windows);
    const OtherWindows& otherWindows() const { return Windows; }

    StationSession& session() { return *m_session; }
    const StationSession& session() const { return *m_session; }

signals:
    // The window has closed; the program ends.
    void closed();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class PrintingHost;
    class SupervisorHost;

    // ---- Start-up, activation, clock, closing (main_form_lifecycle.cpp) ------
    void FormCreate();
    void FormActivate();
    // False while the machine is busy (the close follows the exchange), or
    // when records waiting for the file could be kept nowhere and the
    // operator chose to stay.
    bool FormCloseQuery();
    void FormClose();
    void TimerTimeTimer();
    void Exit1Click();
    void About1Click();
    // Opens the program's guide, kept beside the executable.
    void HelpFile1Click();
    void SetFontSize();

    // ---- The panel and the session (main_form_panel.cpp) ---------------------
    void bindSession();
    void showField(records::RecordField field, const QString& text);
    // Enables each control as the session's activity and machine allow.
    void showActivity();
    void showMachine();
    void showLabelPrinting();
    void showCentralStatus(const QString& status);
    void showDestroyedBeforeNote(const QString& note);
    void showRunNote(const QString& note);
    void showViewedRecord();
    // DESTROY was refused for these fields: the first gets the focus, and
    // each stays marked until it holds text.
    void showMandatoryFieldsMissing(const QList<records::RecordField>& fields);
    void setFieldMarked(records::RecordField field, bool marked);
    QWidget* fieldControl(records::RecordField field) const;
    void showDestroyEnabled(bool enabled);
    void showChainStatus(const QString& status);
    void ButtonClearCompanyClick();
    void ButtonClearMediaClick();
    void ListBoxClick(const QModelIndex& index);
    void ListBoxRemoveHighlight();
    // In place of the rows: that nothing matches the search.
    void showSearchNote();
    // Each column is as wide as its rows, its heading and its designed width
    // need, unless the operator gave it a width; columns only grow, so the
    // list does not shift under the pointer as the search narrows it.
    void fitListColumns();
    void listColumnResized(int column, int newWidth);
    void saveListColumnWidths();

    // ---- The machine (main_form_machine.cpp) ----------------------------------
    void ButtonFindFtdiClick();
    void ButtonDestroyClick();
    void showMachineExchange(bool talking);
    void showDestroyWindow(bool shown);
    void showDestroyProgress(int barPosition);
    void showNoticeWindow(bool shown);

    // ---- Printing (main_form_printing.cpp) --------------------------------------
    void setUpPrinting();
    void ButtonPrintClick();
    void ButtonRefreshClick();
    void ButtonPrintLabelClick();
    void ButtonPrintTestlabelClick();
    void ButtonLabelPrintEnableClick();
    // The label printer's position among the installed printers, or 99999
    // when it is not installed; the Alert form tells the operator so.
    int GetPrinterIndex(const QString& szPrinterName);
    int GetPrinterIndexAlert(const QString& szPrinterName);
    // fType true: the label of the newest record; false: the test label.
    void PrintLabel(bool fType);
    // The label printer's name as the label setup window shows it.
    QString LabelPrinterName() const;
    // At each activation: the label setup window shows the label printer's
    // name from the settings; a missing printer switches labels off.
    void CheckLabelPrinter();

    // ---- Certificates (main_form_certificate.cpp) --------------------------------
    // "Certificate": one signed certificate of the highlighted records, saved
    // as a PDF file and, if the operator wishes, printed.
    void ButtonCertificateClick();
    // Before the first certificate the station is named, once; false when
    // the operator cancelled or the name could not be saved (said).
    bool stationNamed();
    // The supervisor window's "Export Public Key…": the station's public key
    // into a file of the supervisor's choosing.
    void exportPublicKey();

    // ---- Supervisor (main_form_supervisor.cpp) ----------------------------------
    // "&Supervisor": the password, then the supervisor window.
    void Supervisor1Click();
    // Shows and hides the fields as the supervisor chose, emptying the hidden.
    void SetDisplayedFields();
    // The supervisor's ticks; without the supervisor window every field is
    // shown and none is mandatory.
    supervisor::FieldChoices supervisorChoices() const;
    // The supervisor's rules for runs and certificates, from the supervisor
    // window's controls as they stand, else from the settings file.
    supervisor::SanitizationSettings sanitizationSettings() const;

    // ---- The controls (main_form_layout.cpp) -------------------------------------
    void buildMenus();
    QWidget* buildTitle();
    QWidget* buildNoticeLines();
    QGroupBox* buildCompanyGroup();
    QGroupBox* buildMediaOwnerGroup();
    QGroupBox* buildMediaInfoGroup();
    QGroupBox* buildMachineGroup();
    QGroupBox* buildModeGroup();
    QGroupBox* buildLabelGroup();
    QGroupBox* buildReportGroup();
    QGroupBox* buildMediaProcessedGroup();
    QGroupBox* buildDebugGroup();
    // The labelled edit of each record field of a group, made from the field
    // table.
    void makeFieldEdits(QGroupBox* group, PanelGroup panelGroup);
    cvlib::TCvLabeledEdit* makeMachineField(QWidget* parent, const QString& name, const QString& caption,
                                            int maxLength);
    cvlib::TCvLabeledEdit* edit(records::RecordField field) const;
    void setReadingOrder();

    // The settings component comes first: the session keeps its values in it.
    // String0 label printer, String1 database path, String2 the widths the
    // operator gave the list's columns.
    cvlib::TCvIniFile* CvIniFile = nullptr;
    std::unique_ptr<StationSession> m_session;
    std::unique_ptr<MainFormDatabaseHost> m_databaseHost;
    std::unique_ptr<PrintingHost> m_printingHost;
    OtherWindows Windows;

    QFrame* PanelTitle = nullptr;
    QLabel* LabelTitle = nullptr;
    QLabel* ImageLogo = nullptr;
    QGroupBox* GroupBoxCompany = nullptr;
    QPushButton* ButtonClearCompany = nullptr;
    QGroupBox* GroupBoxMediaOwner = nullptr;
    QPushButton* ButtonClearMedia = nullptr;
    QGroupBox* GroupBoxMediaInfo = nullptr;
    QLabel* LabelMediaInfoType = nullptr;
    QComboBox* ComboMediaInfoType = nullptr;
    QGroupBox* GroupBoxMachine = nullptr;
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
    QPushButton* ButtonCertificate = nullptr;
    QGroupBox* GroupBoxMediaProcessed = nullptr;
    QLineEdit* EditSearch = nullptr;
    QTableView* ListBox = nullptr;
    QLabel* LabelSearchNote = nullptr;
    // Writes the operator's column widths once the dragging has stopped.
    QTimer* m_columnWidthsSave = nullptr;
    // Never shown: the outcome of the last run, and the machine's run time.
    QGroupBox* Debug1 = nullptr;
    cvlib::TCvLabeledEdit* EditMachineDestroyTime = nullptr;
    QAction* Supervisor1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* HelpFile1 = nullptr;
    QAction* About1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* CentralStatusLabel = nullptr;
    // Above the panel: which stored record is on show, the note that the
    // run's medium was destroyed before, and the note that the run fell
    // short of the supervisor's rules.
    QLabel* LabelViewingRecord = nullptr;
    QLabel* LabelDestroyedBefore = nullptr;
    QLabel* LabelRunNote = nullptr;
    QLabel* ChainStatusLabel = nullptr;
    // The control of each record field (kPanelFields), by field.
    std::array<QWidget*, records::kRecordFieldCount> m_fieldControls{};

    // The operator closed the window while the machine was busy; it closes
    // once the exchange is over.
    bool m_closeAfterExchange = false;
    // Empty mandatory fields that DESTROY named, marked until filled.
    std::array<bool, records::kRecordFieldCount> m_markedFields{};
    // What the session was doing at its last change.
    int m_lastActivity = 0;
    // The busy cursor is up for a machine exchange.
    bool m_busyCursor = false;
    // The closing message has been shown; later activations stay quiet.
    bool m_closingAtActivation = false;
    // The least width of each list column (designed, heading, date and time
    // texts), and the widths the operator set; 0 where none.
    ListColumnWidths m_leastColumnWidths{};
    ListColumnWidths m_operatorColumnWidths{};
    // The window itself is sizing the columns: not the operator's widths.
    bool m_sizingColumns = false;
    // The records of the rows last measured: the columns already fit them,
    // so a refill that adds one record measures that one alone.
    // A database that shrank (archived, or another taken up) numbers its
    // records anew, so what was measured of the old one counts no more.
    QSet<qsizetype> m_measuredRecords;
    qsizetype m_measuredLineCount = 0;
};

} // namespace app
