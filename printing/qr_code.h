#pragma once

#include "drawing.h"

#include <QByteArrayView>

#include <optional>
#include <vector>

namespace printing {

// The bytes as one QR code (byte mode, error correction level L), through
// libqrencode: one pixel per module, without the light margin around it,
// which is the layout's. Nothing when they do not fit the largest QR code.
std::optional<platform::MonochromeImage> encodeQrCode(QByteArrayView bytes);

} // namespace printing
