// A test run outside CTest (which gives each test a state folder of its own
// in the build folder) keeps its recovery copies out of the home folder.
#include <QDir>
#include <QFile>
#include <QtGlobal>

namespace {

void stateFolderOutOfHome()
{
    if (qEnvironmentVariableIsEmpty("XDG_STATE_HOME"))
        qputenv("XDG_STATE_HOME",
                QFile::encodeName(QDir::tempPath() + QStringLiteral("/ondaline-tests-state")));
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(stateFolderOutOfHome)
