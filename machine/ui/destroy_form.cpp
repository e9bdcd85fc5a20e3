#include "destroy_form.h"

#include <QProgressBar>
#include <QVBoxLayout>

TDestroyForm::TDestroyForm(QWidget* parent)
    : NoticeWindow(QStringLiteral("DestroyForm"), tr(" Destroying....."),
                   tr(kDestroyingText), parent)
{
    // A dialog of the window it is given, not a window of its own: the
    // window manager then keeps it above that window for the whole run,
    // whatever the operator clicks there meanwhile.
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 80);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);
    ProgressBar->setAccessibleName(tr("Destruction progress"));
    panelLayout()->addWidget(ProgressBar);
    resize(340, 150);
}
