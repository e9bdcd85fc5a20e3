/*
 * Carries the supervisor's sanitization rules between the settings file and SanitizationSettings.
 * Each list is kept as one line of text with its entries separated by semicolons; the text
 * functions write the form that the parse functions read. Loading drops entries it cannot use and
 * goes on, while saving stops at the first failed write and reports success only once the file is
 * flushed.
 */
#include "sanitization_settings.h"

#include "cvlib/ini_profile.h"
#include "cvlib/settings_location.h"

namespace supervisor {

namespace {

QString editSection()
{
    return cvlib::windowSection(QStringLiteral("SupervisorForm"), QStringLiteral("_Edit_Boxes"));
}

QString checkSection()
{
    return cvlib::windowSection(QStringLiteral("SupervisorForm"), QStringLiteral("_Check_Boxes"));
}

} // namespace

QStringList parseMediaTypeList(const QString& text)
{
    QStringList types;
    for (const QString& part : text.split(u';')) {
        const QString type = part.trimmed();
        // Duplicates are found in any case and the first spelling stays: "Tape; tape;; ZIP Disk"
        // gives "Tape" and "ZIP Disk".
        if (!type.isEmpty() && !types.contains(type, Qt::CaseInsensitive))
            types.append(type);
    }
    return types;
}

QString mediaTypeListText(const QStringList& types)
{
    return types.join(QStringLiteral("; "));
}

QList<MinimumField> parseMinimumFields(const QString& text, QStringList* problems)
{
    QList<MinimumField> minimums;
    for (const QString& part : text.split(u';')) {
        const QString entry = part.trimmed();
        if (entry.isEmpty())
            continue;
        // The last "=" splits the entry, so a type name may contain one itself: "A=B=500" gives
        // type "A=B" and 500 gauss.
        const qsizetype equals = entry.lastIndexOf(u'=');
        const QString type = equals < 0 ? QString() : entry.left(equals).trimmed();
        bool ok = false;
        const double gauss = equals < 0 ? 0 : entry.mid(equals + 1).trimmed().toDouble(&ok);
        // An entry without "=" has an empty type and is refused here. The negated comparison also
        // catches NaN, and the upper bound infinity.
        if (type.isEmpty() || !ok || !(gauss >= 0) || gauss > 1e9) {
            if (problems)
                problems->append(entry);
            continue;
        }
        // The first entry for a type counts, as the supervisor sees it first.
        bool known = false;
        for (const MinimumField& minimum : std::as_const(minimums))
            known = known || minimum.mediaType.compare(type, Qt::CaseInsensitive) == 0;
        // A repeated type is dropped without being named in problems: "HDD=5000; hdd=3000" keeps
        // 5000 and reports nothing.
        if (!known)
            minimums.append({type, gauss});
    }
    return minimums;
}

QString minimumFieldsText(const QList<MinimumField>& minimums)
{
    QStringList entries;
    // With ten significant digits the largest accepted value, 1e9, is written as 1000000000,
    // without an exponent; digits beyond the tenth are rounded away.
    for (const MinimumField& minimum : minimums)
        entries.append(minimum.mediaType + u'=' + QString::number(minimum.gauss, 'g', 10));
    return entries.join(QStringLiteral("; "));
}

SanitizationSettings loadSanitizationSettings(const cvlib::IniProfile& file, QStringList* problems)
{
    using namespace sanitization_keys;
    const QString edits = editSection();
    // A missing key reads as empty text, which the parsers turn into an empty list.
    const auto text = [&](const char* key) { return file.readString(edits, QLatin1String(key), QString()).trimmed(); };
    SanitizationSettings settings;
    settings.flashMediaTypes = parseMediaTypeList(text(FlashMediaTypes));
    settings.magneticMediaTypes = parseMediaTypeList(text(MagneticMediaTypes));
    settings.minimumFields = parseMinimumFields(text(MinimumGauss), problems);
    settings.flashDegauss = file.readBool(checkSection(), QLatin1String(RefuseFlashDegauss), false)
        ? FlashDegaussChoice::Refuse
        : FlashDegaussChoice::Warn;
    return settings;
}

bool saveSanitizationSettings(cvlib::IniProfile& file, const SanitizationSettings& settings)
{
    using namespace sanitization_keys;
    const QString edits = editSection();
    const auto write = [&](const char* key, const QString& value) {
        return file.writeString(edits, QLatin1String(key), value);
    };
    bool ok = cvlib::writeApplicationInfo(file);
    // Each step runs only if those before it succeeded, so after a failure nothing more is written
    // and flush is not called. Values already handed to the profile are not taken back.
    ok = ok && write(FlashMediaTypes, mediaTypeListText(settings.flashMediaTypes));
    ok = ok && write(MagneticMediaTypes, mediaTypeListText(settings.magneticMediaTypes));
    ok = ok && write(MinimumGauss, minimumFieldsText(settings.minimumFields));
    ok = ok
        && file.writeBool(checkSection(), QLatin1String(RefuseFlashDegauss),
                          settings.flashDegauss == FlashDegaussChoice::Refuse);
    return ok && file.flush();
}

} // namespace supervisor
