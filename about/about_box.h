#pragma once

#include <QDialog>
#include <QPoint>

#include <optional>

class ClickableLabel;
class QFrame;
class QLabel;
class QPixmap;
class QPushButton;

namespace cvlib {
class TCvVersionInfo;
}

// The about box of the "&Help" menu: product, version, company, copyright
// and web link, all from the program's version record. Its version component
// also gives the main window the debug flag and build number for its caption.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    // The main window's outer top-left corner; each showing puts the box 20
    // pixels right of and 40 below it.
    void placeBeside(const QPoint& mainTopLeft);
    // The product logo, the same picture as the main window's.
    void setProgramIcon(const QPixmap& picture);

    // Fills the texts from CvVersionInfo and places the box.
    void FormActivate();
    void OKButtonClick();
    // Shows the build number.
    void VersionLabelClick();
    // Opens the web link in the browser.
    void wwwLabelClick();

    cvlib::TCvVersionInfo* CvVersionInfo = nullptr;

    QFrame* Panel1 = nullptr;
    QFrame* PanelLogo = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductNameLabel = nullptr;
    ClickableLabel* VersionLabel = nullptr;
    QLabel* CompanyNameLabel = nullptr;
    QLabel* CopyrightLabel = nullptr;
    ClickableLabel* wwwLabel = nullptr;
    QPushButton* OKButton = nullptr;

    // Where the link leads; empty when the record gives no address.
    QString wwwTarget() const { return m_wwwTarget; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::optional<QPoint> m_mainTopLeft;
    QString m_wwwTarget;
};
