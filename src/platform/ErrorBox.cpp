/*
 * Shows messages and exceptions in modal boxes. A caught exception is reduced to its text by
 * reportException and passed to showErrorBox, which completes the punctuation.
 */
#include "platform/ErrorBox.h"

#include "platform/Errors.h"

#include <QApplication>
#include <QMessageBox>

QString withFullStop(const QString &message)
{
    // Trimmed for the test only: "Done. " comes back with its blank, and an empty message stays
    // empty.
    const QString text = message.trimmed();
    if (text.isEmpty() || text.endsWith(u'.') || text.endsWith(u'!') || text.endsWith(u'?'))
        return message;
    return message + u'.';
}

static QWidget *dialogParent()
{
    // Null when no window of the program is active; the box then has no parent.
    return QApplication::activeWindow();
}

void showErrorBox(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QString::fromUtf16(kApplicationTitle),
                    withFullStop(message), QMessageBox::Ok, dialogParent());
    box.exec();
}

void ShowMessage(const QString &message)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf16(kApplicationTitle), message,
                    QMessageBox::Ok, dialogParent());
    box.exec();
}

void reportException(std::exception_ptr error)
{
    QString message;
    try {
        // Error derives from std::exception, so its handler must stand first.
        std::rethrow_exception(error);
    } catch (const Error &e) {
        message = e.message();
    } catch (const std::exception &e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        // Anything else is shown as an error with no message of its own.
    }
    showErrorBox(message);
}
