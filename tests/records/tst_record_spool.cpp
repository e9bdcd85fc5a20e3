// Records that cannot reach their database at close: kept in the spool,
// written back at the next start, numbered on, never twice.

#include "records/chain_memory.h"
#include "records/database_file_calls.h"
#include "records/database_opening.h"
#include "records/file_io.h"
#include "records/record_spool.h"
#include "records/record_verification.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using records::CloseOutcome;
using records::RecordDatabase;
using records::RecordField;
using records::RecordFields;
using records::RecordLines;
using records::RecordSpool;

namespace {

using test_support::readFile;
using test_support::writeFile;

RecordFields runFields(const QString& serial)
{
    RecordFields fields;
    fields[RecordField::Date] = QStringLiteral("15 Dec 2026");
    fields[RecordField::MediaSN] = serial;
    fields[RecordField::Result] = QStringLiteral("Degaussed");
    return fields;
}

QByteArray storedLine(qsizetype number, const QString& serial)
{
    return records::makeRecordLine(number, runFields(serial)).toUtf8() + "\r\n";
}

mode_t modeOf(const QString& path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// A database as the program opens it at start.
struct Station {
    explicit Station(const QString& path) : database(path)
    {
        database.setSyncEnabled(false);
        if (!database.exists())
            database.createEmpty();
        database.load(lines);
        database.attachChain(lines);
    }
    records::StoreResult store(const QString& serial) { return database.storeRecord(lines, runFields(serial)); }

    RecordDatabase database;
    RecordLines lines;
};

} // namespace

class TestRecordSpool : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_database = m_dir.filePath(QStringLiteral("share/tolm_log.csv"));
        m_spool = m_dir.filePath(QStringLiteral("TOLM_Logger.spool"));
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("share"))));
        QFile::remove(m_database);
        QFile::remove(m_database + QStringLiteral(".chain"));
        QFile::remove(m_spool);
    }

    // Each change to the station's own files is in the folder for good
    // when it returns: a loss of power brings back no spool that was
    // removed and loses no remembered chain.
    void changedFilesReachTheirFolder_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("remembered chain") << QStringLiteral("remember");
        QTest::newRow("records spooled") << QStringLiteral("spool");
        QTest::newRow("spool emptied") << QStringLiteral("unspool");
    }

    void changedFilesReachTheirFolder()
    {
        QFETCH(QString, change);
        RecordSpool spool(m_spool);
        if (change == QLatin1String("unspool"))
            QVERIFY(spool.add(m_database, storedLine(1, QStringLiteral("WD-1"))).ok);
        bool folderSynced = false;
        records::databaseFileCalls().sync = [&](int fd) {
            struct stat info;
            if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode))
                folderSynced = true;
            return ::fsync(fd);
        };
        if (change == QLatin1String("remember")) {
            records::chain::ChainMemory memory(m_dir.filePath(QStringLiteral("TOLM_Logger.chains")));
            QVERIFY(memory.remember(m_database, {QByteArray(64, 'a'), 1, QByteArray(64, 'b'), 0, QByteArray()}));
        } else if (change == QLatin1String("spool")) {
            QVERIFY(spool.add(m_database, storedLine(1, QStringLiteral("WD-1"))).ok);
        } else {
            QVERIFY(spool.removeDatabase(m_database).ok);
            QVERIFY(!QFile::exists(m_spool));
        }
        records::databaseFileCalls() = records::DatabaseFileCalls::system();
        QVERIFY(folderSynced);
    }

    // The share goes away with two records waiting; the program closes; the
    // share comes back and another station has stored a record meanwhile.
    void waitingRecordsComeBackNumberedOn()
    {
        {
            Station station(m_database);
            QVERIFY(station.store(QStringLiteral("WD-1")).ok);
            QVERIFY(QDir().rename(m_dir.filePath(QStringLiteral("share")), m_dir.filePath(QStringLiteral("away"))));
            QVERIFY(!station.store(QStringLiteral("WD-2")).ok);
            QVERIFY(!station.store(QStringLiteral("WD-3")).ok);

            RecordSpool spool(m_spool);
            const CloseOutcome kept = records::keepWaitingRecords(station.database, spool);
            QCOMPARE(kept.kind, CloseOutcome::Kind::Spooled);
            QCOMPARE(kept.count, 2);
            QCOMPARE(kept.text(), records::recordsSpooledText(2, m_database, m_spool));
            QCOMPARE(station.database.pendingCount(), 0);
        }
        QVERIFY(QDir().rename(m_dir.filePath(QStringLiteral("away")), m_dir.filePath(QStringLiteral("share"))));
        {
            Station other(m_database);
            QVERIFY(other.store(QStringLiteral("OTHER")).ok);
        }

        Station station(m_database);
        RecordSpool spool(m_spool);
        const records::SpoolOutcome outcome = records::writeSpooledRecords(spool, station.database, station.lines);
        QCOMPARE(outcome.written, 2);
        QCOMPARE(outcome.firstNumber, 3);
        QCOMPARE(outcome.lastNumber, 4);
        QCOMPARE(readFile(m_database), storedLine(1, QStringLiteral("WD-1")) + storedLine(2, QStringLiteral("OTHER"))
                                           + storedLine(3, QStringLiteral("WD-2"))
                                           + storedLine(4, QStringLiteral("WD-3")));
        QCOMPARE(station.lines.count(), 4);
        QVERIFY(!QFile::exists(m_spool));
        QVERIFY(records::chain::verifyDatabase(m_database).ok());

        // Nothing is written twice at a later start.
        QCOMPARE(records::writeSpooledRecords(spool, station.database, station.lines).written, 0);
        QCOMPARE(station.lines.count(), 4);
    }

    // A start that wrote the records but could not take them out of the
    // spool does not write them again.
    void recordsAlreadyInTheDatabaseAreNotWrittenAgain()
    {
        Station station(m_database);
        QVERIFY(station.store(QStringLiteral("WD-1")).ok);
        QVERIFY(station.store(QStringLiteral("WD-2")).ok);
        RecordSpool spool(m_spool);
        QVERIFY(spool.add(m_database, storedLine(7, QStringLiteral("WD-2"))).ok);

        const records::SpoolOutcome outcome = records::writeSpooledRecords(spool, station.database, station.lines);
        QCOMPARE(outcome.written, 0);
        QCOMPARE(station.lines.count(), 2);
        QVERIFY(!QFile::exists(m_spool));
    }

    // An append torn at close left the first waiting record whole in the
    // file, and could not be taken back; all of them were spooled. The
    // next start writes only the one the file lacks.
    void recordsTheTornAppendLeftWholeAreNotWrittenAgain()
    {
        Station station(m_database);
        QVERIFY(station.store(QStringLiteral("WD-1")).ok);
        QVERIFY(station.store(QStringLiteral("WD-2")).ok);
        RecordSpool spool(m_spool);
        QVERIFY(spool.add(m_database, storedLine(2, QStringLiteral("WD-2")) + storedLine(3, QStringLiteral("WD-3"))).ok);

        const records::SpoolOutcome outcome = records::writeSpooledRecords(spool, station.database, station.lines);
        QCOMPARE(outcome.written, 1);
        QCOMPARE(outcome.firstNumber, 3);
        QCOMPARE(readFile(m_database), storedLine(1, QStringLiteral("WD-1")) + storedLine(2, QStringLiteral("WD-2"))
                                           + storedLine(3, QStringLiteral("WD-3")));
        QVERIFY(!QFile::exists(m_spool));
    }

    // Records written back whose spool file stays are not passed over in
    // silence: a later start would write them a second time.
    void recordsWrittenButStillSpooledAreSaid()
    {
        {
            Station station(m_database);
            QVERIFY(station.store(QStringLiteral("WD-1")).ok);
        }
        RecordSpool spool(m_spool);
        QVERIFY(spool.add(m_database, storedLine(9, QStringLiteral("WD-2"))).ok);
        records::databaseFileCalls().remove = [](const char*) {
            errno = EACCES;
            return -1;
        };
        RecordDatabase database(m_database);
        database.setSyncEnabled(false);
        RecordLines lines;
        QVERIFY(database.load(lines).ok);
        const records::DatabaseOpening opening = records::openDatabaseForUse(database, lines, spool);
        records::databaseFileCalls() = records::DatabaseFileCalls::system();

        QCOMPARE(lines.count(), 2);
        QVERIFY(QFile::exists(m_spool));
        QStringList errors;
        for (const records::DatabaseOpening::Box& box : opening.boxes)
            if (box.error)
                errors.append(box.text);
        QCOMPARE(errors, QStringList{records::spoolNotRemovedText(m_database, m_spool,
                                                                   records::file_io::errorText(EACCES))});
    }

    // Each database's records go back to it alone; a start on another
    // database leaves them spooled and says so.
    void spooledRecordsOfAnotherDatabaseStay()
    {
        const QString other = m_dir.filePath(QStringLiteral("other.csv"));
        RecordSpool spool(m_spool);
        QVERIFY(spool.add(other, storedLine(5, QStringLiteral("ELSEWHERE"))).ok);
        QVERIFY(spool.add(m_database, storedLine(9, QStringLiteral("HERE"))).ok);

        Station station(m_database);
        const records::SpoolOutcome outcome = records::writeSpooledRecords(spool, station.database, station.lines);
        QCOMPARE(outcome.written, 1);
        QCOMPARE(outcome.forOthers, 1);
        QCOMPARE(outcome.otherDatabase, other);
        QCOMPARE(readFile(m_database), storedLine(1, QStringLiteral("HERE")));
        QList<RecordSpool::Section> left;
        QVERIFY(spool.read(left));
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().databasePath, other);
    }

    // With nowhere to keep them, the operator must decide.
    void recordsThatCannotBeSpooledAreSaid()
    {
        Station station(m_database);
        QVERIFY(QFile::remove(m_database));
        QVERIFY(!station.store(QStringLiteral("WD-1")).ok);
        QVERIFY(writeFile(m_dir.filePath(QStringLiteral("plain-file")), "x"));
        const QString nowhere = m_dir.filePath(QStringLiteral("plain-file/TOLM_Logger.spool"));
        RecordSpool spool(nowhere);
        const CloseOutcome kept = records::keepWaitingRecords(station.database, spool);
        QCOMPARE(kept.kind, CloseOutcome::Kind::NotSpooled);
        QCOMPARE(kept.text(), records::recordsNotSpooledText(1, m_database, nowhere, kept.systemError));
        QCOMPARE(station.database.pendingCount(), 1);
    }

    // The spool and the station's memory of its chains hold records and
    // where they are: closed to other users like the database.
    void theStationsOwnFilesAreClosedToOthers()
    {
        const mode_t mask = ::umask(0);
        RecordSpool spool(m_spool);
        const bool spooled = spool.add(m_database, storedLine(1, QStringLiteral("WD-1"))).ok;
        const QString memoryPath = m_dir.filePath(QStringLiteral("TOLM_Logger.chains"));
        records::chain::ChainMemory memory(memoryPath);
        const bool remembered = memory.remember(m_database, {.start = QByteArray(64, 'a'), .last = QByteArray(64, 'a'), .newestHash = {}});
        ::umask(mask);
        QVERIFY(spooled && remembered);
        QCOMPARE(modeOf(m_spool), mode_t(0640));
        QCOMPARE(modeOf(memoryPath), mode_t(0640));
        QVERIFY(records::chain::ChainMemory(memoryPath).recall(m_database).has_value());
    }

private:
    QTemporaryDir m_dir;
    QString m_database;
    QString m_spool;
};

QTEST_GUILESS_MAIN(TestRecordSpool)
#include "tst_record_spool.moc"
