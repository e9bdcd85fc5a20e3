/*
 * Runs the built program to its end in a child process and hands back its exit code with
 * everything it printed, so a test can judge the run from outside.
 */
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// "TOLM_Logger --verify", the real program started as an auditor would, with
// no display, its data folder below `dataHome`.
struct VerifyRun {
    int exitCode = -1;
    QString output;
};

inline VerifyRun runVerify(const QString& dataHome, const QStringList& arguments)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(TOLM_LOGGER_PATH), QStringList{QStringLiteral("--verify")} + arguments);
    // A failed start or a run over 60 seconds gives the default result, -1 with no output; a crash
    // also gives -1 but keeps what was printed.
    if (!program.waitForFinished(60000))
        return {};
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromUtf8(program.readAll())};
}
