#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

// A borderless red window with a white panel carrying one bold notice; the
// machine windows tell the operator with it that the program is busy.
class NoticeWindow : public QWidget {
    Q_OBJECT
public:
    // `text` may hold "\r\n" line ends; they show as line breaks.
    NoticeWindow(const QString& objectName, const QString& caption, const QString& text, QWidget* parent = nullptr);

    QLabel* PanelText = nullptr;

protected:
    // Holds the notice; windows add their own parts below it.
    QVBoxLayout* panelLayout() const { return m_panelLayout; }

private:
    QVBoxLayout* m_panelLayout = nullptr;
};
