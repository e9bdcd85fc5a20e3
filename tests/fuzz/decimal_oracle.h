#pragma once

#include <QString>
#include <QStringView>

#include <limits>
#include <optional>

namespace fuzz {

// A machine number field judged by Qt's own conversion instead of the
// program's: an optional sign, then digits only, within 32 bits.
inline std::optional<qint32> decimal32(QStringView text)
{
    QStringView digits = text;
    if (!digits.isEmpty() && (digits.front() == u'+' || digits.front() == u'-'))
        digits = digits.mid(1);
    if (digits.isEmpty())
        return std::nullopt;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    if (!ok || value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(value);
}

} // namespace fuzz
