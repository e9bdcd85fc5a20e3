/*
 * Moves the certificate settings between three shapes: typed values, the texts a user edits, and
 * entries of the settings file. People and makes go through the same parsers whether they come
 * from the form or the file, so both follow the same rules. Checking entries gathers a problem for
 * each refused one, whereas loading drops refused entries without a word. The lookups by person,
 * part number and media type work on the typed values and ignore case. Saving writes values
 * without escaping the separators, so it counts on settings that came through the parsers.
 */
#include "certificate_settings.h"

#include "cvlib/ini_profile.h"
#include "cvlib/settings_location.h"

#include <QRegularExpression>

namespace supervisor {

namespace {

const QString kSection = QStringLiteral("Certificate_Settings");
const QString kSupervisorEdits = QStringLiteral("Window_SupervisorForm_Edit_Boxes");

// Entries are kept on one line of the settings file, ";" between them and
// "|" between their parts, so neither is taken in a value.
QStringList entriesOf(const QString& text)
{
    QStringList entries;
    // Accepts both separators because the edited text has one entry to a line and the file has
    // them on one line with ";". The text "A; B", a line break and "C" gives A, B and C.
    for (const QString& entry : text.split(QRegularExpression(QStringLiteral("[;\\n]")))) {
        // Blank pieces are dropped, so a trailing separator or an empty line does not become a
        // refused entry.
        if (!entry.trimmed().isEmpty())
            entries.append(entry.trimmed());
    }
    return entries;
}

QStringList partsOf(const QString& entry)
{
    // Empty parts are kept, since a part's meaning depends on its position: "Ann | | 555" gives
    // "Ann", an empty title and "555".
    QStringList parts = entry.split(u'|');
    for (QString& part : parts)
        part = part.simplified();
    return parts;
}

QString entriesText(const QList<QStringList>& entries, const QString& separator)
{
    QStringList lines;
    for (QStringList parts : entries) {
        // Only empty parts at the end are cut; one in the middle has to hold its place. "Ann" with
        // three empty parts becomes "Ann", but with a phone number and no title the empty title
        // stays. The loop works on a copy, so the caller's list is unchanged.
        while (!parts.isEmpty() && parts.last().isEmpty())
            parts.removeLast();
        lines.append(parts.join(QStringLiteral(" | ")));
    }
    return lines.join(separator);
}

// The choice by locale is written as empty text, which loadCertificateSettings() reads back as the
// same choice.
QString paperText(CertificatePaperChoice paper)
{
    switch (paper) {
    case CertificatePaperChoice::A4:
        return QStringLiteral("A4");
    case CertificatePaperChoice::Letter:
        return QStringLiteral("Letter");
    case CertificatePaperChoice::FromLocale:
        break;
    }
    return QString();
}

} // namespace

const QStringList& assetTagFields()
{
    // The first field is the fallback for an unknown one, both when checking and when loading, so
    // reordering the list changes that default.
    static const QStringList fields = {QStringLiteral("Media Remarks"), QStringLiteral("Media PN"),
                                       QStringLiteral("Media Class"), QStringLiteral("Media Capacity"),
                                       QStringLiteral("Media Department")};
    return fields;
}

QString defaultAttestation()
{
    // Neither loading nor checking puts this text in: an empty attestation stays empty there.
    return QStringLiteral("I attest that the information above is true and correct to the best of my knowledge.");
}

std::optional<CertificatePerson> personNamed(const CertificateSettings& settings, const QString& name)
{
    // Inner runs of spaces are collapsed as the parser does for stored names, so " ann  lee "
    // finds "Ann Lee". A blank name finds nobody.
    const QString wanted = name.simplified();
    for (const CertificatePerson& person : settings.people) {
        if (!wanted.isEmpty() && person.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return person;
    }
    return std::nullopt;
}

QString makeOfPartNumber(const CertificateSettings& settings, const QString& partNumber)
{
    const QString number = partNumber.trimmed();
    const PartNumberMake* best = nullptr;
    for (const PartNumberMake& make : settings.makes) {
        // The longest matching beginning wins, whatever the list order: with "AB" and "AB12"
        // listed, "ab1234" takes the make of "AB12". Two different beginnings of equal length
        // cannot both match, and parseMakes() refuses repeats, so ties do not arise from parsed
        // lists.
        if (number.startsWith(make.prefix, Qt::CaseInsensitive) && (!best || make.prefix.size() > best->prefix.size()))
            best = &make;
    }
    // The pointer leads into the caller's settings and is not kept past this return. Empty text
    // means that no beginning matched.
    return best ? best->make : QString();
}

// Needs the whole media type to match, unlike the part number lookup. No value means the type is
// not listed, which differs from a listed value of 0.
std::optional<double> ratedFieldFor(const CertificateSettings& settings, const QString& mediaType)
{
    for (const MinimumField& rated : settings.ratedFields) {
        if (rated.mediaType.compare(mediaType.trimmed(), Qt::CaseInsensitive) == 0)
            return rated.gauss;
    }
    return std::nullopt;
}

QString phoneProblem(const QString& phone)
{
    // The pattern also matches empty text, since a phone number is optional. "+1 (20) 30/40"
    // passes; "20 x5" is refused for its letter.
    static const QRegularExpression allowed(QStringLiteral("^[0-9 +\\-().\\/]*$"));
    return allowed.match(phone).hasMatch()
        ? QString()
        : QStringLiteral("the phone number \"%1\" holds characters a phone number does not have").arg(phone);
}

QList<CertificatePerson> parsePeople(const QString& text, QStringList* problems)
{
    QList<CertificatePerson> people;
    for (const QString& entry : entriesOf(text)) {
        const QStringList parts = partsOf(entry);
        // value() gives an empty string past the end, so a lone name makes a person whose other
        // parts are empty.
        CertificatePerson person{parts.value(0), parts.value(1), parts.value(2), parts.value(3)};
        // Compares with the people accepted so far: the first of two equal names is kept and the
        // second refused, while an entry refused earlier does not block a later one.
        const bool twice = std::any_of(people.begin(), people.end(), [&](const CertificatePerson& other) {
            return other.name.compare(person.name, Qt::CaseInsensitive) == 0;
        });
        if (person.name.isEmpty() || parts.size() > 4 || twice || !phoneProblem(person.phone).isEmpty()) {
            // The list of problems is optional. A refused entry is reported as typed, and reading
            // goes on with the next one.
            if (problems)
                problems->append(entry);
            continue;
        }
        people.append(person);
    }
    return people;
}

QString peopleText(const QList<CertificatePerson>& people)
{
    QList<QStringList> entries;
    for (const CertificatePerson& p : people)
        entries.append({p.name, p.title, p.phone, p.organization});
    // One entry to a line for editing; saveCertificateSettings() joins the same parts with "; "
    // instead.
    return entriesText(entries, QStringLiteral("\n"));
}

QList<PartNumberMake> parseMakes(const QString& text, QStringList* problems)
{
    QList<PartNumberMake> makes;
    for (const QString& entry : entriesOf(text)) {
        const QStringList parts = partsOf(entry);
        const PartNumberMake make{parts.value(0), parts.value(1)};
        const bool twice = std::any_of(makes.begin(), makes.end(), [&](const PartNumberMake& other) {
            return other.prefix.compare(make.prefix, Qt::CaseInsensitive) == 0;
        });
        // Exactly two parts, both filled: "AB" and "AB |" are refused, and so is a third part. An
        // empty beginning would match every part number in makeOfPartNumber().
        if (parts.size() != 2 || make.prefix.isEmpty() || make.make.isEmpty() || twice) {
            if (problems)
                problems->append(entry);
            continue;
        }
        makes.append(make);
    }
    return makes;
}

QString makesText(const QList<PartNumberMake>& makes)
{
    QList<QStringList> entries;
    for (const PartNumberMake& m : makes)
        entries.append({m.prefix, m.make});
    return entriesText(entries, QStringLiteral("\n"));
}

// The way from settings to the edited texts; checkCertificateEntries() goes the other way. It
// shares its name with the text splitter above, and the argument type picks between them.
CertificateSettingsEntries entriesOf(const CertificateSettings& settings)
{
    CertificateSettingsEntries entries;
    entries.people = peopleText(settings.people);
    entries.makes = makesText(settings.makes);
    entries.ratedFields = minimumFieldsText(settings.ratedFields);
    entries.location = settings.location;
    entries.assetTagField = settings.assetTagField;
    entries.dataBackedUp = settings.dataBackedUp;
    entries.postSanitizationClassification = settings.postSanitizationClassification;
    entries.attestation = settings.attestation;
    entries.logoFile = settings.logoFile;
    entries.paper = settings.paper;
    entries.destination = settings.destination;
    return entries;
}

CheckedCertificateSettings checkCertificateEntries(const CertificateSettingsEntries& entries,
                                                   const std::function<bool(const QString&)>& logoReadable)
{
    CheckedCertificateSettings checked;
    // A reference into the result, so filling the settings fills what is returned. Checking does
    // not stop at the first problem; the caller gets them all at once, together with whatever was
    // accepted.
    CertificateSettings& settings = checked.settings;
    QStringList refused;
    settings.people = parsePeople(entries.people, &refused);
    for (const QString& entry : std::as_const(refused))
        checked.problems.append(QStringLiteral("The person \"%1\" is not a name, then at most a title, a phone number "
                                               "and an organization, each after \"|\", or the name is there twice.")
                                    .arg(entry));
    // The same list serves all three parsers; without clearing it, refused people would be
    // reported again as makes.
    refused.clear();
    settings.makes = parseMakes(entries.makes, &refused);
    for (const QString& entry : std::as_const(refused))
        checked.problems.append(QStringLiteral("The make \"%1\" is not a part number's beginning, \"|\" and a "
                                               "make, or the beginning is there twice.")
                                    .arg(entry));
    refused.clear();
    settings.ratedFields = parseMinimumFields(entries.ratedFields, &refused);
    for (const QString& entry : std::as_const(refused))
        checked.problems.append(QStringLiteral("The rated field \"%1\" is not a media type, \"=\" and a number of "
                                               "gauss, such as HDD=10000.")
                                    .arg(entry));
    settings.location = entries.location.simplified();
    // An unknown choice is replaced without a problem being reported: the asset tag field falls
    // back to the first one, the backup answer to empty.
    settings.assetTagField =
        assetTagFields().contains(entries.assetTagField) ? entries.assetTagField : assetTagFields().first();
    settings.dataBackedUp = kDataBackedUpChoices.contains(entries.dataBackedUp) ? entries.dataBackedUp : QString();
    settings.postSanitizationClassification = entries.postSanitizationClassification.simplified();
    settings.attestation = entries.attestation.simplified();
    settings.logoFile = entries.logoFile.trimmed();
    // The reader is called only when a logo is named. An unreadable logo is reported but its path
    // stays in the settings, so a caller has to look at the problems before using them.
    if (!settings.logoFile.isEmpty() && !logoReadable(settings.logoFile))
        checked.problems.append(
            QStringLiteral("The logo \"%1\" cannot be read as a Windows bitmap (.bmp).").arg(settings.logoFile));
    settings.paper = entries.paper;
    settings.destination = entries.destination.simplified();
    return checked;
}

CertificateSettings loadCertificateSettings(const cvlib::IniProfile& file)
{
    // A missing key reads as empty text, so a file without this section gives empty lists and the
    // fallbacks below.
    const auto text = [&](const char* key) {
        return file.readString(kSection, QLatin1String(key), QString()).trimmed();
    };
    CertificateSettings settings;
    settings.people = parsePeople(text("People"));
    settings.makes = parseMakes(text("Makes"));
    settings.ratedFields = parseMinimumFields(text("RatedFields"));
    settings.location = text("Location");
    settings.assetTagField = text("AssetTagField");
    // The same fallback as in checkCertificateEntries(), needed again because the file may hold a
    // value that is not among the choices.
    if (!assetTagFields().contains(settings.assetTagField))
        settings.assetTagField = assetTagFields().first();
    settings.dataBackedUp = text("DataBackedUp");
    if (!kDataBackedUpChoices.contains(settings.dataBackedUp))
        settings.dataBackedUp.clear();
    settings.postSanitizationClassification = text("PostSanitizationClassification");
    settings.attestation = text("Attestation");
    settings.logoFile = text("LogoFile");
    const QString paper = text("Paper");
    // The comparison is exact: "a4" or any other text means the choice by locale.
    settings.paper = paper == u"A4"       ? CertificatePaperChoice::A4
        : paper == u"Letter"             ? CertificatePaperChoice::Letter
                                          : CertificatePaperChoice::FromLocale;
    // The destination is kept in the supervisor window's section, not with the other certificate
    // settings. Loading and saving must name the same section and key, or a saved value would not
    // be found again.
    settings.destination =
        file.readString(kSupervisorEdits, QLatin1String(sanitization_keys::Destination), QString()).trimmed();
    return settings;
}

bool saveCertificateSettings(cvlib::IniProfile& file, const CertificateSettings& settings)
{
    const auto write = [&](const char* key, const QString& value) {
        return file.writeString(kSection, QLatin1String(key), value);
    };
    QList<QStringList> people;
    for (const CertificatePerson& p : settings.people)
        people.append({p.name, p.title, p.phone, p.organization});
    QList<QStringList> makes;
    for (const PartNumberMake& m : settings.makes)
        makes.append({m.prefix, m.make});
    bool ok = cvlib::writeApplicationInfo(file);
    // Each step runs only if the ones before it succeeded, so the first failure skips the
    // remaining writes. The lists are joined with "; " to stay on one line of the file.
    ok = ok && write("People", entriesText(people, QStringLiteral("; ")));
    ok = ok && write("Makes", entriesText(makes, QStringLiteral("; ")));
    ok = ok && write("RatedFields", minimumFieldsText(settings.ratedFields));
    ok = ok && write("Location", settings.location.simplified());
    ok = ok && write("AssetTagField", settings.assetTagField);
    ok = ok && write("DataBackedUp", settings.dataBackedUp);
    ok = ok && write("PostSanitizationClassification", settings.postSanitizationClassification.simplified());
    // Collapsing white space also turns line breaks into spaces, which keeps the value on one
    // line.
    ok = ok && write("Attestation", settings.attestation.simplified());
    // Trimmed only at the ends, since repeated spaces inside a path can be part of a file name.
    ok = ok && write("LogoFile", settings.logoFile.trimmed());
    ok = ok && write("Paper", paperText(settings.paper));
    ok = ok
        && file.writeString(kSupervisorEdits, QLatin1String(sanitization_keys::Destination),
                            settings.destination.simplified());
    // The file is flushed only after every write succeeded, and success is reported only if the
    // flush worked too.
    return ok && file.flush();
}

} // namespace supervisor
