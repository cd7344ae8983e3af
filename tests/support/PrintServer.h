#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The print server of one test process. Every test talks to a server of its
// own instead of the machine's (see PrintServer.cpp), so that the printers
// installed here never show and no test prints on them; until one is
// started, none answers there and no printer is installed.
class PrintServer {
public:
    PrintServer() = default;
    PrintServer(const PrintServer &) = delete;
    PrintServer &operator=(const PrintServer &) = delete;
    // Stops the server and removes its folder.
    ~PrintServer();

    // Starts the server, without queues; false with the reason in error().
    bool start();
    // Installs the queue name, a printer that takes PDF and writes each job,
    // as PDF, to outputOf(name); false with the reason in error().
    bool addQueue(const QString &name);
    // Removes the queues added.
    void removeQueues();
    QString outputOf(const QString &name) const;
    // Waits, while the events go on, until the server has no job left to
    // print; false with the reason in error() if one is still there at the
    // end of timeoutMs.
    bool waitForJobs(int timeoutMs = 30000);
    // What went wrong last, with the end of the server's log.
    QString error() const { return m_error; }

private:
    // Runs a command of the print system on this server; false when it fails.
    bool run(const QString &program, const QStringList &arguments, QString *output = nullptr);
    void fail(const QString &reason);

    QString m_folder;
    QProcess m_daemon;
    QStringList m_queues;
    QString m_error;
};
