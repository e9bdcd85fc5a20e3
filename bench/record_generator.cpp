/*
 * Makes plausible records out of short fixed lists and the caller's random generator, and writes
 * whole files of them. One generator runs through all the records of a file, so each value depends
 * on the seed and on the number of draws before it. Adding, removing or moving a draw therefore
 * changes what follows it, in that record and in the later ones.
 */
#include "record_generator.h"

#include <QFile>

namespace bench {

namespace {

const char* const kCompanies[] = {"Acme Data", "Northwind", "Secure Shred Ltd", "Contoso IT"};
const char* const kOperators[] = {"J Bloggs", "A Smith", "M Garcia", "K Nowak", "L Chen"};
const char* const kOwners[] = {"First Bank", "County Council", "St Mary", "Ministry"};
const char* const kDepartments[] = {"IT", "Finance", "Records", "Radiology", "Archive"};
const char* const kPartNumbers[] = {"WD20EFRX-68EUZN0", "ST4000DM004", "MZ-77E1T0", "LTO-7 C7977A"};
const char* const kCapacities[] = {"500 GB", "1 TB", "2 TB", "4 TB", "6 TB"};
const char* const kClasses[] = {"Official", "Confidential", "Secret", ""};
// Two of the five entries are empty, so about 40 % of the records carry no remark. The escaped
// bytes are an accented e in UTF-8, which is why pick decodes with fromUtf8.
const char* const kRemarks[] = {"", "from server rack 12", "laptop return", "caf\xc3\xa9 branch", ""};
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// N is deduced from the array, so the remainder stays within the list when entries are added.
template <size_t N>
QString pick(const char* const (&list)[N], std::mt19937& random)
{
    return QString::fromUtf8(list[random() % N]);
}

} // namespace

records::RecordFields realisticRecord(std::mt19937& random, int number)
{
    using records::RecordField;
    records::RecordFields f;
    // Days end at 28 so that the date exists in February too; years run from 2020 to 2026. Draws
    // of 4, 1 and 5 give "05 Feb 2025".
    f[RecordField::Date] = QStringLiteral("%1 %2 20%3")
                               .arg(1 + random() % 28, 2, 10, QLatin1Char('0'))
                               .arg(QString::fromLatin1(kMonths[random() % 12]))
                               .arg(20 + random() % 7);
    f[RecordField::Time] = QStringLiteral("%1:%2:%3")
                               .arg(random() % 24, 2, 10, QLatin1Char('0'))
                               .arg(random() % 60, 2, 10, QLatin1Char('0'))
                               .arg(random() % 60, 2, 10, QLatin1Char('0'));
    f[RecordField::Machine] = QStringLiteral("Degausser");
    f[RecordField::Model] = QStringLiteral("TD-2");
    f[RecordField::SN] = QStringLiteral("10023456");
    f[RecordField::FW] = QStringLiteral("1.07");
    // Follows the number and takes no draw: record 7 has 1007 cycles.
    f[RecordField::Cycles] = QString::number(1000 + number);
    f[RecordField::Company] = pick(kCompanies, random);
    f[RecordField::Operator] = pick(kOperators, random);
    f[RecordField::Supervisor] = pick(kOperators, random);
    f[RecordField::Site] = QString();
    f[RecordField::MediaOwner] = pick(kOwners, random);
    f[RecordField::MediaDepartment] = pick(kDepartments, random);
    f[RecordField::MediaType] = records::mediaTypeText(static_cast<int>(random() % 4));
    // Padded to seven digits, so a draw of 42 gives WD-WCC4N0000042. Nothing prevents a repeat in
    // a large file.
    f[RecordField::MediaSN] = QStringLiteral("WD-WCC4N%1").arg(random() % 10'000'000, 7, 10, QLatin1Char('0'));
    f[RecordField::MediaCapacity] = pick(kCapacities, random);
    f[RecordField::MediaPN] = pick(kPartNumbers, random);
    f[RecordField::MediaClass] = pick(kClasses, random);
    f[RecordField::MediaRemarks] = pick(kRemarks, random);
    f[RecordField::CapacitorVoltage] = QString::number(370 + random() % 30);
    f[RecordField::MagneticFieldGauss] = QString::number(9000 + random() % 1000);
    f[RecordField::Result] = QStringLiteral("Degaussed");
    return f;
}

// Replaces a file already at the path. False means that it could not be opened.
bool generateRecordFile(const QString& path, int count, unsigned seed)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    std::mt19937 random(seed);
    QByteArray chunk;
    for (int number = 1; number <= count; ++number) {
        chunk += records::makeRecordLine(number, realisticRecord(random, number)).toUtf8();
        chunk += "\r\n";
        // Writing out after each 1 MiB (1 << 20 bytes) keeps the buffer small however many records
        // are asked for; the write after the loop takes the remainder.
        if (chunk.size() > (1 << 20)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
    return true;
}

} // namespace bench
