/*
 * Turns a whole statement into printable pages. Pagination adds one unit of facts at a time to an
 * open page, writes it to measure it, and takes it back to a new page when the text or the
 * statement's QR code would not fit. Then the whole is signed, its hash is put into each part of a
 * longer certificate, and the pages are signed, encoded and drawn, with code and logo added last.
 * Drawing depends on the statement and the paper alone, so certificate_check can draw a page again
 * and compare its text.
 */
#include "certificate_layout.h"

#include "certificate_wording.h"
#include "qr_code.h"
#include "text_widths.h"

#include "platform/printer.h"
#include "records/sha256.h"

#include <QCoreApplication>

#include <optional>
#include <thread>

namespace printing {

using records::CertificateStatement;
using records::StatementFact;
using records::StatementRecord;

namespace {

// Holds nothing but the translation context. The tables further down name the same context,
// "CertificateLayout", as a string, so renaming the one without the other would lose their
// translations.
struct Layout {
    Q_DECLARE_TR_FUNCTIONS(CertificateLayout)
};

// ---- Geometry ------------------------------------------------------------------

constexpr int kMargin = 500;
// Positions and heights here are in dots, counted from the paper's top left corner.
constexpr int kTop = 360;
constexpr int kBottomMargin = 320;
constexpr int kLabelX = 560;
// Labels wrap 40 dots before this column, so a long translated label grows downwards and does not
// run into its value.
constexpr int kValueX = 1650;
constexpr int kLine = 105;      // a line of 9-point text
constexpr int kSmallLine = 100; // a line of 8-point text
constexpr int kHeadingLine = 120;
constexpr int kTitleLine = 230;
constexpr int kSubtitleLine = 130;
constexpr int kQrSide = kQrMostModules * kQrModuleDots;
// Four modules is the blank border the QR code standard asks for around a code; text beside and
// above the code keeps out of it.
constexpr int kQuietZone = 4 * kQrModuleDots;
// Sets both the number of lines writeFoot prints and the room contentBottom keeps for them, so the
// two stay in step.
constexpr int kFootLines = 6;
// "signature: ", 88 characters of base64 and a line feed.
constexpr int kSignatureLineSize = 100;
constexpr int kGap = 60;
// The second label and value of a line that holds two.
constexpr int kPairX = 2780;
constexpr int kPairValueX = 3560;
// The logo's box, top right; a page without one keeps the room free.
constexpr int kLogoWidth = 900;
constexpr int kLogoHeight = 360;

// The page's fixed edges. The QR code's bottom right corner depends on the paper alone; a smaller
// code gives the room to its left and above back to the text.
struct Geometry {
    int right;       // right margin, on the 12-dot grid of the QR code
    int qrBottom;
    int qrLeft;
    int qrTop;
    int fullWidthBottom; // text across the whole width ends above the QR code
    int narrowRight;     // beside the QR code
    int contentBottom;   // above the foot

    // `qrModules`: the side of the page's QR code, whose zone it takes.
    explicit Geometry(const CertificatePaper& paper, int qrModules = kQrMostModules)
    {
        // Dividing and multiplying again rounds down to a whole module: with 12-dot modules, a
        // paper 4961 dots wide leaves 4461 after the margin, which becomes 4452.
        right = (paper.widthDots() - kMargin) / kQrModuleDots * kQrModuleDots;
        qrBottom = (paper.lengthDots() - kBottomMargin) / kQrModuleDots * kQrModuleDots;
        qrLeft = right - qrModules * kQrModuleDots;
        qrTop = qrBottom - qrModules * kQrModuleDots;
        // A line is narrowed as soon as its lower edge passes this height, even when it starts
        // above it.
        fullWidthBottom = qrTop - kQuietZone;
        narrowRight = qrLeft - kQuietZone - 40;
        // Six foot lines of 100 dots and a gap of 60 put this 660 dots above the code's bottom,
        // whatever the size of the code.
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

constexpr Font kText{CertificateFace::Sans, 9};
constexpr Font kBold{CertificateFace::SansBold, 9};
constexpr Font kHeading{CertificateFace::SansBold, 10};
constexpr Font kTitle{CertificateFace::SansBold, 16};
constexpr Font kTitleNote{CertificateFace::SansBold, 10};
constexpr Font kSmall{CertificateFace::Sans, 8};
constexpr Font kSmallBold{CertificateFace::SansBold, 8};
constexpr Font kMono{CertificateFace::Mono, 8};

// widthOf measures by face, so the family named here for a face has to be the one its widths
// belong to, or wrapped lines would come out longer or shorter than planned.
SetFont printerFont(Font font)
{
    return {{.name = font.face == CertificateFace::Mono ? QStringLiteral("Liberation Mono")
                                                        : QStringLiteral("Liberation Sans"),
             .pointSize = font.points,
             .bold = font.face == CertificateFace::SansBold,
             .rgb = 0x000000}};
}

// The width comes from the text, the font and a fixed resolution; no printer is asked, so a page
// breaks its lines alike wherever it is laid out.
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
    // The room depends on the number of the line being filled, because a line beside the QR code
    // is narrower. It is therefore asked again after each break.
    const auto room = [&] { return widthOfLine(int(lines.size())); };
    const auto breakLine = [&] {
        lines.append(line);
        line.clear();
        lineWidth = 0;
    };
    // Runs of blanks count as one, and blanks at either end disappear.
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        const int wordWidth = widthOf(word, font);
        // With 400 dots filled, a blank of 20 and a word of 100, the line would need 520 dots; in
        // a room of 500 the word goes to the next line.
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
            // A line takes at least one character even where the room is smaller than that, so the
            // loop always moves on and adds no empty lines.
            if (!line.isEmpty() && lineWidth + pieceWidth > room())
                breakLine();
            line += piece;
            lineWidth += pieceWidth;
            i += step;
        }
    }
    // Empty text still gives one empty line, so a row with an empty value keeps its height.
    if (!line.isEmpty() || lines.isEmpty())
        lines.append(line);
    return lines;
}


// ---- Writing a page ---------------------------------------------------------

class PageWriter {
public:
    PageWriter(const CertificatePaper& paper, int qrModules) : g(paper, qrModules) {}

    // Set once for the page. The QR code's size must be known before the first line is written,
    // since it decides where lines end.
    const Geometry g;
    DrawnPage page;
    // The top of the next thing to write. `write` leaves it alone, so that several cells can share
    // a line; the methods built on it move it on.
    int y = kTop;
    QString section; // the last section heading written

    // A point to return to. Sizes are enough for the drawing and the texts because writing only
    // ever appends to them.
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
        // Font and section go back together with the drawing. If the font stayed, the next write
        // could skip a font change that has just been removed; if the section stayed, its heading
        // would be missing.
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
        // Without a fixed right end, each line asks for its own: a paragraph that reaches down
        // beside the QR code gets shorter lines from there on.
        const QStringList lines = wrapped(text, font, [&](int line) {
            const int end = right > 0 ? right : g.rightAt(top + line * lineHeight, lineHeight);
            return end - x;
        });
        useFont(font);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const int lineTop = top + int(i) * lineHeight;
            // Each line goes into the drawing, for the printer, and into the texts with its place,
            // record and fact, for comparePageText. Text drawn without the second entry would be
            // reported as something the statement does not print.
            page.drawing.push_back(TextOut{x, lineTop, lines[i]});
            page.texts.append(
                {QRect(x, lineTop, widthOf(lines[i], font), lineHeight), font.points, lines[i], record, fact});
        }
        return int(lines.size());
    }

    void rule(const QRect& rect) { page.drawing.push_back(FillRects{{rect}}); }

    void heading(const QString& text)
    {
        // Units of the same section in a row share one heading. A new page has a new writer with
        // no section, so a section that continues there prints its heading again.
        if (section == text)
            return;
        section = text;
        y += 20;
        y += write(kMargin, y, text, kHeading, kHeadingLine) * kHeadingLine;
    }

    // A label and its value, side by side.
    void row(const QString& label, const QString& value, qsizetype record, const QByteArray& fact,
             Font font = kText)
    {
        // The label carries no record or fact, so a difference in it is not blamed on the value
        // beside it.
        const int labelLines = write(kLabelX, y, label, kText, kLine, 0, QByteArray(), kValueX - 40);
        const int valueLines = write(kValueX, y, value, font, kLine, record, fact);
        // The taller side decides: a label of one line beside a value of three moves on by 3 x 105
        // = 315 dots.
        y += std::max(labelLines, valueLines) * kLine;
    }

    // A cell made with no arguments has an empty label, which is how recordCell and
    // certificateCell tell `pair` to leave it out.
    struct Cell {
        QString label;
        QString value;
        qsizetype record = 0;
        QByteArray fact;
    };

    // Two short labelled values on one line, each in a half of the page;
    // one under the other where either needs more than its half, or beside
    // the QR code, where the page is narrow. A cell without a label is left
    // out.
    void pair(const Cell& left, const Cell& right)
    {
        const auto fitsHalf = [](const QString& text, int from, int to) {
            return widthOf(text, kText) <= to - from;
        };
        // Both cells must be there, the line must have the page's full width, and each text must
        // fit its column. The left value, for example, has from 1650 to 2740, which is 1090 dots.
        const bool side = !left.label.isEmpty() && !right.label.isEmpty() && g.rightAt(y, kLine) == g.right
            && fitsHalf(left.label, kLabelX, kValueX - 40) && fitsHalf(left.value, kValueX, kPairX - 40)
            && fitsHalf(right.label, kPairX, kPairValueX - 40) && fitsHalf(right.value, kPairValueX, g.right);
        if (!side) {
            for (const Cell* cell : {&left, &right}) {
                if (!cell->label.isEmpty())
                    row(cell->label, cell->value, cell->record, cell->fact);
            }
            return;
        }
        // Every text was measured to fit on one line, so y moves by a single line afterwards.
        write(kLabelX, y, left.label, kText, kLine, 0, QByteArray(), kValueX - 40);
        write(kValueX, y, left.value, kText, kLine, left.record, left.fact, kPairX - 40);
        write(kPairX, y, right.label, kText, kLine, 0, QByteArray(), kPairValueX - 40);
        write(kPairValueX, y, right.value, kText, kLine, right.record, right.fact, g.right);
        y += kLine;
    }

    // A line to sign on with the signer's name typed beneath it, and a line
    // for the date beside it, or beneath it where the page is narrow.
    void signatureLines(const QString& who, const QString& typedName, qsizetype record, const QByteArray& fact)
    {
        const int signEnd = kValueX + 1150;
        // Decided for the next five lines, 525 dots, before y moves, so that the date does not
        // start beside the signature and then run into the QR code's zone.
        const bool beside = g.rightAt(y, 5 * kLine) == g.right;
        y += 30;
        int lines = write(kLabelX, y, who, kText, kLine, 0, QByteArray(), kValueX - 40);
        if (beside)
            lines = std::max(lines, write(kPairX, y, Layout::tr("Date:"), kText, kLine, 0, QByteArray(),
                                          kPairValueX - 40));
        // Room to sign above the line.
        y += std::max(lines, 2) * kLine;
        // Ends at 2800 dots, or sooner where the QR code narrows the page. The line is a filled
        // rectangle four dots high and has no entry in the texts.
        rule(QRect(kValueX, y, std::min(signEnd, g.rightAt(y, kLine)) - kValueX, 4));
        if (beside)
            rule(QRect(kPairValueX, y, g.right - kPairValueX, 4));
        y += 10;
        // The typed name repeats a fact printed above, so it carries that fact's record and key,
        // and a change in it can be named.
        y += write(kValueX, y, typedName, kSmall, kSmallLine, record, fact, std::min(signEnd, g.rightAt(y, kLine)))
            * kSmallLine;
        if (!beside) {
            y += 30;
            y += std::max(write(kLabelX, y, Layout::tr("Date:"), kText, kLine, 0, QByteArray(), kValueX - 40), 2)
                * kLine;
            rule(QRect(kValueX, y, std::min(signEnd, g.rightAt(y, kLine)) - kValueX, 4));
            y += 20;
        }
    }

private:
    void useFont(Font font)
    {
        // The drawing gets a font change only where the font really changes. A new writer has no
        // font yet, so its first write always sets one.
        if (m_font == font)
            return;
        m_font = font;
        page.drawing.push_back(printerFont(font));
    }

    std::optional<Font> m_font;
};

QString issuedText(const CertificateStatement& statement)
{
    // The "UTC" is quoted literal text and converts nothing: the time must already be in UTC, as
    // CertificateSource asks.
    return statement.issued.toString(QStringLiteral("yyyy-MM-dd HH:mm 'UTC'"));
}

// The title block keeps the same height whatever the title, so the rest of
// the page stands where it was measured; its right end is the logo's.
void writeTitle(PageWriter& w, const QString& titleFact)
{
    const QString title = shownFact(titleFact);
    const int right = w.g.right - kLogoWidth - kGap;
    const QString dash = QStringLiteral(" \u2014 ");
    // A title of two parts is split at a dash with blanks around it: the first part is printed
    // large, the rest smaller on the line below. A title without the dash stays on the large line.
    const qsizetype split = title.indexOf(dash);
    w.write(kMargin, kTop, split < 0 ? title : title.left(split), kTitle, kTitleLine, 0, "title", right);
    if (split >= 0)
        w.write(kMargin, kTop + kTitleLine, title.mid(split + dash.size()), kTitleNote, kSubtitleLine, 0, "title",
                right);
}

void writeSubtitle(PageWriter& w, const QString& subtitle)
{
    // Independent of the title: 360 + 230 + 130 and 360 + 360 both give 720, so the subtitle
    // starts at 740. With a subtitle of one line, the rule stands at 875 and the page's content
    // begins at 945.
    w.y = std::max(kTop + kTitleLine + kSubtitleLine, kTop + kLogoHeight) + 20;
    w.y += w.write(kMargin, w.y, subtitle, kText, kLine, 0, "certificate number") * kLine;
    w.y += 30;
    w.rule(QRect(kMargin, w.y, w.g.right - kMargin, 8));
    w.y += 70;
}

// ---- The form of one record ---------------------------------------------------

// A part of the form: the facts it prints, written together on one page.
struct FormUnit {
    // The two lists say which facts enter the page's statement and whether the unit is drawn;
    // `write` then reads them from that statement. A fact that `write` prints must therefore be
    // listed, or be in every page's heading.
    const char* section;
    std::vector<const char*> recordFacts;
    std::vector<const char*> certificateFacts;
    void (*write)(PageWriter& w, const StatementRecord& r, const CertificateStatement& c);
};


QString shownValueOf(QByteArrayView fact, const QString& value);

void recordRow(PageWriter& w, const StatementRecord& r, const char* fact, const QString& label, Font font = kText)
{
    w.row(label, shownValueOf(fact, r.value(fact)), r.number, fact, font);
}

void certificateRow(PageWriter& w, const CertificateStatement& c, const char* fact, const QString& label)
{
    w.row(label, shownValueOf(fact, c.fact(fact)), 0, fact);
}

// Empty values are skipped, so no stray comma remains; when all are empty the result is empty, and
// the caller words it as not recorded.
QString joinedValues(const StatementRecord& r, std::initializer_list<const char*> facts)
{
    QStringList parts;
    for (const char* fact : facts) {
        if (!r.value(fact).isEmpty())
            parts.append(r.value(fact));
    }
    return parts.join(QStringLiteral(", "));
}

// A cell of a record's fact, left out when the page does not print it.
// A fact as the page words it: the program's own values translated.
QString shownValueOf(QByteArrayView fact, const QString& value)
{
    // An empty title gets words of its own, other empty values go through orNotRecorded. Values
    // outside the cases below are printed as they were recorded, without translation.
    if (fact == "operator title" || fact == "supervisor title")
        return value.isEmpty() ? Layout::tr("title not recorded") : value;
    if (fact == "method" || fact == "outcome" || fact == "data backed up")
        return orNotRecorded(shownFact(value));
    if (fact == "media type" || fact == "site")
        return orNotRecorded(records::shownValue(value));
    return orNotRecorded(value);
}

PageWriter::Cell recordCell(const StatementRecord& r, const char* fact, const QString& label)
{
    // A missing fact leaves its cell out, while a fact that is there but empty still gets its
    // label and the wording for an empty value.
    if (!r.has(fact))
        return {};
    return {label, shownValueOf(fact, r.value(fact)), r.number, fact};
}

PageWriter::Cell certificateCell(const CertificateStatement& c, const char* fact, const QString& label)
{
    // As recordCell, but with record 0, since the fact belongs to the certificate and not to one
    // record.
    if (!c.hasFact(fact))
        return {};
    return {label, shownValueOf(fact, c.fact(fact)), 0, fact};
}

const std::vector<FormUnit>& formUnits()
{
    using R = const StatementRecord&;
    using C = const CertificateStatement&;
    // The order here is the order on the page, for pagination and drawing alike. Units of one
    // section stand together, or its heading would appear twice. The list is built on first use
    // and only read afterwards, also by the two drawing threads.
    static const std::vector<FormUnit> units = {
        // Each person's part is one unit: their details, then where they sign.
        {"performer", {"operator", "operator title", "operator organization", "operator phone"}, {"location"},
         [](PageWriter& w, R r, C c) {
             w.pair(recordCell(r, "operator", Layout::tr("Name:")),
                    recordCell(r, "operator title", Layout::tr("Title:")));
             w.pair(recordCell(r, "operator organization", Layout::tr("Organization:")),
                    recordCell(r, "operator phone", Layout::tr("Phone:")));
             // The location is a fact of the certificate, so it may be absent even when the
             // person's details are there.
             if (c.hasFact("location"))
                 certificateRow(w, c, "location", Layout::tr("Location:"));
             w.signatureLines(Layout::tr("Signature:"), r.value("operator"), r.number, "operator");
         }},
        {"media", {"make", "part number"}, {},
         [](PageWriter& w, R r, C) {
             w.pair(recordCell(r, "make", Layout::tr("Manufacturer:")),
                    recordCell(r, "part number", Layout::tr("Model / Part No.:")));
         }},
        {"media", {"serial", "asset tag"}, {},
         [](PageWriter& w, R r, C) {
             // A serial number is printed whole on a line of its own.
             recordRow(w, r, "serial", Layout::tr("Serial Number:"));
             if (r.has("asset tag"))
                 recordRow(w, r, "asset tag", Layout::tr("Asset Tag:"));
         }},
        {"media", {"media type", "capacity"}, {},
         [](PageWriter& w, R r, C) {
             w.pair(recordCell(r, "media type", Layout::tr("Media Type:")),
                    recordCell(r, "capacity", Layout::tr("Capacity:")));
         }},
        {"media", {"owner", "department"}, {},
         [](PageWriter& w, R r, C) {
             // Two facts share one value here; a difference in either is reported under the owner.
             w.row(Layout::tr("Source:"), orNotRecorded(joinedValues(r, {"owner", "department"})), r.number,
                   "owner");
         }},
        {"media", {"classification"}, {"data backed up"},
         [](PageWriter& w, R r, C c) {
             w.pair(recordCell(r, "classification", Layout::tr("Classification:")),
                    certificateCell(c, "data backed up", Layout::tr("Data Backed Up:")));
         }},
        {"sanitization", {"method", "result", "field", "voltage", "minimum"}, {},
         [](PageWriter& w, R r, C) {
             w.pair(recordCell(r, "method", Layout::tr("Method Type:")),
                    {Layout::tr("Method Used:"), methodUsedWords(r.value("result")), r.number, "result"});
             // Result, field and voltage form one sentence, marked with the field. Passing the
             // values to one `arg` call fills the places in a single pass, so a "%1" inside a
             // value is not filled in by the next.
             w.row(Layout::tr("Machine Report:"),
                   Layout::tr("result \"%1\", field %2 gauss, capacitor voltage %3 V")
                       .arg(records::shownValue(r.value("result")), r.value("field"), r.value("voltage")),
                   r.number, "field");
             // How and how well it was done, worded from the machine's report.
             const QString technique = techniqueWords(r);
             if (!technique.isEmpty())
                 w.row(Layout::tr("Technique:"), technique, r.number, "result");
             w.row(Layout::tr("Verification:"), verificationWords(r), r.number, "result");
         }},
        {"sanitization", {"date", "time", "site"}, {},
         [](PageWriter& w, R r, C) {
             w.pair({Layout::tr("Date and Time:"), r.value("date") + u' ' + r.value("time"), r.number, "date"},
                    recordCell(r, "site", Layout::tr("On Site:")));
         }},
        {"sanitization", {"machine", "model", "machine serial", "firmware", "cycles"}, {"program"},
         [](PageWriter& w, R r, C c) {
             // The program comes from the certificate, the rest from the record. The unit's record
             // facts decide whether it is drawn, because the program alone places nothing.
             w.row(Layout::tr("Tool Used:"),
                   Layout::tr("%1 %2, serial number %3, firmware %4, cycle count %5; %6")
                       .arg(r.value("machine"), r.value("model"), r.value("machine serial"), r.value("firmware"),
                            r.value("cycles"), c.fact("program")),
                   r.number, "machine");
         }},
        {"sanitization", {"rated field"}, {},
         [](PageWriter& w, R r, C) { w.row(Layout::tr("Rated Field:"), ratedFieldWords(r), r.number, "rated field"); }},
        {"sanitization", {}, {"post-sanitization classification"},
         [](PageWriter& w, R, C c) {
             certificateRow(w, c, "post-sanitization classification", Layout::tr("Classification After:"));
         }},
        {"sanitization", {"chain"}, {},
         [](PageWriter& w, R r, C) { recordRow(w, r, "chain", Layout::tr("Chain Value:"), kMono); }},
        {"sanitization", {"reason"}, {},
         [](PageWriter& w, R r, C) { w.row(Layout::tr("Not certified:"), reasonWords(r), r.number, "reason"); }},
        {"sanitization", {"outcome"}, {},
         [](PageWriter& w, R r, C) { recordRow(w, r, "outcome", Layout::tr("Outcome:"), kBold); }},
        {"destination", {"destination"}, {},
         [](PageWriter& w, R r, C) { recordRow(w, r, "destination", Layout::tr("Destination:")); }},
        {"validation", {"supervisor", "supervisor title", "supervisor organization", "supervisor phone"},
         {"attestation"},
         [](PageWriter& w, R r, C c) {
             w.pair(recordCell(r, "supervisor", Layout::tr("Name:")),
                    recordCell(r, "supervisor title", Layout::tr("Title:")));
             w.pair(recordCell(r, "supervisor organization", Layout::tr("Organization:")),
                    recordCell(r, "supervisor phone", Layout::tr("Phone:")));
             // The attestation is a full sentence, so it has no label and stands in the value
             // column.
             if (c.hasFact("attestation"))
                 w.row(QString(), attestationWords(c.fact("attestation")), 0, "attestation");
             w.signatureLines(Layout::tr("Signature:"), r.value("supervisor"), r.number, "supervisor");
         }},
    };
    return units;
}

QString sectionHeading(const char* section)
{
    const QByteArrayView name(section);
    if (name == "performer")
        return Layout::tr("Person Performing Sanitization");
    if (name == "performers")
        return Layout::tr("Persons Performing Sanitization");
    if (name == "media")
        return Layout::tr("Media Information");
    if (name == "sanitization")
        return Layout::tr("Sanitization Details");
    if (name == "destination")
        return Layout::tr("Media Destination");
    if (name == "validation")
        return Layout::tr("Validation");
    if (name == "summary")
        return Layout::tr("Summary");
    // Reached by names with no case of their own, "sanitizationSummary" among them.
    return Layout::tr("Sanitization");
}

// A unit is on the page that prints any of its facts; the program, on every
// page for its foot, places nothing.
bool onPage(const StatementRecord* record, const CertificateStatement& statement, const FormUnit& unit)
{
    // One fact is enough. Pagination asks this of the whole statement and drawing asks it of the
    // page's, so apart from the program no fact may stand in two units: both would be drawn on a
    // page that holds it.
    for (const char* fact : unit.recordFacts) {
        if (record && record->has(fact))
            return true;
    }
    for (const char* fact : unit.certificateFacts) {
        if (QByteArrayView(fact) != "program" && statement.hasFact(fact))
            return true;
    }
    return false;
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
    // The name sectionHeading looks up. The label is kept untranslated and translated when it is
    // written.
    const char* section;
    const char* fact;
    const char* label;
};

const std::vector<SummaryUnit>& summaryUnits()
{
    // Pagination takes the facts in this order, and a summary fact with no line here is placed on
    // no page; checkCovered would then report it.
    static const std::vector<SummaryUnit> units = {
        {"summary", "customer", QT_TRANSLATE_NOOP("CertificateLayout", "Customer:")},
        {"summary", "period", QT_TRANSLATE_NOOP("CertificateLayout", "Period:")},
        {"summary", "records", QT_TRANSLATE_NOOP("CertificateLayout", "Records:")},
        {"summary", "result count", QT_TRANSLATE_NOOP("CertificateLayout", "Result:")},
        {"summary", "certified", QT_TRANSLATE_NOOP("CertificateLayout", "Certified:")},
        {"summary", "not certified", QT_TRANSLATE_NOOP("CertificateLayout", "Not certified:")},
        {"performers", "location", QT_TRANSLATE_NOOP("CertificateLayout", "Location:")},
        {"performers", "operator", QT_TRANSLATE_NOOP("CertificateLayout", "Name:")},
        {"sanitizationSummary", "method type", QT_TRANSLATE_NOOP("CertificateLayout", "Method Types:")},
        {"sanitizationSummary", "tool", QT_TRANSLATE_NOOP("CertificateLayout", "Tools Used:")},
        {"sanitizationSummary", "data backed up", QT_TRANSLATE_NOOP("CertificateLayout", "Data Backed Up:")},
        {"sanitizationSummary", "post-sanitization classification",
         QT_TRANSLATE_NOOP("CertificateLayout", "Classification After:")},
        {"destination", "destination", QT_TRANSLATE_NOOP("CertificateLayout", "Destination:")},
        {"validation", "attestation", ""},
        {"validation", "validator", QT_TRANSLATE_NOOP("CertificateLayout", "Name:")},
    };
    return units;
}

// A summary's fact as the page words it.
QString summaryWords(QByteArrayView fact, const QString& value)
{
    if (fact == "records")
        return recordsWords(value);
    if (fact == "period")
        return periodWords(value);
    if (fact == "result count")
        return resultCountWords(value);
    if (fact == "tool")
        return toolWords(value);
    if (fact == "attestation")
        return attestationWords(value);
    if (fact == "certified" || fact == "not certified")
        return shownNumber(value);
    return shownValueOf(fact, value);
}

// Writes one value of the unit's fact; `firstOnPage` when none of its
// values stands before it on the page.
void writeSummaryValue(PageWriter& w, const SummaryUnit& unit, const QString& value, bool firstOnPage)
{
    w.heading(sectionHeading(unit.section));
    // Further values of a list leave the label blank, so it reads as one list: three locations
    // show "Location:" once, beside the first. On a new page the label is printed again.
    const QByteArrayView fact(unit.fact);
    // A person's name heads each signature block.
    const bool labelled = firstOnPage || fact == "result count" || fact == "operator" || fact == "validator";
    const QString label = *unit.label ? QCoreApplication::translate("CertificateLayout", unit.label) : QString();
    w.row(labelled ? label : QString(), summaryWords(fact, value), 0, unit.fact);
    // Fixed sentences with no record or fact behind them. They depend on the fact before them, so
    // they are printed on the page that holds it.
    if (fact == "records")
        w.row(QString(),
              Layout::tr("Each record, its outcome and its chain value follow in the table. A run that failed or is "
                         "not certified is listed with its reason and no method type."),
              0, QByteArray());
    if (fact == "not certified")
        w.row(Layout::tr("Verification:"),
              Layout::tr("Each record: the machine's completion report of its run and its reported field against "
                         "this site's minimum for the media type, as the table shows; no sample of the media was "
                         "read back."),
              0, QByteArray());
    // Each person signs beneath their name.
    const QString name = value.section(QStringLiteral(", "), 0, 0);
    // The name is what stands before the first comma and blank, so "NAME, TITLE" is signed for by
    // NAME; without a comma it is the whole value.
    if (fact == "operator")
        w.signatureLines(Layout::tr("Person performing:"), name, 0, unit.fact);
    if (fact == "validator")
        w.signatureLines(Layout::tr("Validated by:"), name, 0, unit.fact);
}

// ---- Table pages ----------------------------------------------------------------

struct Column {
    int x;
    const char* caption;
};
// Left edges in ascending order, since columnRight ends a column where the next begins.
// writeTableRow's cells follow the same order.
constexpr Column kColumns[] = {{kMargin, QT_TRANSLATE_NOOP("CertificateLayout", "Record")},
                               {830, QT_TRANSLATE_NOOP("CertificateLayout", "Date and time")},
                               {1530, QT_TRANSLATE_NOOP("CertificateLayout", "Type")},
                               {1990, QT_TRANSLATE_NOOP("CertificateLayout", "Serial number")},
                               {3050, QT_TRANSLATE_NOOP("CertificateLayout", "Outcome")}};
constexpr int kColumnGap = 40;

int columnRight(const Geometry& g, size_t column)
{
    // The first column runs from 500 to 830 - 40 = 790; the last one ends 40 dots before the right
    // margin.
    return (column + 1 < std::size(kColumns) ? kColumns[column + 1].x : g.right) - kColumnGap;
}

void writeTableHeader(PageWriter& w)
{
    // A long translated caption may wrap, so the rule goes under the tallest caption.
    int lines = 1;
    for (size_t c = 0; c < std::size(kColumns); ++c)
        lines = std::max(lines, w.write(kColumns[c].x, w.y,
                                        QCoreApplication::translate("CertificateLayout", kColumns[c].caption), kSmallBold,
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
    // One cell for each of kColumns, taking its place by index. The outcome is bold unless the
    // statement's own, untranslated value starts with "Sanitized", so the choice does not depend
    // on the language.
    const struct {
        QString text;
        const char* fact;
        Font font;
    } cells[] = {
        {QString::number(r.number), "", kSmallBold},
        {r.value("date") + u' ' + r.value("time"), "date", kSmall},
        {shownValueOf("media type", r.value("media type")), "media type", kSmall},
        {orNotRecorded(r.value("serial")), "serial", kSmall},
        {shownFact(r.value("outcome")), "outcome", r.value("outcome").startsWith(u"Sanitized") ? kSmall : kSmallBold},
    };
    // The row is as high as its tallest cell: a serial number of three lines takes 300 dots, and
    // the owner follows below it.
    int lines = 1;
    for (size_t c = 0; c < std::size(cells); ++c)
        lines = std::max(lines, w.write(kColumns[c].x, w.y, cells[c].text, cells[c].font, kSmallLine, r.number,
                                        cells[c].fact, columnRight(w.g, c)));
    w.y += lines * kSmallLine;
    w.y += w.write(kColumns[1].x, w.y,
                   Layout::tr("Media owner: %1").arg(orNotRecorded(owner.join(QStringLiteral(", ")))), kSmall,
                   kSmallLine, r.number, "owner")
        * kSmallLine;

    // Result and reason share one text marked with the result, so a difference in the reason is
    // reported under the result too.
    QString detail = Layout::tr("Result: \"%1\"").arg(records::shownValue(r.value("result")));
    if (r.has("reason"))
        detail += QStringLiteral(". ") + reasonWords(r);
    w.y += w.write(kColumns[1].x, w.y, detail, kSmall, kSmallLine, r.number, "result") * kSmallLine;
    if (r.has("chain"))
        w.y += w.write(kColumns[1].x, w.y, Layout::tr("Chain value: %1").arg(r.value("chain")), kMono, kSmallLine,
                       r.number, "chain")
            * kSmallLine;
    // This gap counts towards the height pagination measures, also after the last record of a
    // page.
    w.y += 50;
}

// ---- A page's statement ---------------------------------------------------------

qsizetype factOrder(std::span<const records::StatementFactKey> keys, const QByteArray& key)
{
    for (size_t i = 0; i < keys.size(); ++i) {
        if (key == QByteArrayView(keys[i].key))
            return qsizetype(i);
    }
    // A key that is not listed sorts behind all listed ones.
    return qsizetype(keys.size());
}

void putInOrder(QList<StatementFact>& facts, std::span<const records::StatementFactKey> keys)
{
    // The sort is stable, so several values of one key keep their order. Order matters because the
    // statement of a one-page certificate is compared as a whole with the certificate's.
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
    // The title has to come first: table pages change it through `facts.first()` while records are
    // added.
    for (const char* fact : {"title", "certificate number", "program"})
        page.facts.append({fact, whole.fact(fact)});
    return page;
}

void addFact(QList<StatementFact>& facts, const StatementFact& fact)
{
    // The program is in each page's heading and also listed by a form unit; without this test it
    // would stand in the statement twice.
    if (!facts.contains(fact))
        facts.append(fact);
}

StatementRecord& recordOn(CertificateStatement& page, qsizetype number)
{
    // Looks at the last record only, which is enough because records are added one after another.
    // The reference is valid until another record is appended.
    if (page.records.isEmpty() || page.records.last().number != number)
        page.records.append(StatementRecord{number, {}});
    return page.records.last();
}

// The bytes the page's signed statement will take.
qsizetype signedSize(const CertificateStatement& page, int parts)
{
    CertificateStatement sized = page;
    if (parts > 1) {
        // The real part number and hash are not known yet, so values of at least their length are
        // measured: 64 characters are a SHA-256 digest in hex, and an allowance of 999999 leaves
        // six digits for each number.
        sized.part = parts;
        sized.parts = parts;
        sized.whole = QByteArray(64, '0');
    }
    return sized.body().size() + kSignatureLineSize;
}

QString subtitleOf(CertificatePageKind kind, const CertificateStatement& page)
{
    const QString station =
        Layout::tr("Certificate No. %1 - Station %2").arg(page.fact("certificate number"), page.station);
    switch (kind) {
    case CertificatePageKind::Form: {
        const qsizetype number = page.records.isEmpty() ? 0 : page.records.first().number;
        // Pagination sets the part of a continuation page before it is measured, so "continued" is
        // already in the text whose width is tried.
        return (page.part > 1 ? Layout::tr("%1 - Record %2, continued - Issued %3")
                              : Layout::tr("%1 - Record %2 - Issued %3"))
            .arg(station)
            .arg(number)
            .arg(issuedText(page));
    }
    case CertificatePageKind::Summary:
        return Layout::tr("%1 - Issued %2").arg(station, issuedText(page));
    case CertificatePageKind::Table:
        break;
    }
    return Layout::tr("%1 - Records of this certificate - Issued %2").arg(station, issuedText(page));
}

// Everything above the page's own content.
void beginPage(PageWriter& w, CertificatePageKind kind, const CertificateStatement& page)
{
    // Title and subtitle stand at fixed heights; the subtitle sets y, from which the table's
    // header and the content go on.
    writeTitle(w, page.fact("title"));
    writeSubtitle(w, subtitleOf(kind, page));
    if (kind == CertificatePageKind::Table)
        writeTableHeader(w);
}

// The key's fingerprint, the page number, the program and the issue date,
// bottom left, beside the QR code.
void writeFoot(PageWriter& w, const CertificateStatement& page)
{
    // A certificate of one page carries no part numbers, so zeros are shown as page 1 of 1.
    const int pageNumber = page.part > 0 ? page.part : 1;
    const int pages = page.parts > 0 ? page.parts : 1;
    // A SHA-256 fingerprint has 64 hex digits: 16 groups of four with a blank between them make 79
    // characters. The first 39 are eight groups, character 39 is the blank, and the other eight
    // groups start at 40.
    const QString fingerprint = groupedFingerprint(page.signer);
    const struct {
        QString text;
        Font font;
    } lines[kFootLines] = {
        {Layout::tr("Signed statement of this page: the QR code at the right."), kSmall},
        {Layout::tr("Station key SHA-256 fingerprint:"), kSmall},
        {fingerprint.left(39), kMono},
        {fingerprint.mid(40), kMono},
        {Layout::tr("Certificate No. %1, page %2 of %3, issued %4")
             .arg(page.fact("certificate number"))
             .arg(pageNumber)
             .arg(pages)
             .arg(page.issued.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss 'UTC'"))),
         kSmall},
        {page.fact("program"), kSmall},
    };
    // Counted up from the QR code's lower edge and kept in a variable of its own: six lines of 100
    // dots end level with the code.
    int y = w.g.qrBottom - kFootLines * kSmallLine;
    for (const auto& line : lines)
        y += w.write(kMargin, y, line.text, line.font, kSmallLine, 0, QByteArray(), w.g.narrowRight) * kSmallLine;
}

// The code as a picture of three pixels a module: a page read at 150 dots
// per inch takes it pixel for pixel and a 600 dots-per-inch printer four
// times over, where readers and printers draw it without smoothing its
// edges; one bit a pixel, kept without loss.
constexpr int kQrPixelsPerModule = 3;

platform::MonochromeImage qrCodePicture(platform::MonochromeImage code)
{
    code.scale = kQrPixelsPerModule;
    return code;
}

} // namespace

std::span<const char* const> certificateTableFacts()
{
    // certificate_check uses the same list to know which facts of a record a table has to print.
    // The array is static, so the span stays valid.
    return kTableFacts;
}

int certificateQrCapacity()
{
    // Worked out once, on the first call.
    static const int capacity = largestQrCodeBytes(kQrMostModules);
    return capacity;
}

CertificatePageKind certificatePageKind(const CertificateStatement& whole, const CertificateStatement& page)
{
    // Judged by the whole, not the page, so the second page of a single record's form is a form as
    // well.
    if (whole.records.size() == 1)
        return CertificatePageKind::Form;
    return page.records.isEmpty() ? CertificatePageKind::Summary : CertificatePageKind::Table;
}

QRect certificateQrZone(const CertificatePaper& paper)
{
    // The square of the largest code allowed. A smaller code sits in its bottom right corner, so a
    // reader can find any page's code without knowing its size.
    const Geometry g(paper);
    return QRect(g.qrLeft, g.qrTop, kQrSide, kQrSide);
}

namespace {

// The side of the page's QR code: a form's is as small as its statement
// lets it be, so its text may use the rest; other pages keep the largest.
int pageQrModules(CertificatePageKind kind, const CertificateStatement& page)
{
    // The size is taken from the statement as it is now, so part numbers and the whole's hash must
    // be in it already. From the same statement a later check gets the same size, and with it the
    // same line ends.
    return kind == CertificatePageKind::Form ? qrCodeModules(page.body().size() + kSignatureLineSize) : kQrMostModules;
}

DrawnPage drawPage(CertificatePageKind kind, const CertificateStatement& page, const CertificatePaper& paper,
                   int qrModules)
{
    PageWriter w(paper, qrModules);
    beginPage(w, kind, page);
    switch (kind) {
    case CertificatePageKind::Form: {
        const StatementRecord* record = page.records.isEmpty() ? nullptr : &page.records.first();
        // Gives the units something to read when a form page holds only facts of the certificate.
        const StatementRecord none;
        for (const FormUnit& unit : formUnits()) {
            if (onPage(record, page, unit))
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
    // Taken before the foot is written, because pagination compares only the content's end with
    // the bottom it may reach.
    w.page.contentEnd = w.y;
    writeFoot(w, page);
    return std::move(w.page);
}

} // namespace

DrawnPage drawCertificatePage(CertificatePageKind kind, const CertificateStatement& page,
                              const CertificatePaper& paper)
{
    // The result has neither QR code nor logo; layOutCertificate adds those.
    return drawPage(kind, page, paper, pageQrModules(kind, page));
}

namespace {

// Pages are counted once all are made. A certificate of one page carries
// the whole statement; one of more names each page's part and the whole,
// which `partsAllowance` leaves room for from the start.
CertificatePagination paginate(const CertificateStatement& whole, const CertificatePaper& paper, int partsAllowance)
{
    CertificatePagination result;
    const qsizetype capacity = certificateQrCapacity();

    struct Open {
        CertificatePageKind kind;
        CertificateStatement statement;
        PageWriter writer;
    };
    std::optional<Open> open;
    const auto start = [&](CertificatePageKind kind, const CertificateStatement& heading) {
        // Opening a page closes the one before it, so the last page has to be added after the
        // loops. The kind is passed by value, because `emplace` destroys the open page it may have
        // been read from.
        if (open)
            result.pages.append(open->statement);
        open.emplace(Open{kind, heading, PageWriter(paper, kQrMostModules)});
        beginPage(open->writer, kind, heading);
    };
    // Whether the candidate fits its page: its text above the bottom, its
    // statement in its QR code. A form's QR code is as small as its
    // statement lets it be, which moves the text beside it: the page is
    // drawn again whole.
    const auto fits = [&](const CertificateStatement& candidate, PageWriter& writer, int bottom) {
        // The statement is measured first: one too long for the code fails without the page being
        // drawn again.
        const qsizetype bytes = signedSize(candidate, partsAllowance);
        if (bytes > capacity)
            return false;
        // Summary and table pages are written beside the largest code from the start, so the
        // height the writer has reached is already final.
        if (open->kind != CertificatePageKind::Form)
            return writer.y <= bottom;
        return drawPage(CertificatePageKind::Form, candidate, paper, qrCodeModules(bytes)).contentEnd <= bottom;
    };
    // Writes a unit onto the open page, or onto a new one when it does not
    // fit: false when it fits no page at all.
    const auto place = [&](const std::function<void(CertificateStatement&)>& addFacts,
                           const std::function<void(PageWriter&, const CertificateStatement&)>& write,
                           const std::function<CertificateStatement()>& newPage, int bottom) {
        // The first try is on the open page, the second on a fresh one. A unit that fails there
        // would fail on any page, and the caller gives up with a problem.
        for (int attempt = 0; attempt < 2; ++attempt) {
            // A copy takes the new facts and replaces the page's statement only when it fits, so a
            // failed try leaves the statement as it was.
            CertificateStatement candidate = open->statement;
            addFacts(candidate);
            const PageWriter::Mark mark = open->writer.mark();
            write(open->writer, candidate);
            if (fits(candidate, open->writer, bottom)) {
                open->statement = candidate;
                return true;
            }
            // Undoes the writing on a page that is about to be closed, or on the fresh page before
            // giving up.
            open->writer.rollBack(mark);
            if (attempt == 0)
                start(open->kind, newPage());
        }
        return false;
    };
    // Made for the largest code. contentBottom does not depend on the code's size, and
    // fullWidthBottom is used just for the table, whose pages do keep the largest code.
    const Geometry g(paper);
    const QString tooLong = QStringLiteral("Record %1 holds more than a certificate page can print.");

    if (whole.records.size() == 1) {
        const StatementRecord& record = whole.records.first();
        // A form of one page carries the whole statement in its code, the
        // hash of the record's line with it, though no line prints it.
        CertificateStatement first = pageHeading(whole);
        if (record.has("line"))
            recordOn(first, record.number).facts.append({"line", record.value("line")});
        start(CertificatePageKind::Form, first);
        for (const FormUnit& unit : formUnits()) {
            // Units of which the certificate holds no fact are skipped, so they cause no empty
            // heading.
            if (!onPage(&record, whole, unit))
                continue;
            const auto addFacts = [&](CertificateStatement& page) {
                StatementRecord& printed = recordOn(page, record.number);
                for (const char* fact : unit.recordFacts) {
                    if (record.has(fact))
                        addFact(printed.facts, {fact, record.value(fact)});
                }
                // Units add facts in page order; sorting brings them into the statement's own
                // order each time.
                putInOrder(printed.facts, records::recordFactKeys());
                for (const char* fact : unit.certificateFacts) {
                    if (whole.hasFact(fact))
                        addFact(page.facts, {fact, whole.fact(fact)});
                }
                putInOrder(page.facts, records::certificateFactKeys());
            };
            const auto write = [&](PageWriter& w, const CertificateStatement& page) {
                writeFormUnit(w, unit, page.records.first(), page);
            };
            const auto next = [&] {
                CertificateStatement page = pageHeading(whole);
                // Asked for while the page before is still open and not yet counted: with no page
                // closed this gives 2, the same number the final count assigns.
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
            // Each value is placed by itself, so a long list can go on over several pages.
            for (const StatementFact& fact : summary) {
                if (fact.key != unit.fact)
                    continue;
                const auto addFacts = [&](CertificateStatement& page) {
                    page.facts.append(fact);
                    putInOrder(page.facts, records::certificateFactKeys());
                };
                const auto write = [&](PageWriter& w, const CertificateStatement& page) {
                    // The candidate already holds this value, so a count of one means it is the
                    // first of its fact on the page.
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
        // The table begins on a page of its own, and this also closes the last summary page.
        start(CertificatePageKind::Table, tableHeading());
        for (const StatementRecord& record : whole.records) {
            const auto addFacts = [&](CertificateStatement& page) {
                StatementRecord& printed = recordOn(page, record.number);
                for (const char* fact : kTableFacts) {
                    if (record.has(fact))
                        printed.facts.append({fact, record.value(fact)});
                }
                putInOrder(printed.facts, records::recordFactKeys());
                // The title follows the records on the page. The open page was drawn with the
                // earlier title, which does not disturb the measuring because the title block's
                // height is fixed.
                page.facts.first().value = documentTitle(certifiesAnyOf(whole, page.records));
            };
            const auto write = [&](PageWriter& w, const CertificateStatement& page) {
                writeTableRow(w, page.records.last());
            };
            // Rows must end above the QR code's zone, not just above the foot, so the columns keep
            // their full width.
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
        // The only page must equal the whole statement, so it carries no part number.
        result.pages.first().part = 0;
    }
    return result;
}

} // namespace

CertificatePagination paginateCertificate(const CertificateStatement& whole, const CertificatePaper& paper)
{
    if (whole.records.isEmpty())
        return {{}, QStringLiteral("A certificate needs at least one record.")};
    // Several records always take a summary page and a table.
    if (whole.records.size() == 1) {
        // The first run leaves no room for part numbers and a hash. If it needs more than one page
        // its result is dropped, because those pages have to carry both, and the second run counts
        // them in.
        CertificatePagination onePage = paginate(whole, paper, 1);
        if (onePage.pages.size() == 1 || !onePage.problem.isEmpty())
            return onePage;
    }
    return paginate(whole, paper, 999999);
}

CertificateDocument layOutCertificate(const CertificateStatement& whole, const CertificatePaper& paper,
                                      const StatementSigner& sign, const std::optional<CertificateLogo>& logo)
{
    CertificateDocument document;
    document.paper = paper;
    // Pages are made before anything is signed, so a certificate that cannot be printed gets no
    // signature.
    CertificatePagination pagination = paginateCertificate(whole, paper);
    if (!pagination.problem.isEmpty()) {
        document.problem = pagination.problem;
        return document;
    }
    // The whole is signed first, because the pages carry the hash of its signed text. An empty
    // result means that signing failed.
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
    // Lists get their full size before the threads start, so no element moves while both write.
    // Each thread touches only its own indexes.
    std::vector<std::optional<platform::MonochromeImage>> codes(static_cast<size_t>(parts));
    std::vector<DrawnPage> drawn(static_cast<size_t>(parts));
    const auto signAndDraw = [&](qsizetype from) {
        // With five pages this thread takes 0, 2 and 4 and the second takes 1 and 3. `sign` is
        // called from both at the same time and has to allow that.
        for (qsizetype i = from; i < parts; i += 2) {
            const CertificateStatement& page = pagination.pages[i];
            QByteArray& text = document.pageStatements[i];
            // A single page carries the very bytes of the whole signed statement, not a second
            // signature over them.
            text = parts == 1 ? document.wholeStatement : sign(page);
            if (!text.isEmpty())
                codes[size_t(i)] = encodeQrCode(text);
            drawn[size_t(i)] = drawCertificatePage(certificatePageKind(whole, page), page, paper);
        }
    };
    if (parts > 1) {
        std::thread second(signAndDraw, 1);
        signAndDraw(0);
        // Waits for the second thread before its pages are read below.
        second.join();
    } else {
        signAndDraw(0);
    }
    const QRect zone = certificateQrZone(paper);
    for (qsizetype i = 0; i < parts; ++i) {
        std::optional<platform::MonochromeImage>& code = codes[size_t(i)];
        // A code is missing when signing or encoding failed. The pages made so far are then
        // dropped, so a document with a problem has nothing to print.
        if (!code || code->width > kQrMostModules) {
            document.problem = document.pageStatements[i].isEmpty()
                ? QStringLiteral("The statement of page %1 could not be signed.").arg(i + 1)
                : QStringLiteral("The statement of page %1 does not fit its QR code.").arg(i + 1);
            document.pages.clear();
            return document;
        }
        // Bottom right of the zone, on the grid of its modules.
        const int side = code->width * kQrModuleDots;
        // QRect's `right` is the last column inside, hence the added one: with `right` at 4451, a
        // code 684 dots wide starts at 4452 - 684 = 3768.
        const QRect target(zone.right() + 1 - side, zone.bottom() + 1 - side, side, side);
        Drawing page = std::move(drawn[size_t(i)].drawing);
        page.push_back(DrawMonochrome{qrCodePicture(std::move(*code)), target});
        // A logo of 1800 x 600 pixels becomes 900 x 300 dots, a square one 360 x 360. The code is
        // drawn first, the logo after it, and neither is among the page's texts.
        if (logo && !logo->pixels.isEmpty()) {
            // As large as the box takes it, its proportions kept, at the
            // box's top right.
            const QSize size = logo->pixels.scaled(kLogoWidth, kLogoHeight, Qt::KeepAspectRatio);
            page.push_back(DrawBitmap{logo->path, QRect(QPoint(Geometry(paper).right - size.width(), kTop), size)});
        }
        document.pages.push_back(std::move(page));
    }
    return document;
}

bool printCertificate(const CertificateDocument& document, const QString& title, platform::Printer& printer)
{
    // Paper, orientation and resolution are set before the document begins. The drawing's
    // positions are in dots of this resolution, so at another one the page would come out larger
    // or smaller.
    printer.setUserPaperSize(document.paper.widthTenthsMm, document.paper.lengthTenthsMm);
    printer.setPortrait();
    printer.setResolution(kCertificateDotsPerInch);
    if (!printer.beginDoc(title))
        return false;
    for (size_t i = 0; i < document.pages.size(); ++i) {
        // `beginDoc` opens the first page, so a new page is asked for from the second on. Any
        // failure aborts the whole document, so a certificate is not finished with pages left out.
        if ((i > 0 && !printer.newPage()) || !replay(document.pages[i], printer)) {
            printer.abortDoc();
            return false;
        }
    }
    // The document counts as printed only when ending it succeeds as well.
    if (!printer.endDoc()) {
        printer.abortDoc();
        return false;
    }
    return true;
}

} // namespace printing
