// Makes certificates one after another and checks each back as
// --check-certificate does (every page's QR code read and its statement
// checked against the whole), counting the ones that fail. A page whose QR
// statement does not read back is looked at three ways: the statement as
// signed, its QR code read straight from the code's modules, and its QR code
// read from the PDF page; its certificate is kept for a look.
//
//   certificate_check_loop [certificates] [folder to keep failures in]
//                                        (default 1000; failures kept in the temporary folder otherwise)

#include "record_generator.h"

#include "app/certificate_property.h"
#include "platform/pdf_pages.h"
#include "platform/qt_pdf_file.h"
#include "printing/certificate.h"
#include "printing/certificate_check.h"
#include "printing/certificate_layout.h"
#include "printing/qr_code.h"
#include "records/sha256.h"
#include "records/station_key.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <random>

namespace {

// The code's modules as a scanner sees them: four pixels a module, in a
// light margin.
platform::GreyImage pictureOf(const platform::MonochromeImage& code)
{
    constexpr int kScale = 4;
    constexpr int kMargin = 4 * kScale;
    platform::GreyImage picture;
    picture.width = code.width * kScale + 2 * kMargin;
    picture.height = code.height * kScale + 2 * kMargin;
    picture.pixels = QByteArray(qsizetype(picture.width) * picture.height, char(255));
    for (int y = 0; y < picture.height - 2 * kMargin; ++y) {
        for (int x = 0; x < picture.width - 2 * kMargin; ++x) {
            if (code.black[size_t((y / kScale) * code.width + x / kScale)])
                picture.pixels[qsizetype(y + kMargin) * picture.width + x + kMargin] = 0;
        }
    }
    return picture;
}

// Why a page's signed statement fails, looked at before it reaches the PDF.
QString pageDiagnosis(const QByteArray& signedText)
{
    QStringList findings;
    const records::ParsedStatement asSigned = records::parseStatement(signedText);
    if (!asSigned.ok())
        findings.append(QStringLiteral("as signed: ") + asSigned.problem);
    const std::optional<platform::MonochromeImage> code = printing::encodeQrCode(signedText);
    if (!code) {
        findings.append(QStringLiteral("no QR code"));
    } else {
        const QList<QByteArray> read = printing::decodeQrCodes(pictureOf(*code));
        if (read.size() != 1)
            findings.append(QStringLiteral("its code's modules read as %1 codes").arg(read.size()));
        else if (read.first() != signedText)
            findings.append(QStringLiteral("its code's modules read as other bytes (%1 of %2)")
                                .arg(read.first().size())
                                .arg(signedText.size()));
    }
    return findings.isEmpty() ? QStringLiteral("the statement and its code are sound; the PDF page is not")
                              : findings.join(QStringLiteral("; "));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const int certificates = argc > 1 ? std::atoi(argv[1]) : 1000;
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/tolm-certificate-loop-XXXXXX"));
    folder.setAutoRemove(false);
    const QString keep = argc > 2 ? QString::fromLocal8Bit(argv[2]) : folder.path();
    const records::StationKey key =
        records::StationKey::loadOrCreate(folder.filePath(QStringLiteral("station-key.pem"))).key;
    if (key.isNull()) {
        std::fprintf(stderr, "no station key\n");
        return 2;
    }

    std::mt19937 random(27);
    int failed = 0;
    qint64 pages = 0;
    QElapsedTimer clock;
    clock.start();
    for (int n = 1; n <= certificates; ++n) {
        // From one record up to a few pages' worth, so that single pages,
        // summary pages and tables all come round.
        const int count = 1 + int(random() % 24);
        QList<records::CertifiedRecord> runs;
        for (int number = 1; number <= count; ++number) {
            records::CertifiedRecord record;
            record.number = n * 100 + number;
            record.fields = bench::realisticRecord(random, number);
            record.chainValue = records::Sha256::hex(QByteArray::number(random()));
            record.lineHash = records::Sha256::hex(QByteArray::number(random()));
            runs.append(record);
        }
        printing::CertificateSource source;
        source.station = QStringLiteral("Loop station %1").arg(n % 7);
        source.keyFingerprint = key.publicKey().fingerprint();
        source.program = QStringLiteral("TOLM Logger 2.1.0");
        // Each certificate another second, so every signature differs.
        source.issued = QDateTime(QDate(2026, 3, 5), QTime(8, 0), Qt::UTC).addSecs(qint64(n) * 61);
        source.number = n;
        const records::CertificateStatement whole = printing::makeCertificateStatement(runs, source);
        const printing::CertificateDocument document = printing::layOutCertificate(
            whole, printing::CertificatePaper::a4(), [&](const records::CertificateStatement& s) { return s.signedText(key); });
        if (!document.problem.isEmpty()) {
            std::printf("certificate %d: not made: %s\n", n, qPrintable(document.problem));
            ++failed;
            continue;
        }
        const QString path = folder.filePath(QStringLiteral("certificate.pdf"));
        platform::QtPdfFile file(path);
        file.setProperty(app::certificateStatementProperty(document.wholeStatement));
        if (!printing::printCertificate(document, whole.fact("title"), file)) {
            std::printf("certificate %d: not written: %s\n", n, qPrintable(file.lastError()));
            ++failed;
            continue;
        }
        pages += document.pages.size();

        QFile written(path);
        const QByteArray bytes = written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
        const records::ParsedStatement parsed = records::parseStatement(app::embeddedCertificateStatement(bytes));
        QString problem;
        const std::unique_ptr<platform::PdfPages> read = platform::openPdfPages(bytes, &problem);
        printing::PageCheck checked;
        if (read && parsed.ok())
            checked = printing::checkCertificatePages(parsed.statement, parsed.signedText(), *read, key.publicKey());
        if (read && parsed.ok() && checked.holds())
            continue;

        ++failed;
        const QString kept = QDir(keep).filePath(QStringLiteral("failed-certificate-%1.pdf").arg(n));
        QFile::copy(path, kept);
        std::printf("certificate %d (%d records, %lld pages) does not check; kept as %s\n", n, count,
                    qlonglong(document.pages.size()), qPrintable(kept));
        std::printf("  %s%s%s\n", qPrintable(problem), qPrintable(parsed.problem), qPrintable(checked.failure));
        for (const QString& line : checked.problems)
            std::printf("  %s\n", qPrintable(line));
        for (qsizetype i = 0; i < document.pageStatements.size(); ++i)
            std::printf("  page %lld: %s\n", qlonglong(i + 1), qPrintable(pageDiagnosis(document.pageStatements[i])));
        std::fflush(stdout);
    }
    std::printf("%d certificates, %lld pages, made and checked back in %.1f s: %d failed\n", certificates, pages,
                clock.elapsed() / 1000.0, failed);
    if (failed == 0)
        folder.setAutoRemove(true);
    return failed == 0 ? 0 : 1;
}
