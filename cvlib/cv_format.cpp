/*
 * Decides by range tests on the code point whether an edit may take a typed character; the edit
 * kind matters to fHex alone.
 */
#include "cv_format.h"

namespace cvlib {

namespace {

constexpr bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
// Only ASCII letters count, so U+00E9 fails both fAlpha and fAlphaNumeric.
constexpr bool isLetter(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }
constexpr bool isHexLetter(char32_t c) { return (c >= U'A' && c <= U'F') || (c >= U'a' && c <= U'f'); }

} // namespace

bool acceptsTypedCharacter(TFormat format, char32_t c, EditKind kind)
{
    constexpr char32_t backspace = 8;
    constexpr char32_t carriageReturn = 13;
    // Tested ahead of the switch, so the closed sets below need not list them.
    if (c == backspace || c == carriageReturn)
        return true;
    switch (format) {
    case fDefault:
        return true;
    case fNoComma:
        return c != U',';
    case fAlpha:
        return isLetter(c);
    case fNumeric:
        return c == U'-' || isDigit(c);
    case fAlphaNumeric:
        return isDigit(c) || isLetter(c);
    case fReal:
        return c == U'-' || c == U'.' || isDigit(c);
    case fHex:
        return isDigit(c) || isHexLetter(c) || (c == U' ' && kind == EditKind::Edit);
    }
    // Reached only when `format` holds a value that is none of the enumerators.
    return false;
}

} // namespace cvlib
