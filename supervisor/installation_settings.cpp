/*
 * Finds the installation's INI file and turns it into a checked password key and first password,
 * or into a message saying what is wrong. LoadInstallationSettings picks the first candidate path
 * that exists and hands it to ReadInstallationFile, which tests that the file opens, then the key,
 * then the initial password, and stops at the first failure. A result holds either settings and an
 * empty problem, or a problem and no settings.
 */
#include "installation_settings.h"

#include "supervisor_messages.h"
#include "supervisor_password.h"

#include "cvlib/ini_profile.h"
#include "platform/program_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace supervisor {

namespace {

const QString section = QStringLiteral("Supervisor");
const QString keyName = QStringLiteral("PasswordKey");
const QString initialPasswordName = QStringLiteral("InitialSupervisorPassword");

} // namespace

QStringList installationFileCandidates(const QString& systemSettingsPath, const QString& executablePath)
{
    const QString name = QLatin1String(InstallationFileName);
    QStringList candidates;
    // QDir takes an empty path as the working directory, so an empty settings path must add no
    // candidate.
    if (!systemSettingsPath.isEmpty())
        candidates.append(QDir::cleanPath(QDir(systemSettingsPath).filePath(name)));
    return candidates + platform::programFileCandidates(name, executablePath);
}

InstallationLoad LoadInstallationSettings(const QString& systemSettingsPath, const QString& executablePath)
{
    const QStringList candidates = installationFileCandidates(systemSettingsPath, executablePath);
    for (const QString& candidate : candidates) {
        // Existence alone ends the search: a file that is unreadable or invalid is reported, not
        // passed over for a later candidate.
        if (QFileInfo::exists(candidate))
            return ReadInstallationFile(candidate);
    }
    return {std::nullopt, QString(), installationFileMissing(candidates)};
}

InstallationLoad ReadInstallationFile(const QString& path)
{
    // The profile reads a file it cannot open as empty: that must not look
    // like a file without settings.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !QFileInfo(path).isFile())
        return {std::nullopt, path, installationFileUnreadable(path)};
    file.close();

    const cvlib::IniProfile ini(path);
    const std::optional<XteaKey> key = ParsePasswordKey(ini.readString(section, keyName, QString()));
    if (!key)
        return {std::nullopt, path, installationKeyInvalid(path)};

    const QString initialPassword = ini.readString(section, initialPasswordName, QString());
    // The length is measured on what passwordCipherText makes of the stored text, not on the text
    // as written.
    const qsizetype length = passwordCipherText(initialPassword).size();
    if (length == 0 || length > MaxPasswordLength)
        return {std::nullopt, path, installationInitialPasswordInvalid(path)};

    return {InstallationSettings{*key, initialPassword}, path, QString()};
}

std::optional<XteaKey> ParsePasswordKey(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    // At most eight digits keep a word within 32 bits, so toUInt below cannot overflow.
    static const QRegularExpression word(QStringLiteral("^(0[xX])?[0-9A-Fa-f]{1,8}$"));

    const QStringList words = text.trimmed().split(separators, Qt::SkipEmptyParts);
    if (words.size() != 4)
        return std::nullopt;
    XteaKey key{};
    for (qsizetype i = 0; i < 4; ++i) {
        if (!word.match(words[i]).hasMatch())
            return std::nullopt;
        QString digits = words[i];
        // The pattern allows an x only as part of the prefix, so "0x1F" becomes "1F" here and "1F"
        // stays as it is.
        if (digits.size() > 2 && (digits[1] == QLatin1Char('x') || digits[1] == QLatin1Char('X')))
            digits.remove(0, 2);
        key[size_t(i)] = digits.toUInt(nullptr, 16);
    }
    return key;
}

} // namespace supervisor
