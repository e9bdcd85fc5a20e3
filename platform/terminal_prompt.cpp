/*
 * Prints a prompt, reads one line from standard input and, for a secret typed on a terminal,
 * switches echo off around the read and restores the saved settings afterwards.
 */
#include "terminal_prompt.h"

#include <cstdio>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace platform {

QString askOnTerminal(const QString& prompt, bool secret)
{
    std::fputs(prompt.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
    termios saved{};
    const bool hide = secret && ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (hide) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    for (int c; (c = std::fgetc(stdin)) != EOF && c != '\n';)
        line.push_back(char(c));
    if (hide) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        // With echo off the Enter key left no line break on the screen, so it is written here.
        std::fputs("\n", stdout);
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromLocal8Bit(line.data(), qsizetype(line.size()));
}

} // namespace platform
