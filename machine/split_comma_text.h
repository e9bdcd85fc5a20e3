#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace machine {

// Cuts comma text into fields, as the machine's replies and the record lines
// are written: the comma separates fields; a field that begins with a double
// quote runs to its closing quote, with a doubled quote standing for one;
// outside quotes, characters of code 1 to 32 separate fields as well and are
// skipped around them; a comma at the very end gives one more, empty field;
// a NUL ends the text; an empty text gives no fields.
//
// Works on Unicode text: convert 8-bit machine replies with fromLatin1 and
// record lines with platform::decodeLine first. Characters above 127 are
// ordinary field characters.
QStringList SplitCommaText(QStringView text);

} // namespace machine
