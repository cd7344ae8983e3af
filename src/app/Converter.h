#pragma once

#include <QStringList>

class QTextStream;

// ondaline --convert-to txt|rtf|html|pdf [--outdir DIR] FILE...
// ondaline --help, ondaline --version
//
// Converts documents without opening a window: each file is read as the open
// command reads an RTF document (RTF when its content is RTF, plain text
// otherwise) and written as DIR/NAME.FORMAT, NAME being the file name without
// its extension and DIR the current folder unless given. Text (with the
// labels of list paragraphs) and HTML are written as UTF-8, PDF is printed as
// the editor prints; HTML and PDF carry the document's title, else the file's
// name. One French line per failed file goes to the error stream.

// True when the command line asks for a conversion, the help or the version.
bool isConverterCommand(int argc, char **argv);

// Runs the command line in its own application object (offscreen unless
// another platform is asked for); the exit code is 0 when every file was
// converted.
int runConverter(int argc, char **argv);

// The command itself, on the arguments after the program's name, with an
// application object already there: help and version go to output, failures
// to errors. 1 when a file failed, 2 for a command line that cannot be
// carried out.
int convertDocuments(const QStringList &arguments, QTextStream &output, QTextStream &errors);
