#pragma once

class QWidget;

namespace cvlib {

// Moves a shown window, and shrinks it where it is larger than the screen,
// so that all of it lies on the screen it is most on, its frame and title bar
// included: a placement kept from another screen or another resolution must
// never leave a window out of reach. A window wholly on a screen, maximised
// or full screen is left as it is.
void keepOnScreen(QWidget& window);

} // namespace cvlib
