/*
 * Builds a frameless notice: a white panel with centred bold text on a red window. The red border
 * is simply the outer layout's margin, where the window's own background shows.
 */
#include "notice_window.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

NoticeWindow::NoticeWindow(const QString& objectName, const QString& caption, const QString& text, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setAutoFillBackground(true);
    QPalette red = palette();
    red.setColor(QPalette::Window, QColor(227, 0, 19));
    setPalette(red);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    // Without this the panel would not paint its own background and the window's red would show
    // through.
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(white);

    // The label needs only the line feed to break a line, so the carriage returns are dropped, on
    // a copy because text is const.
    PanelText = new QLabel(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), panel);
    PanelText->setObjectName(QStringLiteral("LabelNotice"));
    PanelText->setAlignment(Qt::AlignCenter);
    QFont bold(QStringLiteral("Tahoma"));
    bold.setPixelSize(16);
    bold.setBold(true);
    PanelText->setFont(bold);

    // Made before a derived constructor's body runs, so that body can add widgets below the text.
    m_panelLayout = new QVBoxLayout(panel);
    m_panelLayout->setContentsMargins(16, 14, 16, 14);
    m_panelLayout->setSpacing(10);
    m_panelLayout->addWidget(PanelText);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 12, 12, 12);
    outer->addWidget(panel);
}
