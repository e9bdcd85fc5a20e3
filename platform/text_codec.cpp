/*
 * Turns the bytes of a line into text and back. Decoding tries strict UTF-8 first and falls back
 * to Windows-1252, where each byte value has a character, so a line is decoded whatever bytes it
 * holds. Encoding is UTF-8 only.
 */
#include "text_codec.h"

namespace platform {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five bytes the
// code page leaves undefined map to the C1 control of the same value.
constexpr char16_t windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

bool isValidUtf8(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        int continuation;
        char32_t minimum;
        char32_t code;
        if ((lead & 0xE0) == 0xC0) {
            continuation = 1;
            minimum = 0x80;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            continuation = 2;
            minimum = 0x800;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            continuation = 3;
            minimum = 0x10000;
            code = lead & 0x07;
        } else {
            return false;
        }
        // With lead 0xE2 and two bytes left, 2 <= 2 rejects the cut-off sequence before p[2] is
        // read past the end.
        if (end - p <= continuation)
            return false;
        for (int i = 1; i <= continuation; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        // Rejects overlong forms, surrogates and values beyond Unicode: C0 80 decodes to 0, below
        // its minimum of 0x80, and ED A0 80 gives 0xD800.
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        p += continuation + 1;
    }
    return true;
}

QString decodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        // Where char is signed, byte 0x80 would be negative and miss the table; as 128 it takes
        // entry 0, the euro sign.
        const auto value = static_cast<unsigned char>(byte);
        *out++ = (value >= 0x80 && value < 0xA0) ? QChar(windows1252High[value - 0x80]) : QChar(value);
    }
    return text;
}

QString decodeLine(QByteArrayView bytes)
{
    if (isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return decodeWindows1252(bytes);
}

QByteArray encodeLine(const QString& text)
{
    return text.toUtf8();
}

} // namespace platform
