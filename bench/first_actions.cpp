// One action done for the first time in a fresh process, as the user meets it: the program
// started as main() starts it, the splash window dismissed, a project entered; then the
// action, timed to the idle program. Prints the action, its wall and its CPU milliseconds.
//   first_actions define|costs|default|custom
// bench/first_actions.sh runs it in several builds in turn.
#include <time.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QVariant>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "inputs/fm_costs.h"
#include "inputs/fm_data_entry.h"
#include "platform/dialogs/dialogs.h"
#include "shell/application.h"
#include "shell/fm_logo.h"
#include "shell/mdi_main.h"
#include "support/project_fields.h"
#include "support/scripted_backend.h"

namespace {

void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const char* action = argc == 2 ? argv[1] : "";
    const bool custom = std::strcmp(action, "custom") == 0;
    if (!custom && std::strcmp(action, "default") != 0 && std::strcmp(action, "define") != 0 &&
        std::strcmp(action, "costs") != 0) {
        std::fprintf(stderr, "usage: %s define|costs|default|custom\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    orv::SetApplicationIdentity();
    orv::SetBackend(std::make_unique<orv::ScriptedBackend>());
    QTemporaryDir folder;
    QFile::copy(QStringLiteral(ORVALEN_TEMPLATE_FILE), folder.path() + "/VORN.mdb");
    orv::Application program(folder.path());
    settle();
    orv::MDIMain& main = program.main();
    main.activateWindow();
    settle();
    main.fmLogo().CmdOK->click();
    settle();
    orv::Recordset& r = main.rstVORN;
    r.Edit();
    for (const auto& [f, v] : orv::test::ProjectFields(QStringLiteral("Aggregate"), custom))
        r.SetField(f, v);
    r.Update();
    main.fmCosts().ResetEntries();
    main.fmDataEntry().ResetEntries();
    settle();

    const double cpu = cpuMs();
    const auto start = std::chrono::steady_clock::now();
    if (std::strcmp(action, "define") == 0 || std::strcmp(action, "costs") == 0) {
        const QString item = std::strcmp(action, "define") == 0
                                 ? QStringLiteral("MenuEditDefineOptions")
                                 : QStringLiteral("MenuEditSetCosts");
        main.findChild<QAction*>(item)->trigger();
    } else {
        main.fmDataEntry().CmdCompute->click();
    }
    settle();
    const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - start;
    std::printf("%s %.3f %.3f\n", action, wall.count(), cpuMs() - cpu);
    return 0;
}
