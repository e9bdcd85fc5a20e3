// Measures a certificate of 1,000 records written as a PDF/A-1b file, as
// "TOLM_Logger --certificate 1-1000" does it after reading the records:
// the time per page, best of 3, signing and QR codes included.
//
//   certificate_bench [records]     (default 1000)

#include "bench_measures.h"
#include "record_generator.h"

#include "platform/qt_pdf_file.h"
#include "printing/certificate.h"
#include "printing/certificate_layout.h"
#include "records/sha256.h"
#include "records/station_key.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <random>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/tolm-certificate-bench-XXXXXX"));
    const records::StationKey key =
        records::StationKey::loadOrCreate(folder.filePath(QStringLiteral("station-key.pem"))).key;

    std::mt19937 random(7);
    QList<records::CertifiedRecord> runs;
    for (int number = 1; number <= count; ++number) {
        records::CertifiedRecord record;
        record.number = number;
        record.fields = bench::realisticRecord(random, number);
        record.chainValue = records::Sha256::hex(QByteArray::number(number));
        record.lineHash = records::Sha256::hex("line " + QByteArray::number(number));
        runs.append(record);
    }
    const QString path = folder.filePath(QStringLiteral("certificate.pdf"));
    int pages = 0;
    double layout = 1e9;
    const double best = bench::bestOf(3, [&] {
        const records::CertificateStatement whole = printing::makeCertificateStatement(
            runs, {}, QStringLiteral("bench"), key.publicKey().fingerprint(), QStringLiteral("TOLM Logger"),
            QDateTime::currentDateTimeUtc());
        printing::CertificateDocument document;
        layout = std::min(layout, bench::secondsOf([&] {
            document = printing::layOutCertificate(whole, printing::CertificatePaper::a4(),
                                                   [&](const records::CertificateStatement& s) {
                                                       return s.signedText(key);
                                                   });
        }));
        platform::QtPdfFile file(path);
        file.setProperty({QStringLiteral("https://www.tolm.example/ns/certificate/1/"), QStringLiteral("tolm"),
                          QStringLiteral("statement"), QString(), QString::fromLatin1(document.wholeStatement.toBase64())});
        if (!document.problem.isEmpty())
            std::fprintf(stderr, "no certificate: %s\n", qPrintable(document.problem));
        if (!printing::printCertificate(document, whole.fact("title"), file))
            std::fprintf(stderr, "writing failed: %s\n", qPrintable(file.lastError()));
        pages = int(document.pages.size());
    });
    std::printf("certificate of %d records: %d pages in %.3f s, %.2f ms a page (budget 5 ms); layout, signing and "
                "QR codes %.2f ms a page; PDF %.1f MB\n",
                count, pages, best, best * 1000 / pages, layout * 1000 / pages, QFileInfo(path).size() / 1e6);
    return 0;
}
