/*
 * Moves two arrays, one of texts and one of integers, between memory and two sections of the
 * settings file. Loaded() fills them and SaveToIniFile() writes every element back. The section
 * names are built from the owner name taken at construction and the present objectName(), so a
 * rename between load and save changes where the values go.
 */
#include "cv_ini_file.h"

#include "ini_profile.h"
#include "settings_location.h"

namespace cvlib {

namespace {

// Keys count from zero: "String0" up to "String9".
QString stringKey(int index)
{
    return QStringLiteral("String") + QString::number(index);
}

QString integerKey(int index)
{
    return QStringLiteral("Integer") + QString::number(index);
}

} // namespace

TCvIniFile::TCvIniFile(QObject* owner)
    : QObject(owner),
      CvComponent(owner),
      m_owner(owner ? owner->objectName() : QString()),
      m_iniFolder(QLatin1String(defaultIniFolder))
{
    // This name becomes part of both section names, so two of these components on one window need
    // different names to keep their values apart.
    setObjectName(QStringLiteral("CvIniFile"));
}

TCvIniFile::~TCvIniFile()
{
    SaveToIniFile();
}

QString TCvIniFile::Revision()
{
    return QStringLiteral("TCvIniFile revision 1.3");
}

QString TCvIniFile::GetRoamingUserAppDataPath() const
{
    // The qualification is needed: without it the name would find this member, which would call
    // itself without end.
    return cvlib::GetRoamingUserAppDataPath();
}

QString TCvIniFile::GetIniFilePath(const QString& extension) const
{
    return cvlib::GetIniFilePath(m_iniFolder, extension);
}

QString TCvIniFile::stringsSection() const
{
    return windowSection(m_owner, QLatin1Char('_') + objectName() + QStringLiteral("_Strings"));
}

QString TCvIniFile::integersSection() const
{
    return windowSection(m_owner, QLatin1Char('_') + objectName() + QStringLiteral("_Integers"));
}

void TCvIniFile::Loaded()
{
    const IniProfile ini(GetIniFilePath(QStringLiteral("ini")));
    const QString strings = stringsSection();
    // Each section is tested by itself, so a missing one leaves its array as it was while the
    // other is still read.
    if (ini.sectionExists(strings)) {
        for (int i = 0; i < valueCount; ++i)
            m_strings[i] = ini.readString(strings, stringKey(i), m_strings[i]);
    }
    const QString integers = integersSection();
    if (ini.sectionExists(integers)) {
        for (int i = 0; i < valueCount; ++i)
            m_integers[i] = ini.readInteger(integers, integerKey(i), m_integers[i]);
    }
}

bool TCvIniFile::SaveToIniFile()
{
    IniProfile ini(GetIniFilePath(QStringLiteral("ini")));
    if (!writeApplicationInfo(ini))
        return false;
    const QString strings = stringsSection();
    for (int i = 0; i < valueCount; ++i) {
        // Leaving at the first failed write means flush() is not called for an incomplete set.
        if (!ini.writeString(strings, stringKey(i), m_strings[i]))
            return false;
    }
    const QString integers = integersSection();
    for (int i = 0; i < valueCount; ++i) {
        if (!ini.writeInteger(integers, integerKey(i), m_integers[i]))
            return false;
    }
    return ini.flush();
}

} // namespace cvlib
