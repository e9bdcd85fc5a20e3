// The record list of the main window.

#include "main_form.h"

#include "records/record_list_model.h"

#include <QTableView>

void TMainForm::PopulateListBox()
{
    ListModel->refresh();
    // The newest record is the top row, and no row stays highlighted.
    ListBox->clearSelection();
    ListBox->scrollToTop();
}
