/*
 * Builds a strip with one sentence and two buttons about the newest recovery copy. The constructor
 * gets the sentence from message(), which has originOf() read the document's name and time back
 * out of the copy's file name. The open button only emits openAsked with the path of that copy and
 * leaves the opening to whoever is connected; the close button hides the widget without deleting
 * it or touching a file.
 */
#include "documents/RecoveryBar.h"

#include "platform/Icons.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

namespace {

// The document a copy was made of and when, as its name says them
// ("2026-12-16 07h42 - lettre.rtf"); for another name, the file's own.
struct CopyOrigin {
    QString document;
    QDateTime when;
};

CopyOrigin originOf(const QFileInfo &copy)
{
    static const QRegularExpression named(
        QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d \\d\\dh\\d\\d) - (.+)$"));
    // The pattern looks at digits only, so "2026-13-40 07h42 - a.rtf" matches but gives an invalid
    // date. It is then treated like a name without a stamp: whole file name, modification time.
    const QRegularExpressionMatch match = named.match(copy.fileName());
    const QDateTime when =
        match.hasMatch()
            ? QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd HH'h'mm"))
            : QDateTime();
    if (!when.isValid())
        return {copy.fileName(), copy.lastModified()};
    return {match.captured(2), when};
}

// "Une copie de « lettre.rtf » du 16/12/2026 à 07h42 a été gardée.", and
// the number of the others.
QString message(const QFileInfoList &copies)
{
    const CopyOrigin newest = originOf(copies.first());
    QString text = QStringLiteral("Une copie de « %1 » du %2 à %3 a été gardée.")
                       .arg(newest.document, newest.when.toString(QStringLiteral("dd/MM/yyyy")),
                            newest.when.toString(QStringLiteral("HH'h'mm")));
    // The first copy is named in the sentence, so three copies give "2 autres copies" and a single
    // one adds nothing.
    const qsizetype others = copies.size() - 1;
    if (others == 1)
        text += QStringLiteral(" Une autre copie est dans « Documents récupérés » de la boîte "
                               "d'ouverture.");
    else if (others > 1)
        text += QStringLiteral(" %1 autres copies sont dans « Documents récupérés » de la boîte "
                               "d'ouverture.")
                    .arg(others);
    return text;
}

} // namespace

RecoveryBar::RecoveryBar(const QFileInfoList &copies, QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("RecoveryBar"));
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xFF, 0xF4, 0xCE));
    pal.setColor(QPalette::WindowText, QColor(0x44, 0x44, 0x44));
    setPalette(pal);

    // Held by value for the click handler, which runs long after the constructor's list may be
    // gone.
    const QString copy = copies.first().filePath();
    auto *label = new QLabel(message(copies), this);
    auto *openButton = new QPushButton(QStringLiteral("Ouvrir"), this);
    auto *closeButton = new QToolButton(this);
    // The sentence contains a file name, and one that looks like markup would otherwise be
    // rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    // Wrapped rather than widening a narrow window.
    label->setWordWrap(true);
    label->setToolTip(copy);
    openButton->setObjectName(QStringLiteral("RecoveryOpen"));
    openButton->setToolTip(QStringLiteral("Ouvre la copie gardée"));
    // The editor keeps the focus: the bar asks nothing.
    openButton->setFocusPolicy(Qt::TabFocus);
    closeButton->setObjectName(QStringLiteral("RecoveryClose"));
    closeButton->setAutoRaise(true);
    closeButton->setFocusPolicy(Qt::TabFocus);
    closeButton->setIcon(themeIcon("window-close"));
    // Shown in place of the icon when the theme has none.
    closeButton->setText(QStringLiteral("×"));
    closeButton->setToolTip(QStringLiteral("Fermer"));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 2, 4, 2);
    row->addWidget(label, 1);
    row->addWidget(openButton);
    row->addWidget(closeButton);

    connect(openButton, &QPushButton::clicked, this, [this, copy] { Q_EMIT openAsked(copy); });
    connect(closeButton, &QToolButton::clicked, this, &QWidget::hide);
}
