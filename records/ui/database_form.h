#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QPushButton;
class QStatusBar;
class QTextEdit;

namespace cvlib {
class TCvLabeledEdit;
}
namespace records {
class DatabaseHost;
class DatabaseRelocation;
} // namespace records

// Archives the database and starts it afresh in the same place, or archives
// it and starts a new database in another place, through a
// records::DatabaseRelocation; checks the records against their chain.
// Shown modally; it works on the main window through its DatabaseHost.
class TDatabaseForm : public QDialog {
    Q_OBJECT
public:
    explicit TDatabaseForm(QWidget* parent = nullptr);

    // Program start hands over the main window's side before the window is
    // first shown.
    void setHost(records::DatabaseHost* host);

    // A check "Verify Records" makes after the chain's, such as against a
    // central copy: one sentence, and whether it found all well. Empty
    // text: nothing was checked.
    struct FurtherCheck {
        bool ok = true;
        QString text;
    };
    void setFurtherCheck(std::function<FurtherCheck(const QString& databasePath)> check)
    {
        m_furtherCheck = std::move(check);
    }

    void ButtonArchiveDatabaseClick();
    void ButtonMoveDatabaseClick();
    // Checks the database against its record chain and shows the outcome.
    void ButtonVerifyRecordsClick();
    void ButtonCloseClick();
    void FormActivate();

signals:
    // The database was copied to `archivePath` and its file removed.
    void databaseArchived(const QString& archivePath);

protected:
    bool event(QEvent* event) override;

private:
    void buildControls();
    // Shows what the archive workflow reports as it goes.
    void followRelocation();

    QTextEdit* RichEditInformation = nullptr;
    cvlib::TCvLabeledEdit* EditCurrentDataBaseLocation = nullptr;
    QPushButton* ButtonArchiveDatabase = nullptr;
    QPushButton* ButtonMoveDatabase = nullptr;
    QPushButton* ButtonVerifyRecords = nullptr;
    QPushButton* ButtonClose = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    records::DatabaseHost* m_host = nullptr;
    records::DatabaseRelocation* m_relocation = nullptr;
    std::function<FurtherCheck(const QString&)> m_furtherCheck;
    // The window was shown and has not yet said whether the chain is lost.
    bool m_chainBoxDue = false;
};
