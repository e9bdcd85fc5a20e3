#include "about_box.h"

#include "cvlib/cv_version_info.h"

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    CvVersionInfo = new cvlib::TCvVersionInfo(this);
    // TODO(about box): product name, version, company, copyright, web link
    // and the OK button, filled from CvVersionInfo at each activation.
}
