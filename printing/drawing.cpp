/*
 * Gives a list of drawing operations its two uses: describe() turns it into text, and replay()
 * sends it to a printer in list order. Both must know each alternative of DrawOp. std::visit
 * refuses to compile if Describer lacks one, but the chain of tests in replay() would pass over it
 * silently, so a new operation needs a branch there.
 */
#include "drawing.h"

namespace printing {

namespace {

struct Describer {
    QString operator()(const SetFont& op) const
    {
        // The colour is padded to six hexadecimal digits, so 255 reads #0000ff.
        return QStringLiteral("font %1 %2 %3 #%4")
            .arg(op.font.name)
            .arg(op.font.pointSize)
            .arg(op.font.bold ? QStringLiteral("bold") : QStringLiteral("regular"))
            .arg(op.font.rgb, 6, 16, QLatin1Char('0'));
    }
    QString operator()(const TextOut& op) const
    {
        // The text is inserted last, so a "%1" within it is not taken for a placeholder.
        return QStringLiteral("text %1,%2 \"%3\"").arg(op.x).arg(op.y).arg(op.text);
    }
    QString operator()(const DrawBitmap& op) const
    {
        return QStringLiteral("bitmap %1 %2,%3 %4x%5")
            .arg(op.path)
            .arg(op.target.x())
            .arg(op.target.y())
            .arg(op.target.width())
            .arg(op.target.height());
    }
    QString operator()(const DrawMonochrome& op) const
    {
        return QStringLiteral("image %1x%2 %3,%4 %5x%6")
            .arg(op.image.width)
            .arg(op.image.height)
            .arg(op.target.x())
            .arg(op.target.y())
            .arg(op.target.width())
            .arg(op.target.height());
    }
    QString operator()(const FillRects& op) const
    {
        QStringList lines;
        for (const QRect& rect : op.rects)
            lines.append(QStringLiteral("fill %1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height()));
        // Several rectangles share one string with line breaks, so the list from describe(Drawing)
        // still has one entry per operation.
        return lines.join(u'\n');
    }
};

} // namespace

QString describe(const DrawOp& op)
{
    return std::visit(Describer{}, op);
}

QStringList describe(const Drawing& drawing)
{
    QStringList lines;
    lines.reserve(qsizetype(drawing.size()));
    for (const DrawOp& op : drawing)
        lines.append(describe(op));
    return lines;
}

bool replay(const Drawing& drawing, platform::Printer& printer)
{
    for (const DrawOp& op : drawing) {
        if (const auto* font = std::get_if<SetFont>(&op)) {
            printer.setFont(font->font);
        } else if (const auto* text = std::get_if<TextOut>(&op)) {
            printer.textOut(text->x, text->y, text->text);
        } else if (const auto* bitmap = std::get_if<DrawBitmap>(&op)) {
            // Zero or less means nothing was drawn. Earlier operations remain on the job, and
            // aborting it is left to the caller, as PrintLabel does.
            if (printer.drawBitmap(bitmap->path, bitmap->target) <= 0)
                return false;
        } else if (const auto* fill = std::get_if<FillRects>(&op)) {
            printer.fillRects(fill->rects);
        } else if (const auto* picture = std::get_if<DrawMonochrome>(&op)) {
            printer.drawMonochrome(picture->image, picture->target);
        }
    }
    return true;
}

} // namespace printing
