#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A PostgreSQL server of the tests' own: made with initdb in a temporary
// folder, listening on 127.0.0.1 at a free port, stopped and removed at the
// end. initdb and postgres refuse to run as root, so as root they run as the
// user "nobody" in a folder that user owns. It offers TLS with a certificate
// from a site authority made for the run (caFile()).
class PgTestServer {
public:
    PgTestServer();
    ~PgTestServer();

    // Why no server can be made here (no PostgreSQL programs); empty when
    // one can.
    static QString unavailableReason();

    // initdb and the first start; false with `error()` on failure.
    bool create();
    bool start();
    // "fast" lets running statements end with an error; "immediate" drops
    // everything at once, as a crash or a pulled cable would.
    bool stop(const QString& mode = QStringLiteral("fast"));

    // A standby of `primary`, as a site sets one up: a base backup of it
    // (pg_basebackup -R) in a folder of its own, started on a port of its
    // own, replaying the primary's changes as they are streamed to it. It
    // answers questions but takes no writes until promoted.
    bool createStandbyOf(const PgTestServer& primary);
    // The standby takes over as a primary (pg_ctl promote).
    bool promote();
    // The standby stops receiving the primary's changes, as one cut off
    // from it: promoted, it lacks whatever the primary wrote since.
    // (Pausing its replay would not do: promotion replays everything
    // received first.)
    bool stopReceiving();

    // Freezes the server and all its processes (SIGSTOP), as a server that
    // hangs with its connections still open; resume() lets it go on.
    bool pause();
    bool resume();

    // A new database owned by the administrator, set up as the
    // administrator sets up a site (TOLM_Logger --central-setup), with the
    // stations' login allowed to store records for `stations`.
    bool createDatabase(const QString& name, const QStringList& stations = defaultStations());
    // An empty database owned by the administrator.
    bool createEmptyDatabase(const QString& name);
    // Runs the set-up command's steps with these arguments (after
    // "--central-setup") as the administrator; its output.
    QString setUp(const QString& database, const QStringList& arguments, int* status = nullptr) const;

    static QStringList defaultStations()
    {
        return {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Station A"), QStringLiteral("Station 1"),
                QStringLiteral("Station 2"), QStringLiteral("bench")};
    }

    // An administrator's connection named `connectionName` to `database`,
    // opened unless it is open already; not open when it cannot be.
    QSqlDatabase adminConnection(const QString& connectionName, const QString& database) const;

    int port() const { return m_port; }
    // The server's main process, then every process it started; none when
    // it is not running.
    QList<long> processes() const;
    // The authority that signed the server's certificate.
    QString caFile() const;
    QString error() const { return m_error; }

    static QString adminUser() { return QStringLiteral("tolm_admin"); }
    static QString adminPassword() { return QStringLiteral("admin-secret-0"); }
    static QString stationUser() { return QStringLiteral("tolm_station"); }
    static QString stationPassword() { return QStringLiteral("Station-Secret-7f3a"); }

private:
    bool run(const QString& program, const QStringList& arguments);
    QString binary(const QString& name) const;

    bool makeFolder();

    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_adminName; // of the connection the set-up uses
    QString m_data;
    int m_port = 0;
    QString m_error;
    bool m_running = false;
};
