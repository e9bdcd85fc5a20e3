#include "qt_message_boxes.h"

#include "dialog_windows.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>

namespace platform {

MessageBoxes::Answer QtMessageBoxes::show(Kind kind, Buttons buttons, const QString& text)
{
    QWidget* owner = dialogOwner();
    QMessageBox box(owner);
    box.setWindowFlags(dialogWindowFlags());
    // Owned by a stay-on-top window, the box must stay on top as well, or the
    // window manager may keep the owner above it.
    if (owner && owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    switch (kind) {
    case Kind::Error:
        box.setIcon(QMessageBox::Critical);
        box.setWindowTitle(QCoreApplication::translate("QtMessageBoxes", "Error"));
        break;
    case Kind::Warning:
        box.setIcon(QMessageBox::Warning);
        box.setWindowTitle(QCoreApplication::translate("QtMessageBoxes", "Warning"));
        break;
    case Kind::Information:
        box.setIcon(QMessageBox::Information);
        box.setWindowTitle(QCoreApplication::translate("QtMessageBoxes", "Information"));
        break;
    case Kind::Plain:
        box.setIcon(QMessageBox::NoIcon);
        box.setWindowTitle(QStringLiteral("TOLM Logger"));
        break;
    }
    // The texts carry Windows line ends; the box wants plain line feeds.
    box.setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    if (buttons != Buttons::Ok) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(buttons == Buttons::YesNoDefaultNo ? QMessageBox::No : QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    const int pressed = box.exec();
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    return pressed == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

} // namespace platform
