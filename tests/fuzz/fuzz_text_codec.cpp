// A line of any file the program reads: UTF-8, or Windows-1252 from the
// Windows program.

#include "fuzz_check.h"

#include "platform/text_codec.h"

#include <QSet>

using namespace platform;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every byte has a character of its own, so a Windows-1252 line is
    // written back as UTF-8 without losing a byte's meaning.
    QByteArray everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte.append(static_cast<char>(b));
    const QString text = decodeWindows1252(everyByte);
    FUZZ_CHECK(text.size() == 256);
    FUZZ_CHECK(QSet<QChar>(text.begin(), text.end()).size() == 256);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes = fuzz::bytesOf(data, size);

    // Qt's decoder is the second opinion: valid UTF-8, and only that, comes
    // back byte for byte. It drops a byte order mark at the start, so it is
    // shown the bytes behind a letter.
    const QByteArray behindLetter = "x" + bytes.toByteArray();
    const bool valid = isValidUtf8(bytes);
    FUZZ_CHECK(valid == (QString::fromUtf8(behindLetter).toUtf8() == behindLetter));

    const QString text = decodeLine(bytes);
    if (valid) {
        // UTF-8 text decodes to itself, less a byte order mark at its start.
        const QByteArrayView byteOrderMark("\xEF\xBB\xBF");
        const QByteArrayView withoutMark = bytes.startsWith(byteOrderMark) ? bytes.sliced(3) : bytes;
        FUZZ_CHECK(encodeLine(text) == withoutMark);
    } else {
        FUZZ_CHECK(text == decodeWindows1252(bytes));
        FUZZ_CHECK(text.size() == bytes.size());
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            FUZZ_CHECK(byte < 0x80 || byte >= 0xA0 ? text[i].unicode() == byte : text[i].unicode() > 0x7F);
        }
    }

    // What the program writes reads back as the same text, but for a byte
    // order mark at its start.
    const QByteArray written = encodeLine(text);
    FUZZ_CHECK(isValidUtf8(written));
    FUZZ_CHECK(decodeLine(written) == (text.startsWith(QChar(0xFEFF)) ? text.sliced(1) : text));
    return 0;
}
