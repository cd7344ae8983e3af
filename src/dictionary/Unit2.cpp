#include "dictionary/Unit2.h"

#include "app/Unit1.h"

TForm2 *Form2 = nullptr;

TForm2::TForm2(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form2"));
}

void TForm2::FormCreate() {}

void TForm1::SDictionClick() {}
