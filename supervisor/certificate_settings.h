#pragma once

#include "sanitization_settings.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace cvlib {
class IniProfile;
}

namespace supervisor {

// A person a certificate names, as the supervisor keeps them: the operator
// who performs a sanitization or the supervisor who validates it.
struct CertificatePerson {
    QString name;
    QString title;
    QString phone;
    QString organization;
    bool operator==(const CertificatePerson&) const = default;
};

// The make of media whose part number begins with `prefix`.
struct PartNumberMake {
    QString prefix;
    QString make;
    bool operator==(const PartNumberMake&) const = default;
};

enum class CertificatePaperChoice { FromLocale, A4, Letter };

// What a certificate prints that a record does not hold: the supervisor's
// settings for certificates, checked at entry and kept in the settings file.
struct CertificateSettings {
    QList<CertificatePerson> people;
    QList<PartNumberMake> makes;
    // The degausser's rated field for a media type, where the supervisor
    // entered one.
    QList<MinimumField> ratedFields;
    QString location;             // where the station sanitizes
    QString assetTagField;        // the record field an asset tag is kept in
    QString dataBackedUp;         // "Yes", "No", "Unknown"; empty: not recorded
    QString postSanitizationClassification;
    QString attestation;          // empty: the program's own sentence
    QString logoFile;             // empty: the label logo
    CertificatePaperChoice paper = CertificatePaperChoice::FromLocale;
    // Where sanitized media go next, e.g. "Recycling Facility".
    QString destination;

    bool operator==(const CertificateSettings&) const = default;
};

// The record fields an asset tag may be kept in, as the archive header
// names them; the first is taken when none is chosen.
const QStringList& assetTagFields();
inline const QStringList kDataBackedUpChoices = {QStringLiteral("Yes"), QStringLiteral("No"),
                                                 QStringLiteral("Unknown")};
// The sentence the validator signs when the site gives none.
QString defaultAttestation();

// The person of that name, whatever its case and blanks around it.
std::optional<CertificatePerson> personNamed(const CertificateSettings& settings, const QString& name);
// The make of the longest prefix the part number begins with; empty for none.
QString makeOfPartNumber(const CertificateSettings& settings, const QString& partNumber);
std::optional<double> ratedFieldFor(const CertificateSettings& settings, const QString& mediaType);

// ---- The lists as typed and kept ----------------------------------------------

// "J Bloggs | Degaussing Technician | +44 113 496 0000 | Shred Co", one person a
// line. A line without a name, with a name twice, or with more than four
// parts is left out and named in `problems`.
QList<CertificatePerson> parsePeople(const QString& text, QStringList* problems = nullptr);
QString peopleText(const QList<CertificatePerson>& people);
// "WD | Western Digital", one prefix a line.
QList<PartNumberMake> parseMakes(const QString& text, QStringList* problems = nullptr);
QString makesText(const QList<PartNumberMake>& makes);

// Why a value cannot be kept; empty when it can.
QString phoneProblem(const QString& phone);

// The settings as the supervisor types them, before they are checked.
struct CertificateSettingsEntries {
    QString people;      // one person a line
    QString makes;       // one prefix a line
    QString ratedFields; // "HDD=10000; Tape=5000"
    QString location;
    QString assetTagField;
    QString dataBackedUp;
    QString postSanitizationClassification;
    QString attestation;
    QString logoFile;
    CertificatePaperChoice paper = CertificatePaperChoice::FromLocale;
    QString destination;
};
CertificateSettingsEntries entriesOf(const CertificateSettings& settings);

// The settings the entries give, or why they cannot be kept: one line per
// entry that is refused, naming it. A logo must be a Windows bitmap that
// can be read.
struct CheckedCertificateSettings {
    CertificateSettings settings;
    QStringList problems;
    bool ok() const { return problems.isEmpty(); }
};
CheckedCertificateSettings checkCertificateEntries(const CertificateSettingsEntries& entries,
                                                   const std::function<bool(const QString&)>& logoReadable);

// Kept under [Certificate_Settings]; the destination where the supervisor
// window always kept it. A value missing or unreadable gives its default.
CertificateSettings loadCertificateSettings(const cvlib::IniProfile& file);
// False when the settings file could not be written.
bool saveCertificateSettings(cvlib::IniProfile& file, const CertificateSettings& settings);

} // namespace supervisor
