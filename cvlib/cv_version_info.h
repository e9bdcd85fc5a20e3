#pragma once

#include "version_record.h"

#include <QObject>

namespace cvlib {

// The program's version record, read once at construction: its texts, the
// four parts of the file version and four build flags.
class TCvVersionInfo : public QObject {
    Q_OBJECT

public:
    // Reads the running executable's record.
    explicit TCvVersionInfo(QObject* owner = nullptr);

    // Fills every value from the version record of the file `fileName`.
    void GetInfo(const QString& fileName);
    // The same from a record already at hand; no record is std::nullopt.
    void GetInfo(const std::optional<VersionRecord>& record);

    static QString Revision();
    QString CompanyName() const { return m_values.CompanyName; }
    QString FileDescription() const { return m_values.FileDescription; }
    QString FileVersion() const { return m_values.FileVersion; }
    QString Internalname() const { return m_values.Internalname; }
    QString LegalCopyright() const { return m_values.LegalCopyright; }
    QString LegalTradeMarks() const { return m_values.LegalTradeMarks; }
    QString OriginalFilename() const { return m_values.OriginalFilename; }
    QString ProductName() const { return m_values.ProductName; }
    QString ProductVersion() const { return m_values.ProductVersion; }
    QString Comments() const { return m_values.Comments; }
    QString MajorVersion() const { return m_values.MajorVersion; }
    QString MinorVersion() const { return m_values.MinorVersion; }
    QString Release() const { return m_values.Release; }
    QString Build() const { return m_values.Build; }
    QString PrivateBuild() const { return m_values.PrivateBuild; }
    QString SpecialBuild() const { return m_values.SpecialBuild; }
    bool AttributeDebug() const { return m_values.AttributeDebug; }
    bool AttributeSpecial() const { return m_values.AttributeSpecial; }
    bool AttributePreRelease() const { return m_values.AttributePreRelease; }
    bool AttributePrivate() const { return m_values.AttributePrivate; }
    // The program's web address, with its scheme ("https://...").
    QString WebAddress() const { return m_webAddress; }

    const VersionValues& values() const { return m_values; }

private:
    VersionValues m_values;
    QString m_webAddress;
};

} // namespace cvlib
