/*
 * Decides whether a PDF's pages show what their signed statements say. Each page's QR code is
 * decoded, its statement parsed, its signature checked and its content held against the whole
 * statement. A page that passes is laid out again from its own statement, and the words in the PDF
 * are compared with that layout line by line. Once no page has a problem, the pages together are
 * checked for facts none of them prints. Differences gather as problems, while a PDF that cannot
 * be examined ends the check with a failure.
 */
#include "certificate_check.h"

#include "qr_code.h"

#include "records/sha256.h"
#include "records/station_key.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace printing {

using records::CertificateStatement;
using records::StatementFact;
using records::StatementRecord;

namespace {

// PDF sizes and word boxes are in points, 72 to the inch, and the layout is in dots; multiplying
// by this turns points into dots.
constexpr double kDotsPerPoint = kCertificateDotsPerInch / 72.0;
// Codes are read as a customer's scan takes them, at 150 dots per inch:
// there the code's picture is drawn pixel for pixel, without smoothing.
constexpr int kQrReadingDotsPerInch = 150;

QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

// What a line of text says, whatever blanks and ligatures it is set with.
QString essence(const QString& text)
{
    // Compatibility normalization turns a ligature such as "ﬁ" into plain "fi". With the blanks
    // gone as well, two texts that differ only in spacing count as equal.
    QString normalized = text.normalized(QString::NormalizationForm_KC);
    normalized.removeIf([](QChar c) { return c.isSpace(); });
    return normalized;
}

// Keeps the order of the facts, so comparing two of these lists also compares count and order; a
// key that does not occur gives an empty list.
QStringList values(const QList<StatementFact>& facts, const QByteArray& key)
{
    QStringList list;
    for (const StatementFact& fact : facts) {
        if (fact.key == key)
            list.append(fact.value);
    }
    return list;
}

// A key missing from the table counts as not repeatable, which puts it under the stricter
// comparison in checkPart.
bool repeatable(const QByteArray& key)
{
    for (const records::StatementFactKey& k : records::certificateFactKeys()) {
        if (key == k.key)
            return k.repeatable;
    }
    return false;
}

// A table page's title depends on the records that page names, so it can differ from page to page;
// form and summary pages carry the whole's title.
QString expectedTitle(CertificatePageKind kind, const CertificateStatement& page, const CertificateStatement& whole)
{
    return kind == CertificatePageKind::Table ? documentTitle(certifiesAnyOf(whole, page.records))
                                              : whole.fact("title");
}

// The page's statement is a part of the whole one: the same heading, and
// nothing but what the whole says (or, on a summary page, sums up to).
void checkPart(int number, int pages, CertificatePageKind kind, const CertificateStatement& page,
               const CertificateStatement& whole, const QByteArray& wholeText, QStringList& problems)
{
    const QString at = QStringLiteral("Page %1: ").arg(number);
    // Against another certificate's statement every further comparison would fail too, so this one
    // problem is reported and the rest is skipped.
    if (page.version != whole.version || page.station != whole.station || page.signer != whole.signer
        || page.issued != whole.issued) {
        problems.append(at + QStringLiteral("its QR code's statement is of another certificate (station, signer or "
                                            "date differ)."));
        return;
    }
    if (pages == 1) {
        if (page != whole)
            problems.append(at + QStringLiteral("its QR code's statement is not the certificate's whole statement."));
        return;
    }
    // The hash is taken over the signed text of the whole, as layOutCertificate does, which ties
    // the page to exactly those bytes.
    if (page.part != number || page.parts != pages || page.whole != records::Sha256::hex(wholeText)) {
        problems.append(at + QStringLiteral("its QR code's statement is not part %1 of %2 of this certificate's "
                                            "statement.")
                                 .arg(number)
                                 .arg(pages));
        return;
    }
    // A summary page prints totals that are derived from the records, so the same derivation is
    // repeated here to know which facts it may carry.
    const QList<StatementFact> allowed = kind == CertificatePageKind::Summary ? summaryFacts(whole) : whole.facts;
    // A set, so that a key with several values is judged once, over all of its values.
    std::set<QByteArray> keys;
    for (const StatementFact& fact : page.facts)
        keys.insert(fact.key);
    for (const QByteArray& key : keys) {
        const QStringList shown = values(page.facts, key);
        // Where the whole holds A, B and C, a page showing A and C of a repeatable key passes, and
        // checkCovered later looks for B. For other keys the lists must be equal, so a fact the
        // certificate lacks, or one given twice, fails.
        const QStringList expected =
            key == "title" ? QStringList{expectedTitle(kind, page, whole)} : values(allowed, key);
        // A list may go on over several pages: each page shows some of it.
        const bool holds = repeatable(key)
            ? std::all_of(shown.begin(), shown.end(), [&](const QString& v) { return expected.contains(v); })
            : shown == expected;
        if (!holds)
            problems.append(at + QStringLiteral("its statement's %1 is not the certificate's.").arg(
                                     records::factLabel(key)));
    }
    for (const StatementRecord& record : page.records) {
        const StatementRecord* full = whole.record(record.number);
        if (!full) {
            problems.append(at + QStringLiteral("its statement names record %1, which the certificate does not.")
                                     .arg(record.number));
            continue;
        }
        // Facts the page leaves out are no problem here, since a record may be spread over pages.
        // Asking `has` first keeps a fact the certificate lacks from passing on an equal value
        // alone.
        for (const StatementFact& fact : record.facts) {
            if (!full->has(fact.key) || full->value(fact.key) != fact.value)
                problems.append(at + QStringLiteral("record %1, %2: its statement says %3, the certificate's says %4.")
                                         .arg(record.number)
                                         .arg(records::factLabel(fact.key), quoted(fact.value),
                                              quoted(full->value(fact.key))));
        }
    }
}

// Every fact of the whole is printed on some page.
void checkCovered(const QList<CertificateStatement>& pages, const CertificateStatement& whole, QStringList& problems)
{
    // Keys are enough for records because checkPart has already matched their values. Certificate
    // facts are kept with their values, since a repeatable key must have each of its values
    // printed.
    std::map<qsizetype, std::set<QByteArray>> printed;
    std::set<std::pair<QByteArray, QString>> certificateFacts;
    for (const CertificateStatement& page : pages) {
        for (const StatementFact& fact : page.facts)
            certificateFacts.insert({fact.key, fact.value});
        for (const StatementRecord& record : page.records) {
            for (const StatementFact& fact : record.facts)
                printed[record.number].insert(fact.key);
        }
    }
    const bool form = whole.records.size() == 1;
    const QList<StatementFact> expected = form ? whole.facts : summaryFacts(whole);
    for (const StatementFact& fact : expected) {
        // The title is left out because table pages may each carry a different one; checkPart has
        // judged them already.
        if (fact.key != "title" && !certificateFacts.count({fact.key, fact.value})) {
            problems.append(QStringLiteral("No page prints the certificate's %1.").arg(records::factLabel(fact.key)));
            return;
        }
    }
    for (const StatementRecord& record : whole.records) {
        for (const StatementFact& fact : record.facts) {
            // The line's hash is for the database, not the reader; a
            // table prints what a table row holds.
            if (fact.key == "line")
                continue;
            const std::span<const char* const> table = certificateTableFacts();
            if (!form && std::none_of(table.begin(), table.end(), [&](const char* key) { return fact.key == key; }))
                continue;
            // Indexing creates an empty set for a record that is on no page, so its first expected
            // fact is reported as missing.
            if (!printed[record.number].count(fact.key)) {
                problems.append(QStringLiteral("No page prints record %1's %2.")
                                    .arg(record.number)
                                    .arg(records::factLabel(fact.key)));
                return;
            }
        }
    }
}

// One printed line: `center` is the height of its middle in dots. The pointers refer to the
// caller's lists, which must outlive the rows.
struct Row {
    int center = 0;
    QList<const PrintedText*> printed;
    QList<const platform::PdfWord*> shown;
};

QString joined(const QList<const PrintedText*>& texts)
{
    QString text;
    for (const PrintedText* t : texts)
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + t->text;
    return text;
}

QString joined(const QList<const platform::PdfWord*>& words)
{
    QString text;
    for (const platform::PdfWord* w : words)
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + w->text;
    return text;
}

} // namespace

// An inch is 72 points or 254 tenths of a millimetre. A page 595.28 points wide gives 2100.02,
// which rounds to 2100, the width of A4.
CertificatePaper paperOfPage(const QSizeF& points)
{
    return {int(std::lround(points.width() * 254.0 / 72.0)), int(std::lround(points.height() * 254.0 / 72.0))};
}

// Works in both directions: a word far from any printed line is reported at once, and a printed
// line whose words are missing fails when the rows are compared.
QStringList comparePageText(int pageNumber, const QList<PrintedText>& printed, const QList<platform::PdfWord>& shown)
{
    QStringList problems;
    const QString at = QStringLiteral("Page %1").arg(pageNumber);

    // The lines the statement prints, top to bottom, each at the middle of
    // its characters' height.
    std::map<int, Row> rows;
    // Cells written side by side share the same top and fall into one row, whatever order they
    // were written in.
    for (const PrintedText& text : printed) {
        Row& row = rows[text.box.y()];
        // At 600 dots per inch, 8-point text gets its middle 37 dots below its top.
        row.center = text.box.y() + int(0.56 * text.pointSize * kDotsPerPoint);
        row.printed.append(&text);
    }
    for (const platform::PdfWord& word : shown) {
        const double middle = word.box.center().y() * kDotsPerPoint;
        Row* nearest = nullptr;
        for (auto& [top, row] : rows) {
            if (!nearest || std::abs(row.center - middle) < std::abs(nearest->center - middle))
                nearest = &row;
        }
        // The limit of 45 dots stays under half the 100 dots between lines of 8-point text, so a
        // word cannot be near enough to two such lines.
        if (!nearest || std::abs(nearest->center - middle) > 45) {
            problems.append(QStringLiteral("%1 shows %2 where its signed statement prints nothing.")
                                .arg(at, quoted(word.text)));
            continue;
        }
        nearest->shown.append(&word);
    }

    for (auto& [top, row] : rows) {
        std::sort(row.printed.begin(), row.printed.end(),
                  [](const PrintedText* a, const PrintedText* b) { return a->box.x() < b->box.x(); });
        std::sort(row.shown.begin(), row.shown.end(), [](const platform::PdfWord* a, const platform::PdfWord* b) {
            return a->box.x() < b->box.x();
        });
        if (essence(joined(row.printed)) == essence(joined(row.shown)))
            continue;
        // Name what was printed where the page shows something else: the
        // first text whose place shows other words.
        const PrintedText* culprit = nullptr;
        QString instead;
        for (const PrintedText* text : row.printed) {
            QList<const platform::PdfWord*> there;
            for (const platform::PdfWord* word : row.shown) {
                const double middle = word->box.center().x() * kDotsPerPoint;
                // A word belongs to the text over which its middle lies, with 20 dots of slack on
                // both sides for small differences in character widths.
                if (middle >= text->box.left() - 20 && middle <= text->box.right() + 20)
                    there.append(word);
            }
            if (essence(joined(there)) != essence(text->text)) {
                culprit = text;
                instead = joined(there);
                break;
            }
        }
        // Each text found its own words, yet the line differs, for instance through an extra word
        // in the gap between two columns. The whole line is then quoted.
        if (!culprit) {
            problems.append(QStringLiteral("%1 shows %2 where its signed statement prints %3.")
                                .arg(at, quoted(joined(row.shown)), quoted(joined(row.printed))));
            continue;
        }
        QString what;
        // Labels, headings and the foot are written with record 0 and no fact, so a difference in
        // them is reported by page alone.
        if (culprit->record > 0)
            what += QStringLiteral(", record %1").arg(culprit->record);
        if (!culprit->fact.isEmpty())
            what += QStringLiteral(", %1").arg(records::factLabel(culprit->fact));
        problems.append(QStringLiteral("%1%2: the page shows %3 where its signed statement prints %4.")
                            .arg(at, what, quoted(instead), quoted(culprit->text)));
    }
    return problems;
}

PageCheck checkCertificatePages(const CertificateStatement& whole, const QByteArray& wholeText,
                                const platform::PdfPages& pdf, const records::PublicKey& key)
{
    PageCheck check;
    const int pages = pdf.pageCount();
    if (pages <= 0) {
        check.failure = QStringLiteral("The PDF file has no pages to check.");
        return check;
    }
    // The title is derived again from the records; the pages' titles are later held against it or
    // against the records they name.
    if (whole.fact("title") != documentTitle(anyRecordCertified(whole.records)))
        check.problems.append(QStringLiteral("The certificate's title does not say what its records certify."));

    QList<CertificateStatement> statements;
    for (int i = 0; i < pages; ++i) {
        const int number = i + 1;
        const QString at = QStringLiteral("Page %1: ").arg(number);
        const QSizeF size = pdf.pageSize(i);
        const CertificatePaper paper = paperOfPage(size);
        // The zone is widened by six modules on each side, more than the four-module quiet zone,
        // so the code is read with its blank border.
        const QRect zone = certificateQrZone(paper).adjusted(-kQrModuleDots * 6, -kQrModuleDots * 6,
                                                            kQrModuleDots * 6, kQrModuleDots * 6);
        const QRectF region(zone.x() / kDotsPerPoint, zone.y() / kDotsPerPoint, zone.width() / kDotsPerPoint,
                            zone.height() / kDotsPerPoint);
        const platform::GreyImage picture = pdf.render(i, region, kQrReadingDotsPerInch);
        if (picture.width == 0) {
            check.failure = at + QStringLiteral("it cannot be drawn to read its QR code.");
            return check;
        }
        const QList<QByteArray> codes = decodeQrCodes(picture);
        // Exactly one code is required, since with two it would be open which statement speaks for
        // the page.
        if (codes.size() != 1) {
            check.problems.append(at + (codes.isEmpty() ? QStringLiteral("no QR code can be read where its signed "
                                                                         "statement belongs.")
                                                        : QStringLiteral("it has more than one QR code where its "
                                                                         "signed statement belongs.")));
            continue;
        }
        // Nothing in the statement is used until its signature has been verified with the
        // station's key.
        const records::ParsedStatement parsed = records::parseStatement(codes.first());
        if (!parsed.ok() || !parsed.signatureValid(key)) {
            check.problems.append(at + QStringLiteral("its QR code is not a statement signed with the station's "
                                                      "key."));
            continue;
        }
        const CertificateStatement& page = parsed.statement;
        const CertificatePageKind kind = certificatePageKind(whole, page);
        // A page whose statement is not part of this certificate skips the text comparison, which
        // would only repeat the same difference in other words.
        const qsizetype before = check.problems.size();
        checkPart(number, pages, kind, page, whole, wholeText, check.problems);
        if (check.problems.size() > before)
            continue;
        statements.append(page);
        // The page is drawn by the function that laid out the certificate, so wording and
        // positions agree as long as statement and paper do.
        check.problems += comparePageText(number, drawCertificatePage(kind, page, paper).texts, pdf.words(i));
    }
    // Pages with problems were left out of `statements`; checking coverage without them would
    // report their facts as missing.
    if (check.problems.isEmpty())
        checkCovered(statements, whole, check.problems);
    return check;
}

} // namespace printing
