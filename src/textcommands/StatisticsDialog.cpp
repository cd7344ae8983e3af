#include "textcommands/StatisticsDialog.h"

#include "platform/BusyCursor.h"
#include "textcommands/Statistics.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include <optional>

namespace {

struct Counts {
    TextStatistics text;
    int pages = 0;
};

// One row of the grid: its caption, which also names its values to a screen
// reader (« Mots du document »), and its value.
struct Row {
    const char16_t *caption;
    qint64 (*value)(const Counts &);
};

const Row rows[] = {
    {u"Mots", [](const Counts &c) { return c.text.words; }},
    {u"Caractères (espaces compris)", [](const Counts &c) { return c.text.characters; }},
    {u"Caractères (sans les espaces)",
     [](const Counts &c) { return c.text.charactersWithoutSpaces; }},
    {u"Paragraphes", [](const Counts &c) { return c.text.paragraphs; }},
    {u"Pages", [](const Counts &c) { return qint64(c.pages); }},
};

QLabel *valueLabel(const QString &text, const QString &accessibleName, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setAccessibleName(accessibleName);
    return label;
}

} // namespace

StatisticsDialog::StatisticsDialog(const QTextCursor &editorCursor, QPagedPaintDevice &printer,
                                   QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("StatisticsDialog"));
    setWindowTitle(QStringLiteral("Statistiques"));

    Counts document;
    std::optional<Counts> selection;
    {
        // Laying a long document out in pages takes a while.
        const BusyCursor busy;
        document = {documentStatistics(*editorCursor.document()),
                    documentPages(*editorCursor.document(), printer)};
        if (editorCursor.hasSelection())
            selection =
                Counts{selectionStatistics(editorCursor), selectionPages(editorCursor, printer)};
    }

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    auto *documentHeader = new QLabel(QStringLiteral("Document"), this);
    auto *selectionHeader = new QLabel(QStringLiteral("Sélection"), this);
    QFont headerFont = font();
    headerFont.setBold(true);
    for (QLabel *header : {documentHeader, selectionHeader}) {
        header->setFont(headerFont);
        header->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    selectionHeader->setEnabled(selection.has_value());
    grid->addWidget(documentHeader, 0, 1);
    grid->addWidget(selectionHeader, 0, 2);

    const QLocale french(QLocale::French, QLocale::France);
    int line = 1;
    for (const Row &row : rows) {
        const QString caption = QString::fromUtf16(row.caption);
        grid->addWidget(new QLabel(caption, this), line, 0);
        grid->addWidget(valueLabel(french.toString(row.value(document)),
                                   caption + QStringLiteral(" du document"), this),
                        line, 1);
        QLabel *selected =
            valueLabel(selection ? french.toString(row.value(*selection)) : QStringLiteral("—"),
                       caption + QStringLiteral(" de la sélection"), this);
        selected->setEnabled(selection.has_value());
        grid->addWidget(selected, line, 2);
        ++line;
    }

    auto *buttons = new QDialogButtonBox(this);
    auto *close = new QPushButton(QStringLiteral("Fermer"), this);
    close->setObjectName(QStringLiteral("Fermer"));
    close->setDefault(true);
    buttons->addButton(close, QDialogButtonBox::AcceptRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    // A small dialog of fixed size, like the find dialog.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void StatisticsDialog::showStatistics(const QTextCursor &editorCursor, QPagedPaintDevice &printer,
                                      QWidget *parent)
{
    StatisticsDialog dialog(editorCursor, printer, parent);
    dialog.exec();
}
