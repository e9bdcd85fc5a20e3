#pragma once

#include "notice_window.h"

class QProgressBar;

inline constexpr char kDestroyingText[] =
    QT_TRANSLATE_NOOP("TDestroyForm", "Please wait whilst the\r\nitem is being destroyed.");

// Stays up while the machine runs a destruction; the progress bar moves on
// once a second.
class TDestroyForm : public NoticeWindow {
    Q_OBJECT
public:
    explicit TDestroyForm(QWidget* parent = nullptr);

    QProgressBar* ProgressBar = nullptr;
};
