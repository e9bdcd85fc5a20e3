#pragma once

#include <QWidget>

namespace app {

// Shown while the windows are created at program start; no behaviour of its
// own.
class TSplashForm : public QWidget {
    Q_OBJECT
public:
    explicit TSplashForm(QWidget* parent = nullptr);

    // Shows the splash and returns once it is on the screen, painted: the
    // start-up that follows keeps the program too busy to paint it later.
    void showPainted();
};

} // namespace app
