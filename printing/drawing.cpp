#include "drawing.h"

namespace printing {

namespace {

struct Describer {
    QString operator()(const SetFont& op) const
    {
        return QStringLiteral("font %1 %2 %3 #%4")
            .arg(op.font.name)
            .arg(op.font.pointSize)
            .arg(op.font.bold ? QStringLiteral("bold") : QStringLiteral("regular"))
            .arg(op.font.rgb, 6, 16, QLatin1Char('0'));
    }
    QString operator()(const TextOut& op) const
    {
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
            if (printer.drawBitmap(bitmap->path, bitmap->target) <= 0)
                return false;
        }
    }
    return true;
}

} // namespace printing
