/*
 * Builds the supervisor's settings window and passes its choices on to the main window through
 * SupervisorHost. The constructor makes the controls, gives the persistent ones their defaults and
 * then loads them; the build functions take the field boxes from the SupervisorFieldRows table.
 * The line spacing and the minimum gauss entry are each checked when editing finishes, against a
 * remembered last good text that a refusal falls back on. Closing runs through done() and
 * FormCloseQuery, which settles the gauss entry and applies the ticks to the host, so closing
 * never discards them. The host, the password and the menu's windows are handed in from outside
 * and may be null.
 */
#include "supervisor_form.h"

#include "certificate_settings_form.h"

#include "cvlib/cv_checkbox.h"
#include "cvlib/cv_component.h"
#include "cvlib/cv_edit.h"
#include "platform/dialog_windows.h"
#include "platform/message_boxes.h"
#include "platform/services.h"
#include "supervisor/supervisor_host.h"
#include "supervisor/supervisor_messages.h"
#include "supervisor/supervisor_password.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QVBoxLayout>

using supervisor::SupervisorField;
using supervisor::SupervisorFieldRows;

namespace {

const QString iniFolder = QStringLiteral("TOLM");
constexpr int maxNewPasswordLength = 40;
// Three digits are enough for 100, the highest value the advice beside the field names. 999 fits
// as well, so the length does not replace the range check.
constexpr int maxLineSpacingLength = 3;
// Offset from the top left corner of the screen the window is on, used by FormActivate.
const QPoint screenPlace(100, 10);

// Qt widgets inherit their parent's font, so a group's bold caption font would reach the controls
// inside it. That is why the boxes, edits and buttons in the groups set plain Tahoma themselves.
QFont boldFont()
{
    QFont font(QStringLiteral("Tahoma"), 8);
    font.setBold(true);
    return font;
}

QGroupBox* makeGroup(QWidget* parent, const QString& caption)
{
    auto* group = new QGroupBox(caption, parent);
    group->setFont(boldFont());
    return group;
}

} // namespace

// The \r\n is more than layout: buildFieldGroups splits the text there into the group's title and
// the advice below it, so a translation has to keep it.
QString TSupervisorForm::DisplayedAndMandatoryCaption()
{
    return tr("DISPLAYED and MANDATORY RECORDS - \r\nTick the box to cause the record to be Displayed and/or to be "
              "Mandatory");
}

TSupervisorForm::TSupervisorForm(QWidget* parent) : QDialog(parent)
{
    // The persistent components take their owner's name when they are made.
    setObjectName(QStringLiteral("SupervisorForm"));
    setWindowTitle(tr(" TOLM Logger - Supervisor"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    // A fixed border with the system menu and its close box only.
    setWindowFlags(platform::dialogWindowFlags() | Qt::MSWindowsFixedSizeDialogHint);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    Exit1 = MainMenu1->addAction(tr("&Exit"));
    Exit1->setObjectName(QStringLiteral("Exit1"));
    LabelPrinter1 = MainMenu1->addAction(tr("&Label Printer"));
    LabelPrinter1->setObjectName(QStringLiteral("LabelPrinter1"));
    DataBaseLocation1 = MainMenu1->addAction(tr("&Database"));
    DataBaseLocation1->setObjectName(QStringLiteral("DataBaseLocation1"));
    connect(Exit1, &QAction::triggered, this, &TSupervisorForm::Exit1Click);
    connect(LabelPrinter1, &QAction::triggered, this, &TSupervisorForm::LabelPrinter1Click);
    CentralDatabase1 = MainMenu1->addAction(tr("&Central Database"));
    CentralDatabase1->setObjectName(QStringLiteral("CentralDatabase1"));
    connect(DataBaseLocation1, &QAction::triggered, this, &TSupervisorForm::DataBaseLocation1Click);
    connect(CentralDatabase1, &QAction::triggered, this, &TSupervisorForm::CentralDatabase1Click);
    Certificates1 = MainMenu1->addAction(tr("Ce&rtificates"));
    Certificates1->setObjectName(QStringLiteral("Certificates1"));
    connect(Certificates1, &QAction::triggered, this, &TSupervisorForm::Certificates1Click);
    ExportPublicKey1 = MainMenu1->addAction(tr("Export &Public Key…"));
    ExportPublicKey1->setObjectName(QStringLiteral("ExportPublicKey1"));
    // A signal connected to a signal: choosing the menu entry emits exportPublicKeyRequested, and
    // this window does nothing else about it.
    connect(ExportPublicKey1, &QAction::triggered, this, &TSupervisorForm::exportPublicKeyRequested);
    // Made here as a child, so it exists before setSettingsPath passes the path on to it and is
    // deleted together with this window.
    m_certificateSettingsWindow = new TCertificateSettingsForm(this);

    ButtonSave = new QPushButton(tr("Close"), this);
    ButtonSave->setObjectName(QStringLiteral("ButtonSave"));
    // In a dialog, Enter would press an auto-default button. With it off here and on "Set
    // Password", Enter in an edit finishes that entry without closing the window or setting a
    // password.
    ButtonSave->setAutoDefault(false);
    connect(ButtonSave, &QPushButton::clicked, this, &TSupervisorForm::ButtonSaveClick);

    auto* lowerRow = new QHBoxLayout;
    lowerRow->addWidget(buildPasswordGroup());
    lowerRow->addWidget(buildLineSpacingGroup());
    lowerRow->addStretch();
    lowerRow->addWidget(ButtonSave, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu1);
    // The window keeps the size of its contents.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(buildFieldGroups());
    layout->addWidget(buildSanitizationGroup());
    layout->addLayout(lowerRow);

    // Has to follow all the build functions, since a persistent control made later would miss the
    // loading. The last good gauss text is taken after it, so that it matches what the edit then
    // holds.
    cvlib::LoadComponents(this);
    m_lastMinimumGauss = CvEditMinimumGauss->text();
}

// Hiding the dialog on destruction moves the focus out of the edit, whose
// editing-finished check must not reach the part of this window already gone.
TSupervisorForm::~TSupervisorForm()
{
    for (QLineEdit* edit : {static_cast<QLineEdit*>(CvEditLineSpacing), static_cast<QLineEdit*>(CvEditMinimumGauss)})
        disconnect(edit, nullptr, this, nullptr);
}

// Walks the field table once and starts a new group box whenever a row's group differs from the
// row before. The group is compared as a pointer, so the rows of one group have to stand next to
// each other and share the same pointer; otherwise the group appears twice.
QWidget* TSupervisorForm::buildFieldGroups()
{
    const QString outerCaption = DisplayedAndMandatoryCaption();
    // In the untranslated caption the break is at index 34: the first 34 characters become the
    // title, and the advice starts at 36, past the two characters of \r\n.
    const qsizetype lineBreak = outerCaption.indexOf(QStringLiteral("\r\n"));
    auto* outer = makeGroup(this, outerCaption.left(lineBreak));
    outer->setObjectName(QStringLiteral("GroupBoxDisplayedAndMandatory"));
    auto* advice = new QLabel(outerCaption.mid(lineBreak + 2), outer);
    auto* outerLayout = new QVBoxLayout(outer);
    outerLayout->addWidget(advice);

    QGroupBox* group = nullptr;
    const char* groupShown = nullptr;
    QGridLayout* grid = nullptr;
    int column = 0;
    for (const supervisor::SupervisorFieldRow& row : SupervisorFieldRows) {
        if (!group || row.group != groupShown) {
            groupShown = row.group;
            group = makeGroup(outer, supervisor::fieldGroupText(row));
            grid = new QGridLayout(group);
            grid->setHorizontalSpacing(12);
            grid->addWidget(new QLabel(tr("Displayed"), group), 0, 0);
            // Only the first row of a group decides whether the "Mandatory" label is made, so a
            // group with mandatory boxes should begin with a field that has one.
            if (row.mandatoryBox)
                grid->addWidget(new QLabel(tr("Mandatory"), group), 1, 0);
            outerLayout->addWidget(group);
            // Column 0 holds the row labels, so the fields start at 1.
            column = 1;
        }
        const QString caption = supervisor::fieldCaptionText(row);
        // Captures the loop's variables by reference and is called only within the same pass,
        // while the current row, caption, grid and column still hold.
        const auto makeBox = [&](const char* name, const QString& rowName, int gridRow) {
            auto* box = new cvlib::TCvCheckbox(this, group);
            box->setObjectName(QString::fromLatin1(name));
            box->setText(caption);
            // Both boxes of a field show the same text; the row name added here is what tells them
            // apart for a screen reader.
            box->setAccessibleName(caption + QStringLiteral(" - ") + rowName);
            box->setFont(QFont(QStringLiteral("Tahoma"), 8));
            box->setPersistance(true);
            box->setIniFolder(iniFolder);
            // The default is ticked, for displayed and mandatory alike, and it is set before
            // LoadComponents runs.
            box->setChecked(true);
            grid->addWidget(box, gridRow, column);
            return box;
        };
        const int i = supervisor::fieldIndex(row.field);
        DisplayedBoxes[size_t(i)] = makeBox(row.displayedBox, tr("Displayed"), 0);
        // MandatoryBoxes has only MandatoryFieldCount places, and Choices() reads each one without
        // a null test. The fields with a mandatory box therefore have to be exactly those with the
        // indexes from 0 to MandatoryFieldCount - 1.
        if (row.mandatoryBox)
            MandatoryBoxes[size_t(i)] = makeBox(row.mandatoryBox, tr("Mandatory"), 1);
        ++column;
    }
    return outer;
}

QWidget* TSupervisorForm::buildPasswordGroup()
{
    auto* group = makeGroup(this, tr("Password"));
    group->setObjectName(QStringLiteral("GroupBoxPassword"));
    ButtonSetNewPassword = new QPushButton(tr("Set Password"), group);
    ButtonSetNewPassword->setObjectName(QStringLiteral("ButtonSetNewPassword"));
    ButtonSetNewPassword->setFont(QFont(QStringLiteral("Tahoma"), 8));
    ButtonSetNewPassword->setAutoDefault(false);
    // These are plain line edits without the persistence and settings folder of the other entries,
    // so a typed password is not among the values this window keeps.
    const auto passwordEdit = [group](const QString& name, const QString& accessibleName) {
        auto* edit = new QLineEdit(group);
        edit->setObjectName(name);
        edit->setFont(QFont(QStringLiteral("Tahoma"), 8));
        edit->setMaxLength(maxNewPasswordLength);
        edit->setEchoMode(QLineEdit::Password);
        edit->setAccessibleName(accessibleName);
        return edit;
    };
    EditNewPassword = passwordEdit(QStringLiteral("EditNewPassword"), tr("New password"));
    EditNewPasswordAgain =
        passwordEdit(QStringLiteral("EditNewPasswordAgain"), tr("New password, once more"));
    EditNewPasswordAgain->setPlaceholderText(tr("once more"));
    connect(ButtonSetNewPassword, &QPushButton::clicked, this, &TSupervisorForm::ButtonSetNewPasswordClick);

    auto* layout = new QHBoxLayout(group);
    layout->addWidget(ButtonSetNewPassword);
    layout->addWidget(EditNewPassword);
    layout->addWidget(EditNewPasswordAgain);
    return group;
}

QWidget* TSupervisorForm::buildLineSpacingGroup()
{
    auto* group = makeGroup(this, tr("Printer Line Spacing"));
    group->setObjectName(QStringLiteral("GroupBoxLineSpacing"));
    CvEditLineSpacing = new cvlib::TCvEdit(this, group);
    CvEditLineSpacing->setObjectName(QStringLiteral("CvEditLineSpacing"));
    CvEditLineSpacing->setFont(QFont(QStringLiteral("Tahoma"), 8));
    CvEditLineSpacing->setText(QStringLiteral("100"));
    CvEditLineSpacing->setFormat(cvlib::fDefault);
    CvEditLineSpacing->setPersistance(true);
    CvEditLineSpacing->setIniFolder(iniFolder);
    CvEditLineSpacing->setMaxLength(maxLineSpacingLength);
    // Digits only as typed; the range beside it is checked once entered.
    CvEditLineSpacing->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), CvEditLineSpacing));
    // A line edit with a validator reports editingFinished only for acceptable text. The pattern
    // accepts an empty field too, so clearing the number still leads to the check.
    connect(CvEditLineSpacing, &QLineEdit::editingFinished, this, &TSupervisorForm::checkLineSpacing);
    CvEditLineSpacing->setAccessibleName(tr("Printer Line Spacing"));
    CvEditLineSpacing->setMaximumWidth(48);
    auto* advice = new QLabel(tr("Set this between\n70 and 100."), group);
    advice->setFont(QFont(QStringLiteral("Tahoma"), 8));

    auto* layout = new QHBoxLayout(group);
    layout->addWidget(CvEditLineSpacing);
    layout->addWidget(advice);
    return group;
}

QWidget* TSupervisorForm::buildSanitizationGroup()
{
    namespace keys = supervisor::sanitization_keys;
    auto* group = makeGroup(this, tr("Degaussing and Flash Media"));
    group->setObjectName(QStringLiteral("GroupBoxSanitization"));
    auto* grid = new QGridLayout(group);
    int row = 0;
    // Adds one labelled edit in the next free grid row and moves the row counter on, so the order
    // of the calls is the order on screen.
    const auto addEdit = [&](const char* name, const QString& caption, const QString& hint) {
        auto* edit = new cvlib::TCvEdit(this, group);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setFont(QFont(QStringLiteral("Tahoma"), 8));
        edit->setPersistance(true);
        edit->setIniFolder(iniFolder);
        edit->setMaxLength(200);
        edit->setAccessibleName(caption);
        edit->setPlaceholderText(hint);
        auto* label = new QLabel(caption + u':', group);
        label->setFont(QFont(QStringLiteral("Tahoma"), 8));
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
        return edit;
    };
    CvEditFlashMediaTypes = addEdit(keys::FlashMediaTypes, tr("Flash media types besides SSD"),
                                    tr("e.g. USB Stick; SD Card"));
    CvEditMagneticMediaTypes = addEdit(keys::MagneticMediaTypes, tr("Magnetic media types besides HDD and Tape"),
                                       tr("e.g. Floppy Disk; ZIP Disk"));
    CvCheckRefuseFlashDegauss = new cvlib::TCvCheckbox(this, group);
    CvCheckRefuseFlashDegauss->setObjectName(QString::fromLatin1(keys::RefuseFlashDegauss));
    CvCheckRefuseFlashDegauss->setText(
        tr("Refuse runs that only degauss flash media (unticked: warn and let the operator go on)"));
    CvCheckRefuseFlashDegauss->setFont(QFont(QStringLiteral("Tahoma"), 8));
    CvCheckRefuseFlashDegauss->setPersistance(true);
    CvCheckRefuseFlashDegauss->setIniFolder(iniFolder);
    // Unticked is the default and means that sanitizationSettings() answers Warn.
    CvCheckRefuseFlashDegauss->setChecked(false);
    // The box carries its own text, so it goes in the edits' column with no label. It takes row 2
    // after the two edits above, and the gauss edit follows in row 3.
    grid->addWidget(CvCheckRefuseFlashDegauss, row++, 1);
    CvEditMinimumGauss = addEdit(keys::MinimumGauss, tr("Minimum field (gauss) per media type"),
                                 tr("e.g. HDD=5000; Tape=3000 (empty: no check)"));
    connect(CvEditMinimumGauss, &QLineEdit::editingFinished, this, &TSupervisorForm::checkMinimumGauss);
    return group;
}

// The media types and the tick are read live from the controls, but the minimum fields come from
// the last accepted text. If "HDD=5000" was accepted and a later entry refused, 5000 stays in
// force for HDD while the refused text is still in the edit.
supervisor::SanitizationSettings TSupervisorForm::sanitizationSettings() const
{
    supervisor::SanitizationSettings settings;
    settings.flashMediaTypes = supervisor::parseMediaTypeList(CvEditFlashMediaTypes->text());
    settings.magneticMediaTypes = supervisor::parseMediaTypeList(CvEditMagneticMediaTypes->text());
    settings.flashDegauss = CvCheckRefuseFlashDegauss->isChecked() ? supervisor::FlashDegaussChoice::Refuse
                                                                   : supervisor::FlashDegaussChoice::Warn;
    // An entry still waiting to be corrected does not count yet.
    settings.minimumFields = supervisor::parseMinimumFields(m_lastMinimumGauss);
    return settings;
}

// The entry is accepted or refused as a whole: a single problem reported by the parser keeps the
// entire text from becoming the setting.
void TSupervisorForm::checkMinimumGauss()
{
    const QString entered = CvEditMinimumGauss->text();
    QStringList problems;
    supervisor::parseMinimumFields(entered, &problems);
    if (problems.isEmpty()) {
        m_lastMinimumGauss = entered;
        showMinimumGaussRefused(QString());
        return;
    }
    // The typed text stays for correcting, its first wrong entry selected;
    // the setting before it stays in force meanwhile.
    const QString reason = supervisor::minimumFieldEntriesRefusedText(problems, m_lastMinimumGauss.trimmed());
    showMinimumGaussRefused(reason);
    // The selection works only if the parser reports the wrong entry exactly as it was typed. If
    // the text is not found, the field is still marked and the box still shown, just without a
    // selection.
    const qsizetype wrong = entered.indexOf(problems.first());
    if (wrong >= 0)
        CvEditMinimumGauss->setSelection(int(wrong), int(problems.first().size()));
    platform::services().messageBoxes->error(reason);
}

// An empty reason clears the tooltip and the style sheet together, so the same call both sets and
// removes the mark.
void TSupervisorForm::showMinimumGaussRefused(const QString& reason)
{
    CvEditMinimumGauss->setToolTip(reason);
    CvEditMinimumGauss->setStyleSheet(reason.isEmpty() ? QString()
                                                       : QStringLiteral("background: #ffe4e1; border: 2px solid #e30013;"));
}

// Both arrays are ordered by fieldIndex, not by the order of the table, so readers have to look a
// field up by that index.
supervisor::FieldChoices TSupervisorForm::Choices() const
{
    supervisor::FieldChoices choices;
    for (int i = 0; i < supervisor::SupervisorFieldCount; ++i)
        choices.displayed[size_t(i)] = DisplayedBoxes[size_t(i)]->isChecked();
    for (int i = 0; i < supervisor::MandatoryFieldCount; ++i)
        choices.mandatory[size_t(i)] = MandatoryBoxes[size_t(i)]->isChecked();
    return choices;
}

void TSupervisorForm::SetDisplayedFields(supervisor::SupervisorHost& host) const
{
    const supervisor::FieldChoices choices = Choices();
    for (const supervisor::SupervisorFieldRow& row : SupervisorFieldRows)
        host.setFieldDisplayed(row.field, choices.displayed[size_t(supervisor::fieldIndex(row.field))]);
}

// Collects the texts of all fields, including those not displayed, and leaves it to
// emptyMandatoryFields to weigh them against the ticks. An empty result means nothing is missing.
bool TSupervisorForm::CheckMandatoryFields(const supervisor::SupervisorHost& host) const
{
    supervisor::FieldTexts texts;
    for (const supervisor::SupervisorFieldRow& row : SupervisorFieldRows)
        texts[size_t(supervisor::fieldIndex(row.field))] = host.fieldText(row.field);
    return supervisor::emptyMandatoryFields(Choices(), texts).isEmpty();
}

QString TSupervisorForm::LineSpacing() const
{
    return CvEditLineSpacing->text();
}

// With 90 accepted before, typing 120 puts 90 back and the box names both numbers. The gauss entry
// is handled differently: there the refused text stays in the edit for correcting.
void TSupervisorForm::checkLineSpacing()
{
    const QString entered = CvEditLineSpacing->text();
    if (supervisor::lineSpacingInRange(entered)) {
        m_lastLineSpacing = entered;
        return;
    }
    // The setting kept from before may itself be out of range: then the
    // report's own spacing takes its place.
    if (!supervisor::lineSpacingInRange(m_lastLineSpacing))
        m_lastLineSpacing = QString::number(supervisor::DefaultLineSpacing);
    // The field is restored before the box opens, so if the box taking the focus sets off another
    // check, that one finds the restored number and not the refused one.
    CvEditLineSpacing->setText(m_lastLineSpacing);
    platform::services().messageBoxes->error(supervisor::lineSpacingOutOfRangeText(entered, m_lastLineSpacing));
}

// "Close" runs this twice, once from ApplySupervisorChoices and again from done(), so each step
// here has to bear repeating. No box is shown for a bad gauss entry; it is simply replaced by the
// last accepted one.
void TSupervisorForm::FormCloseQuery()
{
    // A good entry counts even when the window closes straight after it; one
    // left uncorrected is not kept, the setting in force is.
    QStringList problems;
    supervisor::parseMinimumFields(CvEditMinimumGauss->text(), &problems);
    if (problems.isEmpty())
        m_lastMinimumGauss = CvEditMinimumGauss->text();
    else
        CvEditMinimumGauss->setText(m_lastMinimumGauss);
    showMinimumGaussRefused(QString());
    // Without a host the window still settles its own entry above; only the steps on the main
    // window are left out.
    if (!m_host)
        return;
    if (m_host->machineIdentified())
        m_host->enableOperatorEntries();
    // Comes after the operator's entries are enabled, so the ticks have the last word on which
    // fields are shown.
    SetDisplayedFields(*m_host);
}

void TSupervisorForm::ApplySupervisorChoices()
{
    FormCloseQuery();
    close();
}

void TSupervisorForm::ButtonSaveClick()
{
    ApplySupervisorChoices();
}

// The choices are applied before the base class hides the window and ends exec(), so a caller
// waiting on exec() finds the main window already up to date.
void TSupervisorForm::done(int result)
{
    FormCloseQuery();
    QDialog::done(result);
}

void TSupervisorForm::ButtonSetNewPasswordClick()
{
    // Takes the place of the password when none has been handed over, so the code below needs no
    // null test and any refusal still comes from SetNewPassword.
    static const supervisor::SupervisorPassword notSetUp;
    const supervisor::SupervisorPassword& password = m_password ? *m_password : notSetUp;
    platform::MessageBoxes& boxes = *platform::services().messageBoxes;
    // The two entries are compared here, before the password object is asked. A mismatch clears
    // only the repeated entry, so the first can be kept and the second typed again; a refusal by
    // SetNewPassword leaves both as typed.
    if (EditNewPassword->text() != EditNewPasswordAgain->text()) {
        EditNewPasswordAgain->clear();
        boxes.error(supervisor::NewPasswordsDifferMessage());
        return;
    }
    if (password.SetNewPassword(EditNewPassword->text(), boxes)) {
        EditNewPassword->clear();
        EditNewPasswordAgain->clear();
    }
}

// Closing a visible dialog rejects it, which leads to done(), so the menu's exit applies the ticks
// just as the "Close" button does.
void TSupervisorForm::Exit1Click()
{
    close();
}

// exec() blocks this window until the other one is closed. While no window has been handed over,
// the menu entry does nothing; the two database entries below work the same way.
void TSupervisorForm::LabelPrinter1Click()
{
    if (m_labelPrinterWindow)
        m_labelPrinterWindow->exec();
}

void TSupervisorForm::DataBaseLocation1Click()
{
    if (m_databaseWindow)
        m_databaseWindow->exec();
}

void TSupervisorForm::CentralDatabase1Click()
{
    if (m_centralDatabaseWindow)
        m_centralDatabaseWindow->exec();
}

void TSupervisorForm::setSettingsPath(const QString& path)
{
    m_certificateSettingsWindow->setSettingsPath(path);
}

void TSupervisorForm::Certificates1Click()
{
    m_certificateSettingsWindow->exec();
}

// Adding the screen's own corner keeps the window on its current monitor: on a screen that begins
// at (1920, 0) it goes to (2020, 10), and with no screen known to (100, 10). This runs on every
// activation, so a window dragged elsewhere returns here when it becomes active again.
void TSupervisorForm::FormActivate()
{
    const QScreen* screen = this->screen();
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    move(origin + screenPlace);
}

bool TSupervisorForm::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return handled;
}

// What the edits hold as the window appears becomes the text to fall back on. It is taken over
// unchecked, which is why checkLineSpacing tests the remembered number before putting it back.
void TSupervisorForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_lastLineSpacing = CvEditLineSpacing->text();
    m_lastMinimumGauss = CvEditMinimumGauss->text();
    FormActivate();
}
