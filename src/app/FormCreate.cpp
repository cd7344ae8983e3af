/*
 * Puts the window in its starting state: a new document, a font list filled from the installed
 * families, and default text attributes whose size is read from the size box.
 */
#include "app/Unit1.h"

#include "platform/richedit/RichEdit.h"
#include "platform/text/TextUtils.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>

#include <algorithm>

// The screen's font families and the entry "Default", sorted without regard
// to case.
static QStringList screenFontNames()
{
    QStringList names = QFontDatabase::families();
    names << QStringLiteral("Default");
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

void TForm1::FormCreate()
{
    SurlignageActif = 0;
    NouveauDocument();

    FontName->clear();
    FontName->addItems(screenFontNames());
    // Without an entry spelled exactly "Calibri", findText gives -1 and the list has no selection.
    FontName->setCurrentIndex(
        FontName->findText(QStringLiteral("Calibri"), Qt::MatchExactly | Qt::MatchCaseSensitive));

    RE->setDefaultAttributes(QStringLiteral("Calibri"), StrToInt(FontSize->text()));

    setAcceptDrops(true);
}
