#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

namespace supervisor {

// The supervisor password is kept enciphered with XTEA (Needham and Wheeler)
// as upper-case hexadecimal text; a typed password is checked by enciphering
// it the same way and comparing the texts.

using XteaKey = std::array<quint32, 4>;   // K[0] to K[3]
using XteaBlock = std::array<quint32, 2>; // W0, W1

inline constexpr quint32 XteaDelta = 0x9E3779B9;
inline constexpr unsigned XteaCycles = 32; // each cycle updates both halves

// The published routines, in place, arithmetic modulo 2^32.
void XteaEncipherBlock(XteaBlock& block, const XteaKey& key, unsigned cycles);
void XteaDecipherBlock(XteaBlock& block, const XteaKey& key, unsigned cycles);

// The cipher loaded with a password key. Each text operation starts from the
// loaded key words: the block-by-block change of K[0] never carries over from
// one operation to the next.
class XteaCipher {
public:
    // Up to 80 characters, 8 to a block, the first character of a block in
    // the most significant byte of W0; block b is enciphered under K[0] + b.
    // Gives 16 upper-case hexadecimal digits per started block, or an empty
    // text for an empty text or one of more than 80 characters. Characters
    // are taken by their 16-bit codes; codes above 255 overlap their
    // neighbours' bytes.
    QString EncipherToHex(const QString& text) const;

    // The inverse: up to 160 digits (either case) are read; zero bytes are
    // left out. Empty when the number of digits is 0 or not a multiple of
    // 16, or when a digit is not hexadecimal.
    QString DecipherFromHex(const QString& hex) const;

private:
    friend XteaCipher LoadXteaKey(const XteaKey& passwordKey);
    XteaCipher(const XteaKey& key, unsigned cycles) : m_key(key), m_cycles(cycles) {}

    XteaKey m_key;
    unsigned m_cycles;
};

// The cipher under `passwordKey` and 32 cycles.
XteaCipher LoadXteaKey(const XteaKey& passwordKey);

} // namespace supervisor
