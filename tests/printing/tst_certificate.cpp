// Certificates of sanitization through the real PDF writer, read back as a
// customer would: the text with pdftotext, the QR codes from the rendered
// pages with zbarimg.

#include "printing/certificate.h"
#include "printing/certificate_layout.h"

#include "platform/qt_pdf_file.h"
#include "records/sha256.h"
#include "records/station_key.h"
#include "support/pdf_file.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

using printing::Certificate;
using records::RecordField;

namespace {

const QString kPrefix = QStringLiteral("tolm");
const QString kName = QStringLiteral("statement");

records::CertifiedRecord run(qsizetype number, const QString& mediaType, const QString& result, const QString& gauss)
{
    records::CertifiedRecord record;
    record.number = number;
    auto& f = record.fields;
    f[RecordField::Date] = QStringLiteral("05 Mar 2026");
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
    f[RecordField::CapacitorVoltage] = QStringLiteral("385");
    f[RecordField::MagneticFieldGauss] = gauss;
    f[RecordField::Result] = result;
    record.chainValue = records::Sha256::hex(QByteArray::number(number));
    return record;
}

supervisor::SanitizationSettings settings()
{
    supervisor::SanitizationSettings s;
    s.performerTitle = QStringLiteral("Degaussing Technician");
    s.performerPhone = QStringLiteral("+44 113 496 0000");
    s.destination = QStringLiteral("Recycling Facility");
    s.minimumFields = {{QStringLiteral("HDD"), 5000}};
    return s;
}

// A line of the text with its runs of blanks made one.
QStringList simpleLines(const QString& pdf)
{
    QStringList lines = pdf::lines(pdf);
    for (QString& line : lines)
        line = line.simplified();
    return lines;
}

QStringList qrCodesOf(const QString& pdfPath, const QString& folder)
{
    const QString prefix = QDir(folder).filePath(QStringLiteral("page"));
    pdf::run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                          pdfPath, prefix});
    QStringList codes;
    QStringList pages = QDir(folder).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
    for (const QString& page : pages) {
        QString code = pdf::run(QStringLiteral("zbarimg"),
                                {QStringLiteral("-q"), QStringLiteral("--raw"), QDir(folder).filePath(page)});
        code.chop(1); // zbarimg ends what it read with a line break
        codes.append(code);
        QFile::remove(QDir(folder).filePath(page));
    }
    return codes;
}

QByteArray embeddedStatement(const QString& pdfPath)
{
    QFile file(pdfPath);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const std::optional<QString> value = platform::QtPdfFile::readProperty(file.readAll(), kPrefix, kName);
    return value ? QByteArray::fromBase64(value->toLatin1()) : QByteArray();
}

} // namespace

class TestCertificate : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    records::StationKey m_key;

    // Lays the certificate out and writes it as the program does.
    QString write(const QList<records::CertifiedRecord>& runs, const QString& name)
    {
        const Certificate certificate =
            printing::makeCertificate(runs, settings(), QStringLiteral("Leeds bay 2"), m_key.publicKey().fingerprint(),
                                      QStringLiteral("TOLM Logger 2.1.0"),
                                      QDateTime(QDate(2026, 3, 5), QTime(14, 7, 31), Qt::UTC));
        const printing::CertificateDocument document = printing::layOutCertificate(
            certificate, [&](const records::CertificateStatement& s) { return s.signedText(m_key); });
        if (!document.problem.isEmpty())
            return document.problem;
        const QString path = m_folder.filePath(name);
        platform::QtPdfFile file(path);
        file.setCreator(QStringLiteral("TOLM Logger 2.1.0"));
        file.setProperty({QStringLiteral("https://www.tolm.example/ns/certificate/1/"), kPrefix, kName,
                          QStringLiteral("statement"), QString::fromLatin1(document.wholeStatement.toBase64())});
        return printing::printCertificate(document, QStringLiteral("Certificate of Sanitization"), file)
            ? path
            : file.lastError();
    }

private slots:
    void initTestCase()
    {
        TOLM_REQUIRE_ENVIRONMENT(
            pdf::toolsInstalled() && !QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()
                ? QString()
                : QStringLiteral("poppler-utils and zbar-tools are installed"));
        m_key = records::StationKey::loadOrCreate(m_folder.filePath(QStringLiteral("station-key.pem"))).key;
        QVERIFY(!m_key.isNull());
    }

    void oneRecordCarriesTheStandardFields_data()
    {
        QTest::addColumn<QString>("mediaType");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("gauss");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("degauss") << "HDD" << "Degaussed" << "9120"
                                 << QStringList{"Method Type: Purge", "Method Used: Degauss",
                                                "Outcome: Sanitized: Purge"};
        QTest::newRow("crush") << "Tape" << "Crushed" << "0"
                               << QStringList{"Method Type: Destruct", "Method Used: Crush",
                                              "Outcome: Sanitized: Destruct"};
        QTest::newRow("both") << "HDD" << "Degaussed and Crushed" << "9120"
                              << QStringList{"Method Type: Purge and Destruct", "Method Used: Degauss and Crush",
                                             "Outcome: Sanitized: Purge and Destruct"};
        QTest::newRow("failed run") << "HDD" << "FAILED - Motor Stalled" << "0"
                                    << QStringList{"Method Type: None", "Outcome: NOT SANITIZED - the run failed"};
        QTest::newRow("field below the minimum")
            << "HDD" << "Degaussed" << "4200"
            << QStringList{"Outcome: NOT CERTIFIED - degaussing is not certified as a purge",
                           "The reported field of 4200 gauss was below this site's minimum of 5000 gauss for HDD"};
        QTest::newRow("flash medium degaussed")
            << "SSD" << "Degaussed" << "9120"
            << QStringList{"Outcome: NOT CERTIFIED - degaussing is not certified as a purge",
                           "Degaussing does not sanitize flash media (SSD): the medium is not certified as purged."};
    }

    void oneRecordCarriesTheStandardFields()
    {
        QFETCH(QString, mediaType);
        QFETCH(QString, result);
        QFETCH(QString, gauss);
        QFETCH(QStringList, expected);
        const QString path = write({run(7, mediaType, result, gauss)}, QStringLiteral("one.pdf"));
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QCOMPARE(pdf::pageCount(path), 1);
        QCOMPARE(pdf::pageSize(path), QSizeF(595, 842));
        const QStringList lines = simpleLines(path);
        // Long values wrap onto the next line.
        const QString text = lines.join(u' ');
        const QStringList always{
            "Certificate of Sanitization",
            "Station Leeds bay 2 - Record 7 - Issued 2026-03-05 14:07 UTC",
            "Name: J Bloggs",
            "Title: Degaussing Technician",
            "Organization: Shred Co",
            "Location: Leeds",
            "Phone: +44 113 496 0000",
            "Media Type: " + mediaType,
            "Serial Number: WD-7",
            "Capacity: 1 TB",
            "Part Number: WD10EZEX",
            "Security Classification: Confidential",
            "Media Source: Acme Bank, Finance",
            "Destination: Recycling Facility",
            "Chain Value: " + QString::fromLatin1(records::Sha256::hex("7")),
            "Name: A Smith",
        };
        for (const QString& line : always)
            QVERIFY2(lines.contains(line), qPrintable(line));
        for (const QString& part : expected)
            QVERIFY2(text.contains(part), qPrintable(part));
        QVERIFY(text.contains(
            QStringLiteral("Degauss & Crush TE-3, serial number 10023457, firmware 1.07, cycle count 1207; TOLM Logger 2.1.0")));
        QVERIFY(lines.contains(groupedFingerprintHalf()));
        QCOMPARE(pdf::info(path, QStringLiteral("PDF version")), QStringLiteral("1.4"));
    }

    void qrCodeIsTheEmbeddedStatement()
    {
        const QString path = write({run(7, QStringLiteral("HDD"), QStringLiteral("Degaussed"), QStringLiteral("9120"))},
                                   QStringLiteral("qr.pdf"));
        const QByteArray statement = embeddedStatement(path);
        QVERIFY(statement.startsWith("TOLM Logger certificate statement 1\n"));
        QCOMPARE(qrCodesOf(path, m_folder.path()), QStringList{QString::fromUtf8(statement)});
        const records::ParsedStatement parsed = records::parseStatement(statement);
        QVERIFY(parsed.signatureValid(m_key.publicKey()));
        QCOMPARE(parsed.statement.records.first().chainValue, records::Sha256::hex("7"));

        // PDF/A-1b: declared in the metadata, which also carries the
        // statement, dated as the file is.
        const QString metadata = pdf::run(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), path});
        QVERIFY(metadata.contains(QStringLiteral("pdfaid:part=\"1\" pdfaid:conformance=\"B\"")));
        QVERIFY(metadata.contains(QStringLiteral("<pdfaProperty:name>statement</pdfaProperty:name>")));
        const QString created = pdf::info(path, QStringLiteral("CreationDate"));
        QVERIFY(!created.isEmpty());
    }

    void severalRecordsHaveASummaryAndATable()
    {
        QList<records::CertifiedRecord> runs;
        for (int number = 1; number <= 20; ++number)
            runs.append(run(number, QStringLiteral("HDD"), QStringLiteral("Degaussed"), QStringLiteral("9120")));
        runs[4] = run(5, QStringLiteral("HDD"), QStringLiteral("FAILED - Motor Stalled"), QStringLiteral("0"));
        runs[9] = run(10, QStringLiteral("Tape"), QStringLiteral("Crushed"), QStringLiteral("0"));
        runs[11] = run(12, QStringLiteral("HDD"), QStringLiteral("Degaussed"), QStringLiteral("3000"));
        const QString path = write(runs, QStringLiteral("several.pdf"));
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QCOMPARE(pdf::pageCount(path), 3);

        const QStringList lines = simpleLines(path);
        for (const char* line :
             {"Station Leeds bay 2 - 20 records - Issued 2026-03-05 14:07 UTC", "Customer: Acme Bank, Finance",
              "Period: 05 Mar 2026 to 05 Mar 2026", "Records: 20 (record 1 to record 20)", "Result: Degaussed: 18",
              "Result: FAILED - Motor Stalled: 1", "Result: Crushed: 1", "Certified: 18", "Not certified: 2",
              "Method Types: Purge; Destruct"})
            QVERIFY2(lines.contains(QString::fromUtf8(line)), line);
        const auto row = [&](const QString& start) {
            for (const QString& line : lines)
                if (line.startsWith(start))
                    return line;
            return QString();
        };
        QCOMPARE(row("5 05 Mar 2026"), QStringLiteral("5 05 Mar 2026 10:05:00 HDD FAILED - Motor Stalled NOT SANITIZED"));
        QCOMPARE(row("10 05 Mar 2026"), QStringLiteral("10 05 Mar 2026 10:10:00 Tape Crushed Destruct"));
        QCOMPARE(row("12 05 Mar 2026"), QStringLiteral("12 05 Mar 2026 10:12:00 HDD Degaussed NOT CERTIFIED"));
        QCOMPARE(row("20 05 Mar 2026"), QStringLiteral("20 05 Mar 2026 10:20:00 HDD Degaussed Purge"));

        // Each page's code: a signed statement of the page's records, naming
        // the whole statement in the PDF.
        const QByteArray whole = embeddedStatement(path);
        QCOMPARE(records::parseStatement(whole).statement.records.size(), 20);
        const QStringList codes = qrCodesOf(path, m_folder.path());
        QCOMPARE(codes.size(), 3);
        QVERIFY(!codes.contains(QString()));
        QList<qsizetype> numbers;
        for (int page = 0; page < codes.size(); ++page) {
            const records::ParsedStatement parsed = records::parseStatement(codes[page].toUtf8());
            QVERIFY2(parsed.signatureValid(m_key.publicKey()),
                     qPrintable(parsed.problem + QStringLiteral(" Read from page %1:\n").arg(page + 1) + codes[page]));
            QCOMPARE(parsed.statement.part, page + 1);
            QCOMPARE(parsed.statement.parts, 3);
            QCOMPARE(parsed.statement.whole, records::Sha256::hex(whole));
            for (const records::StatementRecord& record : parsed.statement.records)
                numbers.append(record.number);
        }
        QCOMPARE(numbers.size(), 20);
        QVERIFY(std::is_sorted(numbers.begin(), numbers.end()));
    }

    void aPageThatCannotBeSignedMakesNoCertificate()
    {
        QList<records::CertifiedRecord> runs;
        for (int number = 1; number <= 20; ++number)
            runs.append(run(number, QStringLiteral("HDD"), QStringLiteral("Degaussed"), QStringLiteral("9120")));
        const Certificate certificate = printing::makeCertificate(
            runs, settings(), QStringLiteral("Leeds bay 2"), m_key.publicKey().fingerprint(),
            QStringLiteral("TOLM Logger 2.1.0"), QDateTime::currentDateTimeUtc());
        // The whole statement is signed; the pages' statements are not.
        std::atomic<int> signings = 0;
        const printing::CertificateDocument document =
            printing::layOutCertificate(certificate, [&](const records::CertificateStatement& statement) {
                return signings++ == 0 ? statement.signedText(m_key) : QByteArray();
            });
        QCOMPARE(document.problem, QStringLiteral("The statement of page 1 could not be signed."));
        QVERIFY(document.pages.empty());
    }

private:
    QString groupedFingerprintHalf() const
    {
        return printing::groupedFingerprint(m_key.publicKey().fingerprint()).left(39);
    }
};

QTEST_MAIN(TestCertificate)
#include "tst_certificate.moc"
