// The panel as a view of the session: each field's control shows the
// session's value and passes the operator's typing back; each button and
// group is enabled as the session's activity and machine allow.

#include "main_form.h"

#include "panel_fields.h"
#include "station_messages.h"
#include "station_session.h"

#include "cvlib/cv_ini_file.h"
#include "cvlib/cv_labeled_edit.h"
#include "records/record_list_model.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <utility>

namespace app {

using records::RecordField;
using Activity = StationSession::Activity;

void TMainForm::bindSession()
{
    StationSession& session = *m_session;
    connect(&session, &StationSession::fieldChanged, this, &TMainForm::showField);
    connect(&session, &StationSession::activityChanged, this, [this](Activity activity) {
        const auto previous = Activity(std::exchange(m_lastActivity, int(activity)));
        showNoticeWindow(activity == Activity::FindingMachine);
        showActivity();
        showViewedRecord();
        // After a run, "Find Machine" or "Resume" the panel is ready for the
        // next medium; the focus must not rest on a button a stray Enter
        // would press (a hidden "Find Machine" passes it to "Reprint").
        const bool readyAgain = previous == Activity::Running
            || (previous == Activity::FindingMachine && m_session->machineIdentified());
        if (readyAgain && activity == Activity::Idle && !m_closeAfterExchange) {
            QWidget* serial = fieldControl(RecordField::MediaSN);
            if (serial->isVisibleTo(this) && serial->isEnabled())
                serial->setFocus(Qt::OtherFocusReason);
        }
        if (!m_session->busy() && m_closeAfterExchange) {
            m_closeAfterExchange = false;
            QTimer::singleShot(0, this, &QWidget::close);
        }
    });
    connect(&session, &StationSession::machineChanged, this, &TMainForm::showMachine);
    connect(&session, &StationSession::labelPrintingChanged, this, &TMainForm::showLabelPrinting);
    connect(&session, &StationSession::listRefilled, this, [this] {
        // The newest record is the top row, and no row stays highlighted.
        ListBox->clearSelection();
        ListBox->scrollToTop();
        fitListColumns();
        showSearchNote();
    });
    connect(&session, &StationSession::recordStored, this, [this](qsizetype, bool printLabel) {
        if (printLabel)
            PrintLabel(true);
    });
    connect(&session, &StationSession::destroyedBeforeNoteChanged, this, &TMainForm::showDestroyedBeforeNote);
    connect(&session, &StationSession::runNoteChanged, this, &TMainForm::showRunNote);
    connect(&session, &StationSession::recordShown, this, &TMainForm::showViewedRecord);
    connect(&session, &StationSession::mandatoryFieldsMissing, this, &TMainForm::showMandatoryFieldsMissing);
    connect(&session, &StationSession::runWarning, StatusBar1, [this](const QString& warning) {
        StatusBar1->showMessage(warning);
    });
    connect(&session, &StationSession::centralStatusChanged, this, &TMainForm::showCentralStatus);
    connect(&session, &StationSession::chainStatusChanged, this, &TMainForm::showChainStatus);
    connect(&session, &StationSession::clockTicked, this, &TMainForm::TimerTimeTimer);
    connect(&session, &StationSession::destroyWindowChanged, this, &TMainForm::showDestroyWindow);
    connect(&session, &StationSession::destroyProgress, this, &TMainForm::showDestroyProgress);
    connect(&session, &StationSession::machineExchangeChanged, this, &TMainForm::showMachineExchange);

    // What the operator types goes to the session as it is typed.
    for (const PanelField& panel : kPanelFields) {
        const RecordField field = panel.field;
        if (field == RecordField::MediaType)
            connect(ComboMediaInfoType, &QComboBox::currentTextChanged, this,
                    [this](const QString& text) { m_session->setField(RecordField::MediaType, text); });
        else if (!showsProgramText(field))
            connect(edit(field), &QLineEdit::textChanged, this,
                    [this, field](const QString& text) { m_session->setField(field, text); });
        showField(field, session.field(field));
    }
    m_lastActivity = int(session.activity());
    showActivity();
    showMachine();
    showLabelPrinting();
    showDestroyedBeforeNote(session.destroyedBeforeNote());
    showRunNote(session.runNote());
    showViewedRecord();
}

void TMainForm::showField(RecordField field, const QString& text)
{
    if (field == RecordField::Record)
        return;
    if (m_markedFields[size_t(field)] && !text.trimmed().isEmpty())
        setFieldMarked(field, false);
    if (field != RecordField::MediaType) {
        cvlib::TCvLabeledEdit* control = edit(field);
        const QString shown = showsProgramText(field) ? records::shownValue(text) : text;
        if (control->text() != shown)
            control->setText(shown);
        return;
    }
    if (ComboMediaInfoType->currentText() == text)
        return;
    const int entry = records::mediaTypeEntry(text);
    if (entry >= 0) {
        ComboMediaInfoType->setCurrentIndex(entry);
    } else if (text.isEmpty()) {
        ComboMediaInfoType->setCurrentIndex(-1);
        ComboMediaInfoType->clearEditText();
    } else {
        ComboMediaInfoType->setEditText(text);
    }
}

void TMainForm::showActivity()
{
    const StationSession& session = *m_session;
    const Activity activity = session.activity();
    const bool idle = activity == Activity::Idle;
    const bool viewing = activity == Activity::ViewingRecord;
    const bool ready = idle && session.machineIdentified();
    // After a lost link the panel stays closed until the machine is found.
    const bool entriesOpen = idle && !session.machine().linkLost;

    for (QGroupBox* group : {GroupBoxCompany, GroupBoxMediaOwner, GroupBoxMediaInfo})
        group->setEnabled(entriesOpen);
    // A viewed record fills the entry fields; they are not the operator's to clear.
    ButtonClearCompany->setEnabled(!viewing);
    ButtonClearMedia->setEnabled(!viewing);
    ListBox->setEnabled(entriesOpen || viewing);
    EditSearch->setEnabled(entriesOpen || viewing);

    showDestroyEnabled(ready);
    const char type = session.machine().MachineTypeCode;
    RadioErase->setEnabled(ready && (type == 'B' || type == 'D'));
    RadioCrush->setEnabled(ready && (type == 'B' || type == 'C'));
    RadioEraseAndCrush->setEnabled(ready && type == 'B');

    ButtonPrint->setEnabled(viewing);
    ButtonCertificate->setEnabled(viewing);
    ButtonRefresh->setEnabled(viewing);
    for (const RecordField field : MachineFields())
        edit(field)->setEnabled(viewing);

    // "Find Machine" stays usable unless it is running: after a lost link it
    // is shown during the rest of the run, whose end it then waits for.
    ButtonFindFtdi->setVisible(!session.machineIdentified());
    ButtonFindFtdi->setEnabled(activity != Activity::FindingMachine);
    // The supervisor window could enable DESTROY or move the database.
    Supervisor1->setEnabled(!session.busy());
}

void TMainForm::showMachine()
{
    const StationMachine& machine = m_session->machine();
    EditMachineDestroyTime->setText(machine.destroyTimeText);
    // A crusher crushes and a degausser erases, whatever was chosen before; a
    // degauss-and-crush machine keeps the operator's choice.
    if (m_session->machineIdentified()) {
        if (machine.MachineTypeCode == 'C')
            RadioCrush->setChecked(true);
        else if (machine.MachineTypeCode == 'D')
            RadioErase->setChecked(true);
    }
    showActivity();
}

void TMainForm::showLabelPrinting()
{
    const bool available = m_session->labelButtonsAvailable();
    const bool switchedOn = m_session->labelsSwitchedOn();
    ButtonLabelPrintEnable->setText(switchedOn ? tr("Disable") : tr("Enable"));
    ButtonLabelPrintEnable->setEnabled(available);
    ButtonPrintLabel->setEnabled(available && switchedOn);
    ButtonPrintTestlabel->setEnabled(available && switchedOn);
}

void TMainForm::showCentralStatus(const QString& status)
{
    // Only a station with a central database has the line at all.
    if (!CentralStatusLabel) {
        if (status.isEmpty())
            return;
        CentralStatusLabel = new QLabel(StatusBar1);
        CentralStatusLabel->setObjectName(QStringLiteral("CentralStatusLabel"));
        // The server's words may hold anything: never read as rich text.
        CentralStatusLabel->setTextFormat(Qt::PlainText);
        StatusBar1->addPermanentWidget(CentralStatusLabel);
    }
    CentralStatusLabel->setText(status);
    CentralStatusLabel->setVisible(!status.isEmpty());
}

void TMainForm::showDestroyEnabled(bool enabled)
{
    // The red panel greys with the button: a DESTROY that cannot be pressed
    // must not look as if it could.
    PanelDestroy->setEnabled(enabled);
    ButtonDestroy->setEnabled(enabled);
}

void TMainForm::showDestroyedBeforeNote(const QString& note)
{
    LabelDestroyedBefore->setText(note);
    LabelDestroyedBefore->setToolTip(note);
    LabelDestroyedBefore->setVisible(!note.isEmpty());
}

void TMainForm::showRunNote(const QString& note)
{
    LabelRunNote->setText(note);
    LabelRunNote->setToolTip(note);
    LabelRunNote->setVisible(!note.isEmpty());
}

void TMainForm::showViewedRecord()
{
    const QString number = m_session->viewedRecordNumber();
    const bool viewing = m_session->activity() == Activity::ViewingRecord && !number.isEmpty();
    LabelViewingRecord->setText(viewing ? station_messages::ViewingRecordLine().arg(number) : QString());
    LabelViewingRecord->setVisible(viewing);
}

void TMainForm::showMandatoryFieldsMissing(const QList<RecordField>& fields)
{
    // The supervisor may have changed the choices since the last refusal.
    for (const PanelField& panel : kPanelFields)
        if (m_markedFields[size_t(panel.field)])
            setFieldMarked(panel.field, false);
    for (const RecordField field : fields)
        setFieldMarked(field, true);
    if (!fields.isEmpty())
        fieldControl(fields.first())->setFocus(Qt::OtherFocusReason);
}

void TMainForm::setFieldMarked(RecordField field, bool marked)
{
    m_markedFields[size_t(field)] = marked;
    QWidget* control = fieldControl(field);
    control->setProperty("mandatoryMissing", marked);
    control->setStyleSheet(marked ? QStringLiteral("background: #ffe4e1; border: 2px solid #e30013;") : QString());
    control->setToolTip(marked ? tr("Mandatory: enter data here") : QString());
}

QWidget* TMainForm::fieldControl(RecordField field) const
{
    return m_fieldControls[size_t(field)];
}

void TMainForm::showChainStatus(const QString& status)
{
    // The status bar stays empty while all is well.
    if (!ChainStatusLabel) {
        if (status.isEmpty())
            return;
        ChainStatusLabel = new QLabel(StatusBar1);
        ChainStatusLabel->setObjectName(QStringLiteral("ChainStatusLabel"));
        ChainStatusLabel->setTextFormat(Qt::PlainText);
        StatusBar1->addPermanentWidget(ChainStatusLabel, 1);
    }
    ChainStatusLabel->setText(status);
    ChainStatusLabel->setVisible(!status.isEmpty());
}

void TMainForm::ButtonClearCompanyClick()
{
    m_session->ClearCompanyFields();
}

void TMainForm::ButtonClearMediaClick()
{
    m_session->ClearMediaFields();
}

void TMainForm::ListBoxClick(const QModelIndex& index)
{
    const bool listHadFocus = ListBox->hasFocus();
    const int row = index.isValid() ? index.row() : ListBox->currentIndex().row();
    // Each row keeps its own line, also when a header line stands in the
    // file, so the record number comes from the model.
    m_session->viewRecord(int(m_session->listModel().rowToRecordNumber(row)));
    if (listHadFocus)
        ListBox->setFocus();
}

void TMainForm::ListBoxRemoveHighlight()
{
    ListBox->clearSelection();
}

void TMainForm::showSearchNote()
{
    const QString note = m_session->searchNote();
    LabelSearchNote->setText(note);
    LabelSearchNote->setVisible(!note.isEmpty());
}

void TMainForm::fitListColumns()
{
    // The rows from the top one on show and a screenful or two below it, row
    // by row as the model reads them: a refill or a scroll at a million
    // records measures a few hundred texts, never the whole list.
    constexpr int kRowsMeasured = 60;
    const QScopedValueRollback sizing(m_sizingColumns, true);
    const QAbstractItemModel* model = ListBox->model();
    // The last column takes the rest of the list's width.
    const int last = int(m_leastColumnWidths.size()) - 1;
    ListColumnWidths needed = m_leastColumnWidths;
    // Fractional widths, as the cell lays its text out: a width rounded
    // down would have the last letters elided.
    const QFontMetricsF items(ListBox->font());
    // As the style pads a cell's text, and the grid line beside it: what it
    // asks for a text beyond the text's own width.
    QStyleOptionViewItem cell;
    cell.initFrom(ListBox);
    cell.font = ListBox->font();
    cell.features = QStyleOptionViewItem::HasDisplay;
    cell.text = QStringLiteral("0");
    const int padding =
        ListBox->style()->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), ListBox).width()
        - int(std::floor(items.horizontalAdvance(cell.text))) + 1;
    // The top row on show, from the scroll bar: asking the view (rowAt) has
    // its header lay out every row anew after a refill, which at a million
    // records costs more than the refill itself.
    const int scrolled = ListBox->verticalScrollBar()->value();
    const int first = std::max(0, ListBox->verticalScrollMode() == QAbstractItemView::ScrollPerItem
                                      ? scrolled
                                      : scrolled / std::max(1, ListBox->verticalHeader()->defaultSectionSize()));
    const int end = std::min(model->rowCount(), first + kRowsMeasured);
    const qsizetype lineCount = m_session->RecordLines().count();
    if (lineCount < m_measuredLineCount)
        m_measuredRecords.clear();
    m_measuredLineCount = lineCount;
    QSet<qsizetype> measured;
    measured.reserve(kRowsMeasured);
    for (int row = first; row < end; ++row) {
        const qsizetype record = m_session->listModel().rowToRecordNumber(row);
        measured.insert(record);
        if (m_measuredRecords.contains(record))
            continue;
        for (int column = 0; column < last; ++column) {
            const int width =
                int(std::ceil(items.horizontalAdvance(model->index(row, column).data().toString()))) + padding;
            needed[size_t(column)] = std::max(needed[size_t(column)], width);
        }
    }
    m_measuredRecords = std::move(measured);
    for (int column = 0; column < last; ++column) {
        const int set = m_operatorColumnWidths[size_t(column)];
        const int width = set > 0 ? set : std::max(ListBox->columnWidth(column), needed[size_t(column)]);
        if (ListBox->columnWidth(column) != width)
            ListBox->setColumnWidth(column, width);
    }
}

void TMainForm::listColumnResized(int column, int newWidth)
{
    if (m_sizingColumns || column < 0 || column >= int(m_operatorColumnWidths.size()) - 1)
        return;
    m_operatorColumnWidths[size_t(column)] = newWidth;
    CvIniFile->setString2(listColumnWidthsText(m_operatorColumnWidths));
    m_columnWidthsSave->start();
}

void TMainForm::saveListColumnWidths()
{
    if (!CvIniFile->SaveToIniFile())
        StatusBar1->showMessage(station_messages::ListColumnWidthsNotSaved().arg(m_session->settingsFilePath()));
}

} // namespace app
