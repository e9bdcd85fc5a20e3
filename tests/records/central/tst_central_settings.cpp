/*
 * Checks how the central database settings are judged, stored and turned into libpq parameters,
 * and how driver errors and replication states become words for the operator. The tests fill plain
 * structs, pass them to free functions and compare what comes back; two of them also write an ini
 * file in a temporary folder. Functions ending in _data fill a table, and Qt Test runs the
 * function of the same name once per row. Expected texts mostly come from the message functions
 * themselves, so the tests pin which message is chosen rather than its wording. The tests share no
 * state, so they can run alone or in another order.
 */
#include "records/central/central_connection.h"
#include "records/central/central_messages.h"
#include "records/central/central_settings.h"
#include "records/central/replication_status.h"

#include "cvlib/ini_profile.h"

#include <QTemporaryDir>
#include <QTest>

using namespace records::central;

namespace {

// Builds a state in one line for the status bar test. The fields server and unconfirmed keep their
// defaults here; a case that needs them sets them on the returned value.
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

// Qt Test calls the private slots by name through the meta-object, so a renamed test must be
// renamed together with its _data function, or it runs without its table. There are no data
// members: what a test needs, it builds itself.
class TestCentralSettings : public QObject {
    Q_OBJECT

private slots:
    // One row for each of three TLS modes. Without TLS there is no channel a login could be bound
    // to, so "disable" expects no channel_binding at all; both encrypted modes expect it to be
    // required.
    void connectionParametersFollowTheTlsMode_data()
    {
        // The mode travels through the table as an int, which Qt's meta-type system knows without
        // registration, and is cast back to TlsMode in the test.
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
        // The parameters come back as keyword and value pairs, not as one connection string. The
        // path above holds a quote, a semicolon, a blank and a backslash, so quoting or escaping
        // it on the way would show up in the sslrootcert comparison.
        const auto parameters = connectParameters(settings, 5, 60000);
        // Looks a keyword up and gives an empty array when it is absent. QCOMPARE treats null and
        // empty arrays as equal, so comparing with QByteArray() below means "absent or empty". If
        // a keyword stood there twice, just the first would be seen.
        const auto value = [&](const char* keyword) {
            for (const auto& [key, text] : parameters) {
                if (key == keyword)
                    return text;
            }
            return QByteArray();
        };
        QCOMPARE(value("sslmode"), sslmode);
        QCOMPARE(value("channel_binding"), bound ? QByteArray("require") : QByteArray());
        // The CA file is set in each row but expected in verify-full alone. Under "require" it
        // must stay out, because libpq starts checking the certificate chain in that mode too once
        // it has a root certificate.
        QCOMPARE(value("sslrootcert"),
                 settings.tlsMode == TlsMode::VerifyFull ? settings.caFile.toUtf8() : QByteArray());
        // No password text may appear among the parameters, whichever TLS mode is set.
        QCOMPARE(value("password"), QByteArray());
    }

    // An empty problem means the settings are accepted. The "fine" row has no CA file and still
    // passes, since it uses Require; the last row differs from it just in the mode and is refused
    // for the missing file.
    void problemsAreNamed_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("tls");
        QTest::addColumn<QString>("caFile");
        QTest::addColumn<QString>("problem");
        QTest::newRow("fine") << "tolm" << "station" << int(TlsMode::Require) << "" << "";
        // The name is a single blank, not an empty string: a name of blanks counts as no name.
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
        // The port is not set here, so the "fine" row also relies on the default port being
        // accepted.
        CentralSettings settings;
        settings.host = QStringLiteral("db");
        settings.databaseName = database;
        settings.userName = user;
        settings.stationName = QStringLiteral("Line 1");
        settings.tlsMode = TlsMode(tls);
        settings.caFile = caFile;
        QCOMPARE(settingsProblem(settings), problem);
        // The same settings are used again, with whatever the row left wrong in them. An empty
        // host alone must silence the complaint, since it means no central database is in use.
        settings.host.clear();
        QCOMPARE(settingsProblem(settings), QString()); // off: nothing to check
    }

    // Each row gives the text of the Host setting and the two lists expected from it. The lists
    // match by position: entry n of the hosts goes with entry n of the ports. An entry without a
    // port of its own takes the Port setting, and rows that are refused leave both lists empty.
    void serverListsAreReadOrRefused_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");         // the Port setting
        QTest::addColumn<QByteArray>("hosts"); // libpq's host and port lists
        QTest::addColumn<QByteArray>("ports");
        QTest::addColumn<QString>("problem");
        QTest::newRow("one name") << " db.example.org " << 5432 << QByteArray("db.example.org")
                                  << QByteArray("5432") << "";
        // The port written with the name wins over the Port setting: 6543 is used, not 5432.
        QTest::newRow("one name with its port") << "db:6543" << 5432 << QByteArray("db") << QByteArray("6543") << "";
        // An address full of colons without brackets is taken whole. Splitting at the last colon
        // would give port 1 here; instead the port comes from the setting, 5433.
        QTest::newRow("IPv6 address alone") << "::1" << 5433 << QByteArray("::1") << QByteArray("5433") << "";
        QTest::newRow("socket folder") << "/var/run/postgresql" << 5432 << QByteArray("/var/run/postgresql")
                                       << QByteArray("5432") << "";
        // db1 brings port 5433 and db2 takes 5440 from the setting, giving "5433,5440". The blanks
        // around db2 must not reach the host list, where they would become part of the name.
        QTest::newRow("primary and standby, one port set") << "db1:5433, db2 " << 5440 << QByteArray("db1,db2")
                                                           << QByteArray("5433,5440") << "";
        // Brackets separate an IPv6 address from its port and are dropped from the host list. The
        // middle entry has brackets but no port, so it gets 5432 from the setting.
        QTest::newRow("IPv6 in brackets") << "[::1]:5433,[2001:db8::7],10.0.0.5:6000" << 5432
                                          << QByteArray("::1,2001:db8::7,10.0.0.5") << QByteArray("5433,5432,6000")
                                          << "";
        // Port 0 stands for "unset" and does no harm as long as each entry names its own port. The
        // next row drops the port from db2, and the same 0 becomes an error.
        QTest::newRow("every port given, Port unset") << "db1:5433,db2:5434" << 0 << QByteArray("db1,db2")
                                                      << QByteArray("5433,5434") << "";
        QTest::newRow("Port needed and unset") << "db1:5433,db2" << 0 << QByteArray() << QByteArray()
                                               << messages::BadPort();
        QTest::newRow("one name, Port unset") << "db" << 0 << QByteArray() << QByteArray() << messages::BadPort();
        // An empty entry has no text to quote, so the message shows the whole list. In the next
        // row the list is shown trimmed: "db1, " is reported as "db1,".
        QTest::newRow("empty entry") << "db1,,db2" << 5432 << QByteArray() << QByteArray()
                                     << messages::EmptyServerEntry().arg("db1,,db2");
        QTest::newRow("comma at the end") << "db1, " << 5432 << QByteArray() << QByteArray()
                                          << messages::EmptyServerEntry().arg("db1,");
        QTest::newRow("port not a number") << "db1,db2:54x2" << 5432 << QByteArray() << QByteArray()
                                           << messages::BadServerPort().arg("db2:54x2");
        // TCP ports end at 65535, so a number that parses well can still be refused. The message
        // quotes the one entry at fault, not the whole list.
        QTest::newRow("port too large") << "db1:70000" << 5432 << QByteArray() << QByteArray()
                                        << messages::BadServerPort().arg("db1:70000");
        QTest::newRow("port zero") << "db1:0,db2" << 5432 << QByteArray() << QByteArray()
                                   << messages::BadServerPort().arg("db1:0");
        QTest::newRow("colon without port") << "db1:" << 5432 << QByteArray() << QByteArray()
                                            << messages::BadServerPort().arg("db1:");
        // From here on the host part or the shape of the entry is wrong, which is a different
        // message from a bad port. Here 5433 would be a fine port, but nothing stands before the
        // colon.
        QTest::newRow("port without host") << "db1,:5433" << 5432 << QByteArray() << QByteArray()
                                           << messages::BadServerEntry().arg(":5433");
        QTest::newRow("bracket not closed") << "[::1:5433" << 5432 << QByteArray() << QByteArray()
                                            << messages::BadServerEntry().arg("[::1:5433");
        // Brackets are accepted around an IPv6 address alone, so a name inside them is refused
        // even with a good port behind it.
        QTest::newRow("brackets around a name") << "[db1]:5433" << 5432 << QByteArray() << QByteArray()
                                                << messages::BadServerEntry().arg("[db1]:5433");
        QTest::newRow("port not after a colon") << "[::1]5433" << 5432 << QByteArray() << QByteArray()
                                                << messages::BadServerEntry().arg("[::1]5433");
        QTest::newRow("blank inside a name") << "db 1:5433,db2" << 5432 << QByteArray() << QByteArray()
                                             << messages::BadServerEntry().arg("db 1:5433");
    }
    void serverListsAreReadOrRefused()
    {
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QByteArray, hosts);
        QFETCH(QByteArray, ports);
        QFETCH(QString, problem);
        CentralSettings settings;
        settings.host = host;
        settings.port = port;
        settings.databaseName = QStringLiteral("tolm");
        settings.userName = QStringLiteral("station");
        settings.stationName = QStringLiteral("Line 1");
        settings.tlsMode = TlsMode::Require;
        QCOMPARE(settingsProblem(settings), problem);
        // A refused row has no lists to compare, and settings with a problem are not handed to
        // connectParameters.
        if (!problem.isEmpty())
            return;
        // Taken from the expected list, not from the setting: a comma in it means more than one
        // server.
        const bool several = hosts.contains(',');
        // Both choices must give the same hosts and ports in the same order; the choice may change
        // just target_session_attrs.
        for (const ServerChoice choice : {ServerChoice::Primary, ServerChoice::PreferStandby}) {
            const auto parameters = connectParameters(settings, 5, 60000, choice);
            const auto value = [&](const char* keyword) {
                for (const auto& [key, text] : parameters) {
                    if (key == keyword)
                        return text;
                }
                return QByteArray();
            };
            QCOMPARE(value("host"), hosts);
            QCOMPARE(value("port"), ports);
            // One server is used as it is; of several, the records go to the
            // one that takes writes, and questions preferably to a standby.
            const QByteArray target = !several                      ? QByteArray()
                : choice == ServerChoice::Primary ? QByteArray("read-write")
                                                  : QByteArray("prefer-standby");
            QCOMPARE(value("target_session_attrs"), target);
        }
    }

    // The whole list goes into the Host key as typed, ports and brackets included, while the Port
    // key keeps the separate default.
    void aServerListIsKeptInTheHostKey()
    {
        // Declared before the ini file object so that it is destroyed after it; the folder and its
        // contents go away when the test ends.
        QTemporaryDir folder;
        cvlib::IniProfile file(folder.filePath(QStringLiteral("TOLM_Logger.ini")));
        CentralSettings settings;
        settings.host = QStringLiteral("db1:5433,[::1]:5434,db3");
        settings.databaseName = QStringLiteral("tolm");
        settings.userName = QStringLiteral("station");
        settings.stationName = QStringLiteral("Line 1");
        QVERIFY(saveCentralSettings(file, settings));
        // Reads the key directly instead of through loadCentralSettings, so a save and a load that
        // agreed on some other layout would still be noticed.
        QCOMPARE(file.readString(QStringLiteral("CentralDatabase"), QStringLiteral("Host"), QString()), settings.host);
        // The fallback is 0, so 5432 can come just from a key that was really written.
        QCOMPARE(file.readInteger(QStringLiteral("CentralDatabase"), QStringLiteral("Port"), 0), 5432);
        QCOMPARE(loadCentralSettings(file), settings);
    }

    // When several servers are tried, libpq reports one failure after the other in a single text.
    // These rows fix which of the failures decides the message.
    void failuresNameTheServers_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("libpqText");
        QTest::addColumn<QString>("connectedHost"); // empty: it was not open
        QTest::addColumn<int>("connectedPort");
        QTest::addColumn<QString>("plain");
        const QString refused1 = QStringLiteral(
            "connection to server at \"db1\" (10.0.0.5), port 5433 failed: Connection refused\n\tIs the server "
            "running on that host and accepting TCP/IP connections?\n");
        const QString readOnly2 =
            QStringLiteral("connection to server at \"::1\", port 5434 failed: session is read-only\n");
        const QString refused2 =
            QStringLiteral("connection to server at \"::1\", port 5434 failed: Connection refused\n");
        // The messages repeat this list with a blank after the comma but with the brackets kept,
        // as "db1:5433, [::1]:5434".
        const QString list = QStringLiteral("db1:5433,[::1]:5434");
        QTest::newRow("one server") << "db1:5433" << refused1 << "" << 0
                                    << messages::Unreachable().arg("db1").arg(5433);
        QTest::newRow("none answers") << list << refused1 + refused2 << "" << 0
                                      << messages::NoneReachable().arg("db1:5433, [::1]:5434");
        // One server refused and the other answered read-only. Having reached a standby outweighs
        // the refusal, so the message is that none can be written to, not that none can be
        // reached.
        QTest::newRow("only a standby answers") << list << refused1 + readOnly2 << "" << 0
                                                << messages::NoneWritable().arg("db1:5433, [::1]:5434");
        // This text names no server, so the name must come from the connection that was open. Host
        // and port are separate there, which is why ::1 has no brackets.
        QTest::newRow("the one connected to went away")
            << list << "server closed the connection unexpectedly" << "::1" << 5434
            << messages::Unreachable().arg("::1").arg(5434);
        // A refused password wins over the unreachable first server, since it is what the operator
        // can act on.
        QTest::newRow("password refused by one") << list
                                                 << refused1
                + "connection to server at \"::1\", port 5434 failed: FATAL:  password authentication failed"
                                                 << "" << 0 << messages::PasswordRefused();
    }
    void failuresNameTheServers()
    {
        QFETCH(QString, host);
        QFETCH(QString, libpqText);
        QFETCH(QString, connectedHost);
        QFETCH(int, connectedPort);
        QFETCH(QString, plain);
        CentralSettings settings;
        settings.host = host;
        // The third argument is the server the connection was open to; an empty host with port 0
        // says there was none.
        QCOMPARE(plainError(libpqText, settings, {connectedHost, connectedPort}), plain);
    }

    // Qt appends its own "QPSQL: ..." to what the server or libpq said. That tail is cut off,
    // along with a line break before it, and the rest either matches a known case or is passed on.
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
        // No known case fits, so the server's words are quoted, with the double blank after
        // "ERROR:" reduced to one.
        QTest::newRow("statement") << "ERROR:  canceling statement due to statement timeout QPSQL: Unable to "
                                      "create query"
                                   << messages::ServerReported().arg("ERROR: canceling statement due to statement "
                                                                   "timeout");
        QTest::newRow("no proof of the password")
            << "connection to server at \"db\" (10.0.0.5), port 5432 failed: channel binding required but not "
               "supported by server's authentication request"
            << messages::NoChannelBinding();
        // When Qt's words are all there is, they are kept; cutting them would leave the operator
        // an empty message.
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

    // A missing or misspelt choice must fall to the strictest mode, not to a weaker one. "prefer"
    // is a real libpq mode but not one the settings know, so it counts as unknown.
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
        // The default in the struct is checked by itself, since settings can also be used without
        // having been loaded from a file.
        QCOMPARE(int(CentralSettings().tlsMode), int(TlsMode::VerifyFull));
        QTemporaryDir folder;
        cvlib::IniProfile file(folder.filePath(QStringLiteral("TOLM_Logger.ini")));
        QVERIFY(file.writeString(QStringLiteral("CentralDatabase"), QStringLiteral("Host"), QStringLiteral("db")));
        // Tests for null, not for empty: just the "none" row holds a null string, and it must
        // leave the key out of the file altogether.
        if (!written.isNull())
            QVERIFY(file.writeString(QStringLiteral("CentralDatabase"), QStringLiteral("TLS"), written));
        QCOMPARE(int(loadCentralSettings(file).tlsMode), tls);
    }

    // Goes from the plain states to those where a count of 0 waiting must not be read as "up to
    // date". The count on the server, the second argument, does not appear in these texts.
    void statusBarSaysWhatWaits()
    {
        QCOMPARE(statusBarText(status(0, 5)), QStringLiteral("Central database: up to date"));
        QCOMPARE(statusBarText(status(1, 5)), QStringLiteral("Central database: 1 record waiting"));
        QCOMPARE(statusBarText(status(12, 0, messages::PasswordRefused())),
                 QStringLiteral("Central database: 12 records waiting \u2014 Last error: ")
                     + messages::PasswordRefused());
        // Gone over to a standby that took over.
        ReplicationStatus elsewhere = status(3, 5);
        elsewhere.server = QStringLiteral("db2:5433");
        QCOMPARE(statusBarText(elsewhere),
                 QStringLiteral("Central database: now connected to db2:5433, 3 records waiting"));
        // The same state with nothing waiting: the notice about the new server stays, just the
        // second half changes.
        elsewhere.waiting = 0;
        QCOMPARE(statusBarText(elsewhere), QStringLiteral("Central database: now connected to db2:5433, up to date"));
        // Until the server now reached has been asked, the count is only
        // what another server confirmed.
        ReplicationStatus unsure = status(0, 5, messages::NoneWritable().arg(QStringLiteral("db1:5432, db2:5433")));
        // Waiting is 0 here too, but the flag alone must turn "up to date" into "not up to date".
        unsure.unconfirmed = true;
        QCOMPARE(statusBarText(unsure), QStringLiteral("Central database: not up to date \u2014 Last error: ")
                                            + messages::NoneWritable().arg(QStringLiteral("db1:5432, db2:5433")));
        // Nothing waits, yet the server's records are not the station's.
        QCOMPARE(statusBarText(status(0, 5, messages::ServerAhead().arg(7).arg(5), true)),
                 QStringLiteral("Central database: not up to date \u2014 Last error: ")
                     + messages::ServerAhead().arg(7).arg(5));
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The moc file is included
// below because the class with Q_OBJECT is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestCentralSettings)
#include "tst_central_settings.moc"
