#include "certificate_layout.h"

#include "qr_code.h"
#include "text_widths.h"

#include "platform/printer.h"
#include "records/sha256.h"

#include <optional>
#include <thread>

namespace printing {

using records::CertificateStatement;
using records::StatementFact;
using records::StatementRecord;

namespace {

// ---- Geometry ------------------------------------------------------------------

constexpr int kMargin = 500;
constexpr int kTop = 450;
constexpr int kBottomMargin = 450;
constexpr int kLabelX = 560;
constexpr int kValueX = 1650;
constexpr int kLine = 115;      // a line of 10-point text
constexpr int kSmallLine = 100; // a line of 8-point text
constexpr int kHeadingLine = 140;
constexpr int kTitleLine = 260;
constexpr int kSubtitleLine = 150;
constexpr int kQrSide = kQrMostModules * kQrModuleDots;
constexpr int kQuietZone = 4 * kQrModuleDots;
constexpr int kFootLines = 6;
constexpr int kGap = 60;

struct Geometry {
    int right;       // right margin, on the 12-dot grid of the QR code
    int qrBottom;
    int qrLeft;
    int qrTop;
    int fullWidthBottom; // text across the whole width ends above the QR code
    int narrowRight;     // beside the QR code
    int contentBottom;   // above the foot

    explicit Geometry(const CertificatePaper& paper)
    {
        right = (paper.widthDots() - kMargin) / kQrModuleDots * kQrModuleDots;
        qrBottom = (paper.lengthDots() - kBottomMargin) / kQrModuleDots * kQrModuleDots;
        qrLeft = right - kQrSide;
        qrTop = qrBottom - kQrSide;
        fullWidthBottom = qrTop - kQuietZone;
        narrowRight = qrLeft - kQuietZone - 40;
        contentBottom = qrBottom - kFootLines * kSmallLine - kGap;
    }
    // The right end of a line from y to y + height.
    int rightAt(int y, int height) const { return y + height > fullWidthBottom ? narrowRight : right; }
};

struct Font {
    CertificateFace face = CertificateFace::Sans;
    int points = 10;
    bool operator==(const Font&) const = default;
};

constexpr Font kText{CertificateFace::Sans, 10};
constexpr Font kBold{CertificateFace::SansBold, 10};
constexpr Font kHeading{CertificateFace::SansBold, 11};
constexpr Font kTitle{CertificateFace::SansBold, 18};
constexpr Font kTitleNote{CertificateFace::SansBold, 11};
constexpr Font kSmall{CertificateFace::Sans, 8};
constexpr Font kSmallBold{CertificateFace::SansBold, 8};
constexpr Font kMono{CertificateFace::Mono, 8};

SetFont printerFont(Font font)
{
    return {{.name = font.face == CertificateFace::Mono ? QStringLiteral("Liberation Mono")
                                                        : QStringLiteral("Liberation Sans"),
             .pointSize = font.points,
             .bold = font.face == CertificateFace::SansBold,
             .rgb = 0x000000}};
}

int widthOf(const QString& text, Font font)
{
    return textWidthDots(text, font.face, font.points, kCertificateDotsPerInch);
}

// Splits `text` into lines no wider than their widths, at blanks; a word
// wider than a whole line is broken between characters. Nothing is cut.
// Widths add up character by character, so a line is measured as it grows.
QStringList wrapped(const QString& text, Font font, const std::function<int(int)>& widthOfLine)
{
    QStringList lines;
    QString line;
    int lineWidth = 0;
    const int blank = widthOf(QStringLiteral(" "), font);
    const auto room = [&] { return widthOfLine(int(lines.size())); };
    const auto breakLine = [&] {
        lines.append(line);
        line.clear();
        lineWidth = 0;
    };
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        const int wordWidth = widthOf(word, font);
        if (line.isEmpty() ? wordWidth <= room() : lineWidth + blank + wordWidth <= room()) {
            lineWidth += (line.isEmpty() ? 0 : blank) + wordWidth;
            line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
            continue;
        }
        if (!line.isEmpty()) {
            breakLine();
            if (wordWidth <= room()) {
                line = word;
                lineWidth = wordWidth;
                continue;
            }
        }
        // Character by character, keeping surrogate pairs whole.
        for (qsizetype i = 0; i < word.size();) {
            const qsizetype step = word.at(i).isHighSurrogate() && i + 1 < word.size() ? 2 : 1;
            const QString piece = word.mid(i, step);
            const int pieceWidth = widthOf(piece, font);
            if (!line.isEmpty() && lineWidth + pieceWidth > room())
                breakLine();
            line += piece;
            lineWidth += pieceWidth;
            i += step;
        }
    }
    if (!line.isEmpty() || lines.isEmpty())
        lines.append(line);
    return lines;
}

QString orNotRecorded(const QString& value)
{
    return value.isEmpty() ? QStringLiteral("not recorded") : value;
}

// ---- Writing a page ---------------------------------------------------------

class PageWriter {
public:
    explicit PageWriter(const CertificatePaper& paper) : g(paper) {}

    const Geometry g;
    DrawnPage page;
    int y = kTop;
    QString section; // the last section heading written

    struct Mark {
        size_t ops;
        qsizetype texts;
        int y;
        std::optional<Font> font;
        QString section;
    };
    Mark mark() const { return {page.drawing.size(), page.texts.size(), y, m_font, section}; }
    void rollBack(const Mark& m)
    {
        page.drawing.resize(m.ops);
        page.texts.resize(m.texts);
        y = m.y;
        m_font = m.font;
        section = m.section;
    }

    // Writes `text` from (x, top), wrapped before `right` (or before the
    // right end the page has at each line); the lines written.
    int write(int x, int top, const QString& text, Font font, int lineHeight, qsizetype record = 0,
              const QByteArray& fact = QByteArray(), int right = 0)
    {
        const QStringList lines = wrapped(text, font, [&](int line) {
            const int end = right > 0 ? right : g.rightAt(top + line * lineHeight, lineHeight);
            return end - x;
        });
        useFont(font);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const int lineTop = top + int(i) * lineHeight;
            page.drawing.push_back(TextOut{x, lineTop, lines[i]});
            page.texts.append(
                {QRect(x, lineTop, widthOf(lines[i], font), lineHeight), font.points, lines[i], record, fact});
        }
        return int(lines.size());
    }

    void rule(const QRect& rect) { page.drawing.push_back(FillRects{{rect}}); }

    void heading(const QString& text)
    {
        if (section == text)
            return;
        section = text;
        y += 40;
        y += write(kMargin, y, text, kHeading, kHeadingLine) * kHeadingLine;
    }

    // A label and its value, side by side.
    void row(const QString& label, const QString& value, qsizetype record, const QByteArray& fact,
             Font font = kText)
    {
        const int labelLines = write(kLabelX, y, label, kText, kLine, 0, QByteArray(), kValueX - 40);
        const int valueLines = write(kValueX, y, value, font, kLine, record, fact);
        y += std::max(labelLines, valueLines) * kLine;
    }

    // A line to sign on and one for the date, each named beneath.
    void signatureLines(const QString& who)
    {
        y += 40;
        y += write(kLabelX, y, who, kText, kLine) * kLine;
        for (const QString& name : {QStringLiteral("Signature"), QStringLiteral("Date")}) {
            y += 90;
            const int end = std::min(g.rightAt(y, kLine), kValueX + 1800);
            rule(QRect(kValueX, y, end - kValueX, 4));
            y += 10;
            y += write(kValueX, y, name, kSmall, kSmallLine) * kSmallLine;
        }
    }

private:
    void useFont(Font font)
    {
        if (m_font == font)
            return;
        m_font = font;
        page.drawing.push_back(printerFont(font));
    }

    std::optional<Font> m_font;
};

QString issuedText(const CertificateStatement& statement)
{
    return statement.issued.toString(QStringLiteral("yyyy-MM-dd HH:mm 'UTC'"));
}

// The title block keeps the same height whatever the title, so the rest of
// the page stands where it was measured.
void writeTitle(PageWriter& w, const QString& title)
{
    const QString dash = QStringLiteral(" \u2014 ");
    const qsizetype split = title.indexOf(dash);
    w.write(kMargin, kTop, split < 0 ? title : title.left(split), kTitle, kTitleLine, 0, "title");
    if (split >= 0)
        w.write(kMargin, kTop + kTitleLine, title.mid(split + dash.size()), kTitleNote, kSubtitleLine, 0, "title");
}

void writeSubtitle(PageWriter& w, const QString& subtitle)
{
    w.y = kTop + kTitleLine + kSubtitleLine + 20;
    w.y += w.write(kMargin, w.y, subtitle, kText, kLine) * kLine;
    w.y += 30;
    w.rule(QRect(kMargin, w.y, w.g.right - kMargin, 8));
    w.y += 70;
}

// ---- The form of one record ---------------------------------------------------

// A part of the form: the facts it prints, written together on one page.
struct FormUnit {
    const char* section;
    std::vector<const char*> recordFacts;
    std::vector<const char*> certificateFacts;
    void (*write)(PageWriter& w, const StatementRecord& r, const CertificateStatement& c);
};

const QString kPerformer = QStringLiteral("Person Performing Sanitization");
const QString kMedia = QStringLiteral("Media Information");
const QString kSanitization = QStringLiteral("Sanitization Details");
const QString kValidation = QStringLiteral("Validation");
const QString kSummary = QStringLiteral("Summary");
const QString kSanitizationSummary = QStringLiteral("Sanitization");

const QString kVerification = QStringLiteral(
    "The machine's completion report of the run, and the record's chain value in this station's record chain");

void recordRow(PageWriter& w, const StatementRecord& r, const char* fact, const QString& label, Font font = kText)
{
    w.row(label, orNotRecorded(r.value(fact)), r.number, fact, font);
}

const std::vector<FormUnit>& formUnits()
{
    static const std::vector<FormUnit> units = {
        {"performer", {"operator"}, {}, [](PageWriter& w, const StatementRecord& r, const CertificateStatement&) {
             recordRow(w, r, "operator", QStringLiteral("Name:"));
         }},
        {"performer", {}, {"performer title"}, [](PageWriter& w, const StatementRecord&, const CertificateStatement& c) {
             w.row(QStringLiteral("Title:"), orNotRecorded(c.fact("performer title")), 0, "performer title");
         }},
        {"performer", {"company"}, {}, [](PageWriter& w, const StatementRecord& r, const CertificateStatement&) {
             recordRow(w, r, "company", QStringLiteral("Organization:"));
         }},
        {"performer", {"site"}, {}, [](PageWriter& w, const StatementRecord& r, const CertificateStatement&) {
             recordRow(w, r, "site", QStringLiteral("Location:"));
         }},
        {"performer", {}, {"performer phone"}, [](PageWriter& w, const StatementRecord&, const CertificateStatement& c) {
             w.row(QStringLiteral("Phone:"), orNotRecorded(c.fact("performer phone")), 0, "performer phone");
         }},
        {"media", {"media type"}, {}, [](PageWriter& w, const StatementRecord& r, const CertificateStatement&) {
             recordRow(w, r, "media type", QStringLiteral("Media Type:"));
         }},
        {"media", {"serial"}, {}, [](PageWriter& w, const StatementRecord& r, const CertificateStatement&) {
             recordRow(w, r, "serial", QStringLiteral("Serial Number:"));
         }},
        {"media", {"capacity"}, {}, [](PageWriter& w, const StatementRecord& r, const CertificateStatement&) {
             recordRow(w, r, "capacity", QStringLiteral("Capacity:"));
         }},
        {"media", {"part number"}, {}, [](PageWriter& w, const StatementRecord& r, const CertificateStatement&) {
             recordRow(w, r, "part number", QStringLiteral("Part Number:"));
         }},
        {"media", {"asset tag"}, {}, [](PageWriter& w, const StatementRecord& r, const CertificateStatement&) {
             recordRow(w, r, "asset tag", QStringLiteral("Asset Tag:"));
         }},
        {"media", {"classification"}, {}, [](PageWriter& w, const StatementRecord& r, const CertificateStatement&) {
             recordRow(w, r, "classification", QStringLiteral("Security Classification:"));
         }},
        {"media", {"owner", "department"}, {}, [](PageWriter& w, const StatementRecord& r, const CertificateStatement&) {
             QStringList parts;
             for (const char* fact : {"owner", "department"}) {
                 if (!r.value(fact).isEmpty())
                     parts.append(r.value(fact));
             }
             w.row(QStringLiteral("Media Source:"), orNotRecorded(parts.join(QStringLiteral(", "))), r.number, "owner");
         }},
        {"sanitization", {"method"}, {}, [](PageWriter& w, const StatementRecord& r, const CertificateStatement&) {
             recordRow(w, r, "method", QStringLiteral("Method Type:"));
         }},
        {"sanitization", {"result", "field", "voltage"}, {},
         [](PageWriter& w, const StatementRecord& r, const CertificateStatement&) {
             w.row(QStringLiteral("Method Used:"), methodUsedText(r.value("result")), r.number, "result");
             w.row(QStringLiteral("Details:"),
                   QStringLiteral("Reported field %1 gauss, capacitor voltage %2 V; result \"%3\"")
                       .arg(r.value("field"), r.value("voltage"), r.value("result")),
                   r.number, "field");
         }},
        {"sanitization", {"reason"}, {}, [](PageWriter& w, const StatementRecord& r, const CertificateStatement&) {
             recordRow(w, r, "reason", QStringLiteral("Not certified:"));
         }},
        {"sanitization", {"date", "time"}, {}, [](PageWriter& w, const StatementRecord& r, const CertificateStatement&) {
             w.row(QStringLiteral("Date and Time:"), r.value("date") + u' ' + r.value("time"), r.number, "date");
         }},
        {"sanitization", {"machine", "model", "machine serial", "firmware", "cycles"}, {"program"},
         [](PageWriter& w, const StatementRecord& r, const CertificateStatement& c) {
             w.row(QStringLiteral("Tool Used:"),
                   QStringLiteral("%1 %2, serial number %3, firmware %4, cycle count %5; %6")
                       .arg(r.value("machine"), r.value("model"), r.value("machine serial"), r.value("firmware"),
                            r.value("cycles"), c.fact("program")),
                   r.number, "machine");
         }},
        {"sanitization", {"chain"}, {}, [](PageWriter& w, const StatementRecord& r, const CertificateStatement&) {
             w.row(QStringLiteral("Verification Method:"), kVerification, 0, QByteArray());
             recordRow(w, r, "chain", QStringLiteral("Chain Value:"), kMono);
         }},
        {"sanitization", {"destination"}, {}, [](PageWriter& w, const StatementRecord& r, const CertificateStatement&) {
             recordRow(w, r, "destination", QStringLiteral("Destination:"));
         }},
        {"sanitization", {"outcome"}, {}, [](PageWriter& w, const StatementRecord& r, const CertificateStatement&) {
             recordRow(w, r, "outcome", QStringLiteral("Outcome:"), kBold);
         }},
        {"validation", {"supervisor"}, {}, [](PageWriter& w, const StatementRecord& r, const CertificateStatement&) {
             recordRow(w, r, "supervisor", QStringLiteral("Name:"));
             w.signatureLines(QStringLiteral("Person performing:"));
             w.signatureLines(QStringLiteral("Validated by:"));
         }},
    };
    return units;
}

QString sectionHeading(const char* section)
{
    const QByteArrayView name(section);
    if (name == "performer")
        return kPerformer;
    if (name == "media")
        return kMedia;
    if (name == "sanitization")
        return kSanitization;
    if (name == "validation")
        return kValidation;
    if (name == "summary")
        return kSummary;
    return kSanitizationSummary;
}

bool hasAll(const StatementRecord* record, const CertificateStatement& statement, const FormUnit& unit)
{
    for (const char* fact : unit.recordFacts) {
        if (!record || !record->has(fact))
            return false;
    }
    for (const char* fact : unit.certificateFacts) {
        // The program is on every page for the foot; it gates nothing.
        if (!statement.hasFact(fact) && QByteArrayView(fact) != "program")
            return false;
    }
    return true;
}

void writeFormUnit(PageWriter& w, const FormUnit& unit, const StatementRecord& record,
                   const CertificateStatement& statement)
{
    w.heading(sectionHeading(unit.section));
    unit.write(w, record, statement);
}

// ---- Summary pages ------------------------------------------------------------

// A line of the summary: one fact, a value of its own even where a fact has
// several, so that no list can outgrow a page or its QR code.
struct SummaryUnit {
    const char* section;
    const char* fact;
    const char* label;
};

const std::vector<SummaryUnit>& summaryUnits()
{
    static const std::vector<SummaryUnit> units = {
        {"summary", "customer", "Customer:"},
        {"summary", "period", "Period:"},
        {"summary", "records", "Records:"},
        {"summary", "result count", "Result:"},
        {"summary", "certified", "Certified:"},
        {"summary", "not certified", "Not certified:"},
        {"performer", "operator", "Name:"},
        {"performer", "performer title", "Title:"},
        {"performer", "organization", "Organization:"},
        {"performer", "location", "Location:"},
        {"performer", "performer phone", "Phone:"},
        {"sanitizationSummary", "method type", "Method Types:"},
        {"sanitizationSummary", "tool", "Tools Used:"},
        {"sanitizationSummary", "destination", "Destination:"},
        {"validation", "validator", "Name:"},
    };
    return units;
}

// Writes the `index`th value of the unit's fact on the page.
void writeSummaryValue(PageWriter& w, const SummaryUnit& unit, const QString& value, bool firstOnPage)
{
    w.heading(sectionHeading(unit.section));
    const QByteArrayView fact(unit.fact);
    const bool labelled = firstOnPage || fact == "result count";
    w.row(labelled ? QString::fromLatin1(unit.label) : QString(), orNotRecorded(value), 0, unit.fact);
    if (fact == "records")
        w.row(QString(),
              QStringLiteral("Each record, its outcome and its chain value follow in the table. A run that failed or "
                             "is not certified is listed with its reason and no method type."),
              0, QByteArray());
    if (fact == "not certified")
        w.row(QStringLiteral("Verification Method:"), kVerification, 0, QByteArray());
    // Each person signs beneath their name.
    if (fact == "performer phone")
        w.signatureLines(QStringLiteral("Person performing:"));
    if (fact == "validator")
        w.signatureLines(QStringLiteral("Validated by:"));
}

// ---- Table pages ----------------------------------------------------------------

struct Column {
    int x;
    const char* caption;
};
constexpr Column kColumns[] = {
    {kMargin, "Record"}, {830, "Date and time"}, {1530, "Type"}, {1990, "Serial number"}, {3050, "Outcome"}};
constexpr int kColumnGap = 40;

int columnRight(const Geometry& g, size_t column)
{
    return (column + 1 < std::size(kColumns) ? kColumns[column + 1].x : g.right) - kColumnGap;
}

void writeTableHeader(PageWriter& w)
{
    int lines = 1;
    for (size_t c = 0; c < std::size(kColumns); ++c)
        lines = std::max(lines, w.write(kColumns[c].x, w.y, QString::fromLatin1(kColumns[c].caption), kSmallBold,
                                        kSmallLine, 0, QByteArray(), columnRight(w.g, c)));
    w.y += lines * kSmallLine + 10;
    w.rule(QRect(kMargin, w.y, w.g.right - kMargin, 4));
    w.y += 30;
}

// The table leaves the method type and the destination to the summary: the
// outcome names the one, and the other is the certificate's.
constexpr const char* kTableFacts[] = {"date",  "time",   "media type", "serial", "owner",
                                       "department", "result", "outcome",    "reason", "chain"};

void writeTableRow(PageWriter& w, const StatementRecord& r)
{
    QStringList owner;
    for (const char* fact : {"owner", "department"}) {
        if (!r.value(fact).isEmpty())
            owner.append(r.value(fact));
    }
    const struct {
        QString text;
        const char* fact;
        Font font;
    } cells[] = {
        {QString::number(r.number), "", kSmallBold},
        {r.value("date") + u' ' + r.value("time"), "date", kSmall},
        {orNotRecorded(r.value("media type")), "media type", kSmall},
        {orNotRecorded(r.value("serial")), "serial", kSmall},
        {r.value("outcome"), "outcome", r.value("outcome").startsWith(u"Sanitized") ? kSmall : kSmallBold},
    };
    int lines = 1;
    for (size_t c = 0; c < std::size(cells); ++c)
        lines = std::max(lines, w.write(kColumns[c].x, w.y, cells[c].text, cells[c].font, kSmallLine, r.number,
                                        cells[c].fact, columnRight(w.g, c)));
    w.y += lines * kSmallLine;
    w.y += w.write(kColumns[1].x, w.y, QStringLiteral("Media owner: ") + orNotRecorded(owner.join(QStringLiteral(", "))),
                   kSmall, kSmallLine, r.number, "owner")
        * kSmallLine;

    QString detail = QStringLiteral("Result: \"%1\"").arg(r.value("result"));
    if (r.has("reason"))
        detail += QStringLiteral(". ") + r.value("reason");
    w.y += w.write(kColumns[1].x, w.y, detail, kSmall, kSmallLine, r.number, "result") * kSmallLine;
    if (r.has("chain"))
        w.y += w.write(kColumns[1].x, w.y, QStringLiteral("Chain value: ") + r.value("chain"), kMono, kSmallLine,
                       r.number, "chain")
            * kSmallLine;
    w.y += 50;
}

// ---- A page's statement ---------------------------------------------------------

qsizetype factOrder(std::span<const records::StatementFactKey> keys, const QByteArray& key)
{
    for (size_t i = 0; i < keys.size(); ++i) {
        if (key == QByteArrayView(keys[i].key))
            return qsizetype(i);
    }
    return qsizetype(keys.size());
}

void putInOrder(QList<StatementFact>& facts, std::span<const records::StatementFactKey> keys)
{
    std::stable_sort(facts.begin(), facts.end(), [&](const StatementFact& a, const StatementFact& b) {
        return factOrder(keys, a.key) < factOrder(keys, b.key);
    });
}

// A page's statement as it begins: the whole's heading and the facts every
// page prints.
CertificateStatement pageHeading(const CertificateStatement& whole)
{
    CertificateStatement page;
    page.station = whole.station;
    page.signer = whole.signer;
    page.issued = whole.issued;
    page.facts.append({"title", whole.fact("title")});
    page.facts.append({"program", whole.fact("program")});
    return page;
}

void addFact(QList<StatementFact>& facts, const StatementFact& fact)
{
    if (!facts.contains(fact))
        facts.append(fact);
}

StatementRecord& recordOn(CertificateStatement& page, qsizetype number)
{
    if (page.records.isEmpty() || page.records.last().number != number)
        page.records.append(StatementRecord{number, {}});
    return page.records.last();
}

// The bytes the page's signed statement will take.
qsizetype signedSize(const CertificateStatement& page, int parts)
{
    CertificateStatement sized = page;
    if (parts > 1) {
        sized.part = parts;
        sized.parts = parts;
        sized.whole = QByteArray(64, '0');
    }
    // "signature: ", 88 characters of base64 and a line feed.
    return sized.body().size() + 100;
}

QString subtitleOf(CertificatePageKind kind, const CertificateStatement& page)
{
    const QString station = QStringLiteral("Station ") + page.station;
    switch (kind) {
    case CertificatePageKind::Form: {
        const qsizetype number = page.records.isEmpty() ? 0 : page.records.first().number;
        return QStringLiteral("%1 - Record %2%3 - Issued %4")
            .arg(station)
            .arg(number)
            .arg(page.part > 1 ? QStringLiteral(", continued") : QString())
            .arg(issuedText(page));
    }
    case CertificatePageKind::Summary:
        return QStringLiteral("%1 - Issued %2").arg(station, issuedText(page));
    case CertificatePageKind::Table:
        break;
    }
    return QStringLiteral("%1 - Records of this certificate - Issued %2").arg(station, issuedText(page));
}

// Everything above the page's own content.
void beginPage(PageWriter& w, CertificatePageKind kind, const CertificateStatement& page)
{
    writeTitle(w, page.fact("title"));
    writeSubtitle(w, subtitleOf(kind, page));
    if (kind == CertificatePageKind::Table)
        writeTableHeader(w);
}

// The key's fingerprint, the page number, the program and the issue date,
// bottom left, beside the QR code.
void writeFoot(PageWriter& w, const CertificateStatement& page)
{
    const int pageNumber = page.part > 0 ? page.part : 1;
    const int pages = page.parts > 0 ? page.parts : 1;
    const QString fingerprint = groupedFingerprint(page.signer);
    const struct {
        QString text;
        Font font;
    } lines[kFootLines] = {
        {QStringLiteral("Signed statement of this page: the QR code at the right."), kSmall},
        {QStringLiteral("Station key SHA-256 fingerprint:"), kSmall},
        {fingerprint.left(39), kMono},
        {fingerprint.mid(40), kMono},
        {QStringLiteral("Page %1 of %2, issued %3")
             .arg(pageNumber)
             .arg(pages)
             .arg(page.issued.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss 'UTC'"))),
         kSmall},
        {page.fact("program"), kSmall},
    };
    int y = w.g.qrBottom - kFootLines * kSmallLine;
    for (const auto& line : lines)
        y += w.write(kMargin, y, line.text, line.font, kSmallLine, 0, QByteArray(), w.g.narrowRight) * kSmallLine;
}

// The code as a picture of three pixels a module: a page read at 150 dots
// per inch takes it pixel for pixel and a 600 dots-per-inch printer four
// times over, where readers and printers draw it without smoothing its
// edges; one bit a pixel, kept without loss.
constexpr int kQrPixelsPerModule = 3;

platform::MonochromeImage qrCodePicture(const platform::MonochromeImage& code)
{
    platform::MonochromeImage picture;
    picture.width = code.width * kQrPixelsPerModule;
    picture.height = code.height * kQrPixelsPerModule;
    picture.black.reserve(size_t(picture.width) * size_t(picture.height));
    std::vector<unsigned char> row(size_t(picture.width));
    for (int y = 0; y < code.height; ++y) {
        for (int x = 0; x < picture.width; ++x)
            row[size_t(x)] = code.black[size_t(y) * size_t(code.width) + size_t(x / kQrPixelsPerModule)];
        for (int copy = 0; copy < kQrPixelsPerModule; ++copy)
            picture.black.insert(picture.black.end(), row.begin(), row.end());
    }
    return picture;
}

} // namespace

std::span<const char* const> certificateTableFacts()
{
    return kTableFacts;
}

int certificateQrCapacity()
{
    static const int capacity = largestQrCodeBytes(kQrMostModules);
    return capacity;
}

CertificatePageKind certificatePageKind(const CertificateStatement& whole, const CertificateStatement& page)
{
    if (whole.records.size() == 1)
        return CertificatePageKind::Form;
    return page.records.isEmpty() ? CertificatePageKind::Summary : CertificatePageKind::Table;
}

QRect certificateQrZone(const CertificatePaper& paper)
{
    const Geometry g(paper);
    return QRect(g.qrLeft, g.qrTop, kQrSide, kQrSide);
}

DrawnPage drawCertificatePage(CertificatePageKind kind, const CertificateStatement& page,
                              const CertificatePaper& paper)
{
    PageWriter w(paper);
    beginPage(w, kind, page);
    switch (kind) {
    case CertificatePageKind::Form: {
        const StatementRecord* record = page.records.isEmpty() ? nullptr : &page.records.first();
        const StatementRecord none;
        for (const FormUnit& unit : formUnits()) {
            if (hasAll(record, page, unit))
                writeFormUnit(w, unit, record ? *record : none, page);
        }
        break;
    }
    case CertificatePageKind::Summary:
        for (const SummaryUnit& unit : summaryUnits()) {
            const QStringList values = page.factValues(unit.fact);
            for (qsizetype i = 0; i < values.size(); ++i)
                writeSummaryValue(w, unit, values[i], i == 0);
        }
        break;
    case CertificatePageKind::Table:
        for (const StatementRecord& record : page.records)
            writeTableRow(w, record);
        break;
    }
    writeFoot(w, page);
    return std::move(w.page);
}

CertificatePagination paginateCertificate(const CertificateStatement& whole, const CertificatePaper& paper)
{
    CertificatePagination result;
    if (whole.records.isEmpty()) {
        result.problem = QStringLiteral("A certificate needs at least one record.");
        return result;
    }
    const qsizetype capacity = certificateQrCapacity();
    // Pages are counted once all are made; a page's statement then names
    // its part and the whole, which the sizes allow for from the start.
    const int partsAllowance = 999999;

    struct Open {
        CertificatePageKind kind;
        CertificateStatement statement;
        PageWriter writer;
    };
    std::optional<Open> open;
    const auto start = [&](CertificatePageKind kind, const CertificateStatement& heading) {
        if (open)
            result.pages.append(open->statement);
        open.emplace(Open{kind, heading, PageWriter(paper)});
        beginPage(open->writer, kind, heading);
    };
    // Writes a unit onto the open page, or onto a new one when it does not
    // fit: false when it fits no page at all.
    const auto place = [&](const std::function<void(CertificateStatement&)>& addFacts,
                           const std::function<void(PageWriter&, const CertificateStatement&)>& write,
                           const std::function<CertificateStatement()>& newPage, int bottom) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            CertificateStatement candidate = open->statement;
            addFacts(candidate);
            const PageWriter::Mark mark = open->writer.mark();
            write(open->writer, candidate);
            if (open->writer.y <= bottom && signedSize(candidate, partsAllowance) <= capacity) {
                open->statement = candidate;
                return true;
            }
            open->writer.rollBack(mark);
            if (attempt == 0)
                start(open->kind, newPage());
        }
        return false;
    };
    const Geometry g(paper);
    const QString tooLong = QStringLiteral("Record %1 holds more than a certificate page can print.");

    if (whole.records.size() == 1) {
        const StatementRecord& record = whole.records.first();
        start(CertificatePageKind::Form, pageHeading(whole));
        for (const FormUnit& unit : formUnits()) {
            if (!hasAll(&record, whole, unit))
                continue;
            const auto addFacts = [&](CertificateStatement& page) {
                StatementRecord& onPage = recordOn(page, record.number);
                for (const char* fact : unit.recordFacts)
                    addFact(onPage.facts, {fact, record.value(fact)});
                putInOrder(onPage.facts, records::recordFactKeys());
                for (const char* fact : unit.certificateFacts)
                    addFact(page.facts, {fact, whole.fact(fact)});
                putInOrder(page.facts, records::certificateFactKeys());
            };
            const auto write = [&](PageWriter& w, const CertificateStatement& page) {
                writeFormUnit(w, unit, page.records.first(), page);
            };
            const auto next = [&] {
                CertificateStatement page = pageHeading(whole);
                page.part = int(result.pages.size()) + 2; // marks it a continuation
                return page;
            };
            if (!place(addFacts, write, next, g.contentBottom)) {
                result.problem = tooLong.arg(record.number);
                return result;
            }
        }
    } else {
        const QList<StatementFact> summary = summaryFacts(whole);
        start(CertificatePageKind::Summary, pageHeading(whole));
        for (const SummaryUnit& unit : summaryUnits()) {
            for (const StatementFact& fact : summary) {
                if (fact.key != unit.fact)
                    continue;
                const auto addFacts = [&](CertificateStatement& page) {
                    page.facts.append(fact);
                    putInOrder(page.facts, records::certificateFactKeys());
                };
                const auto write = [&](PageWriter& w, const CertificateStatement& page) {
                    writeSummaryValue(w, unit, fact.value, page.factValues(unit.fact).size() == 1);
                };
                if (!place(addFacts, write, [&] { return pageHeading(whole); }, g.contentBottom)) {
                    result.problem = QStringLiteral("The summary holds more than a certificate page can print.");
                    return result;
                }
            }
        }
        const auto tableHeading = [&] {
            CertificateStatement page = pageHeading(whole);
            // Until it holds a certified record.
            page.facts.first().value = documentTitle(false);
            return page;
        };
        start(CertificatePageKind::Table, tableHeading());
        for (const StatementRecord& record : whole.records) {
            const auto addFacts = [&](CertificateStatement& page) {
                StatementRecord& onPage = recordOn(page, record.number);
                for (const char* fact : kTableFacts) {
                    if (record.has(fact))
                        onPage.facts.append({fact, record.value(fact)});
                }
                putInOrder(onPage.facts, records::recordFactKeys());
                page.facts.first().value = documentTitle(certifiesAnyOf(whole, page.records));
            };
            const auto write = [&](PageWriter& w, const CertificateStatement& page) {
                writeTableRow(w, page.records.last());
            };
            if (!place(addFacts, write, tableHeading, g.fullWidthBottom)) {
                result.problem = tooLong.arg(record.number);
                return result;
            }
        }
    }
    result.pages.append(open->statement);

    const int parts = int(result.pages.size());
    if (parts > 1) {
        for (int i = 0; i < parts; ++i) {
            result.pages[i].part = i + 1;
            result.pages[i].parts = parts;
        }
    } else {
        result.pages.first().part = 0;
    }
    return result;
}

CertificateDocument layOutCertificate(const CertificateStatement& whole, const CertificatePaper& paper,
                                      const StatementSigner& sign)
{
    CertificateDocument document;
    document.paper = paper;
    CertificatePagination pagination = paginateCertificate(whole, paper);
    if (!pagination.problem.isEmpty()) {
        document.problem = pagination.problem;
        return document;
    }
    document.wholeStatement = sign(whole);
    if (document.wholeStatement.isEmpty()) {
        document.problem = QStringLiteral("The statement could not be signed.");
        return document;
    }
    const qsizetype parts = pagination.pages.size();
    if (parts > 1) {
        const QByteArray wholeHash = records::Sha256::hex(document.wholeStatement);
        for (CertificateStatement& page : pagination.pages)
            page.whole = wholeHash;
    }

    // Signing and encoding a page's QR code take most of a page's time:
    // every other page on a second thread.
    document.pageStatements.resize(parts);
    std::vector<std::optional<platform::MonochromeImage>> codes(static_cast<size_t>(parts));
    std::vector<DrawnPage> drawn(static_cast<size_t>(parts));
    const auto signAndDraw = [&](qsizetype from) {
        for (qsizetype i = from; i < parts; i += 2) {
            const CertificateStatement& page = pagination.pages[i];
            QByteArray& text = document.pageStatements[i];
            text = parts == 1 ? document.wholeStatement : sign(page);
            if (!text.isEmpty())
                codes[size_t(i)] = encodeQrCode(text);
            drawn[size_t(i)] = drawCertificatePage(certificatePageKind(whole, page), page, paper);
        }
    };
    if (parts > 1) {
        std::thread second(signAndDraw, 1);
        signAndDraw(0);
        second.join();
    } else {
        signAndDraw(0);
    }
    const QRect zone = certificateQrZone(paper);
    for (qsizetype i = 0; i < parts; ++i) {
        std::optional<platform::MonochromeImage>& code = codes[size_t(i)];
        if (!code || code->width > kQrMostModules) {
            document.problem = document.pageStatements[i].isEmpty()
                ? QStringLiteral("The statement of page %1 could not be signed.").arg(i + 1)
                : QStringLiteral("The statement of page %1 does not fit its QR code.").arg(i + 1);
            document.pages.clear();
            return document;
        }
        // Bottom right of the zone, on the grid of its modules.
        const int side = code->width * kQrModuleDots;
        const QRect target(zone.right() + 1 - side, zone.bottom() + 1 - side, side, side);
        Drawing page = std::move(drawn[size_t(i)].drawing);
        page.push_back(DrawMonochrome{qrCodePicture(*code), target});
        document.pages.push_back(std::move(page));
    }
    return document;
}

bool printCertificate(const CertificateDocument& document, const QString& title, platform::Printer& printer)
{
    printer.setUserPaperSize(document.paper.widthTenthsMm, document.paper.lengthTenthsMm);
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
