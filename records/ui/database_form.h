#pragma once

#include <QDialog>

// Archives the database or moves it to another folder.
class TDatabaseForm : public QDialog {
    Q_OBJECT
public:
    explicit TDatabaseForm(QWidget* parent = nullptr);
};
