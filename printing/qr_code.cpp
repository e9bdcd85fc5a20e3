/*
 * Converts between bytes and QR codes: libqrencode draws a code and zbar reads codes back from a
 * grey picture. The two size functions share one capacity table, so a layout can learn how large a
 * code will be, or how much fits a given space, without encoding anything.
 */
#include "qr_code.h"

#include <qrencode.h>
#include <zbar.h>

using namespace zbar;

#include <algorithm>
#include <iterator>
#include <memory>

namespace printing {

std::optional<platform::MonochromeImage> encodeQrCode(QByteArrayView bytes)
{
    if (bytes.isEmpty() || bytes.size() > 8000)
        return std::nullopt;
    // Version 0 lets the library choose the smallest version that holds the bytes; it returns null
    // when none does.
    QRcode* encoded = QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.data()), 0,
                                        QR_ECLEVEL_L);
    if (!encoded)
        return std::nullopt;
    platform::MonochromeImage code;
    code.width = encoded->width;
    code.height = encoded->width;
    code.black.resize(size_t(code.width) * size_t(code.height));
    // Only the lowest bit of a module's byte is its colour; the other bits describe the module's
    // role in the code.
    for (size_t i = 0; i < code.black.size(); ++i)
        code.black[i] = encoded->data[i] & 1;
    QRcode_free(encoded);
    return code;
}

namespace {

// Bytes a code of each version holds in byte mode at error correction level
// L; a version's code is 17 + 4 * version modules a side.
constexpr int kBytes[] = {17,   32,   53,   78,   106,  134,  154,  192,  230,  271,
                                     321,  367,  425,  458,  520,  586,  644,  718,  792,  858,
                                     929,  1003, 1091, 1171, 1273, 1367, 1465, 1528, 1628, 1732,
                                     1840, 1952, 2068, 2188, 2303, 2431, 2563, 2699, 2809, 2953};

} // namespace

int largestQrCodeBytes(int modules)
{
    // For 40 modules, (40 - 17) / 4 gives version 5, which is 37 modules a side and holds 106
    // bytes. Below 21 modules the result is under 1, so nothing fits.
    const int version = std::min((modules - 17) / 4, int(std::size(kBytes)));
    return version < 1 ? 0 : kBytes[version - 1];
}

int qrCodeModules(qsizetype bytes)
{
    // The table rises, so the first hit is the smallest version: 100 bytes pass 78, stop at 106
    // and give 37 modules.
    for (size_t version = 1; version <= std::size(kBytes); ++version) {
        if (bytes <= kBytes[version - 1])
            return 17 + 4 * int(version);
    }
    return 0;
}

QList<QByteArray> decodeQrCodes(const platform::GreyImage& image)
{
    QList<QByteArray> found;
    // zbar reads width times height bytes from the bare pointer, so a shorter buffer must be
    // turned away here.
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() < qsizetype(image.width) * image.height)
        return found;
    const std::unique_ptr<zbar_image_scanner_t, void (*)(zbar_image_scanner_t*)> scanner(
        zbar_image_scanner_create(), zbar_image_scanner_destroy);
    // Switches every symbology off first; after the next line it would switch QR codes off again.
    zbar_image_scanner_set_config(scanner.get(), ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner.get(), ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    // The statement's bytes as they are, not turned into some character set.
    zbar_image_scanner_set_config(scanner.get(), ZBAR_QRCODE, ZBAR_CFG_BINARY, 1);
    const std::unique_ptr<zbar_image_t, void (*)(zbar_image_t*)> picture(zbar_image_create(), zbar_image_destroy);
    zbar_image_set_format(picture.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(picture.get(), unsigned(image.width), unsigned(image.height));
    // The null cleanup handler leaves the pixels with the caller's image, which outlives the scan.
    zbar_image_set_data(picture.get(), image.pixels.constData(), unsigned(image.width) * unsigned(image.height),
                        nullptr);
    if (zbar_scan_image(scanner.get(), picture.get()) <= 0)
        return found;
    for (const zbar_symbol_t* symbol = zbar_image_first_symbol(picture.get()); symbol;
         symbol = zbar_symbol_next(symbol)) {
        // The symbols belong to the picture, so their bytes are copied, by length so that zero
        // bytes survive.
        found.append(QByteArray(zbar_symbol_get_data(symbol), int(zbar_symbol_get_data_length(symbol))));
    }
    return found;
}

} // namespace printing
