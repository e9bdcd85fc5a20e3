/*
 * Reads and writes one control value at a time in the ini file of a settings folder. No state is
 * held between calls: each one opens its own IniProfile on the path from settingsFile(). The two
 * store functions differ only in the lambda they hand to store(), which puts the common steps
 * around it.
 */
#include "control_store.h"

#include "ini_profile.h"
#include "settings_location.h"

namespace cvlib {

namespace {

QString settingsFile(const QString& iniFolder)
{
    return GetIniFilePath(iniFolder, QStringLiteral("ini"));
}

template <typename Write>
bool store(const QString& iniFolder, const QString& key, Write write)
{
    if (key.isEmpty())
        return false;
    IniProfile ini(settingsFile(iniFolder));
    // The chain stops at the first failure, so flush() runs only after both writes succeeded, and
    // true means that all three steps did.
    return writeApplicationInfo(ini) && write(ini) && ini.flush();
}

} // namespace

std::optional<QString> readKeptText(const QString& iniFolder, const QString& section, const QString& key,
                                    const QString& current)
{
    if (key.isEmpty())
        return std::nullopt;
    const IniProfile ini(settingsFile(iniFolder));
    if (!ini.sectionExists(section))
        return std::nullopt;
    // `current` goes along as the fallback for a section that exists but lacks this key.
    return ini.readString(section, key, current);
}

std::optional<bool> readKeptState(const QString& iniFolder, const QString& section, const QString& key,
                                  bool current)
{
    if (key.isEmpty())
        return std::nullopt;
    const IniProfile ini(settingsFile(iniFolder));
    if (!ini.sectionExists(section))
        return std::nullopt;
    return ini.readBool(section, key, current);
}

bool storeText(const QString& iniFolder, const QString& section, const QString& key, const QString& text)
{
    return store(iniFolder, key, [&](IniProfile& ini) { return ini.writeString(section, key, text); });
}

bool storeState(const QString& iniFolder, const QString& section, const QString& key, bool state)
{
    return store(iniFolder, key, [&](IniProfile& ini) { return ini.writeBool(section, key, state); });
}

} // namespace cvlib
