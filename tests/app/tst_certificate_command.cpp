// "TOLM_Logger --certificate", "--check-certificate" and "--public-key":
// the real program with no display, and openssl as a customer would use it.

#include "records/record_database.h"
#include "records/record_fields.h"
#include "support/test_environment.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run {
    int exitCode = -1;
    QString output;
};

Run runProgram(const QString& dataHome, const QStringList& arguments)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TOLM_LOGGER_PATH), arguments);
    if (!program.waitForFinished(60000))
        return {};
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromUtf8(program.readAllStandardOutput())};
}

void storeRecords(const QString& path, int count)
{
    records::RecordDatabase database(path);
    records::RecordLines lines;
    database.createEmpty();
    database.load(lines);
    database.attachChain(lines);
    for (int number = 1; number <= count; ++number) {
        records::RecordFields fields;
        fields[records::RecordField::Date] = QStringLiteral("05 Mar 2026");
        fields[records::RecordField::MediaType] = QStringLiteral("HDD");
        fields[records::RecordField::MediaSN] = QStringLiteral("SN-%1").arg(number);
        fields[records::RecordField::MediaRemarks] = QStringLiteral("rack %1").arg(number);
        fields[records::RecordField::MagneticFieldGauss] = QStringLiteral("9100");
        fields[records::RecordField::Result] = QStringLiteral("Degaussed");
        database.storeRecord(lines, fields);
    }
}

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

} // namespace

class TestCertificateCommand : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    QString m_database;

    QString path(const QString& name) const { return m_home.filePath(name); }
    Run run(const QStringList& arguments) const { return runProgram(m_home.path(), arguments); }

private slots:
    void init()
    {
        m_database = path(QStringLiteral("records.csv"));
        QFile::remove(m_database);
        QFile::remove(m_database + QStringLiteral(".chain"));
        storeRecords(m_database, 5);
    }

    void certificateChecksCleanAndTamperingFails()
    {
        const QString pdf = path(QStringLiteral("certificate.pdf"));
        const Run made = run({"--certificate", "2-4", "--database", m_database, "--output", pdf});
        QCOMPARE(made.exitCode, 0);
        QVERIFY2(made.output.contains(QStringLiteral("Certificate of 3 records written to %1: 2 pages").arg(pdf)),
                 qPrintable(made.output));
        QVERIFY(made.output.contains(QStringLiteral("A new station key was made")));

        const Run checked = run({"--check-certificate", pdf, "--database", m_database});
        QCOMPARE(checked.exitCode, 0);
        QVERIFY2(checked.output.contains(QStringLiteral("The signature is valid")), qPrintable(checked.output));
        QVERIFY(checked.output.contains(QStringLiteral("All 3 certified records match the database")));

        // One byte of the embedded statement changed: a record's serial.
        QByteArray tampered = readBytes(pdf);
        const qsizetype start = tampered.indexOf("<tolm:statement>") + 16;
        const qsizetype length = tampered.indexOf("</tolm:statement>") - start;
        QByteArray statement = QByteArray::fromBase64(tampered.mid(start, length));
        QVERIFY(statement.contains(", SN-3, "));
        statement.replace(", SN-3, ", ", SN-8, ");
        tampered.replace(start, length, statement.toBase64());
        QVERIFY(writeBytes(path(QStringLiteral("tampered.pdf")), tampered));
        const Run bad = run({"--check-certificate", path("tampered.pdf"), "--database", m_database});
        QCOMPARE(bad.exitCode, 1);
        QVERIFY2(bad.output.contains(QStringLiteral("The signature does not match: the statement was changed after it "
                                                    "was signed.")),
                 qPrintable(bad.output));

        // A record edited in the database after the certificate was made.
        QByteArray database = readBytes(m_database);
        database.replace("rack 3", "rack 9");
        QVERIFY(writeBytes(m_database, database));
        const Run edited = run({"--check-certificate", pdf, "--database", m_database});
        QCOMPARE(edited.exitCode, 1);
        QVERIFY2(edited.output.contains(QStringLiteral("Record 3: changed since the certificate was made")),
                 qPrintable(edited.output));
        QVERIFY(edited.output.contains(QStringLiteral("1 of the 3 certified records no longer match")));

        // Such a record is certified no more.
        const Run refused = run({"--certificate", "3", "--database", m_database, "--output", path("again.pdf")});
        QCOMPARE(refused.exitCode, 2);
        QVERIFY(refused.output.contains(QStringLiteral("Record 3 does not match its entry in the record chain")));
        QVERIFY(!QFile::exists(path("again.pdf")));
    }

    void customerChecksWithOpensslAndTheKeptPublicKey()
    {
        TOLM_REQUIRE_ENVIRONMENT(QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty()
                                     ? QStringLiteral("openssl is installed")
                                     : QString());
        const QString pdf = path(QStringLiteral("one.pdf"));
        QCOMPARE(run({"--certificate", "5", "--database", m_database, "--output", pdf}).exitCode, 0);
        const Run key = run({"--public-key"});
        QCOMPARE(key.exitCode, 0);
        QVERIFY(key.output.contains(QStringLiteral("-----BEGIN PUBLIC KEY-----")));
        QVERIFY(writeBytes(path("station.pem"), key.output.toUtf8()));

        // The statement as the QR code or the PDF's metadata gives it.
        const QByteArray bytes = readBytes(pdf);
        const qsizetype start = bytes.indexOf("<tolm:statement>") + 16;
        const QByteArray statement = QByteArray::fromBase64(bytes.mid(start, bytes.indexOf("</tolm:", start) - start));
        const qsizetype signature = statement.indexOf("signature: ");
        QVERIFY(writeBytes(path("body"), statement.left(signature)));
        QVERIFY(writeBytes(path("sig"), QByteArray::fromBase64(statement.mid(signature + 11).trimmed())));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"), {"pkeyutl", "-verify", "-pubin", "-inkey", path("station.pem"),
                                                  "-rawin", "-in", path("body"), "-sigfile", path("sig")});
        QVERIFY(openssl.waitForFinished(30000));
        QCOMPARE(openssl.exitCode(), 0);

        // The same statement, as a text file, checks with the program too.
        QVERIFY(writeBytes(path("statement.txt"), statement));
        const Run checked =
            run({"--check-certificate", path("statement.txt"), "--database", m_database, "--key", path("station.pem")});
        QCOMPARE(checked.exitCode, 0);
        QVERIFY(checked.output.contains(QStringLiteral("All 1 certified records match")));
    }

    void wrongRequestsAreRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no output") << QStringList{"--certificate", "1"} << "Usage: TOLM_Logger --certificate";
        QTest::newRow("bad records") << QStringList{"--certificate", "1-x", "--output", "x.pdf"}
                                     << "\"1-x\" is not a record number";
        QTest::newRow("no such record") << QStringList{"--certificate", "6", "--output", "x.pdf"}
                                        << "Record 6 is not in the database, which holds 5 records.";
        QTest::newRow("not a certificate") << QStringList{"--check-certificate", "DATABASE"}
                                           << "The text is not a TOLM Logger certificate statement.";
    }

    void wrongRequestsAreRefused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        if (arguments.size() > 2 && arguments.at(2) == QLatin1String("--output"))
            arguments += QStringList{"--database", m_database};
        arguments.replaceInStrings(QStringLiteral("DATABASE"), m_database);
        const Run refused = run(arguments);
        QVERIFY(refused.exitCode != 0);
        QVERIFY2(refused.output.contains(message), qPrintable(refused.output));
        QVERIFY(!QFile::exists(QStringLiteral("x.pdf")));
    }
};

QTEST_GUILESS_MAIN(TestCertificateCommand)
#include "tst_certificate_command.moc"
