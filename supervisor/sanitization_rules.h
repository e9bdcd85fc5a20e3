#pragma once

#include "sanitization_settings.h"

#include <QString>

#include <optional>

namespace supervisor {

// ---- Before a run ------------------------------------------------------------

// A type that names flash memory anywhere in its text, in any case: SSD,
// NVMe, flash, USB, SD card (micro SD, SDHC, SDXC), eMMC, M.2, or one of the
// types the supervisor marks as flash ("Samsung 980 NVMe", "usb-stick").
bool isFlashMedia(const SanitizationSettings& settings, const QString& mediaType);
// HDD, Tape, and every type the supervisor marks as magnetic, unless it is
// also flash; case does not matter.
bool isMagneticMedia(const SanitizationSettings& settings, const QString& mediaType);

// A degausser, or "Erase" on a degauss-and-crush machine: the run degausses
// and nothing else. `machineTypeCode` B, C, D or U; `destroyMode` 1 erase,
// 2 crush, 3 erase and crush.
bool runOnlyDegausses(char machineTypeCode, int destroyMode);

// Degaussing does not sanitize flash memory.
enum class BeforeRun { Start, AskFirst, Refuse };
BeforeRun flashCheckBeforeRun(const SanitizationSettings& settings, const QString& mediaType,
                              char machineTypeCode, int destroyMode);

// The box before such a run: a question (Yes starts the run anyway; No is
// its default) or, when the supervisor refuses such runs, an error. Its
// advice names only what the machine (`machineTypeCode`) can do instead.
QString flashDegaussQuestion(const QString& mediaType, char machineTypeCode);
QString flashDegaussRefusal(const QString& mediaType, char machineTypeCode);

// ---- After a run -------------------------------------------------------------

// The supervisor's minimum for the media type; nothing when it has none.
std::optional<double> minimumFieldFor(const SanitizationSettings& settings, const QString& mediaType);

// The field the machine reported, in gauss; nothing when the text is not a
// number.
std::optional<double> reportedGauss(const QString& text);

// A run that degaussed and reported a field below the minimum for its media
// type, or a field that is not a number where a minimum is set. A failed run
// or one that did not degauss is never below.
bool fieldBelowMinimum(const SanitizationSettings& settings, const QString& mediaType, const QString& result,
                       const QString& gaussText);

// The status bar's warning for such a run.
QString belowMinimumWarning(const QString& mediaType, const QString& gaussText, double minimum);

// Why the run of record `recordNumber` falls short of the site's rules, in
// one line for the note above the panel and the record's row in the list: a
// flash medium that was degaussed, or a field below the minimum for its
// media type. Empty for a run that does not fall short (a failed run is
// said otherwise).
QString shortfallNote(const SanitizationSettings& settings, const QString& recordNumber, const QString& mediaType,
                      const QString& result, const QString& gaussText);

// ---- What a record certifies ---------------------------------------------------

// What one stored run did to its medium, as a certificate states it.
struct SanitizationAssessment {
    bool degaussed = false; // the run degaussed (Purge)
    bool crushed = false;   // the run crushed (Destruct)
    bool failed = false;    // a failed or unrecognised run: not sanitized
    bool unrecognised = false; // the result is neither a success nor a failure text
    // Why degaussing is not certified as purging the medium.
    bool belowMinimum = false;
    bool flashDegaussed = false;
    bool notMagnetic = false;   // a type degaussing is not known to purge
    bool fieldNotNumeric = false; // the machine reported no field strength
    double minimum = 0;

    bool purgeCertified() const
    {
        return degaussed && !failed && !belowMinimum && !flashDegaussed && !notMagnetic && !fieldNotNumeric;
    }
    bool destructCertified() const { return crushed && !failed; }
    bool certified() const { return purgeCertified() || destructCertified(); }
};

SanitizationAssessment assessRun(const SanitizationSettings& settings, const QString& mediaType,
                                 const QString& result, const QString& gaussText);

} // namespace supervisor
