/*
 * Starts helper programs for the desktop tests in their own process group, tied to the test
 * process so that they get SIGTERM should it die, then reads, reaps or ends them. StartProgram
 * forks and execs, and StartAndReadLine wraps it with a close-on-exec pipe whose writing end the
 * child keeps and the parent closes, so the parent's read sees end of file once the child closes
 * it or ends. End sends SIGTERM, polls Ended while Qt processes events, and falls back to SIGKILL.
 */
#include "desktop/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace orv::desktop {
namespace {

// How long a program is given to end on SIGTERM before SIGKILL ends it.
constexpr int kEndLimitMs = 2000;

}  // namespace

pid_t StartProgram(const QString& program, const QStringList& args, int keepFd,
                   const QStringList& dirs) {
    QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty() && !dirs.isEmpty()) path = QStandardPaths::findExecutable(program, dirs);
    if (path.isEmpty())
        throw std::runtime_error(program.toStdString() +
                                 " is not installed (scripts/setup.sh test installs it)");
    std::vector<std::string> argv{path.toStdString()};
    for (const QString& a : args) argv.push_back(a.toStdString());
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("cannot start " + program.toStdString() + ": " +
                                 std::strerror(errno));
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The parent may have died between fork and prctl, when the death signal would never come:
        // a different parent then means the child leaves at once.
        if (::getppid() != parent) ::_exit(1);
        // pipe2 set close-on-exec on both ends; clearing it here, in the child only, keeps just
        // this descriptor open across execv.
        if (keepFd >= 0) ::fcntl(keepFd, F_SETFD, 0);
        ::setpgid(0, 0);
        std::vector<char*> pointers;
        for (std::string& a : argv) pointers.push_back(a.data());
        pointers.push_back(nullptr);
        ::execv(pointers[0], pointers.data());
        ::_exit(127);
    }
    return pid;
}

bool Ended(pid_t pid, std::string& why) {
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child runs, and it reaps the child once it has
    // ended, so a later call for the same pid fails and gives false.
    if (pid <= 0 || ::waitpid(pid, &status, WNOHANG) != pid) return false;
    why = WIFEXITED(status) ? "exited with status " + std::to_string(WEXITSTATUS(status))
                            : "was killed by signal " + std::to_string(WTERMSIG(status));
    return true;
}

void End(pid_t pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    std::string why;
    // qWaitFor keeps processing events between checks for up to kEndLimitMs; past that, SIGKILL
    // and a blocking waitpid reap the child.
    if (!QTest::qWaitFor([&] { return Ended(pid, why); }, kEndLimitMs)) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
}

std::pair<pid_t, std::string> StartAndReadLine(const QString& program,
                                               const std::function<QStringList(int fd)>& args,
                                               int ms, const QStringList& dirs) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    pid_t pid = -1;
    try {
        // args gets the number of the writing end so that it can tell the child where to write;
        // should the start throw, both ends are closed before rethrowing.
        pid = StartProgram(program, args(fds[1]), fds[1], dirs);
    } catch (...) {
        ::close(fds[0]);
        ::close(fds[1]);
        throw;
    }
    ::close(fds[1]);
    std::string line;
    const QDeadlineTimer deadline(ms);
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        // A timeout returns 0 and an error returns less, so either stops the read with what has
        // come so far.
        if (::poll(&p, 1, static_cast<int>(deadline.remainingTime())) <= 0) break;
        char c;
        // One byte at a time stops exactly at the newline; a child writing "42\n" gives "42", and
        // end of file gives whatever came before it.
        if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
        line += c;
    }
    ::close(fds[0]);
    return {pid, line};
}

}  // namespace orv::desktop
