/*
 * Builds the label printer set-up dialog and gives what it holds to the rest of the program as
 * plain settings. The widgets themselves hold the state: labelSettings reads the ticks and offset
 * texts at the moment of the call, and the label length is worked out from that same reading. Test
 * printing is left to the host, and a newly chosen printer is passed on to it; without a host the
 * name just stays in the dialog. A logo offset is checked when its editing ends and falls back to
 * the last accepted one.
 */
#include "form_label.h"

#include "cvlib/cv_checkbox.h"
#include "cvlib/cv_component.h"
#include "cvlib/cv_labeled_edit.h"
#include "platform/message_boxes.h"
#include "platform/printer.h"
#include "platform/services.h"
#include "printing/label_layout.h"
#include "printing/label_setup_host.h"
#include "printing/printing_messages.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using cvlib::TCvLabeledEdit;

namespace {

const QString kIniFolder = QStringLiteral("TOLM");
const QPoint kScreenPosition(150, 50);

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

TFormLabel::TFormLabel(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormLabel"));
    setWindowTitle(tr(" Label Printer Set Up"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    ButtonClose = makeButton(this, QStringLiteral("ButtonClose"), tr("Close"));
    connect(ButtonClose, &QPushButton::clicked, this, &TFormLabel::ButtonCloseClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildPrinterGroup());
    layout->addWidget(buildFieldsGroup());
    layout->addWidget(ButtonClose, 0, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Comes last, once the ticks and edits have their names, folder and defaults, so that saved
    // values replace the defaults.
    cvlib::LoadComponents(this);
}

// Hiding the dialog on destruction moves the focus out of the edit, whose
// editing-finished check must not reach the part of this window already gone.
TFormLabel::~TFormLabel()
{
    disconnect(CvEditLabelLogoOffset, nullptr, this, nullptr);
}

QGroupBox* TFormLabel::buildPrinterGroup()
{
    GroupBoxPrinter = new QGroupBox(
        tr("Windows Printer Name (Note this must be a printer directly connected to this machine)"), this);
    GroupBoxPrinter->setObjectName(QStringLiteral("GroupBoxPrinter"));

    EditWindowsPrinterName = new QLineEdit(GroupBoxPrinter);
    EditWindowsPrinterName->setObjectName(QStringLiteral("EditWindowsPrinterName"));
    EditWindowsPrinterName->setReadOnly(true);
    EditWindowsPrinterName->setAccessibleName(tr("Windows Printer Name"));
    ButtonCheckPrinter = makeButton(GroupBoxPrinter, QStringLiteral("ButtonCheckPrinter"),
                                    tr("Select Printer"));
    ButtonTestPrinter = makeButton(GroupBoxPrinter, QStringLiteral("ButtonTestPrinter"),
                                   tr("Print Test Label"));
    connect(ButtonCheckPrinter, &QPushButton::clicked, this, &TFormLabel::ButtonCheckPrinterClick);
    connect(ButtonTestPrinter, &QPushButton::clicked, this, &TFormLabel::ButtonTestPrinterClick);

    // makeOffsetEdit puts the edit inside GroupBoxPrinter, so the group must exist before this.
    CvEditLabelTopMargin = makeOffsetEdit(QStringLiteral("CvEditLabelTopMargin"), tr("Top Margin"));
    CvEditLabelLogoOffset = makeOffsetEdit(QStringLiteral("CvEditLabelLogoOffset"), tr("Logo Offset"));
    connect(CvEditLabelLogoOffset, &QLineEdit::editingFinished, this, &TFormLabel::checkLogoOffset);
    LabelNote = new QLabel(
        tr("Note: The Top Margin and Logo Offset are in mm when printed on a QL-700 Printer"),
        GroupBoxPrinter);
    LabelNote->setObjectName(QStringLiteral("LabelNote"));
    LabelNote->setWordWrap(true);

    auto* grid = new QGridLayout(GroupBoxPrinter);
    grid->addWidget(EditWindowsPrinterName, 0, 0, 1, 2);
    grid->addWidget(ButtonCheckPrinter, 0, 2);
    grid->addWidget(ButtonTestPrinter, 0, 3);
    grid->addWidget(CvEditLabelTopMargin->EditLabel(), 1, 0);
    grid->addWidget(CvEditLabelLogoOffset->EditLabel(), 1, 1);
    grid->addWidget(CvEditLabelTopMargin, 2, 0);
    grid->addWidget(CvEditLabelLogoOffset, 2, 1);
    grid->addWidget(LabelNote, 1, 2, 2, 2);
    return GroupBoxPrinter;
}

TCvLabeledEdit* TFormLabel::makeOffsetEdit(const QString& name, const QString& caption)
{
    auto* edit = new TCvLabeledEdit(this, GroupBoxPrinter);
    edit->setObjectName(name);
    edit->setCaption(caption);
    edit->EditLabel()->setObjectName(name + QStringLiteral("Label"));
    edit->setFormat(cvlib::fNumeric);
    // Digits only; four of them keep the paper length within the printer's
    // 16-bit field.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    // With the digits-only pattern this allows 0 to 9999, and also an empty text, which
    // labelSettings passes on as it is.
    edit->setMaxLength(4);
    edit->setText(QStringLiteral("1"));
    edit->setPersistance(true);
    edit->setIniFolder(kIniFolder);
    return edit;
}

QGroupBox* TFormLabel::buildFieldsGroup()
{
    GroupBoxFields = new QGroupBox(
        tr("Label Printer Fields - Tick the box to cause the record to be printed on the label"), this);
    GroupBoxFields->setObjectName(QStringLiteral("GroupBoxFields"));
    auto* groups = new QHBoxLayout(GroupBoxFields);

    QGroupBox* group = nullptr;
    const char* groupShown = nullptr;
    QVBoxLayout* boxes = nullptr;
    for (int i = 0; i < printing::kLabelFieldCount; ++i) {
        const printing::LabelField& field = printing::kLabelFields[i];
        // A new box starts when the group pointer differs from the previous field's, so the fields
        // of one group must stand together in kLabelFields and share one pointer: groups A, A, B
        // give two boxes, but A, B, A would give three.
        if (!group || field.group != groupShown) {
            groupShown = field.group;
            group = new QGroupBox(printing::labelFieldText(field.group), GroupBoxFields);
            // The new box joins the layout further down, so the count is still that of the earlier
            // boxes: the first is named GroupBoxFields1, the second GroupBoxFields2.
            group->setObjectName(QStringLiteral("GroupBoxFields%1").arg(groups->count() + 1));
            auto* displayed = new QGroupBox(tr("Displayed"), group);
            displayed->setObjectName(group->objectName() + QStringLiteral("Displayed"));
            auto* outer = new QVBoxLayout(group);
            outer->addWidget(displayed);
            outer->addStretch();
            boxes = new QVBoxLayout(displayed);
            groups->addWidget(group);
        }
        auto* check = new cvlib::TCvCheckbox(this, boxes->parentWidget());
        check->setObjectName(QString::fromLatin1(field.checkBoxName));
        check->setText(printing::labelFieldText(field.caption));
        check->setChecked(field.tickedByDefault);
        check->setPersistance(true);
        check->setIniFolder(kIniFolder);
        boxes->addWidget(check);
        // Same index as in kLabelFields; labelSettings relies on it when it fills ticked.
        FieldChecks[i] = check;
    }
    // Ties the stuck label to the record: a record changed later no longer
    // matches it.
    CvCheckRecordProof = new cvlib::TCvCheckbox(this, boxes->parentWidget());
    CvCheckRecordProof->setObjectName(QStringLiteral("CvCheckRecordProof"));
    CvCheckRecordProof->setText(tr("Record Proof"));
    CvCheckRecordProof->setChecked(false);
    CvCheckRecordProof->setPersistance(true);
    CvCheckRecordProof->setIniFolder(kIniFolder);
    // After the loop boxes still points to the last group's layout, so this tick stands below that
    // group's fields, and the table must have at least one entry.
    boxes->addWidget(CvCheckRecordProof);
    return GroupBoxFields;
}

QString TFormLabel::printerName() const
{
    return EditWindowsPrinterName->text();
}

void TFormLabel::setPrinterName(const QString& name)
{
    EditWindowsPrinterName->setText(name);
}

printing::LabelSettings TFormLabel::labelSettings() const
{
    printing::LabelSettings settings;
    for (int i = 0; i < printing::kLabelFieldCount; ++i)
        settings.ticked[i] = FieldChecks[i]->isChecked();
    settings.topMargin = CvEditLabelTopMargin->text();
    settings.logoOffset = CvEditLabelLogoOffset->text();
    settings.recordProof = CvCheckRecordProof->isChecked();
    return settings;
}

int TFormLabel::FindLabelLength() const
{
    return printing::FindLabelLength(labelSettings());
}

void TFormLabel::ButtonCheckPrinterClick()
{
    const platform::Services& services = platform::services();
    std::optional<QList<platform::InstalledPrinter>> installed;
    if (services.printer)
        installed = services.printer->installedPrinters();
    // Both a missing printer service and a list that could not be read end here; a list that was
    // read but is empty goes on to the dialog.
    if (!installed) {
        services.messageBoxes->error(printing::messages::PrinterListError());
        return;
    }
    if (!services.printer->printerSetupDialog())
        return;
    // The printer chosen is the current one; its name is kept as the dialog
    // listed it.
    const QString chosen = services.printer->currentPrinter();
    // An empty name leaves the earlier printer in place and the host untold.
    if (chosen.isEmpty())
        return;
    setPrinterName(chosen);
    if (m_host)
        m_host->labelPrinterChosen(chosen);
}

void TFormLabel::ButtonTestPrinterClick()
{
    if (m_host)
        m_host->printTestLabel();
}

void TFormLabel::ButtonCloseClick()
{
    close();
}

// Runs at each window activation, so a dialog the user has moved returns to this fixed position
// when it becomes active again.
void TFormLabel::FormActivate()
{
    move(kScreenPosition);
}

void TFormLabel::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The constructor has loaded the saved offset by now, so this is the value to go back to. It
    // is not checked here, which is why checkLogoOffset tests it before using it.
    m_lastLogoOffset = CvEditLabelLogoOffset->text();
}

// Runs on Return or when the edit loses the focus. If 5 was accepted and 9000 is then refused, the
// edit shows 5 again and the message names both.
void TFormLabel::checkLogoOffset()
{
    const QString entered = CvEditLabelLogoOffset->text();
    if (printing::logoOffsetOnTheLabel(entered)) {
        m_lastLogoOffset = entered;
        return;
    }
    // The kept offset may itself be off the label, as when it came from the settings at showing;
    // the default then takes its place.
    if (!printing::logoOffsetOnTheLabel(m_lastLogoOffset))
        m_lastLogoOffset = QString::number(printing::kDefaultLabelOffset);
    // Goes before the message: the box takes the focus, which can end the editing again, and that
    // second check must find the restored value, not the refused one.
    CvEditLabelLogoOffset->setText(m_lastLogoOffset);
    platform::services().messageBoxes->error(printing::messages::logoOffsetOffTheLabel(entered, m_lastLogoOffset));
}

bool TFormLabel::event(QEvent* event)
{
    // The base class goes first, and its answer is returned whatever FormActivate does.
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return handled;
}
