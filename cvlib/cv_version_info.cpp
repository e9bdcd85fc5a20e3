/*
 * Loads the running executable's version record at construction; a later GetInfo replaces the
 * whole set of values through versionValues, so nothing of an earlier record remains, while the
 * web address stays.
 */
#include "cv_version_info.h"

#include "settings_location.h"

namespace cvlib {

TCvVersionInfo::TCvVersionInfo(QObject* owner) : QObject(owner), m_webAddress(programWebAddress())
{
    setObjectName(QStringLiteral("CvVersionInfo"));
    GetInfo(runningExecutablePath());
}

void TCvVersionInfo::GetInfo(const QString& fileName)
{
    GetInfo(readVersionRecord(fileName));
}

void TCvVersionInfo::GetInfo(const std::optional<VersionRecord>& record)
{
    m_values = versionValues(record);
}

QString TCvVersionInfo::Revision()
{
    return QStringLiteral("TCvVersionInfo revision 1.0");
}

} // namespace cvlib
