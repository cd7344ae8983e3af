#pragma once

#include <QStringList>

class QTextStream;

// ondaline --convert-to FORMAT [--outdir DIR] FILE...
//
// Converts documents without opening a window: each file is read as the open
// command reads an RTF document (RTF when its content is RTF, plain text
// otherwise) and written as DIR/NAME.FORMAT, NAME being the file name without
// its extension and DIR the current folder unless given. Text is written as
// UTF-8. One French line per failed file goes to the error stream.

// True when the command line asks for a conversion.
bool isConverterCommand(int argc, char **argv);

// Runs the conversion of the command line in its own application object
// (offscreen unless another platform is asked for); the exit code is 0 when
// every file was converted.
int runConverter(int argc, char **argv);

// The conversion itself, on the arguments after the program's name, with an
// application object already there. 1 when a file failed, 2 for a command
// line that cannot be carried out.
int convertDocuments(const QStringList &arguments, QTextStream &errors);
