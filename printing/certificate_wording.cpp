/*
 * Turns the values held in a certificate statement into the translated text a page shows. Two
 * translation contexts are in use: sentences written here belong to CertificateWording, while
 * fixed values that arrive as data are looked up at run time in CertificateValue. The functions
 * taking a StatementRecord read its values by name, choose a sentence by the method or reason
 * found, and pass whole numbers through shownNumber. Several functions parse text of a fixed form
 * and hand it back unchanged when it has another form.
 */
#include "certificate_wording.h"

#include "certificate.h"

#include "records/record_fields.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

namespace printing {

namespace {

// The name given to the macro is the translation context of each Words::tr below; changing it
// would cut these texts off from their translations.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(CertificateWording)
};

// The texts a statement holds in the program's own language and the page
// shows translated, for the translation tools to find.
[[maybe_unused]] constexpr const char* kFactValues[] = {
    QT_TRANSLATE_NOOP("CertificateValue", "Certificate of Sanitization"),
    QT_TRANSLATE_NOOP("CertificateValue", "Record of Media Processing \u2014 not a certificate of sanitization"),
    QT_TRANSLATE_NOOP("CertificateValue", "Purge"),
    QT_TRANSLATE_NOOP("CertificateValue", "Destroy"),
    QT_TRANSLATE_NOOP("CertificateValue", "Purge and Destroy"),
    QT_TRANSLATE_NOOP("CertificateValue", "Sanitized: Purge"),
    QT_TRANSLATE_NOOP("CertificateValue", "Sanitized: Destroy"),
    QT_TRANSLATE_NOOP("CertificateValue", "Sanitized: Purge and Destroy"),
    QT_TRANSLATE_NOOP("CertificateValue", "NOT SANITIZED - the run failed"),
    QT_TRANSLATE_NOOP("CertificateValue", "NOT SANITIZED - the result is not one this program records"),
    QT_TRANSLATE_NOOP("CertificateValue", "NOT CERTIFIED - degaussing is not certified as a purge"),
    QT_TRANSLATE_NOOP("CertificateValue", "Yes"),
    QT_TRANSLATE_NOOP("CertificateValue", "No"),
    QT_TRANSLATE_NOOP("CertificateValue", "Unknown"),
};

// Number formatting follows the translation's language code, not the system's regional settings,
// so digits match the words around them: 8500 is "8,500" under "en" and "8.500" under "de".
QLocale pageLocale()
{
    return QLocale(certificateLanguage());
}

} // namespace

QString certificateLanguage()
{
    // Without a translation the source text "en" is itself the result. A translation must supply
    // its own language code here, such as "de", because pageLocale() builds a QLocale from it.
    return Words::tr("en", "the code of the language certificates are written in");
}

QString shownFact(const QString& value)
{
    // Kept in a variable because constData() below points into it.
    const QByteArray key = value.toUtf8();
    // Looked up as a C string: a value holding a NUL is shown as it is.
    if (key.contains('\0'))
        return records::shownValue(value);
    const QString shown = QCoreApplication::translate("CertificateValue", key.constData());
    // translate() returns the source text when it finds no entry, so an unchanged text means no
    // translation or one worded the same; both go on to shownValue.
    return shown == value ? records::shownValue(value) : shown;
}

QString orNotRecorded(const QString& value)
{
    return value.isEmpty() ? Words::tr("not recorded") : value;
}

// Text that is not a whole number, is empty or overflows 64 bits fails the conversion and comes
// back trimmed but otherwise unaltered. A successful conversion drops leading zeros, so this suits
// quantities and not serial numbers.
QString shownNumber(const QString& text)
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    return ok ? pageLocale().toString(value) : text.trimmed();
}

QString methodUsedWords(const QString& result)
{
    // Compared in the program's own language, before translation. Each phrase is repeated as a
    // literal in tr() so the translation tools can find it.
    const QString method = methodUsedText(result);
    if (method == u"Degauss and Crush")
        return Words::tr("Degauss and Crush");
    if (method == u"Crush")
        return Words::tr("Crush");
    if (method == u"Degauss")
        return Words::tr("Degauss");
    return Words::tr("None");
}

QString techniqueWords(const records::StatementRecord& r)
{
    const QString method = methodUsedText(r.value("result"));
    // Prepared ahead of the choice because both the degauss and the degauss-and-crush wording
    // contain it.
    const QString degaussed = Words::tr("degaussed in a field of %1 gauss, capacitor at %2 V")
                                  .arg(shownNumber(r.value("field")), shownNumber(r.value("voltage")));
    if (method == u"Degauss and Crush")
        return Words::tr("%1, then crushed").arg(degaussed);
    if (method == u"Degauss")
        return degaussed;
    if (method == u"Crush")
        return Words::tr("crushed");
    return QString();
}

QString verificationWords(const records::StatementRecord& r)
{
    const QString result = records::shownValue(r.value("result"));
    const QString method = methodUsedText(r.value("result"));
    QString text;
    // The prefix covers both "Degauss" and "Degauss and Crush", the methods for which a reported
    // field matters.
    if (method.startsWith(u"Degauss")) {
        const QString mediaType = r.value("media type");
        const QString field = shownNumber(r.value("field"));
        if (r.has("minimum")) {
            bool fieldOk = false;
            const double reported = r.value("field").toDouble(&fieldOk);
            // A field equal to the minimum counts as met, and one that cannot be read as a number
            // counts as not met: 8500 against 8000 is met, "n/a" is not.
            const bool met = fieldOk && reported >= r.value("minimum").toDouble();
            text = (met ? Words::tr("The machine's completion report of the run: result \"%1\", reported field %2 "
                                    "gauss; this site's minimum for %3 media is %4 gauss: met.")
                        : Words::tr("The machine's completion report of the run: result \"%1\", reported field %2 "
                                    "gauss; this site's minimum for %3 media is %4 gauss: not met."))
                       .arg(result, field, mediaType, shownNumber(r.value("minimum")));
        } else {
            text = Words::tr("The machine's completion report of the run: result \"%1\", reported field %2 gauss; "
                             "this site sets no minimum field for %3 media.")
                       .arg(result, field, mediaType);
        }
    } else {
        // Used for crushing alone and for a run without a method, so no field is mentioned.
        text = Words::tr("The machine's completion report of the run: result \"%1\".").arg(result);
    }
    return text + u' ' + Words::tr("No sample of the medium was read back.");
}

QString reasonWords(const records::StatementRecord& r)
{
    const QString reason = r.value("reason");
    // An empty media type gets a visible placeholder, so the sentences below have no gap in them.
    const QString mediaType = r.value("media type").isEmpty() ? Words::tr("(none)") : r.value("media type");
    if (reason == QLatin1String(kReasonFlash))
        return Words::tr("Degaussing does not sanitize flash media (%1): the medium is not certified as purged.")
            .arg(mediaType);
    if (reason == QLatin1String(kReasonNotMagnetic))
        return Words::tr("Degaussing is certified as a purge only for magnetic media (HDD, Tape and the types this "
                         "site marks as magnetic); the media type \"%1\" is none of them, so the medium is not "
                         "certified as purged.")
            .arg(mediaType);
    // The field is quoted exactly as reported, not formatted as a number, since the sentence is
    // about its lack of a usable value.
    if (reason == QLatin1String(kReasonNoField))
        return Words::tr("The machine reported no field strength (\"%1\"), so the degaussing is not certified as a "
                         "purge.")
            .arg(r.value("field"));
    if (reason == QLatin1String(kReasonBelowMinimum))
        return Words::tr("The reported field of %1 gauss was below this site's minimum of %2 gauss for %3 media: the "
                         "medium is not certified as purged.")
            .arg(shownNumber(r.value("field")), shownNumber(r.value("minimum")), mediaType);
    // A reason matching none of the constants is shown untranslated, and an empty one stays empty.
    return reason;
}

QString ratedFieldWords(const records::StatementRecord& r)
{
    return Words::tr("%1 gauss for %2 media").arg(shownNumber(r.value("rated field")), r.value("media type"));
}

QString attestationWords(const QString& site)
{
    // The site's own sentence is printed as entered; only the built-in one is translated.
    return site.isEmpty()
        ? Words::tr("I attest that the information above is true and correct to the best of my knowledge.")
        : site;
}

QString toolWords(const QString& tool)
{
    // Exactly three parts are needed. A name or model that itself contains a comma and a space
    // gives more, and the text is then returned whole instead of being assigned to the wrong
    // places.
    const QStringList parts = tool.split(QStringLiteral(", "));
    if (parts.size() != 3)
        return tool;
    return Words::tr("%1 %2, serial number %3").arg(parts[0], parts[1], parts[2]);
}

QString recordsWords(const QString& records)
{
    static const QRegularExpression form(QStringLiteral("^([0-9]+) \\(record ([0-9]+) to record ([0-9]+)\\)$"));
    const QRegularExpressionMatch match = form.match(records);
    if (!match.hasMatch())
        return records;
    // Only the count gets digit grouping; record numbers stay as written. In English, "1200
    // (record 1001 to record 2200)" becomes "1,200 (record 1001 to record 2200)".
    return Words::tr("%1 (record %2 to record %3)")
        .arg(shownNumber(match.captured(1)), match.captured(2), match.captured(3));
}

QString periodWords(const QString& period)
{
    const QStringList dates = period.split(QStringLiteral(" to "));
    // A period of a single date has no separator and is returned as it is.
    return dates.size() == 2 ? Words::tr("%1 to %2").arg(dates[0], dates[1]) : period;
}

QString resultCountWords(const QString& count)
{
    // The last separator is taken, so a result may contain ": " itself. In "Degaussed: 18" it is
    // at index 9: "Degaussed" is translated and ": 18" is appended untouched.
    const qsizetype colon = count.lastIndexOf(QStringLiteral(": "));
    return colon < 0 ? count : records::shownValue(count.left(colon)) + count.mid(colon);
}

} // namespace printing
