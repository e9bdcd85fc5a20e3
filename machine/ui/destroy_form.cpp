#include "destroy_form.h"

#include <QProgressBar>
#include <QVBoxLayout>

TDestroyForm::TDestroyForm(QWidget* parent)
    : NoticeWindow(QStringLiteral("DestroyForm"), tr(" Destroying....."),
                   tr(kDestroyingText), parent)
{
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 80);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);
    ProgressBar->setAccessibleName(tr("Destruction progress"));
    panelLayout()->addWidget(ProgressBar);
    resize(340, 150);
}
