// The desktop tests' own session manager (session_manager/session_manager.cpp), started
// before the application, which connects to it as to a desktop's: the tests send a logout's
// messages and read back what the application answered.
#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <string>
#include <vector>

namespace orv::desktop {

class SessionManager {
  public:
    // Starts it and points SESSION_MANAGER at it, for the application made after; throws
    // std::runtime_error when it cannot start.
    SessionManager();
    // Ends it, and gives SESSION_MANAGER back.
    ~SessionManager();
    SessionManager(const SessionManager&) = delete;
    SessionManager& operator=(const SessionManager&) = delete;

    // "save", "save-none", "die" or "cancel", sent to every client (see the program).
    void Send(const std::string& command);
    // The clients' messages heard so far, one an entry ("interact-done cancel=1").
    const std::vector<std::string>& Heard();
    bool Heard(const std::string& message);
    // Forgets the messages heard so far.
    void Forget();

  private:
    int socket_ = -1;
    pid_t pid_ = -1;
    bool hadAddress_ = false;
    QByteArray previousAddress_;
    std::string partial_;
    std::vector<std::string> heard_;
};

}  // namespace orv::desktop
