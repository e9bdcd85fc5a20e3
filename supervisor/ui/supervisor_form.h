#pragma once

#include "supervisor/sanitization_settings.h"
#include "supervisor/supervisor_fields.h"

#include <QDialog>

#include <array>

class QAction;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace cvlib {
class TCvCheckbox;
class TCvEdit;
} // namespace cvlib
namespace supervisor {
class SupervisorHost;
class SupervisorPassword;
} // namespace supervisor

// The supervisor's settings window, opened from "&File" / "&Supervisor" once
// the password has been given: which fields the main window shows and which
// of them must be filled, the report's line spacing, a new password, and the
// way to the label printer and database windows. Its ticks and the line
// spacing keep themselves in the settings file.
class TSupervisorForm : public QDialog {
    Q_OBJECT
public:
    explicit TSupervisorForm(QWidget* parent = nullptr);
    ~TSupervisorForm() override;

    // Handed over by the main window before the window is shown: the window
    // it acts on (kept only while shown), the password it changes, and the
    // windows its menu opens.
    void setHost(supervisor::SupervisorHost* host) { m_host = host; }
    void setSupervisorPassword(const supervisor::SupervisorPassword* password) { m_password = password; }
    void setLabelPrinterWindow(QDialog* window) { m_labelPrinterWindow = window; }
    void setDatabaseWindow(QDialog* window) { m_databaseWindow = window; }
    void setCentralDatabaseWindow(QDialog* window) { m_centralDatabaseWindow = window; }
    // The settings file the certificate settings window reads and writes.
    void setSettingsPath(const QString& path);

    // The ticks as they stand.
    supervisor::FieldChoices Choices() const;
    // Shows each field whose Displayed box is ticked; hides and empties the
    // others.
    void SetDisplayedFields(supervisor::SupervisorHost& host) const;
    // True when every displayed and mandatory field holds more than blanks.
    bool CheckMandatoryFields(const supervisor::SupervisorHost& host) const;
    // The report's line spacing as typed.
    QString LineSpacing() const;
    // The rules for runs and certificates as the controls hold them.
    supervisor::SanitizationSettings sanitizationSettings() const;

    // "Close": readies the main window, applies the choices and closes.
    void ApplySupervisorChoices();
    void ButtonSaveClick();
    void ButtonSetNewPasswordClick();
    void Exit1Click();
    void LabelPrinter1Click();
    void DataBaseLocation1Click();
    void CentralDatabase1Click();
    void Certificates1Click();
    void FormActivate();

    // The caption of the group of ticks, exactly as designed.
    static QString DisplayedAndMandatoryCaption();

signals:
    // "Export Public Key…": the station's key is the program's, not this
    // window's, so the main window answers.
    void exportPublicKeyRequested();

public slots:
    // Every way of closing the window comes through here.
    void done(int result) override;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The steps of ApplySupervisorChoices before the close.
    void FormCloseQuery();
    QWidget* buildFieldGroups();
    QWidget* buildPasswordGroup();
    QWidget* buildLineSpacingGroup();
    QWidget* buildSanitizationGroup();
    // Entries refused as they are entered, the one before them staying.
    void checkMinimumGauss();
    // Marks the minimum-field edit with why its entry was refused; empty: unmarked.
    void showMinimumGaussRefused(const QString& reason);
    // A line spacing outside the range a report page is laid out for is
    // refused as it is entered, and the one before it stays.
    void checkLineSpacing();

    std::array<cvlib::TCvCheckbox*, supervisor::SupervisorFieldCount> DisplayedBoxes{};
    std::array<cvlib::TCvCheckbox*, supervisor::MandatoryFieldCount> MandatoryBoxes{};
    QPushButton* ButtonSetNewPassword = nullptr;
    QLineEdit* EditNewPassword = nullptr;
    // The new password typed once more, so a slip of the finger cannot set
    // a password nobody knows.
    QLineEdit* EditNewPasswordAgain = nullptr;
    cvlib::TCvEdit* CvEditLineSpacing = nullptr;
    // Certificates and runs on flash media (supervisor/sanitization_settings.h).
    cvlib::TCvEdit* CvEditFlashMediaTypes = nullptr;
    cvlib::TCvEdit* CvEditMagneticMediaTypes = nullptr;
    cvlib::TCvCheckbox* CvCheckRefuseFlashDegauss = nullptr;
    cvlib::TCvEdit* CvEditMinimumGauss = nullptr;
    QPushButton* ButtonSave = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* LabelPrinter1 = nullptr;
    QAction* DataBaseLocation1 = nullptr;
    QAction* CentralDatabase1 = nullptr;
    QAction* Certificates1 = nullptr;
    QAction* ExportPublicKey1 = nullptr;

    supervisor::SupervisorHost* m_host = nullptr;
    const supervisor::SupervisorPassword* m_password = nullptr;
    QDialog* m_labelPrinterWindow = nullptr;
    QDialog* m_databaseWindow = nullptr;
    QDialog* m_centralDatabaseWindow = nullptr;
    class TCertificateSettingsForm* m_certificateSettingsWindow = nullptr;
    QString m_lastLineSpacing;
    QString m_lastMinimumGauss;
};
