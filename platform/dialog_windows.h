#pragma once

#include <Qt>

class QWidget;

namespace platform {

// The window a dialog opened now belongs to, so that it opens centred over
// that window and stays above it: the modal dialog in front, else the active
// window, else a window that keeps itself above the others (the splash at
// start-up), else the program's main window. None only before any window is
// shown.
QWidget* dialogOwner();

// A dialog's frame: a title and a close button, no minimise or maximise.
Qt::WindowFlags dialogWindowFlags();

} // namespace platform
