// « Insérer une image… » from a file, and « Taille de l'image… » from the
// editor's context menu or a double click on a picture.
#include "app/Unit1.h"
#include "textcommands/PictureSizeDialog.h"

#include "platform/ErrorBox.h"
#include "platform/Errors.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/richedit/PictureFile.h"
#include "platform/richedit/RichEdit.h"

#include <QFileDialog>
#include <QMenu>
#include <QStandardPaths>

void TForm1::setupPictures()
{
    connect(RE, &RichEdit::contextMenuAboutToShow, this, [this](QMenu *menu, const QPoint &point) {
        // The cursor is copied into the action below, so the command acts on the picture under the
        // mouse when the menu opened, wherever the caret is by the time it is chosen.
        const QTextCursor picture = RE->pictureAt(point);
        if (picture.isNull() || RE->isReadOnly())
            return;
        menu->addSeparator();
        QAction *size = menu->addAction(QStringLiteral("&Taille de l'image…"));
        size->setObjectName(QStringLiteral("TailleImage"));
        connect(size, &QAction::triggered, this,
                [this, picture] { guarded([&] { resizePicture(picture); }); });
    });
    connect(RE, &RichEdit::pictureDoubleClicked, this,
            [this](const QTextCursor &picture) { guarded([&] { resizePicture(picture); }); });
}

void TForm1::InsererImageExecute()
{
    // Created at the first use and kept in the member, so a later call finds the dialog in the
    // folder it was left in; the pictures folder set below is just the starting point.
    if (!InsererImageDialog) {
        // Qt's own dialog, like the program's other file dialogs; it opens
        // where the last picture was taken from.
        InsererImageDialog = new QFileDialog(this);
        InsererImageDialog->setObjectName(QStringLiteral("InsererImageDialog"));
        InsererImageDialog->setWindowTitle(QStringLiteral("Insérer une image"));
        InsererImageDialog->setOption(QFileDialog::DontUseNativeDialog);
        InsererImageDialog->setAcceptMode(QFileDialog::AcceptOpen);
        InsererImageDialog->setFileMode(QFileDialog::ExistingFile);
        InsererImageDialog->setNameFilter(
            QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.bmp *.svg)"));
        InsererImageDialog->setDirectory(
            QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
        InsererImageDialog->setSizeGripEnabled(true);
        closeCompletionsWithDialog(InsererImageDialog);
    }
    if (InsererImageDialog->exec() != QDialog::Accepted)
        return;
    // value(0) gives an empty path where the list is empty, instead of reading past its end.
    const QString path = InsererImageDialog->selectedFiles().value(0);
    const PictureFileResult read = readPictureFile(path);
    // Both failures leave by an exception before insertPicture is reached, so a file that cannot
    // be used changes nothing in the document.
    switch (read.error) {
    case PictureFileError::None:
        break;
    case PictureFileError::CannotOpen:
        throw FileOpenError(fileOpenErrorMessage(path, read.systemError));
    case PictureFileError::NotAPicture:
        throw FileOpenError(
            QStringLiteral("Le fichier \"%1\" n'est pas une image que le programme sait lire "
                           "(PNG, JPEG, GIF, BMP ou SVG)")
                .arg(path));
    }
    RE->insertPicture(read.picture);
    RE->setFocus();
}

// Reached from the menu and from a double click. A QTextCursor follows the edits made to its
// document, so a picture deleted in the meantime leaves an empty selection; the test therefore
// asks for exactly one selected character with an image format.
void TForm1::resizePicture(const QTextCursor &picture)
{
    // The picture may be gone since the menu opened.
    if (picture.isNull() || !picture.charFormat().isImageFormat() ||
        picture.selectionEnd() - picture.selectionStart() != 1)
        return;
    PictureSizeDialog dialog(RichEdit::pictureSize(picture), this);
    // Cancelling leaves the picture as it is, as the dialog itself works on sizes and has no
    // access to the document.
    if (dialog.exec() == QDialog::Accepted)
        RE->setPictureSize(picture, dialog.chosenSize());
}
