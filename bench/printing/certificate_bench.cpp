// Measures a certificate of 1,000 records written as a PDF/A-1b file, as
// "TOLM_Logger --certificate 1-1000" does it after reading the records:
// the time per page, best of 3, signing and QR codes included.
//
//   certificate_bench [records] [keep.pdf]     (default 1000; the PDF kept for a look)

#include "bench_measures.h"
#include "record_generator.h"

#include "app/certificate_property.h"
#include "platform/qt_pdf_file.h"
#include "platform/pdf_pages.h"
#include "printing/certificate.h"
#include "printing/certificate_check.h"
#include "printing/certificate_layout.h"
#include "records/sha256.h"
#include "records/station_key.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <random>

// Builds the records once, outside the timed part, makes the certificate three times for the
// timings, then reads the last PDF back and checks it once.
int main(int argc, char** argv)
{
    // Has to come before the QGuiApplication, which chooses its platform plugin when it is built.
    // A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/tolm-certificate-bench-XXXXXX"));
    // The path lies in the new temporary folder, so there is no earlier key to load, and the key
    // file goes when the folder is removed at the end of main.
    const records::StationKey key =
        records::StationKey::loadOrCreate(folder.filePath(QStringLiteral("station-key.pem"))).key;

    // The fixed seed gives the same record fields on each run, so the timings of two runs can be
    // compared.
    std::mt19937 random(7);
    QList<records::CertifiedRecord> runs;
    for (int number = 1; number <= count; ++number) {
        records::CertifiedRecord record;
        record.number = number;
        record.fields = bench::realisticRecord(random, number);
        // Both hashes come from the number alone; no chain links one record to the next here.
        record.chainValue = records::Sha256::hex(QByteArray::number(number));
        record.lineHash = records::Sha256::hex("line " + QByteArray::number(number));
        runs.append(record);
    }
    const QString path = folder.filePath(QStringLiteral("certificate.pdf"));
    int pages = 0;
    // Start values far above a real time, so that the first std::min takes the measured one.
    double layout = 1e9;
    double leastCpu = 1e9;
    // One run is the whole job: statement, layout with signing, and the written PDF. The least
    // wall-clock, layout and processor times are kept separately, so the three may come from
    // different runs.
    const double best = bench::bestOf(3, [&] {
        const double cpuBefore = bench::ownCpuSeconds();
        printing::CertificateSource source;
        source.station = QStringLiteral("bench");
        source.keyFingerprint = key.publicKey().fingerprint();
        source.program = QStringLiteral("TOLM Logger");
        source.issued = QDateTime::currentDateTimeUtc();
        source.number = 1;
        const records::CertificateStatement whole = printing::makeCertificateStatement(runs, source);
        printing::CertificateDocument document;
        // Only the layout and the signer it is given fall in this time; writing the PDF counts in
        // best and leastCpu but not here.
        layout = std::min(layout, bench::secondsOf([&] {
            document = printing::layOutCertificate(whole, printing::CertificatePaper::a4(),
                                                   [&](const records::CertificateStatement& s) {
                                                       return s.signedText(key);
                                                   });
        }));
        platform::QtPdfFile file(path);
        // The signed statement of the whole certificate travels inside the PDF. It is set before
        // the pages are printed, and the check after the runs takes it out of the file's bytes
        // again.
        file.setProperty(app::certificateStatementProperty(document.wholeStatement));
        if (!document.problem.isEmpty())
            std::fprintf(stderr, "no certificate: %s\n", qPrintable(document.problem));
        if (!printing::printCertificate(document, whole.fact("title"), file))
            std::fprintf(stderr, "writing failed: %s\n", qPrintable(file.lastError()));
        pages = int(document.pages.size());
        leastCpu = std::min(leastCpu, bench::ownCpuSeconds() - cpuBefore);
    });
    // Checked back as --check-certificate does: every page's QR code and
    // text against the signed statement.
    QFile written(path);
    // Each run writes to the same path, so these are the bytes of the last one. A file that does
    // not open gives an empty array, which goes on through the same parsing.
    const QByteArray bytes = written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
    const records::ParsedStatement whole = records::parseStatement(app::embeddedCertificateStatement(bytes));
    QString problem;
    const std::unique_ptr<platform::PdfPages> read = platform::openPdfPages(bytes, &problem);
    printing::PageCheck checked;
    const double checking = bench::secondsOf([&] {
        // Without a readable PDF and a parsed statement there is nothing to compare; checked then
        // keeps its initial state and the time is close to zero.
        if (read && whole.ok())
            checked = printing::checkCertificatePages(whole.statement, whole.signedText(), *read, key.publicKey());
    });
    if (!read || !whole.ok() || !checked.holds())
        std::fprintf(stderr, "the certificate does not check: %s%s\n", qPrintable(problem + whole.problem),
                     qPrintable(checked.failure + checked.problems.join(u'\n')));
    // QFile::copy does not overwrite, so a file already at that path also ends in this message.
    // The copy has to be made before main returns and the temporary folder goes.
    if (argc > 2 && !QFile::copy(path, QString::fromLocal8Bit(argv[2])))
        std::fprintf(stderr, "the PDF could not be kept as %s\n", argv[2]);
    // The processor time shows what the work costs when other programs
    // share the machine and stretch the wall-clock time.
    std::printf("certificate of %d records: %d pages in %.3f s, %.2f ms a page (budget 5 ms), processor %.2f ms a "
                "page; layout, signing and QR codes %.2f ms a page; PDF %.1f MB; checked back in %.1f ms a page; "
                "load average %.1f\n",
                count, pages, best, best * 1000 / pages, leastCpu * 1000 / pages, layout * 1000 / pages,
                QFileInfo(path).size() / 1e6, checking * 1000 / pages, bench::loadAverage());
    return 0;
}
