
/*
 * Builds the application from the command line, sets its identity and runs it; benchmark builds
 * can also register the quit-at-first-idle hook.
 */
#include "shell/application.h"
#ifdef ORVALEN_QUIT_AT_FIRST_IDLE
#include "bench/first_idle.h"
#endif

int main(int argc, char** argv) {
    orv::OrvalenApplication app(argc, argv);
    orv::SetApplicationIdentity();
#ifdef ORVALEN_QUIT_AT_FIRST_IDLE
    orv::bench::QuitAtFirstIdle();
#endif
    return orv::RunOrvalen();
}
