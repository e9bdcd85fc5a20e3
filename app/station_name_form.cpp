/*
 * Asks for one line of text, prefilled with a suggestion, and closes as accepted only when
 * something other than blanks is entered. The OK button follows the text as it changes, and its
 * click handler checks once more before accepting. The caller reads stationName() after the dialog
 * has been accepted.
 */
#include "station_name_form.h"

#include "platform/dialog_windows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TStationNameForm::TStationNameForm(const QString& suggestedName, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("StationNameForm"));
    setWindowTitle(tr(" Station Name"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    // setWindowFlags() replaces the whole set of flags, so the platform's flags and the fixed-size
    // hint have to be passed together.
    setWindowFlags(platform::dialogWindowFlags() | Qt::MSWindowsFixedSizeDialogHint);

    LabelStationName = new QLabel(tr("Every certificate names the station that made it.\n"
                                     "Name this station as your customers should read it; it is asked only "
                                     "once.\nThe supervisor's Central Database window can change it later."),
                                  this);
    LabelStationName->setObjectName(QStringLiteral("LabelStationName"));
    LabelStationName->setTextFormat(Qt::PlainText);
    EditStationName = new QLineEdit(suggestedName, this);
    EditStationName->setObjectName(QStringLiteral("EditStationName"));
    // The limit also cuts a suggestion longer than 60 characters, and it counts blanks that
    // stationName() later trims.
    EditStationName->setMaxLength(60);
    EditStationName->selectAll();

    ButtonStationNameOk = new QPushButton(tr("OK"), this);
    ButtonStationNameOk->setObjectName(QStringLiteral("ButtonStationNameOk"));
    ButtonStationNameOk->setDefault(true);
    ButtonStationNameCancel = new QPushButton(tr("Cancel"), this);
    ButtonStationNameCancel->setObjectName(QStringLiteral("ButtonStationNameCancel"));
    connect(ButtonStationNameOk, &QPushButton::clicked, this, &TStationNameForm::ButtonStationNameOkClick);
    connect(ButtonStationNameCancel, &QPushButton::clicked, this, &QDialog::reject);
    // This runs only when the text changes, not for the suggestion set above; a blank suggestion
    // is stopped by the check in ButtonStationNameOkClick().
    connect(EditStationName, &QLineEdit::textChanged, this,
            [this](const QString& text) { ButtonStationNameOk->setEnabled(!text.trimmed().isEmpty()); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonStationNameOk);
    buttons->addWidget(ButtonStationNameCancel);
    auto* layout = new QVBoxLayout(this);
    // Ties the dialog to its layout's size hint, so it fits the label even when a translation is
    // longer.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(LabelStationName);
    layout->addWidget(EditStationName);
    layout->addLayout(buttons);
}

QString TStationNameForm::stationName() const
{
    // Outer blanks are dropped, inner ones stay: " North  Hall " gives "North  Hall".
    return EditStationName->text().trimmed();
}

void TStationNameForm::ButtonStationNameOkClick()
{
    if (!stationName().isEmpty())
        accept();
}
