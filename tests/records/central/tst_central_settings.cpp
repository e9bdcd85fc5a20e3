#include "records/central/central_connection.h"
#include "records/central/central_messages.h"
#include "records/central/central_settings.h"
#include "records/central/replication_status.h"

#include "cvlib/ini_profile.h"

#include <QTemporaryDir>
#include <QTest>

using namespace records::central;

namespace {

ReplicationStatus status(qint64 waiting, qint64 onServer, const QString& error = QString(), bool blocked = false)
{
    ReplicationStatus status;
    status.waiting = waiting;
    status.onServer = onServer;
    status.lastError = error;
    status.blocked = blocked;
    return status;
}

} // namespace

class TestCentralSettings : public QObject {
    Q_OBJECT

private slots:
    void connectionParametersFollowTheTlsMode_data()
    {
        QTest::addColumn<int>("tls");
        QTest::addColumn<QByteArray>("sslmode");
        QTest::addColumn<bool>("bound"); // the login bound to the encrypted connection
        QTest::newRow("disable") << int(TlsMode::Disable) << QByteArray("disable") << false;
        QTest::newRow("require") << int(TlsMode::Require) << QByteArray("require") << true;
        QTest::newRow("verify-full") << int(TlsMode::VerifyFull) << QByteArray("verify-full") << true;
    }
    void connectionParametersFollowTheTlsMode()
    {
        QFETCH(int, tls);
        QFETCH(QByteArray, sslmode);
        QFETCH(bool, bound);
        CentralSettings settings;
        settings.host = QStringLiteral("db");
        settings.tlsMode = TlsMode(tls);
        // Any character a path may hold stays part of it.
        settings.caFile = QStringLiteral("/srv/o'neil; ca\\x.pem");
        const auto parameters = connectParameters(settings, 5, 60000);
        const auto value = [&](const char* keyword) {
            for (const auto& [key, text] : parameters) {
                if (key == keyword)
                    return text;
            }
            return QByteArray();
        };
        QCOMPARE(value("sslmode"), sslmode);
        QCOMPARE(value("channel_binding"), bound ? QByteArray("require") : QByteArray());
        QCOMPARE(value("sslrootcert"),
                 settings.tlsMode == TlsMode::VerifyFull ? settings.caFile.toUtf8() : QByteArray());
        QCOMPARE(value("password"), QByteArray());
    }

    void problemsAreNamed_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("tls");
        QTest::addColumn<QString>("caFile");
        QTest::addColumn<QString>("problem");
        QTest::newRow("fine") << "tolm" << "station" << int(TlsMode::Require) << "" << "";
        QTest::newRow("no database") << " " << "station" << int(TlsMode::Require) << "" << messages::NoDatabaseName();
        QTest::newRow("no user") << "tolm" << "" << int(TlsMode::Require) << "" << messages::NoUserName();
        QTest::newRow("verify-full, no CA") << "tolm" << "station" << int(TlsMode::VerifyFull) << ""
                                            << messages::NoCaFile();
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
                                  << messages::PasswordRefused();
        QTest::newRow("no TLS at the server")
            << "connection to server at \"db\", port 5432 failed: server does not support SSL, but SSL was "
               "required\n QPSQL: Unable to connect"
            << messages::TlsFailed().arg("connection to server at \"db\", port 5432 failed: server does not "
                                       "support SSL, but SSL was required");
        QTest::newRow("refused") << "connection to server at \"db\", port 5432 failed: Connection refused Is the "
                                    "server running on that host and accepting TCP/IP connections? QPSQL: Unable to "
                                    "connect"
                                 << messages::Unreachable().arg("db").arg(5432);
        QTest::newRow("statement") << "ERROR:  canceling statement due to statement timeout QPSQL: Unable to "
                                      "create query"
                                   << messages::ServerReported().arg("ERROR: canceling statement due to statement "
                                                                   "timeout");
        QTest::newRow("no proof of the password")
            << "connection to server at \"db\" (10.0.0.5), port 5432 failed: channel binding required but not "
               "supported by server's authentication request"
            << messages::NoChannelBinding();
        QTest::newRow("Qt's words alone") << "QPSQL: Unable to begin transaction"
                                          << messages::ServerReported().arg("QPSQL: Unable to begin transaction");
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

    void aTlsChoiceNotMadeOrNotKnownChecksTheServer_data()
    {
        QTest::addColumn<QString>("written"); // the null string: no TLS line at all
        QTest::addColumn<int>("tls");
        QTest::newRow("none") << QString() << int(TlsMode::VerifyFull);
        QTest::newRow("unknown") << "prefer" << int(TlsMode::VerifyFull);
        QTest::newRow("require") << "require" << int(TlsMode::Require);
        QTest::newRow("disable") << "disable" << int(TlsMode::Disable);
    }
    void aTlsChoiceNotMadeOrNotKnownChecksTheServer()
    {
        QFETCH(QString, written);
        QFETCH(int, tls);
        QCOMPARE(int(CentralSettings().tlsMode), int(TlsMode::VerifyFull));
        QTemporaryDir folder;
        cvlib::IniProfile file(folder.filePath(QStringLiteral("TOLM_Logger.ini")));
        QVERIFY(file.writeString(QStringLiteral("CentralDatabase"), QStringLiteral("Host"), QStringLiteral("db")));
        if (!written.isNull())
            QVERIFY(file.writeString(QStringLiteral("CentralDatabase"), QStringLiteral("TLS"), written));
        QCOMPARE(int(loadCentralSettings(file).tlsMode), tls);
    }

    void statusBarSaysWhatWaits()
    {
        QCOMPARE(statusBarText(status(0, 5)), QStringLiteral("Central database: up to date"));
        QCOMPARE(statusBarText(status(1, 5)), QStringLiteral("Central database: 1 record waiting"));
        QCOMPARE(statusBarText(status(12, 0, messages::PasswordRefused())),
                 QStringLiteral("Central database: 12 records waiting \u2014 Last error: ")
                     + messages::PasswordRefused());
        // Nothing waits, yet the server's records are not the station's.
        QCOMPARE(statusBarText(status(0, 5, messages::ServerAhead().arg(7).arg(5), true)),
                 QStringLiteral("Central database: not up to date \u2014 Last error: ")
                     + messages::ServerAhead().arg(7).arg(5));
    }
};

QTEST_GUILESS_MAIN(TestCentralSettings)
#include "tst_central_settings.moc"
