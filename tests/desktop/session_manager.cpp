/*
 * Runs the test session manager as a child process joined by a socket pair, waits for its first
 * line (the address) and points SESSION_MANAGER at it until destruction. After that, Send writes
 * command lines and Heard drains whatever lines have arrived into heard_.
 */
#include "desktop/session_manager.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QStringList>
#include <QTest>
#include <algorithm>
#include <stdexcept>

#include "desktop/child_process.h"

namespace orv::desktop {
namespace {

// How long the program may take to listen, and to end.
constexpr int kListenLimitMs = 5000;

}  // namespace

SessionManager::SessionManager() {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
        throw std::runtime_error("socketpair failed");
    try {
        pid_ = StartProgram(QStringLiteral(ORVALEN_SESSION_MANAGER), {QString::number(fds[1])},
                            fds[1]);
    } catch (...) {
        ::close(fds[0]);
        ::close(fds[1]);
        throw;
    }
    ::close(fds[1]);
    socket_ = fds[0];
    pollfd p{socket_, POLLIN, 0};
    std::string address;
    char c = 0;
    // Reads byte by byte and stops on timeout, end of file, error or newline.
    while (::poll(&p, 1, kListenLimitMs) > 0 && ::read(socket_, &c, 1) == 1 && c != '\n')
        address += c;
    if (c != '\n' || address.empty()) {
        End(pid_);
        ::close(socket_);
        throw std::runtime_error("the test session manager did not start listening");
    }
    ::fcntl(socket_, F_SETFL, O_NONBLOCK);
    hadAddress_ = qEnvironmentVariableIsSet("SESSION_MANAGER");
    previousAddress_ = qgetenv("SESSION_MANAGER");
    qputenv("SESSION_MANAGER", QByteArray::fromStdString(address));
}

SessionManager::~SessionManager() {
    if (hadAddress_)
        qputenv("SESSION_MANAGER", previousAddress_);
    else
        qunsetenv("SESSION_MANAGER");
    // The program ends when its socket closes, and removes its sockets' files.
    ::close(socket_);
    std::string why;
    // Waits up to the limit for the child to exit on its own, then ends it.
    if (!QTest::qWaitFor([&] { return Ended(pid_, why); }, kListenLimitMs)) End(pid_);
}

void SessionManager::Send(const std::string& command) {
    const std::string line = command + "\n";
    if (::write(socket_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        throw std::runtime_error("the test session manager has gone");
}

const std::vector<std::string>& SessionManager::Heard() {
    char buffer[256];
    for (ssize_t n; (n = ::read(socket_, buffer, sizeof buffer)) > 0;) {
        partial_.append(buffer, n);
        // An unfinished line stays in partial_: "register\ncl" adds "register" and keeps "cl".
        for (size_t end; (end = partial_.find('\n')) != std::string::npos;) {
            heard_.push_back(partial_.substr(0, end));
            partial_.erase(0, end + 1);
        }
    }
    return heard_;
}

bool SessionManager::Heard(const std::string& message) {
    const auto& all = Heard();
    return std::find(all.begin(), all.end(), message) != all.end();
}

void SessionManager::Forget() {
    // Drains pending input first, so older messages cannot show up later.
    Heard();
    heard_.clear();
}

}  // namespace orv::desktop
