/*
 * Builds and drives real PostgreSQL servers for the tests by running the installed initdb, pg_ctl
 * and pg_basebackup, with data, certificates and log kept in one temporary folder per server. A
 * primary comes from create(), a standby from createStandbyOf(); both fill m_folder, m_data and
 * m_port and then go through the same start(), which needs those three. m_running tells start(),
 * stop() and the destructor whether there is anything to do. As root the programs run as the user
 * nobody, so files made here must be handed over before a program needs them. Output of a program
 * that fails ends up in m_error.
 */
#include "pg_test_server.h"

#include "test_certificates.h"

#include "support/child_program.h"

#include "records/central/central_setup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Walks the name-sorted version folders from the last to the first and takes the first that holds
// an initdb: with 15 and 17 installed, 17 is tried first. Returns an empty string when none does,
// which unavailableReason() turns into its message.
QString binFolder()
{
    const QStringList versions =
        QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (auto it = versions.crbegin(); it != versions.crend(); ++it) {
        const QString folder = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(*it);
        if (QFileInfo::exists(folder + QStringLiteral("/initdb")))
            return folder;
    }
    return QString();
}

// Lets the kernel choose a port by binding a socket to port 0 on the loopback address, then reads
// the number back. The socket is closed again so that postgres can bind the port itself. Returns 0
// when a socket call fails.
int freePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    // The braces zero the structure, so sin_port is 0, which asks the kernel for a free port.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// Changes the owner of this one path and of nothing below it, so callers pass the folder and each
// file in turn.
bool chownTree(const QString& path, uid_t uid, gid_t gid)
{
    return ::chown(QFile::encodeName(path).constData(), uid, gid) == 0;
}

} // namespace

PgTestServer::PgTestServer()
{
    // Each server's own: a test may run several at once.
    static int made = 0;
    // The counter is shared by all instances: the first server's connection is pg-test-admin-1,
    // the second's pg-test-admin-2. Qt keeps connection names for the whole process, and adding a
    // name again would replace the other server's connection.
    m_adminName = QStringLiteral("pg-test-admin-%1").arg(++made);
}

// Lets go of the connection first, then stops the server while its folder still exists; m_folder
// deletes the folder only after this body has run. The data is thrown away, so the quick immediate
// mode is enough.
PgTestServer::~PgTestServer()
{
    if (QSqlDatabase::contains(m_adminName)) {
        // The false keeps Qt from reopening the connection just to close it. No handle is kept in
        // a variable, because removeDatabase() must find none in use.
        QSqlDatabase::database(m_adminName, false).close();
        QSqlDatabase::removeDatabase(m_adminName);
    }
    if (m_running)
        stop(QStringLiteral("immediate"));
}

QString PgTestServer::unavailableReason()
{
    if (binFolder().isEmpty())
        return QStringLiteral("PostgreSQL is not installed (Debian package postgresql); the central database "
                              "tests need its initdb and postgres.");
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        return QStringLiteral("Qt's PostgreSQL driver is not installed (Debian package libqt6sql6-psql).");
    return QString();
}

QString PgTestServer::binary(const QString& name) const
{
    return binFolder() + QLatin1Char('/') + name;
}

// Runs a program to its end, as nobody when the tests run as root, since the PostgreSQL programs
// refuse root. The limit is 120000 ms, two minutes. On failure m_error holds the program's path
// and what it printed.
bool PgTestServer::run(const QString& program, const QStringList& arguments)
{
    constexpr int kTimeoutMs = 120000;
    const test_support::ChildResult result = ::geteuid() == 0
        ? test_support::runChildProgram(QStringLiteral("runuser"),
                                        QStringList{QStringLiteral("-u"), QStringLiteral("nobody"),
                                                    QStringLiteral("--"), program} + arguments,
                                        kTimeoutMs)
        : test_support::runChildProgram(program, arguments, kTimeoutMs);
    if (!result.ok()) {
        m_error = program + QStringLiteral(": ") + QString::fromLocal8Bit(result.output);
        return false;
    }
    return true;
}

// Replacing m_folder deletes an earlier folder with its contents, so no server may still be
// running in it.
bool PgTestServer::makeFolder()
{
    m_folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tolm-pg-XXXXXX"));
    if (!m_folder->isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    return true;
}

// The order matters: password file and certificates must exist and belong to the right user before
// initdb and the first start, and the stations' role can be created only once the server answers.
bool PgTestServer::create()
{
    if (!makeFolder())
        return false;
    const QString folder = m_folder->path();
    m_data = folder + QStringLiteral("/data");
    const QString passwordFile = folder + QStringLiteral("/admin-password");
    {
        // The block closes the file, and so writes it out, before initdb reads the password from
        // it.
        QFile file(passwordFile);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(adminPassword().toUtf8() + '\n');
    }
    // make() writes into the same folder under the names that start() and caFile() use:
    // server.pem, server.key and site-ca.pem.
    TestCertificates certificates;
    if (!certificates.make(folder)) {
        m_error = QStringLiteral("no certificates");
        return false;
    }
    // A temporary folder is open to its owner alone. Without this step nobody could neither create
    // the data folder in it nor read the password file and the server's key.
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        bool handed = nobody && chownTree(folder, nobody->pw_uid, nobody->pw_gid);
        for (const QString& file : {passwordFile, certificates.serverCertificate, certificates.serverKey})
            handed = handed && chownTree(file, nobody->pw_uid, nobody->pw_gid);
        if (!handed) {
            m_error = QStringLiteral("cannot hand the folder to the user nobody");
            return false;
        }
    }
    // With scram-sha-256 every connection has to give its password, local ones too. The
    // administrator's comes from the file, so it does not appear among the arguments. --no-sync
    // skips flushing to disk, which a throwaway server can do without.
    if (!run(binary(QStringLiteral("initdb")),
             {QStringLiteral("-D"), m_data, QStringLiteral("-U"), adminUser(), QStringLiteral("--auth=scram-sha-256"),
              QStringLiteral("--pwfile=") + passwordFile, QStringLiteral("-E"), QStringLiteral("UTF8"),
              QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--no-sync")}))
        return false;
    // Chosen once and kept: a start() after a stop() comes back on the same port, so clients can
    // find the server again.
    m_port = freePort();
    if (!start())
        return false;

    // initdb makes the database postgres, so it is there to connect to before a test has created
    // one. The connection stays registered for createEmptyDatabase().
    QSqlDatabase admin = adminConnection(m_adminName, QStringLiteral("postgres"));
    if (!admin.isOpen()) {
        m_error = admin.lastError().text();
        return false;
    }
    QSqlQuery query(admin);
    // The role's name and password are put in as text, which works because neither holds a quote.
    if (!query.exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(stationUser(), stationPassword()))) {
        m_error = query.lastError().text();
        return false;
    }
    return true;
}

// Looks the name up first: an open connection is returned as it is, whatever `database` says,
// while a new or closed one gets the current port and login and is opened. The result of open() is
// not passed on, so callers check isOpen().
QSqlDatabase PgTestServer::adminConnection(const QString& connectionName, const QString& database) const
{
    QSqlDatabase db = QSqlDatabase::contains(connectionName)
        ? QSqlDatabase::database(connectionName, false)
        : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    if (db.isOpen())
        return db;
    db.setHostName(QStringLiteral("127.0.0.1"));
    db.setPort(m_port);
    db.setDatabaseName(database);
    db.setUserName(adminUser());
    db.setPassword(adminPassword());
    // Without TLS the administrator's connection does not depend on the certificates under test.
    db.setConnectOptions(QStringLiteral("sslmode=disable"));
    db.open();
    return db;
}

// Needs create() to have run, which registers the connection. start() closes that connection at a
// restart; asking for it by name opens it again with its old settings.
bool PgTestServer::createEmptyDatabase(const QString& name)
{
    QSqlDatabase admin = QSqlDatabase::database(m_adminName);
    if (!admin.isOpen() && !admin.open()) {
        m_error = admin.lastError().text();
        return false;
    }
    QSqlQuery query(admin);
    // The name is not quoted, so PostgreSQL folds it to lower case. Pass lower-case names, since
    // later connections use the name exactly as given.
    if (!query.exec(QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(name, adminUser()))) {
        m_error = query.lastError().text();
        return false;
    }
    return true;
}

bool PgTestServer::createDatabase(const QString& name, const QStringList& stations)
{
    if (!createEmptyDatabase(name))
        return false;
    // For the stations A and B this becomes: --allow tolm_station A --allow tolm_station B.
    QStringList arguments;
    for (const QString& station : stations)
        arguments << QStringLiteral("--allow") << stationUser() << station;
    int status = 0;
    const QString output = setUp(name, arguments, &status);
    if (status != 0) {
        m_error = output;
        return false;
    }
    return true;
}

// Calls the set-up code within this process, with a list shaped like the program's command line,
// its name first. The callback answers the password question, so nothing waits for input, and what
// would be printed is collected in `output`.
QString PgTestServer::setUp(const QString& database, const QStringList& arguments, int* status) const
{
    records::central::CentralSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = m_port;
    settings.databaseName = database;
    settings.stationName = QStringLiteral("setup");
    settings.tlsMode = records::central::TlsMode::VerifyFull;
    settings.caFile = caFile();
    QString output;
    QTextStream out(&output);
    const int result = records::central::runCentralSetup(
        QStringList{QStringLiteral("TOLM_Logger"), QStringLiteral("--central-setup"), QStringLiteral("--user"),
                    adminUser()}
            + arguments,
        settings, [](const QString&, bool) { return adminPassword(); }, out);
    if (status)
        *status = result;
    return output;
}

// Empty until a folder has been made. On a standby this is its own copy of the primary's
// authority.
QString PgTestServer::caFile() const
{
    return m_folder ? m_folder->path() + QStringLiteral("/site-ca.pem") : QString();
}

// Does nothing when already running. pg_ctl -w waits until the server takes connections, so
// callers can connect at once after true.
bool PgTestServer::start()
{
    if (m_running)
        return true;
    // The admin connection does not survive a restart.
    if (QSqlDatabase::contains(m_adminName))
        QSqlDatabase::database(m_adminName, false).close();
    // The one folder fills all three %2 places. -k puts the Unix socket there too, which keeps
    // servers apart and needs no system folder. fsync=off trades safety in a power cut for speed.
    // Given here, port and certificate paths override what the data folder's settings say, which a
    // standby relies on.
    const QString options = QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off -c ssl=on"
                                           " -c ssl_cert_file=%2/server.pem -c ssl_key_file=%2/server.key")
                                .arg(m_port)
                                .arg(m_folder->path());
    if (!run(binary(QStringLiteral("pg_ctl")),
             {QStringLiteral("-D"), m_data, QStringLiteral("-o"), options, QStringLiteral("-l"),
              m_folder->path() + QStringLiteral("/server.log"), QStringLiteral("-w"), QStringLiteral("start")}))
        return false;
    m_running = true;
    return true;
}

bool PgTestServer::stop(const QString& mode)
{
    if (!m_running)
        return true;
    if (!run(binary(QStringLiteral("pg_ctl")),
             {QStringLiteral("-D"), m_data, QStringLiteral("-m"), mode, QStringLiteral("-w"), QStringLiteral("stop")}))
        return false;
    // Cleared only after pg_ctl succeeded, so after a failed stop the destructor tries again.
    m_running = false;
    return true;
}

// Takes the place of create() for a standby. The primary must be running, since the backup is
// fetched over a connection to it. The roles and passwords come along with the copied data.
bool PgTestServer::createStandbyOf(const PgTestServer& primary)
{
    if (!makeFolder())
        return false;
    const QString folder = m_folder->path();
    m_data = folder + QStringLiteral("/data");
    // The primary's certificate and authority, so that either server
    // passes the same checks.
    for (const char* name : {"site-ca.pem", "server.pem", "server.key"}) {
        const QString file = folder + QLatin1Char('/') + QLatin1String(name);
        // postgres refuses a key that others may read, so the permissions are set rather than left
        // to the copy.
        if (!QFile::copy(primary.m_folder->path() + QLatin1Char('/') + QLatin1String(name), file)
            || !QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner)) {
            m_error = QStringLiteral("cannot copy the primary's certificates");
            return false;
        }
        // As root the copies belong to root, and with owner-only permissions nobody could not read
        // them.
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (!nobody || !chownTree(file, nobody->pw_uid, nobody->pw_gid)) {
                m_error = QStringLiteral("cannot hand the certificates to the user nobody");
                return false;
            }
        }
    }
    // pg_basebackup runs as nobody and has to create the data folder inside this one.
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody || !chownTree(folder, nobody->pw_uid, nobody->pw_gid)) {
            m_error = QStringLiteral("cannot hand the folder to the user nobody");
            return false;
        }
    }
    // -R leaves the connection to the primary in the standby's settings,
    // password and all, for its receiver.
    const QString primaryConnection = QStringLiteral("host=127.0.0.1 port=%1 user=%2 password=%3 sslmode=disable")
                                          .arg(primary.port())
                                          .arg(adminUser(), adminPassword());
    // -X stream fetches the changes written during the backup alongside it, so that the copy is
    // complete in itself. -c fast asks the primary for its checkpoint at once instead of waiting
    // for a slow one.
    if (!run(binary(QStringLiteral("pg_basebackup")),
             {QStringLiteral("-D"), m_data, QStringLiteral("-R"), QStringLiteral("-X"), QStringLiteral("stream"),
              QStringLiteral("-c"), QStringLiteral("fast"), QStringLiteral("--no-sync"), QStringLiteral("-d"),
              primaryConnection}))
        return false;
    m_port = freePort();
    return start();
}

// The standby must be running. -w waits until the promotion is done, so it can be written to after
// true; port and m_running stay as they are.
bool PgTestServer::promote()
{
    return run(binary(QStringLiteral("pg_ctl")),
               {QStringLiteral("-D"), m_data, QStringLiteral("-w"), QStringLiteral("promote")});
}

bool PgTestServer::stopReceiving()
{
    // A connection of its own, as createStandbyOf() registers none under m_adminName.
    const QString name = m_adminName + QStringLiteral("-receiver");
    bool stopped = false;
    {
        // `db` and `query` live in this block only, so that both are gone when removeDatabase() is
        // called below.
        QSqlDatabase db = adminConnection(name, QStringLiteral("postgres"));
        QSqlQuery query(db);
        // ALTER SYSTEM writes a settings file and not a table, so a standby accepts it although it
        // takes no other writes. The reload makes the running server read it.
        if (!query.exec(QStringLiteral("ALTER SYSTEM SET primary_conninfo = ''"))
            || !query.exec(QStringLiteral("SELECT pg_reload_conf()"))) {
            m_error = query.lastError().text();
        } else {
            // The receiver ends once the standby has read its settings again.
            QElapsedTimer waited;
            waited.start();
            // Asks every 20 ms for up to 10 seconds. The view has a row while a receiver runs and
            // none after, so a count of 0 means it ended. A query that fails counts as not stopped
            // yet.
            while (!stopped && waited.elapsed() < 10000) {
                stopped = query.exec(QStringLiteral("SELECT count(*) FROM pg_stat_wal_receiver")) && query.next()
                    && query.value(0).toInt() == 0;
                if (!stopped)
                    QThread::msleep(20);
            }
            if (!stopped)
                m_error = QStringLiteral("the standby's receiver did not stop");
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return stopped;
}

namespace {

// The server's main process and every process it started.
QList<pid_t> serverProcesses(const QString& dataFolder)
{
    // The first line of this file is the main process's number. A server that was shut down has
    // removed the file, which gives an empty list.
    QFile pidFile(dataFolder + QStringLiteral("/postmaster.pid"));
    if (!pidFile.open(QIODevice::ReadOnly))
        return {};
    const pid_t main = pid_t(pidFile.readLine().trimmed().toInt());
    // Text that is no number gives 0. It must not reach kill(), which takes 0 and negative numbers
    // as whole groups of processes.
    if (main <= 0)
        return {};
    QList<pid_t> processes = {main};
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        // Folders that are no process, and processes that ended since the listing, are passed over
        // here.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state ppid ...: the name may hold blanks, so read from
        // its closing parenthesis.
        const QByteArray text = stat.readAll();
        // For "812 (postgres) S 700 ..." the +2 steps over the parenthesis and the blank and
        // leaves "S 700 ...": rest[0] is the state, rest[1] the parent 700. Only direct children
        // match, which is how PostgreSQL starts its processes.
        const QList<QByteArray> rest = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (rest.size() > 1 && rest[1].toInt() == main)
            processes << pid_t(entry.toInt());
    }
    return processes;
}

} // namespace

QList<long> PgTestServer::processes() const
{
    QList<long> found;
    if (m_running) {
        for (const pid_t process : serverProcesses(m_data))
            found << long(process);
    }
    return found;
}

namespace {

// Finds the processes anew at each call, the main one first. Gives up at the first that cannot be
// signalled, and counts finding none as a failure too.
bool signalAll(const QString& dataFolder, int signal)
{
    const QList<pid_t> processes = serverProcesses(dataFolder);
    for (const pid_t process : processes) {
        if (::kill(process, signal) != 0)
            return false;
    }
    return !processes.isEmpty();
}

} // namespace

// The processes keep their sockets while frozen, so clients see silence and not a closed
// connection. Call resume() before stop(): a frozen process does not act on pg_ctl's signal until
// it is continued.
bool PgTestServer::pause()
{
    if (!signalAll(m_data, SIGSTOP)) {
        m_error = QStringLiteral("the server's processes could not be stopped");
        return false;
    }
    return true;
}

bool PgTestServer::resume()
{
    if (!signalAll(m_data, SIGCONT)) {
        m_error = QStringLiteral("the server's processes could not be continued");
        return false;
    }
    return true;
}
