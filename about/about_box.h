#pragma once

#include <QDialog>

namespace cvlib {
class TCvVersionInfo;
}

// The about box of the "&Help" menu. Its version component also gives the
// main window the debug flag and build number for its caption.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    cvlib::TCvVersionInfo* CvVersionInfo = nullptr;
};
