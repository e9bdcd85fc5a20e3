/*
 * Lets the user edit the certificate settings in a dialog, checks the entries and writes them to
 * the settings file. Showing the dialog loads the file at m_settingsPath into the controls, so
 * that path must be set beforehand. Saving runs the other way: entries() gathers the controls, the
 * check turns them into settings, and only a successful write closes the dialog. show() and
 * entries() mirror each other, so a new setting needs a control in the constructor and a line in
 * both.
 */
#include "certificate_settings_form.h"

#include "cvlib/ini_profile.h"
#include "platform/dialog_windows.h"
#include "platform/file_dialogs.h"
#include "platform/message_boxes.h"
#include "platform/painter_drawing.h"
#include "platform/services.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A free function has no tr(), so the form's context is named here. The constructor and show()
// both use this text, which must be identical for the combo box to find its item.
QString notRecorded()
{
    return QCoreApplication::translate("TCertificateSettingsForm", "not recorded");
}

QPlainTextEdit* textBox(QWidget* parent, const QString& name, const QString& hint, int lines)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setPlaceholderText(hint);
    // Lets Tab move to the next field; by default it would put a tab character into the text.
    box->setTabChangesFocus(true);
    // The height follows the font: with a line spacing of 16 pixels, 5 lines give 5 * 16 + 12 =
    // 92.
    box->setFixedHeight(box->fontMetrics().lineSpacing() * lines + 12);
    return box;
}

QLineEdit* lineEdit(QWidget* parent, const QString& name, const QString& hint)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(hint);
    // The limit also cuts text set by the program, so a longer stored value would be shown, and
    // then saved, shortened.
    edit->setMaxLength(200);
    return edit;
}

} // namespace

TCertificateSettingsForm::TCertificateSettingsForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CertificateSettingsForm"));
    setWindowTitle(tr("Certificate Settings"));
    setWindowFlags(platform::dialogWindowFlags());

    m_people = textBox(this, QStringLiteral("EditPeople"),
                       tr("One person a line: Name | Title | Phone | Organization"), 5);
    m_makes = textBox(this, QStringLiteral("EditMakes"),
                      tr("One a line: part number beginning | make, e.g. WD | Western Digital"), 3);
    m_ratedFields = lineEdit(this, QStringLiteral("EditRatedFields"), tr("e.g. HDD=10000; Tape=6000"));
    m_location = lineEdit(this, QStringLiteral("EditLocation"), tr("e.g. Unit 4, Leeds"));
    m_assetTagField = new QComboBox(this);
    m_assetTagField->setObjectName(QStringLiteral("ComboAssetTagField"));
    m_assetTagField->addItems(supervisor::assetTagFields());
    m_dataBackedUp = new QComboBox(this);
    m_dataBackedUp->setObjectName(QStringLiteral("ComboDataBackedUp"));
    // This item must stay first: entries() takes index 0 to mean that nothing is recorded.
    m_dataBackedUp->addItem(notRecorded());
    m_dataBackedUp->addItems(supervisor::kDataBackedUpChoices);
    m_classification =
        lineEdit(this, QStringLiteral("EditPostSanitizationClassification"), tr("e.g. Unclassified"));
    m_destination = lineEdit(this, QStringLiteral("EditDestination"), tr("e.g. Recycling Facility"));
    m_attestation = textBox(this, QStringLiteral("EditAttestation"), supervisor::defaultAttestation(), 2);
    m_logoFile = lineEdit(this, QStringLiteral("EditLogoFile"),
                          tr("The label logo, or a Windows bitmap (.bmp) of the site's own"));
    // Raises the 200 characters set by lineEdit(), so that a long path is not cut when it is
    // loaded.
    m_logoFile->setMaxLength(1000);
    auto* browse = new QPushButton(tr("Browse..."), this);
    browse->setObjectName(QStringLiteral("ButtonBrowseLogo"));
    // Push buttons in a dialog are auto-default, so without this Enter in a line edit could open
    // the file dialog.
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, &TCertificateSettingsForm::ButtonBrowseLogoClick);
    m_paper = new QComboBox(this);
    m_paper->setObjectName(QStringLiteral("ComboPaper"));
    // The items must keep the order of CertificatePaperChoice, because show() and entries()
    // convert between index and value by a plain cast.
    m_paper->addItems({tr("As the locale has it (Letter or A4)"), QStringLiteral("A4"), tr("Letter")});

    auto* logoRow = new QHBoxLayout;
    logoRow->addWidget(m_logoFile, 1);
    logoRow->addWidget(browse);
    auto* form = new QFormLayout;
    // addRow() sets no buddy for a label that is passed as a widget, so it is set here to make the
    // caption's shortcut key reach the field. The logo passes a row as well: the layout is what
    // gets placed, while the shortcut still goes to the line edit inside it.
    const auto add = [&](const QString& caption, QWidget* field, QLayout* row = nullptr) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        if (row)
            form->addRow(label, row);
        else
            form->addRow(label, field);
    };
    add(tr("&People (operators and supervisors):"), m_people);
    add(tr("&Location of the station:"), m_location);
    add(tr("&Makes by part number:"), m_makes);
    add(tr("&Asset tag is kept in:"), m_assetTagField);
    add(tr("Data &backed up:"), m_dataBackedUp);
    add(tr("Degausser's &rated field (gauss):"), m_ratedFields);
    add(tr("Post-sanitization &classification:"), m_classification);
    add(tr("Media go next &to:"), m_destination);
    add(tr("A&ttestation the validator signs:"), m_attestation);
    add(tr("L&ogo:"), m_logoFile, logoRow);
    add(tr("Pape&r:"), m_paper);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* save = buttons->addButton(tr("&Save"), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("ButtonSave"));
    QPushButton* cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    // Save goes to its own slot, not to accept(), so that refused entries leave the dialog open.
    // The button box's accepted signal is left unconnected for the same reason.
    connect(save, &QPushButton::clicked, this, &TCertificateSettingsForm::ButtonSaveClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(640);
}

void TCertificateSettingsForm::showEvent(QShowEvent* event)
{
    // Loading here and not in the constructor means that a later opening starts from what the file
    // holds, not from edits that were cancelled.
    show(supervisor::entriesOf(supervisor::loadCertificateSettings(cvlib::IniProfile(m_settingsPath))));
    QDialog::showEvent(event);
}

void TCertificateSettingsForm::show(const supervisor::CertificateSettingsEntries& entries)
{
    m_people->setPlainText(entries.people);
    m_makes->setPlainText(entries.makes);
    m_ratedFields->setText(entries.ratedFields);
    m_location->setText(entries.location);
    m_assetTagField->setCurrentText(entries.assetTagField);
    // The combo box is not editable, so this can only select a text already in its list. No
    // recorded value is stored as empty text, which is not an item, so it is turned into the one
    // at index 0.
    m_dataBackedUp->setCurrentText(entries.dataBackedUp.isEmpty() ? notRecorded() : entries.dataBackedUp);
    m_classification->setText(entries.postSanitizationClassification);
    m_destination->setText(entries.destination);
    m_attestation->setPlainText(entries.attestation);
    m_logoFile->setText(entries.logoFile);
    m_paper->setCurrentIndex(int(entries.paper));
}

supervisor::CertificateSettingsEntries TCertificateSettingsForm::entries() const
{
    supervisor::CertificateSettingsEntries entries;
    entries.people = m_people->toPlainText();
    entries.makes = m_makes->toPlainText();
    entries.ratedFields = m_ratedFields->text();
    entries.location = m_location->text();
    entries.assetTagField = m_assetTagField->currentText();
    // Tested by index, not by text, so that the translated "not recorded" is never taken for a
    // value, whatever the language.
    entries.dataBackedUp = m_dataBackedUp->currentIndex() == 0 ? QString() : m_dataBackedUp->currentText();
    entries.postSanitizationClassification = m_classification->text();
    entries.destination = m_destination->text();
    entries.attestation = m_attestation->toPlainText();
    entries.logoFile = m_logoFile->text();
    entries.paper = supervisor::CertificatePaperChoice(m_paper->currentIndex());
    return entries;
}

void TCertificateSettingsForm::ButtonSaveClick()
{
    platform::MessageBoxes& boxes = *platform::services().messageBoxes;
    // The check is handed a function that tells whether a logo path can be read as a Windows
    // bitmap, so it needs no drawing code itself. It returns both the problems and the settings to
    // save.
    const supervisor::CheckedCertificateSettings checked = supervisor::checkCertificateEntries(
        entries(), [](const QString& path) { return platform::painter_drawing::readWindowsBitmap(path).has_value(); });
    // Returning without accept() keeps the dialog and its text as they are, and nothing has been
    // written yet. The problems are listed one a line, so they can be corrected together.
    if (!checked.ok()) {
        boxes.error(tr("The certificate settings were not saved:\r\n\r\n%1\r\n\r\nWhat you typed stays "
                       "for correcting.")
                        .arg(checked.problems.join(QStringLiteral("\r\n"))));
        return;
    }
    cvlib::IniProfile file(m_settingsPath);
    // Writes the checked settings, not the raw entries. A failed write also leaves the dialog
    // open, so Save can be pressed again.
    if (!supervisor::saveCertificateSettings(file, checked.settings)) {
        boxes.error(tr("The certificate settings could not be written to %1.\r\n\r\nWhat you typed stays; "
                       "try again once the file can be written.")
                        .arg(m_settingsPath));
        return;
    }
    accept();
}

void TCertificateSettingsForm::ButtonBrowseLogoClick()
{
    platform::FileDialogs* dialogs = platform::services().fileDialogs;
    // Without a file dialog service the button does nothing, and the path can still be typed.
    if (!dialogs)
        return;
    const QString chosen = dialogs->openFileName(tr("Choose the Logo"),
                                                 tr("Windows Bitmap (*.bmp)"), m_logoFile->text());
    // An empty result means that no file was chosen, so the earlier path is kept. The chosen file
    // is not read here; it is tested at Save, together with typed paths.
    if (!chosen.isEmpty())
        m_logoFile->setText(chosen);
}
