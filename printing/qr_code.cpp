#include "qr_code.h"

#include <qrencode.h>

namespace printing {

std::optional<platform::MonochromeImage> encodeQrCode(QByteArrayView bytes)
{
    if (bytes.isEmpty() || bytes.size() > 8000)
        return std::nullopt;
    QRcode* encoded = QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.data()), 0,
                                        QR_ECLEVEL_L);
    if (!encoded)
        return std::nullopt;
    platform::MonochromeImage code;
    code.width = encoded->width;
    code.height = encoded->width;
    code.black.resize(size_t(code.width) * size_t(code.height));
    for (size_t i = 0; i < code.black.size(); ++i)
        code.black[i] = (encoded->data[i] & 1) != 0;
    QRcode_free(encoded);
    return code;
}

} // namespace printing
