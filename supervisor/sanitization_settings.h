#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace cvlib {
class IniProfile;
}

namespace supervisor {

// The least magnetic field, in gauss, a run on one media type must report.
struct MinimumField {
    QString mediaType;
    double gauss = 0;
    bool operator==(const MinimumField&) const = default;
};

// What happens before a run that only degausses a flash medium.
enum class FlashDegaussChoice { Warn, Refuse };

// The supervisor's rules for the checks before and after a run, and for
// what a run certifies.
struct SanitizationSettings {
    // Media types that are flash memory besides "SSD", which always is.
    QStringList flashMediaTypes;
    // Media types degaussing purges besides "HDD" and "Tape", which it
    // always does.
    QStringList magneticMediaTypes;
    FlashDegaussChoice flashDegauss = FlashDegaussChoice::Warn;
    // Empty: no media type has a minimum, nothing is checked.
    QList<MinimumField> minimumFields;

    bool operator==(const SanitizationSettings&) const = default;
};

// They live where the supervisor window's persistent edits and check boxes
// keep theirs, under these control names, so that its controls for them
// read and write the same values:
//   [Window_SupervisorForm_Edit_Boxes]
//   CvEditFlashMediaTypes=USB Stick; SD Card
//   CvEditMagneticMediaTypes=Floppy Disk; ZIP Disk
//   CvEditMinimumGauss=HDD=5000; Tape=3000
//   [Window_SupervisorForm_Check_Boxes]
//   CvCheckRefuseFlashDegauss=0
namespace sanitization_keys {
// Kept here by earlier versions; certificates read it as their destination.
inline constexpr char Destination[] = "CvEditDestination";
inline constexpr char FlashMediaTypes[] = "CvEditFlashMediaTypes";
inline constexpr char MagneticMediaTypes[] = "CvEditMagneticMediaTypes";
inline constexpr char MinimumGauss[] = "CvEditMinimumGauss";
inline constexpr char RefuseFlashDegauss[] = "CvCheckRefuseFlashDegauss";
} // namespace sanitization_keys

// "USB Stick; SD Card": names separated by ";", blanks around them dropped.
QStringList parseMediaTypeList(const QString& text);
QString mediaTypeListText(const QStringList& types);

// "HDD=5000; Tape=3000". An entry that is not a media type, "=" and a
// number of gauss of at least 0 is left out and named in `problems`.
QList<MinimumField> parseMinimumFields(const QString& text, QStringList* problems = nullptr);
QString minimumFieldsText(const QList<MinimumField>& minimums);

// Reads them; a value that is missing or unreadable gives its default.
// `problems` names the minimum-field entries that could not be read.
SanitizationSettings loadSanitizationSettings(const cvlib::IniProfile& file, QStringList* problems = nullptr);
// False when the settings file could not be written.
bool saveSanitizationSettings(cvlib::IniProfile& file, const SanitizationSettings& settings);

} // namespace supervisor
