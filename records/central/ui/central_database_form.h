#pragma once

#include "records/central/central_queries.h"
#include "records/central/central_settings.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace records::central {
class CentralLookup;
}

// The supervisor's window for the central database, opened from the
// supervisor window's "&Central Database": where this station sends its
// records, "Test Connection", how the replication stands, and a search of
// all stations' records by media serial number or media owner. The settings go to the program's
// settings file, the password to the per-user central password store only.
class TCentralDatabaseForm : public QDialog {
    Q_OBJECT
public:
    explicit TCentralDatabaseForm(QWidget* parent = nullptr);
    ~TCentralDatabaseForm() override;

    // The settings file the window reads when shown and writes on "Save".
    void setSettingsPath(const QString& path) { m_settingsPath = path; }

    // The settings as the window's fields hold them.
    records::central::CentralSettings EnteredSettings() const;
    // The password typed, or the stored one when none was typed.
    QString EnteredPassword() const;

    void ButtonTestConnectionClick();
    void ButtonSaveClick();
    void ButtonSearchClick();
    // "Browse…" beside the CA file: the file chosen goes into the field.
    void ButtonBrowseCaFileClick();

    // The fields differ from the settings last shown or saved, or a new
    // password is typed.
    bool hasUnsavedChanges() const;

    // How the replication stands, as the status bar says it.
    void showReplicationStatus(const QString& text);

    QLineEdit* EditHost = nullptr;
    QSpinBox* EditPort = nullptr;
    QLineEdit* EditDatabase = nullptr;
    QLineEdit* EditUser = nullptr;
    QLineEdit* EditPassword = nullptr;
    QLineEdit* EditStation = nullptr;
    QComboBox* ComboTls = nullptr;
    QLabel* LabelTlsNote = nullptr;
    QLineEdit* EditCaFile = nullptr;
    QPushButton* ButtonBrowseCaFile = nullptr;
    QPushButton* ButtonTestConnection = nullptr;
    QPushButton* ButtonSave = nullptr;
    QPushButton* ButtonClose = nullptr;
    QLabel* LabelResult = nullptr;
    QLabel* LabelReplication = nullptr;
    QLineEdit* EditSearch = nullptr;
    QPushButton* ButtonSearch = nullptr;
    QLabel* LabelSearchResult = nullptr;
    QTableWidget* TableFound = nullptr;

signals:
    // "Save" wrote new settings or a new password: the replication starts
    // again with them.
    void settingsSaved(const records::central::CentralSettings& settings);
    // A "Test Connection" answer is shown.
    void connectionTested();
    // A search's answer is shown.
    void searchShown();

protected:
    void showEvent(QShowEvent* event) override;
    // Every way of closing (Close, Escape, the close box) asks before typed
    // settings are dropped.
    void done(int result) override;

private:
    void showSettings(const records::central::CentralSettings& settings);
    // The replication's status, or, while no central database is saved,
    // that the central copy is off.
    void showReplicationLine();
    records::central::CentralSettings m_shownSettings;
    QString m_replicationStatus;
    bool m_centralSet = false;
    void showTlsNote();
    void showFound(const QString& text, const QList<records::central::CentralRecord>& found, const QString& error);
    QString storedPassword() const;

    QString m_settingsPath;
    std::unique_ptr<records::central::CentralLookup> m_lookup;
};
