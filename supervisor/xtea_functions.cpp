/*
 * Turns short texts into upper-case hexadecimal and back with the XTEA block cipher. A text's
 * character codes are packed eight at a time into two 32-bit words, each pair is enciphered, and
 * the words are written out as digits; deciphering walks the same path backwards. Both directions
 * raise a local copy of the first key word by one after each block, so they must take the blocks
 * in the same order from the first.
 */
#include "xtea_functions.h"

namespace supervisor {

namespace {

constexpr int maxCharacters = 80;
constexpr int charactersPerBlock = 8;
constexpr int maxBlocks = maxCharacters / charactersPerBlock;
constexpr int hexDigitsPerBlock = 16;

// Codes are not masked to a byte. "ABCD" gives 0x41424344, while a code of 0x0141 in the second
// place also sets the lowest bit of the top byte.
quint32 bigEndianWord(const quint32* codes)
{
    return (codes[0] << 24) | (codes[1] << 16) | (codes[2] << 8) | codes[3];
}

void appendHexWord(QString& out, quint32 word)
{
    // The padding to eight digits keeps every block at 16 digits, which DecipherFromHex relies on
    // to find the blocks: 0x1F becomes 0000001F.
    out += QStringLiteral("%1").arg(word, 8, 16, QLatin1Char('0')).toUpper();
}

int hexDigitValue(QChar digit)
{
    const char16_t c = digit.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

} // namespace

void XteaEncipherBlock(XteaBlock& block, const XteaKey& key, unsigned cycles)
{
    quint32 w0 = block[0];
    quint32 w1 = block[1];
    quint32 sum = 0;
    for (unsigned i = 0; i < cycles; ++i) {
        w0 += (((w1 << 4) ^ (w1 >> 5)) + w1) ^ (sum + key[sum & 3]);
        sum += XteaDelta;
        w1 += (((w0 << 4) ^ (w0 >> 5)) + w0) ^ (sum + key[(sum >> 11) & 3]);
    }
    block = {w0, w1};
}

void XteaDecipherBlock(XteaBlock& block, const XteaKey& key, unsigned cycles)
{
    quint32 w0 = block[0];
    quint32 w1 = block[1];
    // Starts from the sum that enciphering ends with: for 32 cycles, 0x9E3779B9 * 32 modulo 2^32
    // is 0xC6EF3720. The steps are then undone in reverse, w1 before w0.
    quint32 sum = XteaDelta * cycles;
    for (unsigned i = 0; i < cycles; ++i) {
        w1 -= (((w0 << 4) ^ (w0 >> 5)) + w0) ^ (sum + key[(sum >> 11) & 3]);
        sum -= XteaDelta;
        w0 -= (((w1 << 4) ^ (w1 >> 5)) + w1) ^ (sum + key[sum & 3]);
    }
    block = {w0, w1};
}

XteaCipher LoadXteaKey(const XteaKey& passwordKey)
{
    return XteaCipher(passwordKey, XteaCycles);
}

QString XteaCipher::EncipherToHex(const QString& text) const
{
    const qsizetype length = text.size();
    if (length == 0 || length > maxCharacters)
        return QString();

    std::array<quint32, maxCharacters> codes{};
    for (qsizetype i = 0; i < length; ++i)
        codes[size_t(i)] = text[i].unicode();

    // The key is copied because the loop changes it and the method is const.
    XteaKey key = m_key;
    QString hex;
    for (int b = 0;; ++b) {
        const quint32* group = codes.data() + b * charactersPerBlock;
        XteaBlock block = {bigEndianWord(group), bigEndianWord(group + 4)};
        XteaEncipherBlock(block, key, m_cycles);
        appendHexWord(hex, block[0]);
        appendHexWord(hex, block[1]);
        ++key[0];
        // A zero code ends the text; a text of exactly 8n characters stops
        // after block n - 1.
        if (b == maxBlocks - 1 || codes[size_t((b + 1) * charactersPerBlock)] == 0)
            break;
    }
    return hex;
}

QString XteaCipher::DecipherFromHex(const QString& hex) const
{
    const qsizetype digits = hex.size();
    if (digits == 0 || digits % hexDigitsPerBlock != 0)
        return QString();

    // Digits past the tenth block are ignored, not refused, so a bad digit there goes unnoticed.
    const int blocks = int(std::min<qsizetype>(digits / hexDigitsPerBlock, maxBlocks));
    XteaKey key = m_key;
    QString text;
    for (int b = 0; b < blocks; ++b) {
        std::array<quint32, charactersPerBlock> bytes{};
        for (int i = 0; i < charactersPerBlock; ++i) {
            const qsizetype at = qsizetype(b) * hexDigitsPerBlock + 2 * i;
            const int high = hexDigitValue(hex[at]);
            const int low = hexDigitValue(hex[at + 1]);
            if (high < 0 || low < 0)
                return QString();
            bytes[size_t(i)] = quint32(high * 16 + low);
        }
        XteaBlock block = {bigEndianWord(bytes.data()), bigEndianWord(bytes.data() + 4)};
        XteaDecipherBlock(block, key, m_cycles);
        for (const quint32 word : block) {
            for (int shift = 24; shift >= 0; shift -= 8) {
                // Zero bytes are the padding of a last block that was not full: "AB" is enciphered
                // with six of them.
                const auto byte = char16_t((word >> shift) & 0xFF);
                if (byte != 0)
                    text += QChar(byte);
            }
        }
        ++key[0];
    }
    return text;
}

} // namespace supervisor
