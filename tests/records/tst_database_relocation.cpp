// The archive workflow with no window: the supervisor's answers and file
// choices come from the fakes, and a plain host stands for the station.

#include "fakes/fake_clock.h"
#include "fakes/fake_file_dialogs.h"
#include "fakes/fake_message_boxes.h"

#include "platform/services.h"
#include "records/database_host.h"
#include "records/database_messages.h"
#include "records/database_relocation.h"
#include "records/record_database.h"
#include "records/record_fields.h"
#include "records/record_lines.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using Answer = platform::MessageBoxes::Answer;

namespace {

// The station as the workflow sees it: its database and lines, and a note
// of what it was told to do.
class PlainHost final : public records::DatabaseHost {
public:
    // Both members start from the same path, so the savedPath check at the end of the test shows
    // that the saved setting ends where it began.
    explicit PlainHost(const QString& databasePath) : database(databasePath), savedPath(databasePath) {}

    records::RecordDatabase& Database() override { return database; }
    records::RecordLines& RecordLines() override { return lines; }
    QString SavedDatabasePath() const override { return savedPath; }
    void SaveDatabasePath(const QString& path) override { savedPath = path; }
    // The three calls write to one list, so a test sees their order as well as whether they came.
    void RecordLinesChanged() override { told.append(QStringLiteral("RecordLinesChanged")); }
    void SetDatabaseUnavailable() override { told.append(QStringLiteral("SetDatabaseUnavailable")); }
    void SendBehind() override { told.append(QStringLiteral("SendBehind")); }

    records::RecordDatabase database;
    records::RecordLines lines;
    QString savedPath;
    QStringList told;
};

// The platform services the workflow uses, for as long as a test runs.
struct WorkflowFakes {
    // The service table is global and holds plain pointers to these members, so the fakes must
    // stay alive until the destructor has put a default table back.
    WorkflowFakes()
    {
        platform::services().messageBoxes = &boxes;
        platform::services().fileDialogs = &dialogs;
        platform::services().clock = &clock;
    }
    ~WorkflowFakes() { platform::services() = platform::Services(); }
    // A copy's destructor would reset the global table while the first object's test is still
    // running, so copying is ruled out.
    WorkflowFakes(const WorkflowFakes&) = delete;
    WorkflowFakes& operator=(const WorkflowFakes&) = delete;

    FakeMessageBoxes boxes;
    FakeFileDialogs dialogs;
    FakeClock clock;
};

// A file that cannot be opened gives a marker text, not an empty array, so a missing database
// cannot pass for the emptied one the test expects after an archive.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

class TestDatabaseRelocation : public QObject {
    Q_OBJECT
private slots:
    void archiveStartsTheDatabaseAfresh_data();
    void archiveStartsTheDatabaseAfresh();
};

void TestDatabaseRelocation::archiveStartsTheDatabaseAfresh_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<bool>("archived");

    QTest::newRow("archived") << QStringLiteral("archive.csv") << true;
    // The temporary directory has no such folders, so opening the archive fails and the row
    // expects everything to stay as it was.
    QTest::newRow("archive cannot be written") << QStringLiteral("no/such/folder/archive.csv") << false;
}

void TestDatabaseRelocation::archiveStartsTheDatabaseAfresh()
{
    QFETCH(QString, archive);
    QFETCH(bool, archived);
    // Made before the host and the workflow, hence destroyed after them: both can use the services
    // until they are gone.
    WorkflowFakes fakes;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString database = dir.filePath(QStringLiteral("tolm_log.csv"));
    const QString archivePath = dir.filePath(archive);

    PlainHost host(database);
    // The steps go from an empty file to loaded lines to an attached chain before anything is
    // stored, since attachChain works from the lines that load was given.
    QVERIFY(host.database.createEmpty().ok);
    QVERIFY(host.database.load(host.lines).ok);
    QVERIFY(host.database.attachChain(host.lines).ok);
    for (const char* serial : {"WD-1", "WD-2", "WD-3"}) {
        records::RecordFields fields;
        fields[records::RecordField::MediaSN] = QString::fromLatin1(serial);
        fields[records::RecordField::Result] = QStringLiteral("Degaussed");
        QVERIFY(host.database.storeRecord(host.lines, fields).ok);
    }
    // Taken before the archive, these bytes serve both outcomes: the archive must hold them after
    // its header, or the database must still hold them.
    const QByteArray stored = readFile(database);
    QCOMPARE(host.lines.count(), 3);

    records::DatabaseRelocation relocation;
    relocation.setHost(&host);
    QSignalSpy archivedSpy(&relocation, &records::DatabaseRelocation::databaseArchived);
    QSignalSpy behindSpy(&relocation, &records::DatabaseRelocation::mainWindowSentBehind);
    // Both answers are queued before the call, because the workflow asks its questions while
    // archiveAndStartAfresh runs.
    fakes.boxes.answers.enqueue(Answer::Yes);
    fakes.dialogs.answers.enqueue(archivePath);

    relocation.archiveAndStartAfresh();

    QStringList boxes;
    for (const FakeMessageBoxes::Shown& box : fakes.boxes.shown)
        boxes.append(FakeMessageBoxes::line(box));
    namespace messages = records::database_messages;
    const QString outcome = archived ? QStringLiteral("information: ") + messages::databaseArchived(archivePath, database)
                                  : QStringLiteral("error: ") + messages::ArchiveWriteError();
    QCOMPARE(boxes, (QStringList{QStringLiteral("information?: ") + messages::ArchiveQuestion(), outcome}));
    QCOMPARE(fakes.dialogs.asked.size(), 1);
    // A fixed date can be expected because the fake clock supplies the day.
    QCOMPARE(fakes.dialogs.asked.first().suggestedPath,
             dir.filePath(QStringLiteral("tolm_log-archive-2026-12-15.csv")));

    // The records are in the archive and the database is empty, or the
    // database is as it was.
    QCOMPARE(QFileInfo::exists(archivePath), archived);
    if (archived)
        QCOMPARE(readFile(archivePath), records::MakeFileHeader().toLatin1() + "\r\n" + stored);
    QCOMPARE(readFile(database), archived ? QByteArray() : stored);
    QCOMPARE(host.lines.count(), archived ? 0 : 3);
    // The window goes behind before the host hears of changed lines; a failed archive tells the
    // host nothing.
    QCOMPARE(host.told, archived ? (QStringList{"SendBehind", "RecordLinesChanged"}) : QStringList());
    QCOMPARE(archivedSpy.size(), archived ? 1 : 0);
    if (archived)
        QCOMPARE(archivedSpy.first().first().toString(), archivePath);
    QCOMPARE(behindSpy.size(), archived ? 1 : 0);
    QCOMPARE(host.savedPath, database);
}

QTEST_GUILESS_MAIN(TestDatabaseRelocation)
#include "tst_database_relocation.moc"
