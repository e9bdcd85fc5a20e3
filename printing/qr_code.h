#pragma once

#include "drawing.h"

#include "platform/pdf_pages.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>
#include <vector>

namespace printing {

// The bytes as one QR code (byte mode, error correction level L), through
// libqrencode: one pixel per module, without the light margin around it,
// which is the layout's. Nothing when they do not fit the largest QR code.
std::optional<platform::MonochromeImage> encodeQrCode(QByteArrayView bytes);

// The most bytes a code of at most `modules` modules a side holds, as
// encodeQrCode() writes them.
int largestQrCodeBytes(int modules);
// The modules a side of the code encodeQrCode() makes of that many bytes;
// 0 when they fit no code.
int qrCodeModules(qsizetype bytes);

// The contents of every QR code zbar finds in the picture, byte for byte.
QList<QByteArray> decodeQrCodes(const platform::GreyImage& image);

} // namespace printing
