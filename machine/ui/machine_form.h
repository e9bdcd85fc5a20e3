#pragma once

#include "notice_window.h"

inline constexpr char kMachineDetectingText[] =
    QT_TRANSLATE_NOOP("TMachineForm", "Please wait whilst the\r\nmachine is being detected");

// Shown, not modal, while "Find Machine" asks the attached devices.
class TMachineForm : public NoticeWindow {
    Q_OBJECT
public:
    explicit TMachineForm(QWidget* parent = nullptr);
};
