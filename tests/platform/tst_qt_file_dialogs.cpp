// The toolkit's save dialog as the program sets it up, answered by hand
// while it runs.

#include "platform/qt_file_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

class TestQtFileDialogs : public QObject {
    Q_OBJECT

private slots:
    void saveDialogAsksForAFileToWrite_data()
    {
        // An empty "typed" stands for cancelling, and an empty "fileType" leaves the preselected
        // type alone.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("fileType");
        QTest::addColumn<QString>("chosen");
        // The extension comes from the default suffix; the next row shows that it is not added
        // twice.
        QTest::newRow("name without extension") << "archive" << "" << "archive.csv";
        QTest::newRow("name with extension") << "archive.csv" << "" << "archive.csv";
        QTest::newRow("text file type") << "archive" << "Text File (*.txt)" << "archive.txt";
        QTest::newRow("cancelled") << "" << "" << "";
    }

    void saveDialogAsksForAFileToWrite()
    {
        QFETCH(QString, typed);
        QFETCH(QString, fileType);
        QFETCH(QString, chosen);
        QTemporaryDir folder;
        QFileDialog* seen = nullptr;
        QStringList filters;
        bool asksBeforeReplacing = false;
        QString offered;
        // Queued before saveFileName blocks, so it fires inside the dialog's own event loop. Set
        // up after that call, it would never get to answer the dialog.
        QTimer::singleShot(0, [&] {
            seen = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // Without a file dialog "seen" stays null, and the check after the call reports it.
            if (!seen)
                return;
            offered = seen->selectedFiles().value(0);
            filters = seen->nameFilters();
            asksBeforeReplacing = seen->acceptMode() == QFileDialog::AcceptSave
                && !seen->testOption(QFileDialog::DontConfirmOverwrite);
            if (typed.isEmpty()) {
                seen->reject();
                return;
            }
            if (!fileType.isEmpty()) {
                seen->selectNameFilter(fileType);
                // selectNameFilter does not emit this signal, which Qt sends when a user picks a
                // type. It is sent by hand so that code listening for it can switch the suffix
                // from csv to txt.
                emit seen->filterSelected(fileType);
            }
            seen->setDirectory(folder.path());
            seen->selectFile(typed);
            // accept is protected in QFileDialog but public in QDialog. It is virtual, so the file
            // dialog's own version still runs.
            static_cast<QDialog*>(seen)->accept();
        });

        platform::QtFileDialogs dialogs;
        // The dialog opens where it is told, offering the name it is given.
        const QString suggested = folder.filePath(QStringLiteral("tolm_log-archive-2026-12-15.csv"));
        const QString answer = dialogs.saveFileName(QString(), QStringLiteral("CSV File (*.csv);;Text File (*.txt)"),
                                                    QStringLiteral("csv"), suggested);

        QVERIFY(seen);
        // The single string with ";;" between the types has become two separate filters.
        QCOMPARE(filters, (QStringList{QStringLiteral("CSV File (*.csv)"), QStringLiteral("Text File (*.txt)")}));
        QVERIFY(asksBeforeReplacing);
        QCOMPARE(offered, suggested);
        QCOMPARE(answer, chosen.isEmpty() ? QString() : folder.filePath(chosen));
    }
};

// File dialogs are widgets, so this needs a full QApplication.
QTEST_MAIN(TestQtFileDialogs)
#include "tst_qt_file_dialogs.moc"
