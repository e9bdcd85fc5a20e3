/*
 * Supplies the running program's version record and turns a record into the values shown.
 * readVersionRecord knows just the running executable, whose record programVersionRecord assembles
 * from the build values; any other file gives std::nullopt. versionValues then copies the texts,
 * splits the file version into parts and applies the build flags, or marks the texts as not
 * available when there is no record.
 */
#include "version_record.h"

#include "settings_location.h"
#include "version_record_values.h"

#include <QFileInfo>

namespace cvlib {

namespace {

QString notAvailable()
{
    return QString::fromLatin1(infoNotAvailable);
}

// Cuts `text` at its first separator: the part before goes to `head`, the
// part after stays in `text`. Without a separator, `head` is empty.
void takeHead(QString& text, QChar separator, QString& head)
{
    const qsizetype at = text.indexOf(separator);
    if (at < 0) {
        head.clear();
        return;
    }
    head = text.left(at);
    text = text.mid(at + 1);
}

} // namespace

// A dot takes precedence over a comma as separator. The last part takes whatever is left:
// "1.2.3.4.5" ends with Build "4.5", and "1.2" gives MajorVersion "1", empty MinorVersion and
// Release, and Build "2", because takeHead leaves the rest alone when it finds no separator.
FileVersionParts splitFileVersion(const QString& fileVersion)
{
    QChar separator;
    if (fileVersion.contains(QLatin1Char('.')))
        separator = QLatin1Char('.');
    else if (fileVersion.contains(QLatin1Char(',')))
        separator = QLatin1Char(',');
    else
        return {notAvailable(), notAvailable(), notAvailable(), notAvailable()};

    FileVersionParts parts;
    QString rest = fileVersion;
    takeHead(rest, separator, parts.MajorVersion);
    takeHead(rest, separator, parts.MinorVersion);
    takeHead(rest, separator, parts.Release);
    parts.Build = rest;
    return parts;
}

VersionValues versionValues(const std::optional<VersionRecord>& record)
{
    VersionValues v;
    if (!record) {
        for (QString* text : {&v.CompanyName, &v.FileDescription, &v.FileVersion, &v.Internalname,
                              &v.LegalCopyright, &v.LegalTradeMarks, &v.OriginalFilename, &v.ProductName,
                              &v.ProductVersion, &v.Comments, &v.MajorVersion, &v.MinorVersion, &v.Release,
                              &v.Build, &v.PrivateBuild, &v.SpecialBuild})
            *text = notAvailable();
        return v;
    }

    // A name the record lacks gives an empty text, not the not-available one. Without a
    // FileVersion, though, the four parts below are not available, since an empty text has no
    // separator.
    const auto entry = [&record](const char* name) { return record->strings.value(QLatin1String(name)); };
    v.CompanyName = entry("CompanyName");
    v.FileDescription = entry("FileDescription");
    v.FileVersion = entry("FileVersion");
    v.Internalname = entry("InternalName");
    v.LegalCopyright = entry("LegalCopyright");
    v.LegalTradeMarks = entry("LegalTradeMarks");
    v.OriginalFilename = entry("OriginalFilename");
    v.ProductName = entry("ProductName");
    v.ProductVersion = entry("ProductVersion");
    v.Comments = entry("Comments");
    v.PrivateBuild = entry("PrivateBuild");
    v.SpecialBuild = entry("SpecialBuild");

    const FileVersionParts parts = splitFileVersion(v.FileVersion);
    v.MajorVersion = parts.MajorVersion;
    v.MinorVersion = parts.MinorVersion;
    v.Release = parts.Release;
    v.Build = parts.Build;

    if (record->fixedPart) {
        // A flag counts only if its bit is also set in the mask.
        const quint32 flags = record->fixedPart->fileFlags & record->fixedPart->fileFlagsMask;
        v.AttributeDebug = flags & versionFlagDebug;
        v.AttributePreRelease = flags & versionFlagPreRelease;
        v.AttributePrivate = flags & versionFlagPrivateBuild;
        v.AttributeSpecial = flags & versionFlagSpecialBuild;
    }
    // These two texts are kept only alongside their flag, so this has to follow the reading of the
    // flags; a record that carries the text without the flag shows nothing.
    if (!v.AttributeSpecial)
        v.SpecialBuild.clear();
    if (!v.AttributePrivate)
        v.PrivateBuild.clear();
    return v;
}

VersionRecord programVersionRecord()
{
    VersionRecord record;
    const QString productName = QString::fromUtf8(build::productName);
    record.strings.insert(QStringLiteral("CompanyName"), QString::fromUtf8(build::companyName));
    record.strings.insert(QStringLiteral("FileDescription"), productName);
    record.strings.insert(QStringLiteral("FileVersion"), QString::fromUtf8(build::fileVersion));
    record.strings.insert(QStringLiteral("LegalCopyright"), QString::fromUtf8(build::legalCopyright));
    record.strings.insert(QStringLiteral("ProductName"), productName);
    record.strings.insert(QStringLiteral("ProductVersion"), QString::fromUtf8(build::productVersion));
    // The about box shows the comments as its web link.
    QString site = programWebAddress();
    // Strips one leading scheme, in any letter case, and stops; an address without either scheme
    // is used whole.
    for (const QLatin1String scheme : {QLatin1String("https://"), QLatin1String("http://")}) {
        if (site.startsWith(scheme, Qt::CaseInsensitive)) {
            site = site.mid(scheme.size());
            break;
        }
    }
    record.strings.insert(QStringLiteral("Comments"), site);
    record.fixedPart = VersionFixedPart{0x3F, versionFlagPreRelease};
    return record;
}

std::optional<VersionRecord> readVersionRecord(const QString& fileName)
{
    // An empty name is ruled out first, as it could equal an empty executable path. Making both
    // paths absolute lets a relative name match, resolved against the current directory; symbolic
    // links are not followed.
    if (!fileName.isEmpty()
        && QFileInfo(fileName).absoluteFilePath() == QFileInfo(runningExecutablePath()).absoluteFilePath())
        return programVersionRecord();
    return std::nullopt;
}

QString programWebAddress()
{
    return QString::fromUtf8(build::webAddress);
}

} // namespace cvlib
