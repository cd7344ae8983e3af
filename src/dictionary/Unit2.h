#pragma once

#include <QDialog>

// The dictionary window.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);

    void FormCreate();
};

extern TForm2 *Form2;
