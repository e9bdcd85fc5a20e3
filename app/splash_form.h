#pragma once

#include <QWidget>

namespace app {

// Shown while the windows are created at program start; no behaviour of its
// own.
class TSplashForm : public QWidget {
    Q_OBJECT
public:
    explicit TSplashForm(QWidget* parent = nullptr);
};

} // namespace app
