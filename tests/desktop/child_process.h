// Programs the desktop tests start for themselves: started so that they end with the test
// program should it die first, read from a pipe with a time limit, and ended.
#pragma once

#include <sys/types.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <utility>

namespace orv::desktop {

// Starts `program`, found on PATH or else in `dirs`, with `args`, ended by SIGTERM should the
// test program die first; `keepFd` stays open in it. Throws std::runtime_error naming the
// program when it is not installed or cannot start.
pid_t StartProgram(const QString& program, const QStringList& args, int keepFd = -1,
                   const QStringList& dirs = {});
// Whether `pid` has ended; how in `why`.
bool Ended(pid_t pid, std::string& why);
// Ends `pid`: SIGTERM, then SIGKILL when it does not end in time.
void End(pid_t pid);
// Starts `program` as StartProgram does, with the arguments `args` makes of the number of a
// pipe's writing end, which stays open in it, and reads the first line it writes there
// within `ms` milliseconds, without its line end: its process id, and the line, empty when
// none came.
std::pair<pid_t, std::string> StartAndReadLine(const QString& program,
                                               const std::function<QStringList(int fd)>& args,
                                               int ms, const QStringList& dirs = {});

}  // namespace orv::desktop
