/*
 * Judges a run from its media type, machine type and stored result: first whether it may start,
 * later what it achieved. Before a run, flashCheckBeforeRun asks whether the medium is flash and
 * whether the run does nothing but degauss. After it, assessRun collects the separate verdicts as
 * flags, and shortfallNote turns the ones that matter into a sentence. The supervisor's rules are
 * passed in as SanitizationSettings, and typed media types are trimmed and matched in any case.
 */
#include "sanitization_rules.h"

#include "outcomes/outcome_catalogue.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace supervisor {

namespace {

const QStringList kMagnetic = {QStringLiteral("HDD"), QStringLiteral("Tape")};

// Gives the free functions here a tr() with SanitizationRules as the translation context.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(SanitizationRules)
};

// Why a degauss-only run does not sanitize flash media, and what the
// machine offers instead: a degauss-and-crush machine crushes, a degausser
// cannot help at all.
QString flashReason(const QString& mediaType, char machineTypeCode)
{
    // runOnlyDegausses holds just for 'D' and for 'B' in erase mode, so once it has passed, the
    // second text is the one for 'B', which can crush instead.
    if (machineTypeCode == 'D')
        return Text::tr("Degaussing does not sanitize flash media.\r\n\r\nThe media type is %1 and this machine "
                        "only degausses: it cannot sanitize flash media. Use a crusher to destroy the medium.")
            .arg(mediaType.trimmed());
    return Text::tr("Degaussing does not sanitize flash media.\r\n\r\nThe media type is %1 and this run only "
                    "degausses. Choose Crush or Erase & Crush to destroy the medium.")
        .arg(mediaType.trimmed());
}

// The names of flash memory a typed media type may hold, as whole words.
const QRegularExpression& flashWords()
{
    // The groups at both ends ask for a neighbour that is neither letter nor digit, or the end of
    // the text. Unlike \b this lets an underscore separate words, so "my_SSD" matches. "flash" and
    // "USB" may carry any ending, while "SD" may not: "SDHC" matches, "SDK" does not.
    static const QRegularExpression words(
        QStringLiteral("(^|[^[:alnum:]])(SSDs?|NVMe|flash\\w*|USB\\w*|(micro[ -]?)?SD(HC|XC)?|eMMC|M\\.2)($|[^[:alnum:]])"),
        QRegularExpression::CaseInsensitiveOption);
    return words;
}

// `name` stands in `text` as a word of its own (or words), in any case.
bool namesWord(const QString& text, const QString& name)
{
    // An empty name would leave only the two separator groups, which match an empty text.
    if (name.isEmpty())
        return false;
    // The name is free text, so it is escaped: in "U.2" the dot then matches only a dot.
    const QRegularExpression word(QStringLiteral("(^|[^[:alnum:]])") + QRegularExpression::escape(name)
                                      + QStringLiteral("($|[^[:alnum:]])"),
                                  QRegularExpression::CaseInsensitiveOption);
    return word.match(text).hasMatch();
}

struct Methods {
    bool degaussed = false;
    bool crushed = false;
    bool failed = true;
};

Methods methodsOf(const QString& result)
{
    const outcomes::OutcomeKind kind = outcomes::kindOfStoredResult(result);
    // Here failed means any kind that does not sanitize, which is wider than a result that says it
    // failed; assessRun tells the two apart with saysFailed.
    return {outcomes::degausses(kind), outcomes::crushes(kind), !outcomes::sanitizes(kind)};
}

QString gaussNumber(double gauss)
{
    // Ten significant digits without trailing zeros: 5000 prints as "5000", 0.5 as "0.5".
    return QString::number(gauss, 'g', 10);
}

} // namespace

bool isFlashMedia(const SanitizationSettings& settings, const QString& mediaType)
{
    const QString type = mediaType.trimmed();
    if (flashWords().match(type).hasMatch())
        return true;
    // The supervisor's types are looked for inside the typed text, not compared with the whole of
    // it: a listed "CFast" also catches "CFast 256 GB".
    for (const QString& flash : settings.flashMediaTypes) {
        if (namesWord(type, flash.trimmed()))
            return true;
    }
    return false;
}

bool isMagneticMedia(const SanitizationSettings& settings, const QString& mediaType)
{
    const QString type = mediaType.trimmed();
    // Flash wins over a magnetic entry: "HDD with SSD cache" stays flash even if the supervisor
    // lists it as magnetic.
    if (type.isEmpty() || isFlashMedia(settings, type))
        return false;
    // Magnetic types must equal the whole typed text, so "HDD 3.5" is magnetic only if it is
    // listed itself.
    return kMagnetic.contains(type, Qt::CaseInsensitive) || settings.magneticMediaTypes.contains(type, Qt::CaseInsensitive);
}

bool runOnlyDegausses(char machineTypeCode, int destroyMode)
{
    // The mode counts for 'B' alone; a 'D' machine degausses in any mode, and other codes give
    // false, which lets flashCheckBeforeRun start the run.
    return machineTypeCode == 'D' || (machineTypeCode == 'B' && destroyMode == 1);
}

BeforeRun flashCheckBeforeRun(const SanitizationSettings& settings, const QString& mediaType, char machineTypeCode,
                              int destroyMode)
{
    if (!isFlashMedia(settings, mediaType) || !runOnlyDegausses(machineTypeCode, destroyMode))
        return BeforeRun::Start;
    return settings.flashDegauss == FlashDegaussChoice::Refuse ? BeforeRun::Refuse : BeforeRun::AskFirst;
}

QString flashDegaussQuestion(const QString& mediaType, char machineTypeCode)
{
    return flashReason(mediaType, machineTypeCode) + Text::tr("\r\n\r\nStart the degaussing anyway?");
}

QString flashDegaussRefusal(const QString& mediaType, char machineTypeCode)
{
    return flashReason(mediaType, machineTypeCode) + Text::tr("\r\n\r\nThe supervisor does not allow such a run.");
}

std::optional<double> minimumFieldFor(const SanitizationSettings& settings, const QString& mediaType)
{
    const QString type = mediaType.trimmed();
    for (const MinimumField& minimum : settings.minimumFields) {
        // Only the typed side is trimmed, as parseMinimumFields has already trimmed the names it
        // stores. The whole name must match: a minimum for "HDD" does not apply to "HDD 3.5".
        if (minimum.mediaType.compare(type, Qt::CaseInsensitive) == 0)
            return minimum.gauss;
    }
    return std::nullopt;
}

std::optional<double> reportedGauss(const QString& text)
{
    bool ok = false;
    const double gauss = text.trimmed().toDouble(&ok);
    if (!ok || !(gauss >= 0) || gauss > 1e12)
        return std::nullopt;
    return gauss;
}

bool fieldBelowMinimum(const SanitizationSettings& settings, const QString& mediaType, const QString& result,
                       const QString& gaussText)
{
    const Methods methods = methodsOf(result);
    if (methods.failed || !methods.degaussed)
        return false;
    const std::optional<double> minimum = minimumFieldFor(settings, mediaType);
    if (!minimum)
        return false;
    const std::optional<double> gauss = reportedGauss(gaussText);
    // A field that cannot be read counts as below, even when the minimum is 0. An equal field
    // passes: with a minimum of 5000, "5000" is enough and "4999" is not.
    return !gauss || *gauss < *minimum;
}

QString belowMinimumWarning(const QString& mediaType, const QString& gaussText, double minimum)
{
    // A single arg call fills all the places in one pass, so a "%2" inside the typed media type is
    // not taken for a place.
    return Text::tr("The reported field of %1 gauss is below this site's minimum of %2 gauss for %3 media: "
                    "the medium is not certified as purged.")
        .arg(gaussText.trimmed(), gaussNumber(minimum), mediaType.trimmed());
}

QString shortfallNote(const SanitizationSettings& settings, const QString& recordNumber, const QString& mediaType,
                      const QString& result, const QString& gaussText)
{
    const SanitizationAssessment assessment = assessRun(settings, mediaType, result, gaussText);
    // A crushed medium is destroyed, whatever its degaussing did.
    if (assessment.failed || assessment.destructCertified())
        return QString();
    // Flash comes before the field strength, because no field, however strong, makes degaussing
    // count for such a medium.
    if (assessment.flashDegaussed)
        return Text::tr("Record %1: %2 is flash media, which degaussing does not sanitize \u2014 not certified as "
                        "sanitized")
            .arg(recordNumber, mediaType.trimmed());
    if (!assessment.belowMinimum)
        return QString();
    // belowMinimum is also set when no number was reported, so that case needs its own wording
    // before a value can be quoted.
    if (!reportedGauss(gaussText))
        return Text::tr("Record %1: no field strength was reported, and this site's minimum for %2 media is %3 "
                        "gauss \u2014 not certified as purged")
            .arg(recordNumber, mediaType.trimmed(), gaussNumber(assessment.minimum));
    return Text::tr("Record %1: %2 gauss is below this site's minimum of %3 gauss for %4 media \u2014 not "
                    "certified as purged")
        .arg(recordNumber, gaussText.trimmed(), gaussNumber(assessment.minimum), mediaType.trimmed());
}

SanitizationAssessment assessRun(const SanitizationSettings& settings, const QString& mediaType,
                                 const QString& result, const QString& gaussText)
{
    const Methods methods = methodsOf(result);
    SanitizationAssessment assessment;
    assessment.degaussed = methods.degaussed;
    assessment.crushed = methods.crushed;
    assessment.failed = methods.failed;
    // Failed by kind, yet without a failure text: the result is neither a success nor a stated
    // failure.
    assessment.unrecognised = methods.failed && !outcomes::saysFailed(result);
    assessment.belowMinimum = fieldBelowMinimum(settings, mediaType, result, gaussText);
    // A minimum of 0 can also mean that none is set, so belowMinimum is the flag to test, not this
    // number.
    assessment.minimum = minimumFieldFor(settings, mediaType).value_or(0);
    assessment.flashDegaussed = methods.degaussed && isFlashMedia(settings, mediaType);
    // Flash is left out, so that one medium does not carry both reasons.
    assessment.notMagnetic = methods.degaussed && !assessment.flashDegaussed && !isMagneticMedia(settings, mediaType);
    // A field of nothing is no degaussing, whatever the result says.
    const std::optional<double> gauss = reportedGauss(gaussText);
    // reportedGauss accepts 0. With a minimum of 0, a reported "0" is not below it, and on a
    // magnetic medium this flag alone keeps purgeCertified false.
    assessment.fieldNotNumeric = methods.degaussed && (!gauss || *gauss <= 0);
    return assessment;
}

} // namespace supervisor
