#pragma once

#include <cups/cups.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <vector>

#include "platform/dialogs/dialogs.h"
#include "support/app_fixture.h"

namespace orv::test {

// A print server of the test's own: cupsd with its configuration, spool, cache and logs in a
// temporary folder, listening on a socket there only, with the queues it is given. No queue
// is a printer: each sends what it is given to /dev/null and keeps the job in its history.
// While it runs, the program's print system (libcups, and so Qt's printing) talks to it; it
// ends with the object, and the print system is pointed back where it was.
class PrintServer {
  public:
    struct Queue {
        QString name;
        bool accepting = true;
    };
    struct Job {
        QString queue;
        QString title;
        ipp_jstate_t state;
    };

    // The first queue is the server's default.
    explicit PrintServer(const std::vector<Queue>& queues) {
        previous_ = QString::fromUtf8(cupsServer());
        if (!folder_.isValid()) {
            failure_ = QStringLiteral("no temporary folder");
            return;
        }
        QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"));
        if (cupsd.isEmpty())
            cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"),
                                                   {QStringLiteral("/usr/sbin")});
        if (cupsd.isEmpty()) {
            failure_ =
                QStringLiteral("cupsd is missing: scripts/setup.sh test installs cups-daemon");
            return;
        }
        const QString root = folder_.path();
        for (const char* sub : {"spool/tmp", "cache", "state", "log"}) QDir(root).mkpath(sub);
        write("cupsd.conf", QStringLiteral("Listen %1\n"
                                           "Browsing No\n"
                                           "BrowseLocalProtocols none\n"
                                           "DefaultShared No\n"
                                           "LogLevel warn\n"
                                           "PreserveJobHistory Yes\n"
                                           "<Policy default>\n"
                                           "JobPrivateAccess default\n"
                                           "JobPrivateValues default\n"
                                           "SubscriptionPrivateAccess default\n"
                                           "SubscriptionPrivateValues default\n"
                                           "<Limit All>\nOrder deny,allow\n</Limit>\n"
                                           "</Policy>\n")
                                .arg(socket()));
        QString files = QStringLiteral(
                            "FileDevice Yes\n"
                            "ServerRoot %1\nStateDir %1/state\nCacheDir %1/cache\n"
                            "RequestRoot %1/spool\nTempDir %1/spool/tmp\nPrintcap %1/printcap\n"
                            "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                            "PageLog %1/log/page_log\n")
                            .arg(root);
        // Run by a user, the server runs its jobs as that user.
        if (getuid() != 0) {
            files += QStringLiteral("User %1\nGroup %2\n")
                         .arg(QString::number(getuid()), QString::number(getgid()));
        }
        write("cups-files.conf", files);
        QString printers;
        for (const Queue& q : queues) {
            const char* kind = printers.isEmpty() ? "DefaultPrinter" : "Printer";
            printers +=
                QStringLiteral(
                    "<%1 %2>\nDeviceURI file:/dev/null\nState Idle\n"
                    "Accepting %3\nShared No\n</%1>\n")
                    .arg(QLatin1String(kind), q.name, QLatin1String(q.accepting ? "Yes" : "No"));
        }
        write("printers.conf", printers);

        server_.setProcessChannelMode(QProcess::MergedChannels);
        server_.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), root + "/cupsd.conf",
                              QStringLiteral("-s"), root + "/cups-files.conf"});
        if (!server_.waitForStarted(10000)) {
            failure_ = QStringLiteral("cupsd did not start: ") + server_.errorString();
            return;
        }
        // Up once it lists every queue on its socket.
        QElapsedTimer waited;
        waited.start();
        while (server_.state() == QProcess::Running && waited.elapsed() < 10000) {
            if (QFileInfo::exists(socket())) {
                cupsSetServer(socket().toLocal8Bit().constData());
                cups_dest_t* dests = nullptr;
                const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
                cupsFreeDests(count, dests);
                if (count == int(queues.size())) return;
            }
            QThread::msleep(20);
        }
        failure_ = QStringLiteral("cupsd did not come up: ") +
                   QString::fromLocal8Bit(server_.readAll()) + log();
        stop();
    }
    ~PrintServer() { stop(); }
    PrintServer(const PrintServer&) = delete;
    PrintServer& operator=(const PrintServer&) = delete;

    // Empty once the server is up; else why it is not.
    QString failure() const { return failure_; }
    QString socket() const { return folder_.filePath(QStringLiteral("sock")); }

    // Every job the server was given, oldest first.
    std::vector<Job> jobs() const {
        std::vector<Job> out;
        cups_job_t* list = nullptr;
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, nullptr, 0, CUPS_WHICHJOBS_ALL);
        for (int i = 0; i < count; ++i) {
            out.push_back(
                {QString::fromUtf8(list[i].dest), QString::fromUtf8(list[i].title), list[i].state});
        }
        cupsFreeJobs(count, list);
        return out;
    }
    // The jobs once none is waiting or printing any more (ten seconds at most).
    std::vector<Job> finishedJobs() const {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            std::vector<Job> all = jobs();
            bool pending = false;
            for (const Job& j : all) pending = pending || j.state < IPP_JSTATE_STOPPED;
            if (!pending || waited.elapsed() > 10000) return all;
            QThread::msleep(20);
        }
    }

    // Ends the server now: a print system that has gone away.
    void stop() {
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            if (!server_.waitForFinished(10000)) {
                server_.kill();
                server_.waitForFinished();
            }
        }
        cupsSetServer(previous_.isEmpty() ? nullptr : previous_.toLocal8Bit().constData());
    }

    // Has `queue` refuse jobs from now on, telling `reason` with its state, as an
    // administrator's rejection with a reason does; false when the server did not take it.
    bool reject(const QString& queue, const QString& reason) const {
        char uri[HTTP_MAX_URI];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", 0,
                         "/printers/%s", queue.toUtf8().constData());
        ipp_t* request = ippNewRequest(IPP_OP_CUPS_REJECT_JOBS);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                     cupsUser());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_TEXT, "printer-state-message", nullptr,
                     reason.toUtf8().constData());
        ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/admin/"));
        return cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
    }

    // The server's error log, for a failure's message.
    QString log() const {
        QFile f(folder_.filePath(QStringLiteral("log/error_log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
    }

  private:
    void write(const char* name, const QString& text) {
        QFile f(folder_.filePath(QString::fromLatin1(name)));
        if (f.open(QIODevice::WriteOnly)) f.write(text.toLocal8Bit());
    }

    QTemporaryDir folder_{QDir::tempPath() + QStringLiteral("/orvalen-print-XXXXXX")};
    QProcess server_;
    QString previous_;
    QString failure_;
};

// A scripted backend whose printers and prints are the print system's, through Qt's own
// printing as the application does it; the jobs are recorded as the script records them.
class PrintSystemBackend : public ScriptedBackend {
  public:
    QStringList installedPrinters() override { return qt_->installedPrinters(); }
    QString defaultPrinter() override { return qt_->defaultPrinter(); }
    PrintFailure printImage(const PrintJob& job, const QImage& image) override {
        record(job);
        return qt_->printImage(job, image);
    }
    PrintFailure printPages(const PrintJob& job, int pageCount, const PagePainter& paint) override {
        record(job);
        return qt_->printPages(job, pageCount, paint);
    }
    PrintFailure printDocument(const PrintJob& job, const PageSetup& setup, int pageCount,
                               const PagePainter& paint) override {
        record(job);
        return qt_->printDocument(job, setup, pageCount, paint);
    }

  private:
    void record(const PrintJob& job) {
        ++printJobs;
        jobs.push_back(job);
    }
    std::unique_ptr<PlatformBackend> qt_ = MakeQtBackend();
};

// Installs a PrintSystemBackend while it lives, and the backend it replaced after.
using PrintSystemPlatform = InstalledBackend<PrintSystemBackend>;

}  // namespace orv::test
