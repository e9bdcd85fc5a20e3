// The command line of the real program, started on a terminal with no
// display at all: it answers and ends like any Linux program.

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The defaults matter: an empty Run carries exit code -1, which no test row expects, so a run that
// went wrong cannot pass for an answer.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the program once to its end and hands back its exit code and both output streams. A failed
// start, a crash and a run longer than 30 seconds all come out as exit code -1, so the callers
// compare the exit code before they look at the text.
Run runProgram(const QStringList& arguments)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child gets a copy of this process's environment. A platform plugin chosen for the test
    // run has to go as well as the two displays, or the program would start under conditions that
    // a bare terminal does not have.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TOLM_LOGGER_PATH), arguments);
    if (!program.waitForFinished(30000)) {
        // The second wait lets the killed process end before the QProcess object is destroyed.
        // What it had printed so far is dropped.
        program.kill();
        program.waitForFinished();
        return {};
    }
    // exitCode() means something only after a normal exit, so a crash is turned into -1 here.
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromLocal8Bit(program.readAllStandardOutput()),
            QString::fromLocal8Bit(program.readAllStandardError())};
}

// The usage text must contain each entry as a substring, so the spelling of the placeholder and
// the single space before it are checked too. A new option is looked for only once it is added
// here.
const QStringList EveryOption = {QStringLiteral("--help"),
                                 QStringLiteral("--version"),
                                 QStringLiteral("--demo"),
                                 QStringLiteral("--serial-device <PATH>"),
                                 QStringLiteral("--verify"),
                                 QStringLiteral("--check-installation"),
                                 QStringLiteral("--central"),
                                 QStringLiteral("--central-setup"),
                                 QStringLiteral("--certificate <RECORDS>"),
                                 QStringLiteral("--check-certificate <FILE>"),
                                 QStringLiteral("--public-key"),
                                 QStringLiteral("--database <FILE>"),
                                 QStringLiteral("--output <FILE>"),
                                 QStringLiteral("--key <KEY.pem>"),
                                 QStringLiteral("--language <CODE>")};

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();
    void centralSetupReadsItsOwnOptions_data();
    void centralSetupReadsItsOwnOptions();
};

// Exit code 0 marks a command line that is answered, 2 one that is refused. The exit code also
// tells the test on which stream to look for the usage.
void TestCommandLine::answersWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    // The one line before the usage, on standard error; empty: none.
    QTest::addColumn<QString>("error");

    QTest::newRow("--help") << QStringList{"--help"} << 0 << QString();
    QTest::newRow("-h") << QStringList{"-h"} << 0 << QString();
    QTest::newRow("--version") << QStringList{"--version"} << 0 << QString();
    QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << "TOLM_Logger: Unknown option 'bogus'.";
    // The good option in front must not start anything: the refusal of the second one is still the
    // whole outcome.
    QTest::newRow("unknown option after a good one")
        << QStringList{"--demo", "--bogus"} << 2 << "TOLM_Logger: Unknown option 'bogus'.";
    QTest::newRow("missing value") << QStringList{"--serial-device"} << 2
                                   << "TOLM_Logger: Missing value after '--serial-device'.";
    QTest::newRow("argument no option takes") << QStringList{"--demo", "records.csv"} << 2
                                              << "TOLM_Logger: Unexpected argument 'records.csv'.";
    QTest::newRow("--central alone") << QStringList{"--central"} << 2
                                     << "TOLM_Logger: Option 'central' goes with --verify.";
    QTest::newRow("--central-setup not first") << QStringList{"--demo", "--central-setup"} << 2
                                               << "TOLM_Logger: Option 'central-setup' must come first.";
    QTest::newRow("--certificate without records") << QStringList{"--certificate"} << 2
                                                   << "TOLM_Logger: Missing value after '--certificate'.";
    QTest::newRow("--check-certificate without a file") << QStringList{"--check-certificate"} << 2
                                                        << "TOLM_Logger: Missing value after '--check-certificate'.";
    // The 7 is there as the value of --certificate, so the one thing missing is the value of
    // --output.
    QTest::newRow("--output without a file") << QStringList{"--certificate", "7", "--output"} << 2
                                             << "TOLM_Logger: Missing value after '--output'.";
    // The option is misspelled on purpose. The answer must name it, and not complain about x.pdf,
    // which follows it.
    QTest::newRow("unknown option with a certificate") << QStringList{"--certificate", "7", "--outptu", "x.pdf"} << 2
                                                       << "TOLM_Logger: Unknown option 'outptu'.";
    QTest::newRow("--output without a certificate") << QStringList{"--demo", "--output", "x.pdf"} << 2
                                                    << "TOLM_Logger: Option 'output' is only for --certificate and "
                                                       "--check-certificate.";
    QTest::newRow("--public-key with an argument") << QStringList{"--public-key", "extra"} << 2
                                                   << "TOLM_Logger: Unexpected argument 'extra'.";
    QTest::newRow("--language without a language") << QStringList{"--language"} << 2
                                                   << "TOLM_Logger: Missing value after '--language'.";
    QTest::newRow("--language the program does not speak")
        << QStringList{"--demo", "--language", "fr"} << 2 << "TOLM_Logger: Option 'language' takes one of: en, de.";
    // The commands' output stays in English whatever the language.
    QTest::newRow("--help --language de") << QStringList{"--help", "--language", "de"} << 0 << QString();
}

void TestCommandLine::centralSetupReadsItsOwnOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("answer");
    // Both end before any password is asked.
    QTest::newRow("--allow with one value") << QStringList{"--central-setup", "--allow", "tolm_line1"}
                                            << "Usage: TOLM_Logger --central-setup";
    QTest::newRow("no server set") << QStringList{"--central-setup", "--user", "tolm_admin"}
                                   << "No central database is set";
}

// Here the answer is expected at the start of standard output although the exit code is 2, unlike
// the other test, where a refusal leaves standard output empty.
void TestCommandLine::centralSetupReadsItsOwnOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, answer);
    QTemporaryDir home;
    // Set in this process because runProgram copies the environment when it is called. The empty
    // folder keeps settings of the user who runs the tests out of the answer.
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    const Run run = runProgram(arguments);
    // Removed before the first comparison: a failing QCOMPARE returns at once and would leave the
    // variable set for the rows that follow.
    qunsetenv("XDG_DATA_HOME");
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.out.startsWith(answer), qPrintable(run.out + run.err));
}

void TestCommandLine::answersWithoutADisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, error);

    const Run run = runProgram(arguments);

    QCOMPARE(run.exitCode, exitCode);
    // The version is one exact line without any usage, so this row ends before the checks for the
    // usage.
    if (arguments.first() == QLatin1String("--version")) {
        QCOMPARE(run.out, QStringLiteral("TOLM Logger 2.1.0\n"));
        QCOMPARE(run.err, QString());
        return;
    }
    // The usage goes to standard output when it was asked for and to standard error after a
    // refusal. The other stream must then be empty.
    const QString usage = exitCode == 0 ? run.out : run.err;
    QVERIFY2(usage.contains(QLatin1String("Usage: TOLM_Logger [options] [DATABASE]")), qPrintable(usage));
    for (const QString& option : EveryOption)
        QVERIFY2(usage.contains(option), qPrintable(option + QStringLiteral(" not in:\n") + usage));
    if (exitCode == 0) {
        QCOMPARE(run.err, QString());
    } else {
        QCOMPARE(run.out, QString());
        // Takes the text up to the first line break, such as "TOLM_Logger: Unknown option
        // 'bogus'.", and leaves out the usage after it.
        QCOMPARE(run.err.section(u'\n', 0, 0), error);
    }
}

// This main makes no GUI application, so the test itself needs no display either.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
