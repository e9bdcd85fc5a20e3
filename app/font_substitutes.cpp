/*
 * Fills Qt's process-wide font substitution table, which is consulted when a requested family is
 * not installed.
 */
#include "font_substitutes.h"

#include <QFont>
#include <QStringList>

namespace app {

void installFontSubstitutes()
{
    // Order matters: the first installed family is used.
    const QStringList sans = {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), sans);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    // Fixed-pitch like Courier New, so character columns stay aligned.
    QFont::insertSubstitutions(QStringLiteral("Courier New"),
                               {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
}

} // namespace app
