/*
 * Checks how a program file is looked up from the path of the executable: first in the
 * executable's own folder, then in the share folder of the same installation. Each data row builds
 * a small installation in a temporary folder, points the platform services at fake folders naming
 * an executable there, and compares the path found. A separate test checks the candidate list as
 * plain text, without files.
 */
#include "platform/program_files.h"

#include "fakes/fake_folders.h"
#include "platform/services.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString name = QStringLiteral("TOLM Logger Help.html");

// Makes missing folders and a file of one byte; false when the file cannot be opened or written.
bool touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

} // namespace

class TestProgramFiles : public QObject {
    Q_OBJECT

private slots:
    // A build folder keeps the files beside the executable; an installation
    // keeps the executable in bin/ and the files in share/tolm-logger/.
    void findsTheFileWhereverItLies_data()
    {
        QTest::addColumn<bool>("beside");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("found");
        QTest::newRow("build folder") << true << false << QStringLiteral("bin/") + name;
        QTest::newRow("installed") << false << true << QStringLiteral("share/tolm-logger/") + name;
        QTest::newRow("both: beside wins") << true << true << QStringLiteral("bin/") + name;
        QTest::newRow("neither") << false << false << QString();
    }

    void findsTheFileWhereverItLies()
    {
        QFETCH(bool, beside);
        QFETCH(bool, installed);
        QFETCH(QString, found);

        QTemporaryDir prefix;
        QVERIFY(prefix.isValid());
        if (beside)
            QVERIFY(touch(prefix.filePath(QStringLiteral("bin/") + name)));
        if (installed)
            QVERIFY(touch(prefix.filePath(QStringLiteral("share/tolm-logger/") + name)));
        // Something else of the same name in the current folder is never taken.
        QVERIFY(touch(QDir::current().filePath(name)));

        FakeFolders folders;
        // Only the path counts: no executable is ever created there.
        folders.setExecutablePath(prefix.filePath(QStringLiteral("bin/TOLM_Logger")));
        platform::services().folders = &folders;
        // A file that is not found gives an empty string. It needs its own branch, because
        // filePath with an empty name would give the prefix folder.
        const QString expected = found.isEmpty() ? QString() : prefix.filePath(found);
        QCOMPARE(platform::findProgramFile(name), expected);
        platform::services() = {};
        QFile::remove(QDir::current().filePath(name));
    }

    void candidatesNameBothPlaces()
    {
        // The order is the order of search, and neither path has to exist.
        QCOMPARE(platform::programFileCandidates(name, QStringLiteral("/opt/tolm/bin/TOLM_Logger")),
                 QStringList({QStringLiteral("/opt/tolm/bin/") + name,
                              QStringLiteral("/opt/tolm/share/tolm-logger/") + name}));
    }
};

QTEST_GUILESS_MAIN(TestProgramFiles)
#include "tst_program_files.moc"
