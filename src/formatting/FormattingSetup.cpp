// The font list, the size box and its up-down: how they are drawn and wired.
#include "app/Unit1.h"

#include "formatting/FontNameList.h"
#include "platform/ErrorBox.h"
#include "platform/Errors.h"
#include "platform/UpDown.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/richedit/RichEdit.h"
#include "platform/text/TextUtils.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <utility>

namespace {

// Before each step the up-down reads its buddy, as the system's up-down does:
// a typed whole number within its limits is where the step starts from.
class BuddyReader : public QObject {
public:
    BuddyReader(UpDown *upDown, QLineEdit *buddy)
        : QObject(upDown), m_upDown(upDown), m_buddy(buddy)
    {}

    void read()
    {
        try {
            const int value = StrToInt(m_buddy->text());
            if (value >= m_upDown->Min() && value <= m_upDown->Max())
                m_upDown->setPosition(value);
        } catch (const ConversionError &) {
            // Not a number: the step starts from the last position.
        }
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            read();
        else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down)
                read();
        }
        return false;
    }

private:
    UpDown *m_upDown;
    QLineEdit *m_buddy;
};

// The size box is the up-down's buddy: its arrow keys step the up-down.
class BuddyArrowKeys : public QObject {
public:
    BuddyArrowKeys(QLineEdit *buddy, UpDown *upDown, BuddyReader *reader)
        : QObject(buddy), m_upDown(upDown), m_reader(reader)
    {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Up && key != Qt::Key_Down)
            return false;
        m_reader->read();
        key == Qt::Key_Up ? m_upDown->stepUp() : m_upDown->stepDown();
        return true;
    }

private:
    UpDown *m_upDown;
    BuddyReader *m_reader;
};

// A font or a size chosen (a click in the font list, Enter in either box)
// sends the keyboard back to the document, where the user goes on typing:
// letters typed in the list would choose another font. Steps through the
// closed list with the arrow keys keep it there.
class BackToDocument : public QObject {
public:
    BackToDocument(QComboBox *fonts, QWidget *document)
        : QObject(fonts), m_fonts(fonts), m_document(document)
    {
        fonts->installEventFilter(this);
        fonts->view()->installEventFilter(this);
        fonts->view()->viewport()->installEventFilter(this);
        // The list tells its choice once it has closed, in the same event.
        connect(fonts, &QComboBox::activated, this, [this] {
            if (std::exchange(m_chosenInList, false))
                m_document->setFocus(Qt::OtherFocusReason);
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The open list takes Enter as a shortcut, before it comes as a key.
        const bool key =
            event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
        const bool enter = key && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return ||
                                   static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter);
        if (watched == m_fonts) {
            // Enter on the closed list confirms the font shown.
            if (enter && event->type() == QEvent::KeyPress && !m_fonts->view()->isVisible()) {
                m_document->setFocus(Qt::OtherFocusReason);
                return true;
            }
            return false;
        }
        if (enter || event->type() == QEvent::MouseButtonRelease) {
            m_chosenInList = true;
            // A release that chose nothing leaves nothing behind.
            QMetaObject::invokeMethod(
                this, [this] { m_chosenInList = false; }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QComboBox *m_fonts;
    QWidget *m_document;
    bool m_chosenInList = false;
};

} // namespace

void TForm1::setupFormattingDialogs()
{
    ColorDialog1 = new ColorDialog(this);
    ColorDialog1->setObjectName(QStringLiteral("ColorDialog1"));
    FontDialog1 = new FontDialog(this);
    FontDialog1->setObjectName(QStringLiteral("FontDialog1"));
}

void TForm1::setupFormatting()
{
    // A list to choose from, never typed into.
    FontName->setEditable(false);
    // A list dropping below the box, 20 entries high: styles that open the
    // list as a menu would ignore the count.
    FontName->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    FontName->setMaxVisibleItems(20);
    QFont listFont;
    listFont.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Carlito")});
    listFont.setPixelSize(11);
    FontName->setFont(listFont);
    installFontNameDrawing(*this);
    // activated: every change the user makes, arrow-key steps included, and
    // none of the program's own (start-up filling the list).
    connect(FontName, &QComboBox::activated, this,
            [this] { guarded([this] { FontNameChange(); }); });

    // The size in grey on white: the field's white is fixed with its grey,
    // or a dark desktop would put the grey on black.
    QPalette sizeColors = FontSize->palette();
    sizeColors.setColor(QPalette::Text, QColor(0x44, 0x44, 0x44));
    sizeColors.setColor(QPalette::Base, Qt::white);
    FontSize->setPalette(sizeColors);
    connect(FontSize, &QLineEdit::textChanged, this,
            [this] { guarded([this] { FontSizeChange(); }); });
    new BackToDocument(FontName, RE);
    connect(FontSize, &QLineEdit::returnPressed, RE,
            [this] { RE->setFocus(Qt::OtherFocusReason); });

    UpDown1->setIncrement(1);
    connect(UpDown1, &UpDown::stepped, this,
            [this](int position) { guarded([&] { UpDown1Click(position); }); });
    auto *reader = new BuddyReader(UpDown1, FontSize);
    UpDown1->installEventFilter(reader);
    for (QToolButton *arrow : UpDown1->findChildren<QToolButton *>())
        arrow->installEventFilter(reader);
    FontSize->installEventFilter(new BuddyArrowKeys(FontSize, UpDown1, reader));
}

void TForm1::UpDown1Click(int Position)
{
    // Writing the text applies the size, as typing does.
    FontSize->setText(QString::number(Position));
}
