#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class DatabaseHost;
class QPushButton;
class QStatusBar;
class QTextEdit;

namespace cvlib {
class TCvLabeledEdit;
}

// Archives the database and starts it afresh in the same place, or archives
// it and starts a new database in another place. Shown modally; it works on
// the main window through its DatabaseHost.
class TDatabaseForm : public QDialog {
    Q_OBJECT
public:
    explicit TDatabaseForm(QWidget* parent = nullptr);

    // Program start hands over the main window's side before the window is
    // first shown.
    void setHost(DatabaseHost* host) { m_host = host; }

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

    // The save dialog, emptied; an empty text when it was cancelled.
    // The save dialog, opened in the folder of `suggestedPath` and offering
    // its name; an empty suggestion offers no name.
    QString GetNewFileName(const QString& suggestedPath = QString());
    // True when an archive name was chosen and either the archive was
    // written and the database file removed, or there was no database to
    // archive. False, having told the supervisor why where it matters, when
    // the dialog was cancelled, the name was refused or writing failed.
    bool ArchiveExistingCsvFile();
    // Creates an empty file at the path and empties RecordLines and the
    // record list; false, after its own error box, when it cannot.
    bool CreateCsvFile(const QString& szFilePathname);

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
    // The second half of a move that found no new database: the database
    // starts afresh, empty, where it was.
    void KeepDatabaseAtOldLocation();

    QTextEdit* RichEditInformation = nullptr;
    cvlib::TCvLabeledEdit* EditCurrentDataBaseLocation = nullptr;
    QPushButton* ButtonArchiveDatabase = nullptr;
    QPushButton* ButtonMoveDatabase = nullptr;
    QPushButton* ButtonVerifyRecords = nullptr;
    QPushButton* ButtonClose = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    DatabaseHost* m_host = nullptr;
    std::function<FurtherCheck(const QString&)> m_furtherCheck;
    // The archive the last ArchiveExistingCsvFile wrote; empty when it wrote
    // none.
    QString m_archivePath;
    // The window was shown and has not yet said whether the chain is lost.
    bool m_chainBoxDue = false;
};
