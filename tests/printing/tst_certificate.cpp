// Certificates of sanitization through the real PDF writer, read back as a
// customer would: the text with pdftotext, the QR codes from pages rendered
// at 150 dots per inch with zbarimg.

#include "printing/certificate.h"
#include "printing/certificate_check.h"
#include "printing/certificate_layout.h"
#include "printing/certificate_wording.h"
#include "printing/qr_code.h"

#include "platform/qt_pdf_file.h"
#include "records/sha256.h"
#include "records/station_key.h"
#include "support/pdf_file.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <atomic>

using records::CertificateStatement;
using records::RecordField;

namespace {

// Writing in write() and reading back in embeddedStatement() both use this pair. If one side
// changed alone, the property would not be found and the statement would read back as empty.
const QString kPrefix = QStringLiteral("tolm");
const QString kName = QStringLiteral("statement");

// Builds one finished run whose varying values all derive from the number, so a test can predict
// the printed text. Run 7 gives the time 10:07:00, cycle count 1207, serial WD-7 and remark "rack
// 7". The field strength is text, not a number, so that a row can pass "n/a" as a machine might.
records::CertifiedRecord run(qsizetype number, const QString& mediaType, const QString& result, const QString& gauss)
{
    records::CertifiedRecord record;
    record.number = number;
    auto& f = record.fields;
    f[RecordField::Date] = QStringLiteral("05 Mar 2026");
    // The remainder keeps the minutes in range and the padding keeps two digits: 7 becomes
    // 10:07:00, and 60 would come round to 10:00:00.
    f[RecordField::Time] = QStringLiteral("10:%1:00").arg(number % 60, 2, 10, QLatin1Char('0'));
    f[RecordField::Machine] = QStringLiteral("Degauss & Crush");
    f[RecordField::Model] = QStringLiteral("TE-3");
    f[RecordField::SN] = QStringLiteral("10023457");
    f[RecordField::FW] = QStringLiteral("1.07");
    f[RecordField::Cycles] = QString::number(1200 + number);
    f[RecordField::Company] = QStringLiteral("Shred Co");
    f[RecordField::Operator] = QStringLiteral("J Bloggs");
    f[RecordField::Supervisor] = QStringLiteral("A Smith");
    f[RecordField::Site] = QStringLiteral("Leeds");
    f[RecordField::MediaOwner] = QStringLiteral("Acme Bank");
    f[RecordField::MediaDepartment] = QStringLiteral("Finance");
    f[RecordField::MediaType] = mediaType;
    f[RecordField::MediaSN] = QStringLiteral("WD-%1").arg(number);
    f[RecordField::MediaCapacity] = QStringLiteral("1 TB");
    f[RecordField::MediaPN] = QStringLiteral("WD10EZEX");
    f[RecordField::MediaClass] = QStringLiteral("Confidential");
    f[RecordField::MediaRemarks] = QStringLiteral("rack %1").arg(number);
    f[RecordField::CapacitorVoltage] = QStringLiteral("385");
    f[RecordField::MagneticFieldGauss] = gauss;
    f[RecordField::Result] = result;
    record.chainValue = records::Sha256::hex(QByteArray::number(number));
    record.lineHash = records::Sha256::hex("line " + QByteArray::number(number));
    return record;
}

// The site's rules and its settings for certificates.
printing::CertificateSource siteSource()
{
    // The key's fingerprint is not set here, because the key exists only once initTestCase() has
    // run; statementOf() adds it.
    printing::CertificateSource source;
    // Only HDD has a minimum. A row with Tape therefore exercises the wording for a medium without
    // one, and the gauss values in the tests fall on either side of 5,000.
    source.rules.minimumFields = {{QStringLiteral("HDD"), 5000}};
    // The names must equal the Operator and Supervisor that run() fills in. Titles and phone
    // numbers are in no record, so the page can take them only from here.
    source.settings.people = {{"J Bloggs", "Degaussing Technician", "+44 113 496 0000", "Shred Co"},
                              {"A Smith", "Supervisor", "+44 113 496 0001", "Shred Co"}};
    // No record names a manufacturer. The page's Manufacturer line has to be worked out from this
    // entry, as run() puts WD at the start of both the part number and the serial number.
    source.settings.makes = {{"WD", "Western Digital"}};
    source.settings.ratedFields = {{QStringLiteral("HDD"), 10000}};
    source.settings.location = QStringLiteral("Unit 4, Leeds");
    source.settings.dataBackedUp = QStringLiteral("No");
    source.settings.postSanitizationClassification = QStringLiteral("Unclassified");
    source.settings.destination = QStringLiteral("Recycling Facility");
    source.station = QStringLiteral("Leeds bay 2");
    source.program = QStringLiteral("TOLM Logger 2.1.0");
    // A fixed moment rather than the clock. The tests expect it to the minute in the heading and
    // to the second at the foot of the page, and two certificates written one after the other can
    // then have statements of identical bytes.
    source.issued = QDateTime(QDate(2026, 3, 5), QTime(14, 7, 31), Qt::UTC);
    source.number = 42;
    return source;
}

// A line of the text with its runs of blanks made one.
QStringList simpleLines(const QString& pdf)
{
    // Lines are kept apart, not joined, because some tests ask for a whole line. simplified() also
    // trims both ends, so indentation does not matter to such a comparison.
    QStringList lines = pdf::lines(pdf);
    for (QString& line : lines)
        line = line.simplified();
    return lines;
}

// Each page as a scanner takes it: rendered at 150 dots per inch, then read
// by zbarimg, which ends what it read with a line feed. Only QR codes are
// looked for: zbarimg reads every kind of barcode by default, and a row of
// text or table rules now and then reads as a linear one, which it then
// appends to the page's statement.
QStringList qrCodesOf(const QString& pdfPath, const QString& folder, int dotsPerInch = 150)
{
    // pdftoppm adds a dash and the page number to this prefix and pads the numbers of one document
    // to the same width, so sorting the files by name gives the order of the pages.
    const QString prefix = QDir(folder).filePath(QStringLiteral("page"));
    pdf::run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-gray"),
                                          QStringLiteral("-png"), pdfPath, prefix});
    QStringList codes;
    QStringList pages = QDir(folder).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
    for (const QString& page : pages) {
        // Each page image adds one entry, so the index in the result is the page's index. The
        // order of the options matters: everything is disabled first, then QR codes alone are
        // enabled again. With --raw the text comes without the name of the barcode type before it.
        codes.append(pdf::run(QStringLiteral("zbarimg"),
                              {QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("-Sdisable"),
                               QStringLiteral("-Sqrcode.enable"), QDir(folder).filePath(page)}));
        // The folder and the prefix are shared by all calls, so an image left behind would be
        // taken for a page of the next document.
        QFile::remove(QDir(folder).filePath(page));
    }
    return codes;
}

// Returns the signed statement as bytes, undoing the Base64 that write() applied. A file that
// cannot be opened and a file without the property both give an empty array.
QByteArray embeddedStatement(const QString& pdfPath)
{
    QFile file(pdfPath);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const std::optional<QString> value = platform::QtPdfFile::readProperty(file.readAll(), kPrefix, kName);
    return value ? QByteArray::fromBase64(value->toLatin1()) : QByteArray();
}

// Gives an empty array when the file cannot be opened; checkPages() then fails at opening the
// pages and reports why.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// No word runs off the paper or over another: the boxes pdftotext gives of
// the words of each page do not overlap.
bool wordsStayApart(const QString& path)
{
    // With -bbox, pdftotext writes a page element for each page and a word element for each word,
    // in points from the top left corner. The dash sends it to standard output.
    const QString html = pdf::run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    const QRegularExpression pageTag(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
    const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                                                 "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (const QString& page : html.split(QStringLiteral("</page>"), Qt::SkipEmptyParts)) {
        // Splitting at the closing tag leaves a last piece with only the end of the document. It
        // has no page tag, and the test below passes over it.
        const QRegularExpressionMatch size = pageTag.match(page);
        if (!size.hasMatch())
            continue;
        const QRectF paper(0, 0, size.captured(1).toDouble(), size.captured(2).toDouble());
        // Made anew for each page, since words at the same place on different pages do not
        // collide.
        QList<QPair<QRectF, QString>> boxes;
        for (auto match = word.globalMatch(page); match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
            // A box that touches the paper's edge still counts as inside; one that crosses it
            // fails.
            if (!paper.contains(box)) {
                qWarning() << "off the page:" << m.captured(5) << box;
                return false;
            }
            // Compares the new box with those already accepted on this page, so each pair is
            // looked at once. Each box is first shrunk by half a point on every side, which lets
            // an overlap of up to one point pass: spans 10 to 20 and 19.2 to 30 become 10.5 to
            // 19.5 and 19.7 to 29.5, and no longer meet.
            for (const auto& [other, text] : boxes) {
                // Touching boxes of one line are not over one another.
                if (box.adjusted(0.5, 0.5, -0.5, -0.5).intersects(other.adjusted(0.5, 0.5, -0.5, -0.5))) {
                    qWarning() << "over one another:" << text << other << m.captured(5) << box;
                    return false;
                }
            }
            boxes.append({box, m.captured(5)});
        }
    }
    return true;
}

// Every character of the text but blanks, in order: what is printed
// whatever the line breaks.
QString withoutBlanks(const QString& text)
{
    QString kept = text;
    // isSpace() holds for line feeds and form feeds too, so a value that runs over a line or a
    // page is joined again. The text looked for must be put through this function as well, or its
    // own blanks would keep it from matching.
    kept.removeIf([](QChar c) { return c.isSpace(); });
    return kept;
}

} // namespace

// The tests share one temporary folder and one station key. Most follow the same path: run() makes
// records, statementOf() turns them into a statement, write() lays it out, signs it and prints a
// PDF, and the test reads that file back with outside tools and with checkPages(). Since the
// folder is shared, each test gives its files names of their own.
class TestCertificate : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    // Null until initTestCase() loads it. Its private half signs in write(), and its public half
    // checks signatures afterwards, so both have to come from this one object.
    records::StationKey m_key;

    CertificateStatement statementOf(const QList<records::CertifiedRecord>& runs,
                                     printing::CertificateSource source = siteSource()) const
    {
        // Set here even when the caller passes a source of its own, so that the fingerprint in the
        // statement is that of the key which signs it. The source is taken by value, so the
        // caller's copy stays as it was.
        source.keyFingerprint = m_key.publicKey().fingerprint();
        return printing::makeCertificateStatement(runs, source);
    }

    // Lays the certificate out and writes it as the program does.
    QString write(const CertificateStatement& whole, const QString& name,
                  const printing::CertificatePaper& paper = printing::CertificatePaper::a4())
    {
        // The layout asks for signatures through the callback: first for the whole statement, then
        // for the statement of each page. It needs the key only through this function, which is
        // how another test can make signing fail.
        const printing::CertificateDocument document = printing::layOutCertificate(
            whole, paper, [&](const CertificateStatement& s) { return s.signedText(m_key); });
        // On failure the message is returned in place of the path. No file has such a name, so the
        // callers' QFile::exists() check fails and prints the message as its reason.
        if (!document.problem.isEmpty())
            return document.problem;
        const QString path = m_folder.filePath(name);
        platform::QtPdfFile file(path);
        file.setCreator(QStringLiteral("TOLM Logger 2.1.0"));
        // Base64 carries the statement through the metadata byte for byte. That matters because
        // the signature and the hash in the pages' codes are taken over these exact bytes, and a
        // changed line ending would break both.
        file.setProperty({QStringLiteral("https://www.tolm.example/ns/certificate/1/"), kPrefix, kName,
                          QStringLiteral("statement"), QString::fromLatin1(document.wholeStatement.toBase64())});
        if (!printing::printCertificate(document, whole.fact("title"), file))
            return file.lastError();
        // The README's pictures are rendered from these files.
        const QString keep = qEnvironmentVariable("TOLM_KEEP_CERTIFICATES");
        // Keeping a copy is optional and does not affect the result: when the variable is unset or
        // empty nothing is copied, and a failed copy only gives a warning.
        if (!keep.isEmpty()) {
            // QFile::copy() does not overwrite, so a copy kept from an earlier run has to go
            // first.
            QFile::remove(QDir(keep).filePath(name));
            if (!QFile::copy(path, QDir(keep).filePath(name)))
                qWarning() << "not kept in" << keep << ":" << name;
        }
        return path;
    }
    QString write(const QList<records::CertifiedRecord>& runs, const QString& name)
    {
        // For the common case: the settings of siteSource() and A4 paper.
        return write(statementOf(runs), name);
    }

    // What the program's check says of the file's pages.
    printing::PageCheck checkPages(const QString& path) const
    {
        // The bytes are for the pages as printed, the embedded statement for what they ought to
        // say. The check runs in the language installed at the time of the call, so a translated
        // certificate has to be checked while its translator is installed.
        const QByteArray bytes = readBytes(path);
        const records::ParsedStatement whole = records::parseStatement(embeddedStatement(path));
        QString problem;
        const std::unique_ptr<platform::PdfPages> pages = platform::openPdfPages(bytes, &problem);
        // If the pages cannot be opened or the statement cannot be parsed there is nothing to
        // compare, and the result carries the messages of both steps.
        if (!pages || !whole.ok())
            return {{}, problem + whole.problem};
        return printing::checkCertificatePages(whole.statement, whole.signedText(), *pages, m_key.publicKey());
    }

private slots:
    // Qt Test runs this before the first test function. Nothing below works without the outside
    // tools and the key, so both are settled here once.
    void initTestCase()
    {
        TOLM_REQUIRE_ENVIRONMENT(
            pdf::toolsInstalled() && !QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()
                ? QString()
                : QStringLiteral("poppler-utils and zbar-tools are installed"));
        // The temporary folder is new, so this makes a fresh key for each run of the program and
        // leaves any real station's key alone.
        m_key = records::StationKey::loadOrCreate(m_folder.filePath(QStringLiteral("station-key.pem"))).key;
        QVERIFY(!m_key.isNull());
    }

    // Each row is one medium, one result and one reported field, with texts the page must show and
    // texts it must not. The rows walk through the decision whether a run is certified, and the
    // absent texts matter as much as the others: a refused run must not carry the title or a
    // method type that would claim success.
    void oneRecordCarriesTheStandardFields_data()
    {
        QTest::addColumn<QString>("mediaType");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("gauss");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("absent");
        const QString certificate = QStringLiteral("Certificate of Sanitization");
        const QString noCertificate = QStringLiteral("Record of Media Processing");
        // The plain good case: 9,120 gauss is above the HDD minimum of 5,000. The rated field of
        // 10,000 is printed beside it and is not a limit the run must reach.
        QTest::newRow("degauss") << "HDD" << "Degaussed" << "9120"
                                 << QStringList{certificate, "Method Type: Purge", "Method Used: Degauss",
                                                "Technique: degaussed in a field of 9,120 gauss, capacitor at 385 V",
                                                "Rated Field: 10,000 gauss for HDD media",
                                                "this site's minimum for HDD media is 5,000 gauss: met",
                                                "Outcome: Sanitized: Purge", "Destination: Recycling Facility"}
                                 << QStringList{noCertificate, "Not certified:"};
        // Crushing needs no field, so a reported 0 does not count against it. "Destruct" is in the
        // absent list because the method is worded "Destroy"; the fragment would also catch
        // "Destruction".
        QTest::newRow("crush") << "Tape" << "Crushed" << "0"
                               << QStringList{certificate, "Method Type: Destroy", "Method Used: Crush",
                                              "Technique: crushed", "Outcome: Sanitized: Destroy"}
                               << QStringList{"Destruct", "Rated Field:"};
        // Both steps count here, so the method types, the methods and the technique are each
        // joined into one phrase.
        QTest::newRow("both") << "HDD" << "Degaussed and Crushed" << "9120"
                              << QStringList{"Method Type: Purge and Destroy", "Method Used: Degauss and Crush",
                                             "Technique: degaussed in a field of 9,120 gauss, capacitor at 385 V, then "
                                             "crushed",
                                             "Outcome: Sanitized: Purge and Destroy"}
                              << QStringList{};
        // The comparison is case-sensitive. The page may say "not a certificate of sanitization"
        // in small letters while the title "Certificate of Sanitization" has to be absent.
        QTest::newRow("failed run") << "HDD" << "FAILED - Motor Stalled" << "0"
                                    << QStringList{noCertificate, "not a certificate of sanitization",
                                                   "Outcome: NOT SANITIZED - the run failed", "Method Used: None"}
                                    << QStringList{certificate, "Method Type:", "Destination:", "Technique:"};
        // The machine calls this run "Degaussed", yet 4,200 gauss is below 5,000. The result alone
        // is therefore not enough for a certificate.
        QTest::newRow("field below the minimum")
            << "HDD" << "Degaussed" << "4200"
            << QStringList{noCertificate, "Outcome: NOT CERTIFIED - degaussing is not certified as a purge",
                           "The reported field of 4,200 gauss was below this site's minimum of 5,000 gauss for HDD",
                           "this site's minimum for HDD media is 5,000 gauss: not met"}
            << QStringList{certificate, "Method Type:", "Destination:"};
        // The same 9,120 gauss that certifies an HDD does not help here: the kind of medium alone
        // rules out a purge by degaussing.
        QTest::newRow("flash medium degaussed")
            << "SSD" << "Degaussed" << "9120"
            << QStringList{noCertificate, "Outcome: NOT CERTIFIED - degaussing is not certified as a purge",
                           "Degaussing does not sanitize flash media (SSD): the medium is not certified as purged."}
            << QStringList{"Method Type:", "Rated Field:"};
        // A type that is neither known as magnetic nor as flash is refused rather than given the
        // benefit of the doubt, however strong the field.
        QTest::newRow("a type not known to be magnetic")
            << "Unknown" << "Degaussed" << "9120"
            << QStringList{noCertificate, "the media type \"Unknown\" is none of them"}
            << QStringList{"Method Type:"};
        // "n/a" is no number, so there is no field to judge. Tape has no minimum in siteSource(),
        // which shows that a missing reading prevents certification even where there is no minimum
        // to miss.
        QTest::newRow("no field reported") << "Tape" << "Degaussed" << "n/a"
                                           << QStringList{noCertificate, "The machine reported no field strength",
                                                          "this site sets no minimum field for Tape media"}
                                           << QStringList{"Method Type:"};
        // The counterpart of the degaussed SSD: flash media are refused for degaussing only, and
        // crushing them is certified.
        QTest::newRow("flash medium crushed") << "SSD" << "Crushed" << "0"
                                              << QStringList{certificate, "Outcome: Sanitized: Destroy"}
                                              << QStringList{noCertificate};
    }

    void oneRecordCarriesTheStandardFields()
    {
        QFETCH(QString, mediaType);
        QFETCH(QString, result);
        QFETCH(QString, gauss);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        // The number 7 is fixed because the texts below are written out for it, such as WD-7, rack
        // 7 and the time 10:07:00.
        const QString path = write({run(7, mediaType, result, gauss)}, QStringLiteral("one.pdf"));
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QCOMPARE(pdf::pageCount(path), 1);
        // A4 in whole points: 210 mm / 25.4 * 72 is about 595, and 297 mm gives about 842.
        QCOMPARE(pdf::pageSize(path), QSizeF(595, 842));
        // Kept beside the joined text because the fingerprint check further down needs a line that
        // matches as a whole.
        const QStringList lines = simpleLines(path);
        // Long values wrap onto the next line.
        const QString text = lines.join(u' ');
        // Every field of the standard's form, in its section; two short ones
        // may share a line.
        const QStringList always{
            "Certificate No. 42 - Station Leeds bay 2 - Record 7 - Issued 2026-03-05 14:07 UTC",
            "Person Performing Sanitization",
            "Name: J Bloggs",
            "Title: Degaussing Technician",
            "Organization: Shred Co",
            "Location: Unit 4, Leeds",
            "Phone: +44 113 496 0000",
            "Media Information",
            "Manufacturer: Western Digital",
            "Model / Part No.: WD10EZEX",
            "Serial Number: WD-7",
            "Asset Tag: rack 7",
            "Media Type: " + mediaType,
            "Capacity: 1 TB",
            "Source: Acme Bank, Finance",
            "Classification: Confidential",
            "Data Backed Up: No",
            "Sanitization Details",
            "Date and Time: 05 Mar 2026 10:07:00",
            "On Site: Leeds",
            "Classification After: Unclassified",
            "Chain Value: " + QString::fromLatin1(records::Sha256::hex("7")),
            "Validation",
            "Name: A Smith",
            "Title: Supervisor",
            "Phone: +44 113 496 0001",
        };
        for (const QString& line : always)
            QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral(" NOT IN\n") + lines.join(u'\n')));
        // Each signs above their typed name.
        QCOMPARE(text.count(QStringLiteral("Signature:")), 2);
        // Once in the Name field and once under the signature. An exact count also notices a name
        // printed somewhere it does not belong.
        QCOMPARE(text.count(QStringLiteral("J Bloggs")), 2);
        QCOMPARE(text.count(QStringLiteral("A Smith")), 2);
        for (const QString& part : expected)
            QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral("\n") + text));
        for (const QString& part : absent)
            QVERIFY2(!text.contains(part), qPrintable(part));
        QVERIFY(text.contains(
            QStringLiteral("Degauss & Crush TE-3, serial number 10023457, firmware 1.07, cycle count 1207; TOLM Logger 2.1.0")));
        QVERIFY(text.contains(QStringLiteral("No sample of the medium was read back.")));
        QVERIFY(text.contains(
            QStringLiteral("I attest that the information above is true and correct to the best of my knowledge.")));
        QVERIFY(text.contains(QStringLiteral("Certificate No. 42, page 1 of 1, issued 2026-03-05 14:07:31 UTC")));
        QVERIFY2(wordsStayApart(path), "words over one another or off the page");
        // Asks for an entire line equal to this half, so it also fails if the fingerprint is
        // broken at another place or shares its line with other text.
        QVERIFY(lines.contains(groupedFingerprintHalf()));
        // PDF/A-1 is built on PDF 1.4, so a file that declares itself as such must not claim a
        // later version.
        QCOMPARE(pdf::info(path, QStringLiteral("PDF version")), QStringLiteral("1.4"));
        QVERIFY2(checkPages(path).holds(), qPrintable(checkPages(path).problems.join(u'\n')));
    }

    // What a code of a size holds, as the layout counts on it: one byte
    // more makes a bigger code.
    void qrCodeCapacityIsWhatTheEncoderTakes_data()
    {
        // The rows are widths in modules. A QR code of version v is 17 + 4v modules wide: 21 for
        // version 1, 117 for version 25 and 177 for version 40, the largest there is.
        QTest::addColumn<int>("modules");
        QTest::newRow("version 1") << 21;
        QTest::newRow("version 25") << 117;
        QTest::newRow("the certificate's largest") << printing::kQrMostModules;
        QTest::newRow("version 40") << 177;
    }

    void qrCodeCapacityIsWhatTheEncoderTakes()
    {
        QFETCH(int, modules);
        const int bytes = printing::largestQrCodeBytes(modules);
        // One byte longer than the capacity, so the same buffer serves both sides of the limit. A
        // small x does not occur in the denser numeric and alphanumeric modes of QR codes, so each
        // one costs a full byte, which is the worst case the layout has to count on.
        const QByteArray filler(bytes + 1, 'x');
        QCOMPARE(printing::encodeQrCode(QByteArrayView(filler).first(bytes))->width, modules);
        // The extra byte must either give a wider code or none at all; for version 40 there is no
        // larger one to move to.
        const std::optional<platform::MonochromeImage> over = printing::encodeQrCode(filler);
        QVERIFY(!over || over->width > modules);
    }

    void qrCodeIsTheEmbeddedStatementInBlackAndWhite()
    {
        // One record fits on one page, so here the code can be compared with the whole embedded
        // statement. With several pages each code holds only a part.
        const QString path = write({run(7, QStringLiteral("HDD"), QStringLiteral("Degaussed"), QStringLiteral("9120"))},
                                   QStringLiteral("qr.pdf"));
        const QByteArray statement = embeddedStatement(path);
        QVERIFY(statement.startsWith("TOLM Logger certificate statement 2\n"));
        // A scanner reads it from a page rendered at 150 dots per inch.
        QCOMPARE(qrCodesOf(path, m_folder.path()), QStringList{QString::fromUtf8(statement) + u'\n'});
        const records::ParsedStatement parsed = records::parseStatement(statement);
        // The signature is checked on the bytes taken from the PDF, not on those held in memory
        // when it was written, so damage on the way through the metadata would show here.
        QVERIFY(parsed.signatureValid(m_key.publicKey()));
        QCOMPARE(parsed.statement.records.first().value("chain"), QString::fromLatin1(records::Sha256::hex("7")));
        QCOMPARE(parsed.statement.records.first().value("line"), QString::fromLatin1(records::Sha256::hex("line 7")));

        // The code is a black-and-white picture of one bit a pixel, kept
        // without loss; its modules are at least half a millimetre.
        const QStringList images = pdf::run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path})
                                       .split(u'\n', Qt::SkipEmptyParts);
        // pdfimages prints two heading lines and then one line for each image, so three lines mean
        // that the QR code is the only picture in the file.
        QCOMPARE(images.size(), 3);
        // The list is padded with blanks; once they are simplified, a split at single blanks gives
        // the columns. Counted from 0, column 7 is the bits per component, 8 the encoding and 12
        // the horizontal resolution.
        const QStringList image = images.at(2).simplified().split(u' ');
        QCOMPARE(image.at(7), QStringLiteral("1")); // bits a pixel
        QCOMPARE(image.at(8), QStringLiteral("image")); // compressed without loss, not a JPEG
        QCOMPARE(image.at(12), QStringLiteral("150")); // pixels an inch: three of them a module
        // The name must not begin with "page-", or qrCodesOf() would take a leftover of this
        // picture for one of its own.
        pdf::run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-gray"),
                                              QStringLiteral("-png"), path, m_folder.filePath(QStringLiteral("sharp"))});
        const QImage page(m_folder.filePath(QStringLiteral("sharp-1.png")));
        QVERIFY(!page.isNull());
        // The code stands at the bottom right of its zone, with room around it.
        const int modules = printing::encodeQrCode(statement)->width;
        const QRect zone = printing::certificateQrZone(printing::CertificatePaper::a4());
        const int side = modules * printing::kQrModuleDots;
        // QRect::right() is the last column inside the rectangle, not the edge after it, hence the
        // 1. A zone from 100 with a width of 50 has right() 149; a side of 30 then starts at 149 +
        // 1 - 30 = 120 and ends exactly at 149.
        const QRect target(zone.right() + 1 - side, zone.bottom() + 1 - side, side, side);
        // Layout positions are in dots of 1/600 inch and the picture has 150 pixels an inch, so
        // four dots make a pixel. The margin of 8 pixels lets a code that is too large or out of
        // place show itself; a cut at the expected edges would hide that.
        const QImage code = page.copy(QRect(target.topLeft() / 4, target.size() / 4).adjusted(-8, -8, 8, 8))
                                .convertToFormat(QImage::Format_Grayscale8);
        // Grows into the smallest rectangle around all dark pixels. It starts null, and uniting a
        // null rectangle with another gives the other. The corner patterns of a QR code reach its
        // outer edges, so this rectangle measures its full side, and any ink in the margin would
        // make it too wide.
        QRect dark;
        for (int y = 0; y < code.height(); ++y) {
            for (int x = 0; x < code.width(); ++x) {
                if (code.pixelColor(x, y).value() < 128)
                    dark |= QRect(x, y, 1, 1);
            }
        }
        // Three pixels for each module, with one pixel allowed because an edge may fall between
        // two pixels when the page is rendered.
        QVERIFY2(std::abs(dark.width() - modules * 3) <= 1, qPrintable(QString::number(dark.width())));
        // Converts the measured width back to millimetres: three pixels at 150 an inch are 3 *
        // 25.4 / 150 = 0.508 mm, just over the half millimetre asked for.
        QVERIFY(dark.width() * 25.4 / 150 / modules >= 0.5);

        // PDF/A-1b: declared in the metadata, which also carries the
        // statement, dated as the file is.
        const QString metadata = pdf::run(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), path});
        QVERIFY(metadata.contains(QStringLiteral("pdfaid:part=\"1\" pdfaid:conformance=\"B\"")));
        // PDF/A-1 admits a property outside the predefined schemas only if the file also describes
        // it, so this looks for the description and not for the value.
        QVERIFY(metadata.contains(QStringLiteral("<pdfaProperty:name>statement</pdfaProperty:name>")));
        const QString created = pdf::info(path, QStringLiteral("CreationDate"));
        QVERIFY(!created.isEmpty());
    }

    void severalRecordsHaveASummaryAndATable()
    {
        QList<records::CertifiedRecord> runs;
        for (int number = 1; number <= 20; ++number)
            runs.append(run(number, QStringLiteral("HDD"), QStringLiteral("Degaussed"), QStringLiteral("9120")));
        // The index is one less than the record number. Of the 20 runs, 5 fails, 10 is crushed and
        // 12 has a field below the minimum. By result that is 18 degaussed, 1 failed and 1
        // crushed; by certification it is 17 purges and 1 crushing, thus 18 certified, and 5 and
        // 12 not.
        runs[4] = run(5, QStringLiteral("HDD"), QStringLiteral("FAILED - Motor Stalled"), QStringLiteral("0"));
        runs[9] = run(10, QStringLiteral("Tape"), QStringLiteral("Crushed"), QStringLiteral("0"));
        runs[11] = run(12, QStringLiteral("HDD"), QStringLiteral("Degaussed"), QStringLiteral("3000"));
        const QString path = write(runs, QStringLiteral("several.pdf"));
        QVERIFY2(QFile::exists(path), qPrintable(path));
        const int pages = pdf::pageCount(path);
        // A lower bound rather than an exact count, so that a small change of spacing does not
        // break the test; the codes below are compared with the real number.
        QVERIFY2(pages >= 4, qPrintable(QString::number(pages)));

        const QStringList lines = simpleLines(path);
        for (const char* line :
             {"Certificate No. 42 - Station Leeds bay 2 - Issued 2026-03-05 14:07 UTC", "Customer: Acme Bank, Finance",
              "Period: 05 Mar 2026 to 05 Mar 2026", "Records: 20 (record 1 to record 20)", "Result: Degaussed: 18",
              "Result: FAILED - Motor Stalled: 1", "Result: Crushed: 1", "Certified: 18", "Not certified: 2",
              "Method Types: Purge", "Destroy", "Destination: Recycling Facility"})
            QVERIFY2(lines.contains(QString::fromUtf8(line)), line);
        // Finds a table row by how it begins. Since the line has to start with the text, "5 05
        // Mar" does not find record 15. No match gives an empty string, which then fails the
        // comparison.
        const auto row = [&](const QString& start) {
            for (const QString& line : lines)
                if (line.startsWith(start))
                    return line;
            return QString();
        };
        QCOMPARE(row("5 05 Mar 2026"), QStringLiteral("5 05 Mar 2026 10:05:00 HDD WD-5 NOT SANITIZED - the run failed"));
        QCOMPARE(row("10 05 Mar 2026"), QStringLiteral("10 05 Mar 2026 10:10:00 Tape WD-10 Sanitized: Destroy"));
        QCOMPARE(row("20 05 Mar 2026"), QStringLiteral("20 05 Mar 2026 10:20:00 HDD WD-20 Sanitized: Purge"));
        QVERIFY(lines.contains(QStringLiteral("Media owner: Acme Bank, Finance")));
        QVERIFY(lines.contains(QStringLiteral("Result: \"Degaussed\"")));
        // Chain values in full.
        QVERIFY(lines.contains(QStringLiteral("Chain value: ") + QString::fromLatin1(records::Sha256::hex("20"))));

        // Each page's code: a signed statement of what the page prints,
        // naming the whole statement in the PDF.
        const QByteArray whole = embeddedStatement(path);
        // The embedded statement holds all 20 records, whichever page each is printed on.
        QCOMPARE(records::parseStatement(whole).statement.records.size(), 20);
        const QStringList codes = qrCodesOf(path, m_folder.path());
        QCOMPARE(codes.size(), pages);
        QList<qsizetype> numbers;
        // Parts are counted from 1 and the list from 0, hence the added 1. Comparing them shows
        // that each page carries its own code and not that of a neighbour.
        for (int page = 0; page < codes.size(); ++page) {
            const records::ParsedStatement parsed = records::parseStatement(codes[page].toUtf8());
            QVERIFY2(parsed.signatureValid(m_key.publicKey()),
                     qPrintable(parsed.problem + QStringLiteral(" Read from page %1:\n").arg(page + 1) + codes[page]));
            QCOMPARE(parsed.statement.part, page + 1);
            QCOMPARE(parsed.statement.parts, pages);
            // The hash is taken over the exact embedded bytes, signature included. It is what ties
            // a single printed page to the complete statement in the PDF.
            QCOMPARE(parsed.statement.whole, records::Sha256::hex(whole));
            for (const records::StatementRecord& record : parsed.statement.records)
                numbers.append(record.number);
        }
        // Taken over all pages, the parts must come to the same 20 records and run in ascending
        // order, so a record dropped at a page break leaves 19 and fails.
        QCOMPARE(numbers.size(), 20);
        QVERIFY(std::is_sorted(numbers.begin(), numbers.end()));
        QVERIFY2(checkPages(path).holds(), qPrintable(checkPages(path).problems.join(u'\n')));
    }

    // Pages and certificates that certify nothing say so in their title.
    void pagesThatCertifyNothingAreNoCertificate()
    {
        QList<records::CertifiedRecord> runs;
        // Twelve refused runs come before the only certified one, enough that the second page does
        // not reach record 13. That page then certifies nothing, while the first page speaks for
        // the whole and the last one holds record 13.
        for (int number = 1; number <= 12; ++number)
            runs.append(run(number, QStringLiteral("SSD"), QStringLiteral("Degaussed"), QStringLiteral("9120")));
        runs.append(run(13, QStringLiteral("HDD"), QStringLiteral("Degaussed"), QStringLiteral("9120")));
        const QString path = write(runs, QStringLiteral("mixed.pdf"));
        QVERIFY2(QFile::exists(path), qPrintable(path));
        // pdftotext ends each page with a form feed, which is what separates the pages here. The
        // titles are compared after trimming, as -layout keeps the indentation of centred or
        // shifted text.
        const QStringList pages = pdf::run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path,
                                                                         QStringLiteral("-")})
                                      .split(u'\f', Qt::SkipEmptyParts);
        QVERIFY(pages.size() >= 3);
        QVERIFY(pages.first().trimmed().startsWith(QStringLiteral("Certificate of Sanitization")));
        QVERIFY(pages.at(1).trimmed().startsWith(QStringLiteral("Record of Media Processing")));
        QVERIFY(pages.last().trimmed().startsWith(QStringLiteral("Certificate of Sanitization")));

        // Without record 13 nothing is certified, so now the title must be missing from all pages,
        // and the title in the document's properties has to say the same.
        runs.removeLast();
        const QString none = write(runs, QStringLiteral("none.pdf"));
        QVERIFY(!pdf::run(QStringLiteral("pdftotext"), {none, QStringLiteral("-")})
                     .contains(QStringLiteral("Certificate of Sanitization")));
        QCOMPARE(pdf::info(none, QStringLiteral("Title")),
                 QStringLiteral("Record of Media Processing \u2014 not a certificate of sanitization"));
    }

    // Every field at its longest, and values without blanks: printed whole,
    // within the paper, no line over another.
    void longValuesWrapAndAreNeverCut_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<bool>("letter");
        QTest::newRow("one record, A4") << 1 << false;
        QTest::newRow("one record, Letter") << 1 << true;
        QTest::newRow("a table") << 8 << false;
    }

    void longValuesWrapAndAreNeverCut()
    {
        // This local variable has the same name as the namespace. The uses of records:: below
        // still mean the namespace, because a name before :: is looked up among namespaces and
        // types only.
        QFETCH(int, records);
        QFETCH(bool, letter);
        QList<records::CertifiedRecord> runs;
        for (int number = 1; number <= records; ++number) {
            records::CertifiedRecord record = run(number, QStringLiteral("HDD"), QStringLiteral("Degaussed"),
                                                  QStringLiteral("9120"));
            // As long as the operator's entries and the machine's fields can be.
            for (int field = 1; field < records::kRecordFieldCount; ++field) {
                QString& value = record.fields.values[size_t(field)];
                const auto f = RecordField(field);
                // These three decide whether the run is certified: lengthened, the type would no
                // longer be HDD and the field no longer a number. Empty fields stay empty.
                if (value.isEmpty() || f == RecordField::MediaType || f == RecordField::Result
                    || f == RecordField::MagneticFieldGauss)
                    continue;
                const bool machine = f == RecordField::Date || f == RecordField::Time || f == RecordField::Machine
                    || f == RecordField::Model || f == RecordField::SN || f == RecordField::FW
                    || f == RecordField::Cycles || f == RecordField::MediaCapacity || f == RecordField::MediaPN
                    || f == RecordField::CapacitorVoltage;
                const int longest = machine ? 100 : 200;
                // Repeats the value and cuts it to length, so the text keeps blanks at which it
                // can wrap. "Leeds " repeated and cut at 200 ends in "Le"; "Finance " has 8
                // characters, so the cut falls just after a blank and trimming leaves 199.
                value = (value + u' ').repeated(longest).left(longest).trimmed();
            }
            // 56 characters without a blank, and an owner of 196 below, so wrapping has to break
            // inside a word. The number at the front keeps the records apart.
            record.fields[RecordField::MediaSN] = QStringLiteral("S%1-").arg(number) + QString(53, u'X');
            record.fields[RecordField::MediaOwner] = QStringLiteral("Owner%1").arg(number) + QString(190, u'O');
            records::CertifiedRecord copy = record;
            runs.append(copy);
        }
        printing::CertificateSource site = siteSource();
        // The operator's name was lengthened above, and people are found by name. Without this
        // line the long title set next would belong to nobody on the certificate.
        site.settings.people.first().name = runs.first().fields[RecordField::Operator];
        site.settings.people.first().title = QString(200, u'T');
        site.settings.location = QStringLiteral("Unit ").repeated(40).trimmed();
        site.settings.attestation = QStringLiteral("We attest ").repeated(20).trimmed();
        site.settings.destination = QStringLiteral("Recycling ").repeated(20).trimmed();
        // Kept because the checks below take their expected texts from the statement itself, so
        // they compare the page with what was signed.
        const CertificateStatement whole = statementOf(runs, site);
        const QString path = write(whole, QStringLiteral("long.pdf"),
                                   letter ? printing::CertificatePaper::letter() : printing::CertificatePaper::a4());
        QVERIFY2(QFile::exists(path), qPrintable(path));

        const QString text = withoutBlanks(pdf::run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}));
        // A table's serial numbers wrap within their column.
        QString serials;
        // In a table the text of other columns can come between the pieces of a wrapped serial
        // number, so only words that begin within its column are joined. The bounds are layout
        // dots of 1/600 inch turned into points: 1990 gives 238.8 and 3050 gives 366, with one
        // point of slack on the left. They have to follow the layout if its columns move.
        for (const pdf::Word& word : pdf::words(path)) {
            if (word.x >= 1990 * 72 / 600.0 - 1 && word.x < 3050 * 72 / 600.0)
                serials += word.text;
        }
        for (const records::StatementRecord& record : whole.records) {
            QVERIFY2((records == 1 ? text : serials).contains(withoutBlanks(record.value("serial"))), "serial");
            for (const char* fact : {"owner", "destination"})
                QVERIFY2(text.contains(withoutBlanks(record.value(fact))), fact);
        }
        if (records == 1) {
            // Numbers the page writes in its language's way are left out.
            for (const records::StatementFact& fact : whole.records.first().facts) {
                // The page groups the digits of such numbers: the rated field set as 10000 is
                // printed as 10,000, so a search for the plain value would miss it.
                if (fact.key != "line" && fact.key != "rated field" && fact.key != "minimum")
                    QVERIFY2(text.contains(withoutBlanks(fact.value)), fact.key.constData());
            }
            for (const records::StatementFact& fact : whole.facts)
                QVERIFY2(text.contains(withoutBlanks(fact.value)), fact.key.constData());
        }

        // A file without any words would pass the next check, since there would be nothing to
        // collide; this makes sure that there was text to look at.
        QVERIFY(pdf::words(path).size() > 50);
        QVERIFY2(wordsStayApart(path), "words over one another or off the page");
        QVERIFY2(checkPages(path).holds(), qPrintable(checkPages(path).problems.join(u'\n')));
    }

    void namesInOtherScriptsArePrinted()
    {
        records::CertifiedRecord record = run(3, QStringLiteral("HDD"), QStringLiteral("Degaussed"),
                                              QStringLiteral("9120"));
        record.fields[RecordField::Operator] = QStringLiteral("山田 太郎");
        record.fields[RecordField::MediaOwner] = QStringLiteral("株式会社サンプル");
        const QString path = write({record}, QStringLiteral("japanese.pdf"));
        const QString text = pdf::run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("山田 太郎")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("株式会社サンプル")));
        // From a font embedded in the file, not boxes.
        const QString fonts = pdf::run(QStringLiteral("pdffonts"), {path});
        // Which of these fonts fills in for the Japanese characters depends on the machine, so
        // either family will do.
        QVERIFY2(fonts.contains(QStringLiteral("Droid")) || fonts.contains(QStringLiteral("Noto")), qPrintable(fonts));
        QVERIFY2(checkPages(path).holds(), qPrintable(checkPages(path).problems.join(u'\n')));
    }

    // Under German the pages are German, their statement the same bytes as
    // in English, and the check reads them in the language they are in.
    void aGermanCertificateSignsWhatAnEnglishOneSigns()
    {
        // A field of 4,200 gauss is below the minimum, so the page has to give its reasons. This
        // brings a full sentence with a number in it into the translation, not only labels.
        const QList<records::CertifiedRecord> one = {
            run(7, QStringLiteral("HDD"), QStringLiteral("Degaussed"), QStringLiteral("4200"))};
        QList<records::CertifiedRecord> several;
        for (int number = 1; number <= 9; ++number)
            several.append(run(number, QStringLiteral("HDD"), number == 2 ? QStringLiteral("FAILED - Motor Stalled")
                                                                          : QStringLiteral("Degaussed"),
                               QStringLiteral("9120")));
        // Both English files have to be written before the translator is installed, as the texts
        // are translated while the pages are laid out.
        const QString english = write(one, QStringLiteral("english.pdf"));
        const QString englishTable = write(several, QStringLiteral("english-table.pdf"));
        QTranslator german;
        QVERIFY(german.load(QStringLiteral(TOLM_GERMAN_TRANSLATION)));
        QVERIFY(QCoreApplication::installTranslator(&german));
        const QString path = write(one, QStringLiteral("german.pdf"));
        const QString table = write(several, QStringLiteral("german-table.pdf"));
        QVERIFY(QFile::exists(path) && QFile::exists(table));
        // The bytes include the signature, so they agree only if the text, the issue time and the
        // key are the same and nothing of the language gets into the statement.
        QCOMPARE(embeddedStatement(path), embeddedStatement(english));
        QCOMPARE(embeddedStatement(table), embeddedStatement(englishTable));
        const QString text = simpleLines(path).join(u' ');
        // German groups digits with a point, so 4200 has to appear as 4.200 here, against 4,200 on
        // the English page.
        for (const char* shown : {"Protokoll der Datenträgerbearbeitung", "Datenträgertyp: HDD", "Ausführende Person",
                                  "Das gemeldete Feld von 4.200 Gauß lag unter dem Mindestwert",
                                  "NICHT BESCHEINIGT", "Ich bestätige"})
            QVERIFY2(text.contains(QString::fromUtf8(shown)), qPrintable(QString::fromUtf8(shown) + u'\n' + text));
        QVERIFY(!text.contains(QStringLiteral("Media Type")));
        const QString tableText = simpleLines(table).join(u' ');
        QVERIFY(tableText.contains(QStringLiteral("Nachweis der Datenträgerbereinigung")));
        QVERIFY(tableText.contains(QStringLiteral("Bereinigt: Bereinigen")));
        // Both checks must come before the translator is removed, since they compare the pages
        // with texts in the language installed at that moment.
        QVERIFY2(checkPages(path).holds(), qPrintable(checkPages(path).problems.join(u'\n')));
        QVERIFY2(checkPages(table).holds(), qPrintable(checkPages(table).problems.join(u'\n')));
        QVERIFY(QCoreApplication::removeTranslator(&german));
        // Read in English, the German page shows other words than its
        // statement's.
        QVERIFY(!checkPages(path).holds());
    }

    // A damaged value is printed whole, as its statement holds it.
    void aValueHoldingANulIsShownWhole()
    {
        // The length has to be given: 5 letters, the NUL and 9 more characters make 15. Without it
        // the constructor would stop at the NUL and leave just "Purge", and the test would prove
        // nothing.
        const QString value = QString::fromUtf8(QByteArray("Purge\0 and more", 15));
        QCOMPARE(printing::shownFact(value), value);
    }

    void aPageThatCannotBeSignedMakesNoCertificate()
    {
        // Twenty records take several pages, so there are page statements to sign after the whole
        // one.
        QList<records::CertifiedRecord> runs;
        for (int number = 1; number <= 20; ++number)
            runs.append(run(number, QStringLiteral("HDD"), QStringLiteral("Degaussed"), QStringLiteral("9120")));
        // The whole statement is signed; the pages' statements are not.
        std::atomic<int> signings = 0;
        const printing::CertificateDocument document = printing::layOutCertificate(
            statementOf(runs), printing::CertificatePaper::a4(), [&](const CertificateStatement& statement) {
                // The count before the increment decides: the first call sees 0 and signs, while
                // later ones see 1 or more and return an empty array, which the layout must treat
                // as a failed signature.
                return signings++ == 0 ? statement.signedText(m_key) : QByteArray();
            });
        QCOMPARE(document.problem, QStringLiteral("The statement of page 1 could not be signed."));
        // One page without a signature discards the whole document, so no caller can print the
        // pages that came before it.
        QVERIFY(document.pages.empty());
    }

private:
    QString groupedFingerprintHalf() const
    {
        // The first 39 characters of the grouped form, compared with a complete line of the page.
        // The number must agree with the place where the page breaks the fingerprint.
        return printing::groupedFingerprint(m_key.publicKey().fingerprint()).left(39);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the code generated for it has to be
// included at the end, where the class is already known.
QTEST_MAIN(TestCertificate)
#include "tst_certificate.moc"
