#pragma once

namespace app {

// The windows are designed with the Windows fonts Tahoma, MS Sans Serif and
// Courier New. Maps those family names to metric-compatible free fonts for
// this process only; the user's font configuration is not touched.
void installFontSubstitutes();

} // namespace app
