#pragma once

#include <QString>

namespace printing {

// The faces a certificate is printed in: Liberation Sans (Arial's widths)
// and Liberation Mono (Courier New's).
enum class CertificateFace { Sans, SansBold, Mono };

// A character's advance in 2048ths of an em. Characters of other scripts
// come from a fallback font and are taken as an em wide, which none exceeds.
int advanceOf(char32_t c, CertificateFace face);

// The width of `text` in dots, from the fonts' own widths rather than from
// whatever fonts the machine has: a layout made from it is the same on every
// machine, so a certificate can be laid out again and compared with its
// pages.
int textWidthDots(const QString& text, CertificateFace face, int pointSize, int dotsPerInch);

} // namespace printing
