#include "records/certificate_statement.h"
#include "records/certified_records.h"
#include "records/record_database.h"
#include "records/station_key.h"
#include "support/test_environment.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace records;

namespace {

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// openssl's exit code and output.
QPair<int, QByteArray> openssl(const QStringList& arguments, const QByteArray& input = QByteArray())
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(30000);
    return {process.exitCode(), process.readAll()};
}

CertificateStatement sampleStatement(const StationKey& key)
{
    CertificateStatement statement;
    statement.station = QStringLiteral("Leeds bay 2");
    statement.signer = key.publicKey().fingerprint();
    statement.issued = QDateTime(QDate(2026, 3, 5), QTime(14, 7, 31), Qt::UTC);
    statement.records = {{7, QStringLiteral("05 Mar 2026"), QStringLiteral("10:00:01"), QStringLiteral("WD-12AB"),
                          QStringLiteral("Degaussed"), QByteArray(64, 'a')},
                         {9, QStringLiteral("05 Mar 2026"), QStringLiteral("10:09:00"), QString(),
                          QStringLiteral("FAILED - Motor Stalled"), QByteArray()}};
    return statement;
}

// Stores records the way the program does, chain and all.
void storeRecords(const QString& path, int count)
{
    RecordDatabase database(path);
    RecordLines lines;
    database.createEmpty();
    database.load(lines);
    database.attachChain(lines);
    for (int number = 1; number <= count; ++number) {
        RecordFields fields;
        fields[RecordField::Date] = QStringLiteral("05 Mar 2026");
        fields[RecordField::Time] = QStringLiteral("10:00:0%1").arg(number);
        fields[RecordField::MediaSN] = QStringLiteral("SN-%1").arg(number);
        fields[RecordField::MediaRemarks] = QStringLiteral("rack %1").arg(number);
        fields[RecordField::Result] = QStringLiteral("Degaussed");
        database.storeRecord(lines, fields);
    }
}

} // namespace

class TestCertificateStatement : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;

    QString path(const QString& name) const { return m_folder.filePath(name); }

private slots:
    void keyIsMadeOnceAndKeptFromOthers()
    {
        const QString keyPath = path(QStringLiteral("keys/station-key.pem"));
        const StationKey::Result made = StationKey::loadOrCreate(keyPath);
        QVERIFY2(!made.key.isNull(), qPrintable(made.problem));
        QVERIFY(made.created);
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(keyPath).constData(), &status), 0);
        QCOMPARE(status.st_mode & 0777, 0600u);

        const StationKey::Result again = StationKey::loadOrCreate(keyPath);
        QVERIFY(!again.created);
        QCOMPARE(again.key.publicKey().fingerprint(), made.key.publicKey().fingerprint());

        // The fingerprint as openssl shows it.
        const auto der = openssl({"pkey", "-pubin", "-outform", "DER"}, made.key.publicKey().pem());
        QCOMPARE(der.first, 0);
        QCOMPARE(QCryptographicHash::hash(der.second, QCryptographicHash::Sha256).toHex(),
                 made.key.publicKey().fingerprint());

        QVERIFY(QFile::setPermissions(keyPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        const StationKey::Result exposed = StationKey::loadOrCreate(keyPath);
        QVERIFY(exposed.key.isNull());
        QVERIFY2(exposed.problem.contains(QStringLiteral("can be read by other users")), qPrintable(exposed.problem));
        QVERIFY(StationKey::load(path(QStringLiteral("none.pem"))).key.isNull());
    }

    void statementIsSignedAndReadBack()
    {
        const StationKey key = StationKey::loadOrCreate(path(QStringLiteral("sign.pem"))).key;
        const CertificateStatement statement = sampleStatement(key);
        const QByteArray text = statement.signedText(key);
        QVERIFY(text.startsWith("TOLM Logger certificate statement 1\nstation: Leeds bay 2\n"));
        QVERIFY(text.contains("\nrecord: 9, 05 Mar 2026, 10:09:00, , FAILED - Motor Stalled, -\n"));

        const ParsedStatement parsed = parseStatement(text);
        QVERIFY2(parsed.ok(), qPrintable(parsed.problem));
        QCOMPARE(parsed.statement, statement);
        QVERIFY(parsed.signatureValid(key.publicKey()));
        const StationKey other = StationKey::loadOrCreate(path(QStringLiteral("other.pem"))).key;
        QVERIFY(!parsed.signatureValid(other.publicKey()));
    }

    void everyChangedByteFailsTheCheck()
    {
        const StationKey key = StationKey::loadOrCreate(path(QStringLiteral("sign.pem"))).key;
        const QByteArray text = sampleStatement(key).signedText(key);
        const qsizetype signatureAt = text.indexOf("signature: ") + 11;
        for (qsizetype i = 0; i < text.size() - 1; ++i) {
            if (i >= signatureAt - 11 && i < signatureAt)
                continue;
            QByteArray changed = text;
            changed[i] = changed[i] == 'x' ? 'y' : 'x';
            const ParsedStatement parsed = parseStatement(changed);
            QVERIFY2(!parsed.signatureValid(key.publicKey()), qPrintable(QStringLiteral("byte %1").arg(i)));
        }
    }

    void opensslChecksTheSignature()
    {
        TOLM_REQUIRE_ENVIRONMENT(QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty()
                                     ? QStringLiteral("openssl is installed")
                                     : QString());
        const StationKey key = StationKey::loadOrCreate(path(QStringLiteral("sign.pem"))).key;
        const QByteArray text = sampleStatement(key).signedText(key);
        // As the help guide shows: the lines before the signature, and the
        // signature decoded.
        const qsizetype signatureLine = text.indexOf("signature: ");
        QVERIFY(writeBytes(path(QStringLiteral("body")), text.left(signatureLine)));
        QVERIFY(writeBytes(path(QStringLiteral("sig")),
                           QByteArray::fromBase64(text.mid(signatureLine + 11).trimmed())));
        QVERIFY(writeBytes(path(QStringLiteral("public.pem")), key.publicKey().pem()));
        const QStringList verify{"pkeyutl", "-verify", "-pubin", "-inkey", path("public.pem"), "-rawin",
                                 "-in",     path("body"), "-sigfile", path("sig")};
        QCOMPARE(openssl(verify).first, 0);
        QByteArray body = text.left(signatureLine);
        body.replace("WD-12AB", "WD-12AC");
        QVERIFY(writeBytes(path(QStringLiteral("body")), body));
        QVERIFY(openssl(verify).first != 0);
    }

    void recordNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qsizetype>>("numbers");
        QTest::newRow("one") << "7" << QList<qsizetype>{7};
        QTest::newRow("range") << "3-6" << QList<qsizetype>{3, 4, 5, 6};
        QTest::newRow("list") << "12,1, 4" << QList<qsizetype>{1, 4, 12};
        QTest::newRow("mixed, each once") << "1-3,2,9" << QList<qsizetype>{1, 2, 3, 9};
        QTest::newRow("zero") << "0" << QList<qsizetype>{};
        QTest::newRow("backwards") << "9-3" << QList<qsizetype>{};
        QTest::newRow("words") << "seven" << QList<qsizetype>{};
        QTest::newRow("empty part") << "1,,2" << QList<qsizetype>{};
        QTest::newRow("too many") << "1-999999999" << QList<qsizetype>{};
    }

    void recordNumbers()
    {
        QFETCH(QString, text);
        QFETCH(QList<qsizetype>, numbers);
        QString problem;
        const auto parsed = parseRecordNumbers(text, &problem);
        QCOMPARE(parsed.value_or(QList<qsizetype>()), numbers);
        QCOMPARE(problem.isEmpty(), !numbers.isEmpty());
    }

    void recordsAreTakenOnlyWhileTheyMatchTheirChain()
    {
        const QString database = path(QStringLiteral("db.csv"));
        storeRecords(database, 4);
        RecordLines lines;
        QVERIFY(RecordDatabase(database).load(lines).ok);
        CertifiedRecords taken = readCertifiedRecords(lines, database, {2, 4});
        QVERIFY2(taken.problem.isEmpty(), qPrintable(taken.problem));
        QCOMPARE(taken.records.size(), 2);
        QCOMPARE(taken.records[1].fields[RecordField::MediaSN], QStringLiteral("SN-4"));
        QCOMPARE(taken.records[1].chainValue.size(), 64);
        QVERIFY(readCertifiedRecords(lines, database, {5}).problem.contains(QStringLiteral("holds 4 records")));

        // A certificate of records 2 and 4, checked against the database
        // before and after record 4's remarks were edited by hand.
        CertificateStatement statement;
        for (const CertifiedRecord& record : taken.records)
            statement.records.append(statementRecordOf(record));
        QCOMPARE(compareWithDatabase(statement, database).problems, QStringList());

        QByteArray bytes = readBytes(database);
        bytes.replace("rack 4", "rack 5");
        QVERIFY(writeBytes(database, bytes));
        QCOMPARE(compareWithDatabase(statement, database).problems,
                 QStringList{QStringLiteral("Record 4: changed since the certificate was made")});
        QVERIFY(RecordDatabase(database).load(lines).ok);
        taken = readCertifiedRecords(lines, database, {2, 4});
        QVERIFY(taken.records.isEmpty());
        QVERIFY(taken.problem.startsWith(QStringLiteral("Record 4 does not match its entry in the record chain")));

        bytes.replace("SN-2", "SN-X");
        QVERIFY(writeBytes(database, bytes));
        QCOMPARE(compareWithDatabase(statement, database).problems.first(),
                 QStringLiteral("Record 2: its date, time, media serial number or result differ from the certificate"));
    }
};

QTEST_GUILESS_MAIN(TestCertificateStatement)
#include "tst_certificate_statement.moc"
