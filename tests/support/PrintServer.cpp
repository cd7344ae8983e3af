// Each test process prints through a print server of its own: the machine's
// printers would change what the print dialogs open on, and a test must never
// send a job to a real printer.
#include "support/PrintServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

#include <csignal>
#include <sys/prctl.h>

namespace {

// The process number in the name keeps test programs that run side by side from sharing a server.
QString serverFolder()
{
    return QDir::tempPath() +
           QStringLiteral("/ondaline-cups-%1").arg(QCoreApplication::applicationPid());
}

QString serverSocket()
{
    return serverFolder() + QStringLiteral("/cups.sock");
}

// Set before the print support first asks for printers: the print system's
// library reads it once.
void ownPrintServer()
{
    // A value that begins with a slash is taken as the path of a local socket. The programs
    // started by run() inherit it, which is how lpstat and lpadmin reach this server without being
    // told.
    qputenv("CUPS_SERVER", QFile::encodeName(serverSocket()));
    // Either would name a printer of the machine as the default one.
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
}

// A PDF printer: what it takes goes through the print system's own PDF
// filter, as on a driverless printer, and comes out as a PDF file.
const char queueDescription[] = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "ESSAI.PPD"
*Manufacturer: "Essai"
*Product: "(Essai)"
*ModelName: "Essai PDF"
*ShortNickName: "Essai PDF"
*NickName: "Essai PDF"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/vnd.cups-pdf application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
)ppd";

// The programs of the print system are partly in the administrator's folders.
QString tool(const QString &name)
{
    // The user's search path goes first, then the two administrator folders; the result is empty
    // when the program is in none of them, and callers report that as not installed.
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(
            name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return path;
}

// Replaces a file already there. A write that takes fewer bytes than given counts as a failure.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

// Runs while the program is loaded, before main() and before any application object exists.
// ownPrintServer therefore uses only static functions that need none. start() works out the same
// path again later, so the temporary folder must not change in between.
Q_CONSTRUCTOR_FUNCTION(ownPrintServer)

PrintServer::~PrintServer()
{
    // Asks the server to end and waits up to 5 seconds before killing it. The folder goes last,
    // since the server keeps its logs and jobs there.
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5000)) {
            m_daemon.kill();
            m_daemon.waitForFinished(5000);
        }
    }
    // Empty when start() was never called. The check matters: a QDir made from an empty path
    // stands for the current folder, whose contents would be removed.
    if (!m_folder.isEmpty())
        QDir(m_folder).removeRecursively();
}

bool PrintServer::start()
{
    m_folder = serverFolder();
    // Process numbers come round again, so an earlier run that was cut short may have left a
    // folder of this name with old queues and jobs.
    QDir(m_folder).removeRecursively();
    if (!QDir().mkpath(m_folder)) {
        fail(QStringLiteral("cannot make the folder %1").arg(m_folder));
        return false;
    }
    // Listening on the socket alone; its files, logs and jobs in its folder.
    const QString config = m_folder + QStringLiteral("/cupsd.conf");
    const QString files = m_folder + QStringLiteral("/cups-files.conf");
    // The policy allows each operation without asking for a login, so lpadmin can add and remove
    // queues as the ordinary user who runs the tests.
    const QString configText = QStringLiteral("Listen %1\n"
                                              "LogLevel info\n"
                                              "Browsing No\n"
                                              "WebInterface No\n"
                                              "<Policy default>\n"
                                              "<Limit All>\n"
                                              "Order allow,deny\n"
                                              "Allow all\n"
                                              "</Limit>\n"
                                              "</Policy>\n")
                                   .arg(serverSocket());
    const QString filesText = QStringLiteral("ServerRoot %1\n"
                                             "RequestRoot %1/spool\n"
                                             "StateDir %1/state\n"
                                             "CacheDir %1/cache\n"
                                             "ErrorLog %1/error_log\n"
                                             "AccessLog %1/access_log\n"
                                             "PageLog %1/page_log\n"
                                             "Printcap %1/printcap\n"
                                             "SystemGroup root\n"
                                             "FileDevice Yes\n")
                                  .arg(m_folder);
    if (!writeFile(config, QFile::encodeName(configText)) ||
        !writeFile(files, QFile::encodeName(filesText)) ||
        !writeFile(m_folder + QStringLiteral("/queue.ppd"), queueDescription)) {
        fail(QStringLiteral("cannot write the server's files in %1").arg(m_folder));
        return false;
    }

    const QString daemon = tool(QStringLiteral("cupsd"));
    if (daemon.isEmpty()) {
        fail(QStringLiteral("cupsd is not installed (Debian package cups-daemon)"));
        return false;
    }
    // Puts the server's error output in the same stream, so that the readAll() below can show why
    // it did not answer.
    m_daemon.setProcessChannelMode(QProcess::MergedChannels);
    // A test that crashes or is ended takes its server along.
    m_daemon.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // With -f the server stays in the foreground as the child of m_daemon. If it went to the
    // background, m_daemon would see its process end and could neither watch nor stop the real
    // server.
    m_daemon.start(
        daemon, {QStringLiteral("-f"), QStringLiteral("-c"), config, QStringLiteral("-s"), files});
    if (!m_daemon.waitForStarted(10000)) {
        fail(QStringLiteral("cupsd did not start: %1").arg(m_daemon.errorString()));
        return false;
    }
    // The server is there once it answers.
    const bool answers = QTest::qWaitFor(
        [this] {
            // A server that has ended also stops the wait, rather than using up the 10 seconds.
            // That makes the wait succeed as well, so the state is looked at again afterwards.
            return m_daemon.state() == QProcess::NotRunning ||
                   (QFileInfo::exists(serverSocket()) &&
                    run(QStringLiteral("lpstat"), {QStringLiteral("-o")}));
        },
        10000);
    if (!answers || m_daemon.state() == QProcess::NotRunning) {
        fail(QStringLiteral("cupsd does not answer: %1")
                 .arg(QString::fromLocal8Bit(m_daemon.readAll())));
        return false;
    }
    // Polls made before the server was ready went through run() and left their failures in the
    // error text; they mean nothing once it answers.
    m_error.clear();
    return true;
}

bool PrintServer::addQueue(const QString &name)
{
    // Removes what an earlier queue of this name printed, so that a file found there later comes
    // from the new queue. The -E below follows -p, where it means "enable and accept jobs"; before
    // it, the same option would ask for encryption.
    QFile::remove(outputOf(name));
    // A job that fails is given up at once rather than tried again later.
    if (!run(QStringLiteral("lpadmin"),
             {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
              QStringLiteral("file://") + outputOf(name), QStringLiteral("-P"),
              m_folder + QStringLiteral("/queue.ppd"), QStringLiteral("-o"),
              QStringLiteral("printer-error-policy=abort-job")}))
        return false;
    // Noted only once lpadmin has succeeded, so removeQueues() does not ask for a queue that was
    // never made.
    m_queues << name;
    return true;
}

void PrintServer::removeQueues()
{
    for (const QString &name : std::as_const(m_queues))
        run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name});
    m_queues.clear();
}

QString PrintServer::outputOf(const QString &name) const
{
    return m_folder + u'/' + name + QStringLiteral(".pdf");
}

bool PrintServer::waitForJobs(int timeoutMs)
{
    QString jobs;
    // Listed until done: printed, or given up.
    const bool done = QTest::qWaitFor(
        [&] {
            // An empty list means that no job is pending. A failed lpstat also gives no list, so
            // its success is required too; otherwise a server that is down would look like one
            // that has finished.
            return run(QStringLiteral("lpstat"), {QStringLiteral("-o")}, &jobs) &&
                   jobs.trimmed().isEmpty();
        },
        timeoutMs);
    // The reason is put together, with the last error in it, before fail() overwrites that error.
    // Jobs and error are filled in by one call, so a percent sign in the first is not taken for a
    // placeholder.
    if (!done)
        fail(QStringLiteral("jobs still there after %1 ms: %2\n%3")
                 .arg(timeoutMs)
                 .arg(jobs, m_error));
    return done;
}

// Blocks for up to 10 seconds without running the test's event loop. A program still running after
// that is killed when process goes out of scope.
bool PrintServer::run(const QString &program, const QStringList &arguments, QString *output)
{
    const QString path = tool(program);
    if (path.isEmpty()) {
        fail(QStringLiteral("%1 is not installed (Debian package cups-client)").arg(program));
        return false;
    }
    QProcess process;
    process.start(path, arguments);
    const bool ran = process.waitForFinished(10000) &&
                     process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    // Filled in even when the program failed, so a caller has to look at the result before
    // trusting the text.
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    if (!ran)
        fail(QStringLiteral("%1 %2 failed: %3%4")
                 .arg(program, arguments.join(u' '),
                      QString::fromLocal8Bit(process.readAllStandardError()),
                      process.errorString()));
    return ran;
}

// Adds the last 2000 bytes of the log that start() told the server to write. Before that log
// exists the open fails and the reason stands alone.
void PrintServer::fail(const QString &reason)
{
    QFile log(m_folder + QStringLiteral("/error_log"));
    const QByteArray end = log.open(QIODevice::ReadOnly) ? log.readAll().right(2000) : QByteArray();
    m_error =
        reason + (end.isEmpty() ? QString()
                                : QStringLiteral("\nServer log:\n") + QString::fromLocal8Bit(end));
}
