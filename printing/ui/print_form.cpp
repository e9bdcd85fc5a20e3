/*
 * Passes one record at a time to the report printing, adding the host, the printer and the current
 * time that a page needs.
 */
#include "print_form.h"

#include "cvlib/cv_component.h"
#include "cvlib/cv_form.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "printing/report_job.h"

TPrintForm::TPrintForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PrintForm"));
    setWindowTitle(tr(" Print"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    move(530, 93);

    // The window reopens where it was when the program last ended.
    auto* placement = new cvlib::TCvForm(this);
    placement->setObjectName(QStringLiteral("CvForm1"));
    placement->setIniFolder(QStringLiteral("TOLM"));
    cvlib::LoadComponents(this);
}

void TPrintForm::PrintRecordCanvas(const records::RecordFields& record, int iPage)
{
    const platform::Services& services = platform::services();
    // Without a host, printer or clock the page is skipped silently; the caller gets no sign of
    // it.
    if (!m_host || !services.printer || !services.clock)
        return;
    printing::PrintRecordCanvas(*m_host, *services.printer, services.clock->now(), record, iPage);
}
