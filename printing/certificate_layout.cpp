#include "certificate_layout.h"

#include "qr_code.h"

#include "platform/printer.h"
#include "records/sha256.h"

#include <thread>

namespace printing {

using records::RecordField;

namespace {

constexpr int kLeft = 500;
constexpr int kRight = 4461;
constexpr int kValueX = 1850;
constexpr int kLine = 115;       // a line of 10-point text
constexpr int kSmallLine = 100;  // a line of 8-point text
constexpr int kQrSide = 1240;    // at most, in dots (52 mm)
constexpr int kQrTop = 5300;
// Text across the whole width ends above the QR code; below it only the
// left part of the page is written.
constexpr int kFullWidthBottom = kQrTop - 60;
// Characters of a value line before it wraps; 10-point text in the value
// column holds about this many.
constexpr int kValueWidth = 62;

const QString kSans = QStringLiteral("Arial");
const QString kMono = QStringLiteral("Courier New");
const QString kTitle = QStringLiteral("Certificate of Sanitization");

SetFont font(const QString& name, int points, bool bold = false)
{
    return {{.name = name, .pointSize = points, .bold = bold, .rgb = 0x000000}};
}

// Splits a text at blanks into lines of at most `width` characters; a word
// longer than that is cut.
QStringList wrapped(const QString& text, int width)
{
    QStringList lines;
    QString line;
    for (QString word : text.split(u' ', Qt::SkipEmptyParts)) {
        while (word.size() > width) {
            if (!line.isEmpty())
                lines.append(std::exchange(line, QString()));
            lines.append(word.left(width));
            word = word.mid(width);
        }
        if (!line.isEmpty() && line.size() + 1 + word.size() > width)
            lines.append(std::exchange(line, QString()));
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty() || lines.isEmpty())
        lines.append(line);
    return lines;
}

class Page {
public:
    Drawing drawing;
    int y = 450;

    void add(DrawOp op) { drawing.push_back(std::move(op)); }
    void text(int x, const QString& line) { add(TextOut{x, y, line}); }
    void title(const QString& subtitle)
    {
        add(font(kSans, 20, true));
        text(kLeft, kTitle);
        y += 300;
        add(font(kSans, 10));
        text(kLeft, subtitle);
        y += 170;
        add(FillRects{{QRect(kLeft, y, kRight - kLeft, 8)}});
        y += 90;
    }
    void section(const QString& heading)
    {
        y += 40;
        add(font(kSans, 11, true));
        text(kLeft, heading);
        y += 140;
        add(font(kSans, 10));
    }
    void value(const QString& label, const QString& value)
    {
        text(kLeft + 60, label);
        const QStringList lines = wrapped(value, kValueWidth);
        for (const QString& line : lines) {
            text(kValueX, line);
            y += kLine;
        }
    }
    void mono(const QString& label, const QString& value)
    {
        text(kLeft + 60, label);
        add(font(kMono, 8));
        text(kValueX, value);
        add(font(kSans, 10));
        y += kLine;
    }
    void signatureLine(const QString& who)
    {
        y += 150;
        text(kLeft + 60, who);
        add(FillRects{{QRect(1400, y + 90, 1100, 4)}});
        text(2600, QStringLiteral("Date"));
        add(FillRects{{QRect(2850, y + 90, 400, 4)}});
        y += kLine;
        add(font(kSans, 7));
        text(1400, QStringLiteral("Signature"));
        add(font(kSans, 10));
        y += kLine;
    }
    // The key's fingerprint, the page number and the QR code of the page's
    // statement, at the foot of the page.
    void foot(const Certificate& certificate, int page, int pages, platform::MonochromeImage code)
    {
        // Modules of a whole, even number of dots stay sharp at 600, 300 and
        // 150 dots per inch, where a reader or a scanner takes them.
        const int module = qMax(2, qMin(12, kQrSide / code.width) & ~1);
        const int side = module * code.width;
        const QRect target(kRight - side, kQrTop + (kQrSide - side), side, side);
        add(DrawMonochrome{std::move(code), target});

        int footY = kQrTop + kQrSide - 5 * kSmallLine;
        add(font(kSans, 8));
        add(TextOut{kLeft, footY, QStringLiteral("Signed statement of this page (QR code, right); check it with the "
                                                 "station's public key.")});
        footY += kSmallLine;
        add(TextOut{kLeft, footY, QStringLiteral("Station key SHA-256 fingerprint:")});
        // In two halves, clear of the QR code.
        const QString fingerprint = groupedFingerprint(certificate.keyFingerprint);
        add(font(kMono, 8));
        for (const QString& half : {fingerprint.left(39), fingerprint.mid(40)}) {
            footY += kSmallLine;
            add(TextOut{kLeft, footY, half});
        }
        footY += kSmallLine;
        add(font(kSans, 8));
        add(TextOut{kLeft, footY,
                    QStringLiteral("Page %1 of %2 - %3 - issued %4")
                        .arg(page)
                        .arg(pages)
                        .arg(certificate.program,
                             certificate.issued.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss 'UTC'")))});
    }
};

QString joined(const QStringList& values)
{
    return values.join(QStringLiteral("; "));
}

QString issuedText(const Certificate& certificate)
{
    return certificate.issued.toString(QStringLiteral("yyyy-MM-dd HH:mm 'UTC'"));
}

QString mediaSource(const CertifiedRun& run)
{
    QStringList parts;
    for (const RecordField field : {RecordField::MediaOwner, RecordField::MediaDepartment}) {
        if (!run.field(field).isEmpty())
            parts.append(run.field(field));
    }
    return parts.join(QStringLiteral(", "));
}

QString machineText(const CertifiedRun& run)
{
    return QStringLiteral("%1 %2, serial number %3, firmware %4, cycle count %5")
        .arg(run.field(RecordField::Machine), run.field(RecordField::Model), run.field(RecordField::SN),
             run.field(RecordField::FW), run.field(RecordField::Cycles));
}

QString detailsText(const CertifiedRun& run)
{
    return QStringLiteral("Reported field %1 gauss, capacitor voltage %2 V; result \"%3\"")
        .arg(run.field(RecordField::MagneticFieldGauss), run.field(RecordField::CapacitorVoltage),
             run.field(RecordField::Result));
}

const QString kVerification = QStringLiteral(
    "The machine's result report for the run, and the record's chain value in this station's record chain");

void performer(Page& page, const Certificate& certificate, const QStringList& names, const QStringList& companies,
               const QStringList& sites)
{
    page.section(QStringLiteral("Person Performing Sanitization"));
    page.value(QStringLiteral("Name:"), joined(names));
    page.value(QStringLiteral("Title:"), certificate.settings.performerTitle);
    page.value(QStringLiteral("Organization:"), joined(companies));
    page.value(QStringLiteral("Location:"), joined(sites));
    page.value(QStringLiteral("Phone:"), certificate.settings.performerPhone);
}

void validation(Page& page, const QStringList& supervisors)
{
    page.section(QStringLiteral("Validation"));
    page.value(QStringLiteral("Name:"), joined(supervisors));
    page.signatureLine(QStringLiteral("Person performing:"));
    page.signatureLine(QStringLiteral("Validated by:"));
}

Page singleRecordPage(const Certificate& certificate)
{
    const CertifiedRun& run = certificate.runs.first();
    Page page;
    page.title(QStringLiteral("Station %1 - Record %2 - Issued %3")
                   .arg(certificate.station)
                   .arg(run.record.number)
                   .arg(issuedText(certificate)));
    performer(page, certificate, {run.field(RecordField::Operator)}, {run.field(RecordField::Company)},
              {run.field(RecordField::Site)});

    page.section(QStringLiteral("Media Information"));
    page.value(QStringLiteral("Media Type:"), run.field(RecordField::MediaType));
    page.value(QStringLiteral("Serial Number:"), run.field(RecordField::MediaSN));
    page.value(QStringLiteral("Capacity:"), run.field(RecordField::MediaCapacity));
    page.value(QStringLiteral("Part Number:"), run.field(RecordField::MediaPN));
    page.value(QStringLiteral("Security Classification:"), run.field(RecordField::MediaClass));
    page.value(QStringLiteral("Media Source:"), mediaSource(run));

    page.section(QStringLiteral("Sanitization Details"));
    page.value(QStringLiteral("Method Type:"), methodTypeText(run.assessment));
    page.value(QStringLiteral("Method Used:"), methodUsedText(run.assessment));
    page.value(QStringLiteral("Date and Time:"),
               run.field(RecordField::Date) + QStringLiteral(" ") + run.field(RecordField::Time));
    page.value(QStringLiteral("Details:"), detailsText(run));
    const QString reason = purgeNotCertifiedReason(run);
    if (!reason.isEmpty())
        page.value(QString(), reason);
    page.value(QStringLiteral("Tool Used:"), machineText(run) + QStringLiteral("; ") + certificate.program);
    page.value(QStringLiteral("Verification Method:"), kVerification);
    page.mono(QStringLiteral("Chain Value:"),
              run.record.chainValue.isEmpty() ? QStringLiteral("(not chained)")
                                              : QString::fromLatin1(run.record.chainValue));
    page.value(QStringLiteral("Destination:"), certificate.settings.destination);
    page.add(font(kSans, 10, true));
    page.value(QStringLiteral("Outcome:"), outcomeText(run.assessment));
    page.add(font(kSans, 10));

    validation(page, {run.field(RecordField::Supervisor)});
    return page;
}

Page summaryPage(const Certificate& certificate)
{
    const CertificateSummary summary = summarize(certificate);
    Page page;
    page.title(QStringLiteral("Station %1 - %2 records - Issued %3")
                   .arg(certificate.station)
                   .arg(certificate.runs.size())
                   .arg(issuedText(certificate)));

    page.section(QStringLiteral("Summary"));
    QStringList customers = summary.customers;
    if (customers.size() > 6) {
        const qsizetype more = customers.size() - 5;
        customers = customers.first(5);
        customers.append(QStringLiteral("and %1 more (see the table)").arg(more));
    }
    page.value(QStringLiteral("Customer:"), joined(customers));
    page.value(QStringLiteral("Period:"), summary.firstDate + QStringLiteral(" to ") + summary.lastDate);
    page.value(QStringLiteral("Records:"), QStringLiteral("%1 (record %2 to record %3)")
                                               .arg(certificate.runs.size())
                                               .arg(certificate.runs.first().record.number)
                                               .arg(certificate.runs.last().record.number));
    for (const auto& [result, count] : summary.countsByResult)
        page.value(QStringLiteral("Result:"), QStringLiteral("%1: %2").arg(result).arg(count));
    page.value(QStringLiteral("Certified:"), QString::number(summary.certified));
    page.value(QStringLiteral("Not certified:"), QString::number(summary.notCertified));

    performer(page, certificate, distinctValues(certificate, RecordField::Operator),
              distinctValues(certificate, RecordField::Company), distinctValues(certificate, RecordField::Site));

    page.section(QStringLiteral("Sanitization"));
    QStringList methods;
    QStringList tools;
    for (const CertifiedRun& run : certificate.runs) {
        if (!run.assessment.failed && !methods.contains(methodTypeText(run.assessment)))
            methods.append(methodTypeText(run.assessment));
        const QString tool = QStringLiteral("%1 %2, serial number %3")
                                 .arg(run.field(RecordField::Machine), run.field(RecordField::Model),
                                      run.field(RecordField::SN));
        if (!tools.contains(tool))
            tools.append(tool);
    }
    page.value(QStringLiteral("Method Types:"), joined(methods));
    page.value(QStringLiteral("Tools Used:"), joined(tools) + QStringLiteral("; ") + certificate.program);
    page.value(QStringLiteral("Verification Method:"), kVerification);
    page.value(QStringLiteral("Destination:"), certificate.settings.destination);
    page.value(QStringLiteral("Records:"),
               QStringLiteral("Each record, its outcome and its chain value follow in the table. A failed run is "
                              "listed as not sanitized and is not certified."));

    validation(page, distinctValues(certificate, RecordField::Supervisor));
    return page;
}

QString cell(const QString& text, int width)
{
    return text.size() > width - 1 ? text.left(width - 2) + QStringLiteral("~ ") : text.leftJustified(width);
}

QString tableOutcome(const supervisor::SanitizationAssessment& assessment)
{
    if (assessment.failed)
        return QStringLiteral("NOT SANITIZED");
    if (!assessment.certified())
        return QStringLiteral("NOT CERTIFIED");
    if (assessment.purgeCertified() && assessment.destructCertified())
        return QStringLiteral("Purge and Destruct");
    return assessment.destructCertified() ? QStringLiteral("Destruct") : QStringLiteral("Purge");
}

// The table from run `first` on, as many rows as fit above the QR code, at
// most kCertificateRowsPerPage; `count` tells how many.
Page tablePage(const Certificate& certificate, qsizetype first, qsizetype& count)
{
    Page page;
    page.title(QStringLiteral("Station %1 - Records of this certificate").arg(certificate.station));
    page.add(font(kMono, 8, true));
    page.text(kLeft, cell(QStringLiteral("Record"), 9) + cell(QStringLiteral("Date"), 13) + cell(QStringLiteral("Time"), 10)
                         + cell(QStringLiteral("Type"), 8) + cell(QStringLiteral("Result"), 26)
                         + QStringLiteral("Certified"));
    page.y += kSmallLine;
    page.text(kLeft + 9 * 40, QStringLiteral("Media S/N, chain value (its first 32 digits; all of it in the QR code)"));
    page.y += kSmallLine + 30;
    count = 0;
    for (qsizetype i = first; i < certificate.runs.size() && count < kCertificateRowsPerPage; ++i) {
        const CertifiedRun& run = certificate.runs[i];
        const QString reason = purgeNotCertifiedReason(run);
        const int height = 2 * kSmallLine + 40 + (reason.isEmpty() ? 0 : kSmallLine);
        if (count > 0 && page.y + height > kFullWidthBottom)
            break;
        ++count;
        page.add(font(kMono, 8));
        page.text(kLeft, cell(QString::number(run.record.number), 9) + cell(run.field(RecordField::Date), 13)
                             + cell(run.field(RecordField::Time), 10) + cell(run.field(RecordField::MediaType), 8)
                             + cell(run.field(RecordField::Result), 26) + tableOutcome(run.assessment));
        page.y += kSmallLine;
        page.text(kLeft + 9 * 40, cell(run.field(RecordField::MediaSN), 26)
                                      + (run.record.chainValue.isEmpty()
                                             ? QStringLiteral("(not chained)")
                                             : QString::fromLatin1(run.record.chainValue.left(32))));
        page.y += kSmallLine;
        if (!reason.isEmpty()) {
            page.add(font(kSans, 7));
            page.text(kLeft + 9 * 40, reason);
            page.y += kSmallLine;
        }
        page.y += 40;
    }
    return page;
}

} // namespace

CertificateDocument layOutCertificate(const Certificate& certificate, const StatementSigner& sign)
{
    CertificateDocument document;
    if (certificate.runs.isEmpty()) {
        document.problem = QStringLiteral("A certificate needs at least one record.");
        return document;
    }
    document.wholeStatement = sign(certificate.wholeStatement());
    if (document.wholeStatement.isEmpty()) {
        document.problem = QStringLiteral("The statement could not be signed.");
        return document;
    }

    std::vector<Page> pages;
    std::vector<records::CertificateStatement> statementsToSign;
    if (certificate.singleRecord()) {
        pages.push_back(singleRecordPage(certificate));
        document.pageStatements.append(document.wholeStatement);
    } else {
        const QByteArray wholeHash = records::Sha256::hex(document.wholeStatement);
        pages.push_back(summaryPage(certificate));
        QList<QPair<qsizetype, qsizetype>> rowsOfPages{{0, 0}};
        for (qsizetype first = 0; first < certificate.runs.size();) {
            qsizetype count = 0;
            pages.push_back(tablePage(certificate, first, count));
            rowsOfPages.append({first, count});
            first += count;
        }
        const int parts = int(pages.size());
        document.pageStatements.resize(parts);
        for (int part = 1; part <= parts; ++part) {
            const auto [first, count] = rowsOfPages[part - 1];
            statementsToSign.push_back(certificate.pageStatement(first, count, part, parts, wholeHash));
        }
    }

    // Signing and encoding a page's QR code take most of a page's time:
    // every other page on a second thread.
    std::vector<std::optional<platform::MonochromeImage>> codes(pages.size());
    const auto signAndEncode = [&](size_t from) {
        for (size_t i = from; i < pages.size(); i += 2) {
            QByteArray& statement = document.pageStatements[qsizetype(i)];
            if (!statementsToSign.empty())
                statement = sign(statementsToSign[i]);
            if (!statement.isEmpty())
                codes[i] = encodeQrCode(statement);
        }
    };
    if (pages.size() > 1) {
        std::thread second(signAndEncode, 1);
        signAndEncode(0);
        second.join();
    } else {
        signAndEncode(0);
    }
    for (size_t i = 0; i < pages.size(); ++i) {
        if (!codes[i]) {
            document.problem = document.pageStatements[qsizetype(i)].isEmpty()
                ? QStringLiteral("The statement of page %1 could not be signed.").arg(i + 1)
                : QStringLiteral("The statement of page %1 does not fit its QR code.").arg(i + 1);
            document.pages.clear();
            return document;
        }
        pages[i].foot(certificate, int(i) + 1, int(pages.size()), std::move(*codes[i]));
        document.pages.push_back(std::move(pages[i].drawing));
    }
    return document;
}

bool printCertificate(const CertificateDocument& document, const QString& title, platform::Printer& printer)
{
    printer.setUserPaperSize(kA4WidthTenthsMm, kA4LengthTenthsMm);
    printer.setPortrait();
    printer.setResolution(kCertificateDotsPerInch);
    if (!printer.beginDoc(title))
        return false;
    for (size_t i = 0; i < document.pages.size(); ++i) {
        if ((i > 0 && !printer.newPage()) || !replay(document.pages[i], printer)) {
            printer.abortDoc();
            return false;
        }
    }
    if (!printer.endDoc()) {
        printer.abortDoc();
        return false;
    }
    return true;
}

} // namespace printing
