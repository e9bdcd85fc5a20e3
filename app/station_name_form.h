#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Before the station's first certificate: the name its certificates will
// carry, offered as the computer's name. It closes as accepted with a name
// that is not blank; "Cancel" makes no certificate.
class TStationNameForm : public QDialog {
    Q_OBJECT
public:
    explicit TStationNameForm(const QString& suggestedName, QWidget* parent = nullptr);

    QString stationName() const;

private:
    void ButtonStationNameOkClick();

    QLabel* LabelStationName = nullptr;
    QLineEdit* EditStationName = nullptr;
    QPushButton* ButtonStationNameOk = nullptr;
    QPushButton* ButtonStationNameCancel = nullptr;
};
