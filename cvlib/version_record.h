#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace cvlib {

// An executable's version record as the program reads it: the string table
// of its first translation and, when present, the fixed part's flags.
struct VersionFixedPart {
    quint32 fileFlagsMask = 0;
    quint32 fileFlags = 0;
};

struct VersionRecord {
    QHash<QString, QString> strings; // "CompanyName", "FileVersion", ...
    std::optional<VersionFixedPart> fixedPart;
};

inline constexpr quint32 versionFlagDebug = 0x01;
inline constexpr quint32 versionFlagPreRelease = 0x02;
inline constexpr quint32 versionFlagPrivateBuild = 0x08;
inline constexpr quint32 versionFlagSpecialBuild = 0x20;

// Every value the version component offers, worked out from a record.
struct VersionValues {
    QString CompanyName;
    QString FileDescription;
    QString FileVersion;
    QString Internalname;
    QString LegalCopyright;
    QString LegalTradeMarks;
    QString OriginalFilename;
    QString ProductName;
    QString ProductVersion;
    QString Comments;
    QString MajorVersion;
    QString MinorVersion;
    QString Release;
    QString Build;
    QString PrivateBuild;
    QString SpecialBuild;
    bool AttributeDebug = false;
    bool AttributeSpecial = false;
    bool AttributePreRelease = false;
    bool AttributePrivate = false;
};

inline constexpr char infoNotAvailable[] = "<info not available>";

struct FileVersionParts {
    QString MajorVersion;
    QString MinorVersion;
    QString Release;
    QString Build;
};

// Splits "2.1.0.1215" (or "2,1,0,1215") into its four parts.
FileVersionParts splitFileVersion(const QString& fileVersion);

// No record gives "<info not available>" in every text and clear flags.
VersionValues versionValues(const std::optional<VersionRecord>& record);

// This program's own record, fixed when it was built; no other file has one
// on this platform.
VersionRecord programVersionRecord();
std::optional<VersionRecord> readVersionRecord(const QString& fileName);

// The program's web address, kept beside the record.
QString programWebAddress();

} // namespace cvlib
