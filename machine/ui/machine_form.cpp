#include "machine_form.h"

TMachineForm::TMachineForm(QWidget* parent)
    : NoticeWindow(QStringLiteral("MachineForm"), QStringLiteral("MachineInfo"),
                   QString::fromLatin1(kMachineDetectingText), parent)
{
    resize(340, 120);
}
