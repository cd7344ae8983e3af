#pragma once

class Action;
class QTextEdit;
class QWidget;
class TextFinder;

// The ready-made commands: edit commands on the focused edit control, format
// commands on the document editor, find, and the page and printer setups.
enum class StandardCommand {
    EditCut,
    EditCopy,
    EditPaste,
    EditSelectAll,
    EditUndo,
    EditDelete,
    RichEditBold,
    RichEditItalic,
    RichEditUnderline,
    RichEditStrikeOut,
    RichEditAlignLeft,
    RichEditAlignCenter,
    RichEditAlignRight,
    RichEditBullets,
    SearchFind,
    SearchFindNext,
    FilePageSetup,
    FilePrintSetup,
};

// What the standard commands act on.
struct StandardTargets {
    QTextEdit *editor;  // the document editor, for the format commands
    TextFinder *finder; // the search that find next repeats
    QWidget *dialogParent;
};

// Gives the action the update and execute handlers of the command.
void bindStandardCommand(Action *action, StandardCommand command, const StandardTargets &targets);
