/*
 * Converts a text to a signed 32-bit number digit by digit, giving up at the first character or
 * size that does not fit.
 */
#include "decimal_integer.h"

#include <limits>

namespace machine {

std::optional<qint32> parseDecimalInteger(QStringView text)
{
    qsizetype p = 0;
    bool negative = false;
    if (p < text.size() && (text[p] == u'-' || text[p] == u'+')) {
        negative = text[p] == u'-';
        ++p;
    }
    if (p == text.size())
        return std::nullopt;

    // The negative side reaches one further: "-2147483648" parses, "2147483648" does not.
    const qint64 limit = negative ? -qint64(std::numeric_limits<qint32>::min()) : std::numeric_limits<qint32>::max();
    qint64 value = 0;
    for (; p < text.size(); ++p) {
        const char16_t c = text[p].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<qint32>(negative ? -value : value);
}

} // namespace machine
