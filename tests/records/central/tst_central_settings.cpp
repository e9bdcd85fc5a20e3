#include "records/central/central_connection.h"
#include "records/central/central_messages.h"
#include "records/central/central_settings.h"
#include "records/central/replication_status.h"

#include <QTest>

using namespace records::central;

class TestCentralSettings : public QObject {
    Q_OBJECT

private slots:
    void optionsKeepTheCaPathWhole_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("option");
        QTest::newRow("plain") << "/etc/ssl/site-ca.pem" << "sslrootcert='/etc/ssl/site-ca.pem'";
        QTest::newRow("blank and quote") << "/srv/o'neil ca.pem" << "sslrootcert='/srv/o\\'neil ca.pem'";
        QTest::newRow("windows") << "C:\\certs\\ca.pem" << "sslrootcert='C:\\\\certs\\\\ca.pem'";
    }
    void optionsKeepTheCaPathWhole()
    {
        QFETCH(QString, path);
        QFETCH(QString, option);
        CentralSettings settings;
        settings.host = QStringLiteral("db");
        settings.tlsMode = TlsMode::VerifyFull;
        settings.caFile = path;
        const QStringList options = connectOptions(settings, 5).split(QLatin1Char(';'));
        QVERIFY(options.contains(QStringLiteral("sslmode=verify-full")));
        QCOMPARE(options.last(), option);
    }

    void problemsAreNamed_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("tls");
        QTest::addColumn<QString>("caFile");
        QTest::addColumn<QString>("problem");
        QTest::newRow("fine") << "tolm" << "station" << int(TlsMode::Require) << "" << "";
        QTest::newRow("no database") << " " << "station" << int(TlsMode::Require) << "" << messages::NoDatabaseName;
        QTest::newRow("no user") << "tolm" << "" << int(TlsMode::Require) << "" << messages::NoUserName;
        QTest::newRow("verify-full, no CA") << "tolm" << "station" << int(TlsMode::VerifyFull) << ""
                                            << messages::NoCaFile;
        QTest::newRow("semicolon in the CA path") << "tolm" << "station" << int(TlsMode::VerifyFull)
                                                  << "/a;sslmode=disable" << messages::BadCaFile;
    }
    void problemsAreNamed()
    {
        QFETCH(QString, database);
        QFETCH(QString, user);
        QFETCH(int, tls);
        QFETCH(QString, caFile);
        QFETCH(QString, problem);
        CentralSettings settings;
        settings.host = QStringLiteral("db");
        settings.databaseName = database;
        settings.userName = user;
        settings.stationName = QStringLiteral("Line 1");
        settings.tlsMode = TlsMode(tls);
        settings.caFile = caFile;
        QCOMPARE(settingsProblem(settings), problem);
        settings.host.clear();
        QCOMPARE(settingsProblem(settings), QString()); // off: nothing to check
    }

    void driverErrorsBecomePlainWords_data()
    {
        QTest::addColumn<QString>("driverText");
        QTest::addColumn<QString>("plain");
        QTest::newRow("password") << "connection to server at \"db\" (10.0.0.5), port 5432 failed: FATAL:  password "
                                     "authentication failed for user \"tolm\" QPSQL: Unable to connect"
                                  << messages::PasswordRefused;
        QTest::newRow("no TLS at the server")
            << "connection to server at \"db\", port 5432 failed: server does not support SSL, but SSL was "
               "required\n QPSQL: Unable to connect"
            << messages::TlsFailed.arg("connection to server at \"db\", port 5432 failed: server does not "
                                       "support SSL, but SSL was required");
        QTest::newRow("refused") << "connection to server at \"db\", port 5432 failed: Connection refused Is the "
                                    "server running on that host and accepting TCP/IP connections? QPSQL: Unable to "
                                    "connect"
                                 << messages::Unreachable.arg("db").arg(5432);
        QTest::newRow("statement") << "ERROR:  canceling statement due to statement timeout QPSQL: Unable to "
                                      "create query"
                                   << messages::ServerReported.arg("ERROR: canceling statement due to statement "
                                                                   "timeout");
        QTest::newRow("Qt's words alone") << "QPSQL: Unable to begin transaction"
                                          << messages::ServerReported.arg("QPSQL: Unable to begin transaction");
    }
    void driverErrorsBecomePlainWords()
    {
        QFETCH(QString, driverText);
        QFETCH(QString, plain);
        CentralSettings settings;
        settings.host = QStringLiteral("db");
        settings.port = 5432;
        QCOMPARE(plainError(driverText, settings), plain);
    }

    void statusBarSaysWhatWaits()
    {
        QCOMPARE(statusBarText({true, 0, 5, QString()}), QStringLiteral("Central database: up to date"));
        QCOMPARE(statusBarText({false, 1, 5, QString()}), QStringLiteral("Central database: 1 record waiting"));
        QCOMPARE(statusBarText({false, 12, 0, messages::PasswordRefused}),
                 QStringLiteral("Central database: 12 records waiting \u2014 Last error: ")
                     + messages::PasswordRefused);
    }
};

QTEST_GUILESS_MAIN(TestCentralSettings)
#include "tst_central_settings.moc"
