#pragma once

namespace cvlib {

// Which typed characters an edit of the library lets through.
enum TFormat {
    fDefault,      // every character
    fAlpha,        // letters A-Z, a-z
    fNumeric,      // "-" and digits
    fAlphaNumeric, // digits and letters A-Z, a-z
    fReal,         // "-", "." and digits
    fHex,          // digits, A-F, a-f, and in a TCvEdit the space
    fNoComma,      // everything but the comma, which separates record fields
};

// The kind of edit asking: only a TCvEdit lets a space through fHex.
enum class EditKind { Edit, LabeledEdit };

// True when a typed character passes the format. Backspace and carriage
// return pass every format; the closed formats refuse everything else outside
// their set, control characters and codes above 255 included.
bool acceptsTypedCharacter(TFormat format, char32_t character, EditKind kind);

} // namespace cvlib
