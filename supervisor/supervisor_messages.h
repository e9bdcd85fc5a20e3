#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// Every text the supervisor password and the supervisor window show, exactly
// as the user sees it.
namespace supervisor {

struct SupervisorText {
    Q_DECLARE_TR_FUNCTIONS(SupervisorMessages)
};

inline QString PasswordIncorrectMessage()
{
    return SupervisorText::tr("The password entered is incorrect.");
}

inline QString NewPasswordSetMessage()
{
    return SupervisorText::tr("The new password has been set.\r\n\r\nPlease make a note of the new password.");
}

inline QString NewPasswordTooShortMessage()
{
    return SupervisorText::tr(
        "The password should be at least 6 characters.\r\n\r\nPlease enter a password of 6 or more characters.");
}

// The new password and its repetition differ: nothing is stored.
inline QString NewPasswordsDifferMessage()
{
    return SupervisorText::tr(
        "The two passwords typed are not the same.\r\n\r\nPlease type the new password twice, the same each time.");
}

// The installation's first password, asked to be replaced, was typed again.
inline QString FirstPasswordKeptMessage()
{
    return SupervisorText::tr("The new password must differ from the installation's first password.\r\n\r\n"
                              "Please choose a password of your own.");
}

// The report's line spacing, in printer dots, that a page is laid out for.
inline constexpr int LowestLineSpacing = 70;
inline constexpr int HighestLineSpacing = 100;
inline constexpr int DefaultLineSpacing = 100;
bool lineSpacingInRange(const QString& setting);
// A line spacing entered outside that range; `kept` is the one that stays.
QString lineSpacingOutOfRangeText(const QString& entered, const QString& kept);

// Minimum field entries that are not "media type=gauss"; `kept` is the
// setting that stays.
QString minimumFieldEntriesRefusedText(const QStringList& entries, const QString& kept);
// A phone number with other characters than digits, blanks and + - ( ) . /
QString phoneNumberRefusedText(const QString& entered, const QString& kept);

// A password whose stored form would exceed the cipher's 80 characters (only
// possible with characters outside ASCII).
inline QString NewPasswordTooLongMessage()
{
    return SupervisorText::tr("The password is too long.\r\n\r\nPlease enter a shorter password.");
}

// What is wrong with the installation settings file.
QString installationFileMissing(const QStringList& placesLooked);
QString installationFileUnreadable(const QString& path);
QString installationKeyInvalid(const QString& path);
QString installationInitialPasswordInvalid(const QString& path);

// At start-up, when the installation settings cannot be used.
QString installationErrorText(const QString& problem);

// "&Supervisor" refused before the password is asked for.
QString supervisorClosedInstallationText(const QString& problem);
QString noPasswordStoredText(const QString& location);
QString passwordUnreadableText(const QString& location, const QString& reason);
QString passwordDamagedText(const QString& location);

// The initial or a new password could not be stored.
QString passwordNotStoredText(const QString& location, const QString& reason);

} // namespace supervisor
