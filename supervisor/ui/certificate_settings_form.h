#pragma once

#include "supervisor/certificate_settings.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "&Certificates" of the supervisor window: what certificates print that a
// record does not hold. Shows the settings as the settings file keeps them;
// "Save" checks every entry and keeps them all, or says what was refused
// and leaves every entry as typed for correcting; "Cancel" drops the
// changes.
class TCertificateSettingsForm : public QDialog {
    Q_OBJECT
public:
    explicit TCertificateSettingsForm(QWidget* parent = nullptr);

    // The settings file the window reads and writes.
    void setSettingsPath(const QString& path) { m_settingsPath = path; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ButtonSaveClick();
    void ButtonBrowseLogoClick();
    supervisor::CertificateSettingsEntries entries() const;
    void show(const supervisor::CertificateSettingsEntries& entries);

    QString m_settingsPath;
    QPlainTextEdit* m_people = nullptr;
    QPlainTextEdit* m_makes = nullptr;
    QLineEdit* m_ratedFields = nullptr;
    QLineEdit* m_location = nullptr;
    QComboBox* m_assetTagField = nullptr;
    QComboBox* m_dataBackedUp = nullptr;
    QLineEdit* m_classification = nullptr;
    QLineEdit* m_destination = nullptr;
    QPlainTextEdit* m_attestation = nullptr;
    QLineEdit* m_logoFile = nullptr;
    QComboBox* m_paper = nullptr;
};
