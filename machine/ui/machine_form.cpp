/*
 * Gives the notice window its detection text and starting size.
 */
#include "machine_form.h"

TMachineForm::TMachineForm(QWidget* parent)
    : NoticeWindow(QStringLiteral("MachineForm"), tr("MachineInfo"),
                   tr(kMachineDetectingText), parent)
{
    resize(340, 120);
}
