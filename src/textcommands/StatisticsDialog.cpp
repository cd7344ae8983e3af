/*
 * Shows the figures for a document and its selection side by side in a modal dialog. The text
 * counts are made in the constructor, so they are there when the dialog appears. The page counts
 * start with a call queued from the first showEvent and fill their labels when they are known. The
 * document's page count is then kept for the life of the program, and a later dialog uses it again
 * if the document, its revision, the page layout and the resolution are all the same.
 */
#include "textcommands/StatisticsDialog.h"

#include "platform/text/DocumentPrint.h"
#include "textcommands/PageCounting.h"
#include "textcommands/Statistics.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <optional>

namespace {

// What one column of the grid shows. The document and the selection each have their own, read
// through the same rows.
struct Counts {
    TextStatistics text;
};

// One row of the grid: its caption, which also names its values to a screen
// reader (« Mots du document »), and its value.
struct Row {
    const char16_t *caption;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    qint64 (*value)(const Counts &);
};

// The order here is the order on the screen. A new text count needs only an entry here, as the
// constructor places whatever the table holds.
const Row rows[] = {
    {u"Mots", [](const Counts &c) { return c.text.words; }},
    {u"Caractères (espaces compris)", [](const Counts &c) { return c.text.characters; }},
    {u"Caractères (sans les espaces)",
     [](const Counts &c) { return c.text.charactersWithoutSpaces; }},
    {u"Paragraphes", [](const Counts &c) { return c.text.paragraphs; }},
};

// The pages, shown once laid out.
const QString kPages = QStringLiteral("Pages");
// Until then.
const QString kCounting = QStringLiteral("…");

// The last document whose pages were counted, as it was then: asked again,
// the dialog shows them at once.
struct LastCount {
    // A QPointer becomes null when its document is destroyed, so a new document at the same
    // address is not taken for the old one.
    QPointer<const QTextDocument> document;
    int revision = -1;
    // The page size, the margins and the resolution all change where pages break, so a count holds
    // only for the same ones.
    QPageLayout layout;
    int resolution = 0;
    int pages = 0;
};

// A static local is made at the first call and shared by every dialog, which lets the count
// outlast the dialog that asked for it.
LastCount &lastCount()
{
    static LastCount last;
    return last;
}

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

    // The cursor must belong to a document: it is dereferenced here without a test.
    const Counts document{documentStatistics(*editorCursor.document())};
    // Left empty when nothing is selected, so that the column shows dashes, greyed, rather than
    // zeros that would look like a real count.
    std::optional<Counts> selection;
    if (editorCursor.hasSelection())
        selection = Counts{selectionStatistics(editorCursor)};
    m_document = editorCursor.document();
    m_selection = editorCursor;
    // The layout and the resolution are copied, as the pages are counted after the constructor has
    // returned; the printer itself is not kept.
    m_layout = printer.pageLayout();
    m_resolution = printer.logicalDpiY();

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

    // Numbers are grouped the French way whatever the system's language.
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
    // Laying a long document out in pages takes a while: the pages come
    // when they are known, the dialog answering meanwhile.
    grid->addWidget(new QLabel(kPages, this), line, 0);
    // Both page labels are kept as members because countPages fills them later. Without a
    // selection, the second keeps its dash.
    m_documentPages = valueLabel(kCounting, kPages + QStringLiteral(" du document"), this);
    grid->addWidget(m_documentPages, line, 1);
    m_selectionPages = valueLabel(selection ? kCounting : QStringLiteral("—"),
                                  kPages + QStringLiteral(" de la sélection"), this);
    m_selectionPages->setEnabled(selection.has_value());
    grid->addWidget(m_selectionPages, line, 2);

    auto *buttons = new QDialogButtonBox(this);
    auto *close = new QPushButton(QStringLiteral("Fermer"), this);
    close->setObjectName(QStringLiteral("Fermer"));
    close->setDefault(true);
    // The accept role makes the box emit accepted, which closes the dialog.
    buttons->addButton(close, QDialogButtonBox::AcceptRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    // The fixed size follows the layout's size hint, so the dialog adapts when a page number takes
    // the place of « … ».
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    // A small dialog of fixed size, like the find dialog.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void StatisticsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Once the dialog is drawn: copying a long document takes a moment too.
    if (!m_countStarted) {
        // A dialog can be shown more than once, after being minimised for example; the flag keeps
        // the count from starting again.
        m_countStarted = true;
        // The queued call waits for the event loop, so showEvent returns first. It is dropped if
        // the dialog is destroyed before its turn.
        QMetaObject::invokeMethod(this, &StatisticsDialog::countPages, Qt::QueuedConnection);
    }
}

void StatisticsDialog::countPages()
{
    if (!m_document)
        return;
    const QLocale french(QLocale::French, QLocale::France);
    LastCount &last = lastCount();
    // All four must match: an edit changes the revision, and another paper size the layout. At
    // first the kept document is null, so nothing matches.
    if (last.document == m_document && last.revision == m_document->revision() &&
        last.layout == m_layout && last.resolution == m_resolution) {
        m_documentPages->setText(french.toString(last.pages));
    } else {
        // The count works on a clone, so edits do not reach it. The revision is captured as the
        // clone is made: if the document changes meanwhile, the result is stored under the old
        // revision and the next dialog counts again.
        countPagesAway(
            std::unique_ptr<QTextDocument>(m_document->clone()), m_layout, m_resolution,
            m_documentPages,
            [label = m_documentPages, french, document = m_document,
             revision = m_document->revision(), layout = m_layout,
             resolution = m_resolution](int pages) {
                label->setText(french.toString(pages));
                lastCount() = LastCount{document.data(), revision, layout, resolution, pages};
            });
    }
    // The selection's pages are counted afresh for each dialog, as the kept count does not say
    // which part of a document it is for.
    if (m_selection.hasSelection())
        countPagesAway(printedSelection(m_selection), m_layout, m_resolution, m_selectionPages,
                       [label = m_selectionPages, french](int pages) {
                           label->setText(french.toString(pages));
                       });
}

void StatisticsDialog::showStatistics(const QTextCursor &editorCursor, QPagedPaintDevice &printer,
                                      QWidget *parent)
{
    StatisticsDialog dialog(editorCursor, printer, parent);
    // exec runs its own event loop until the dialog closes, and the queued page count is called
    // from that loop.
    dialog.exec();
}
