// Calculate from the data entry window to an idle program, for a project with custom
// maintenance (a custom-schedule window filled and activated) and for one with a default
// level (a default results window). Each iteration goes back to the data entry window
// first, as the user does, untimed.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <QVariant>
#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "inputs/fm_costs.h"
#include "inputs/fm_data_entry.h"
#include "platform/dialogs/dialogs.h"
#include "shell/application.h"
#include "shell/fm_logo.h"
#include "shell/mdi_main.h"
#include "store/schema.h"
#include "support/project_fields.h"
#include "support/scripted_backend.h"

namespace {

void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// A running application on a fresh folder, its splash window dismissed, the project record
// holding `fields` and the input windows loaded from it.
struct EnteredProject {
    QTemporaryDir tmp;
    std::unique_ptr<orv::Application> app;

    explicit EnteredProject(const std::vector<std::pair<QString, QVariant>>& fields) {
        static orv::ScriptedBackend* backend = [] {
            auto b = std::make_unique<orv::ScriptedBackend>();
            auto* raw = b.get();
            orv::SetBackend(std::move(b));
            return raw;
        }();
        (void)backend;
#ifdef ORVALEN_TEMPLATE_FILE
        QFile::copy(QStringLiteral(ORVALEN_TEMPLATE_FILE), tmp.path() + "/VORN.mdb");
#else
        orv::schema::WriteTemplate(tmp.path() + "/VORN.mdb");
#endif
        app = std::make_unique<orv::Application>(tmp.path());
        settle();
        orv::MDIMain& main = app->main();
        main.activateWindow();
        settle();
        main.fmLogo().CmdOK->click();
        settle();
        orv::Recordset& r = main.rstVORN;
        r.Edit();
        for (const auto& [f, v] : fields) r.SetField(f, v);
        r.Update();
        main.fmCosts().ResetEntries();
        main.fmDataEntry().ResetEntries();
        settle();
    }
};

// The tests' project of asphalt against aggregate under the custom schedule, or under the
// moderate default one.
std::vector<std::pair<QString, QVariant>> ProjectFields(bool custom) {
    std::vector<std::pair<QString, QVariant>> fields =
        orv::test::CustomProjectFields(QStringLiteral("Aggregate"));
    if (!custom)
        fields.insert(fields.end(), {{QStringLiteral("CustomMaintenance"), 0},
                                     {QStringLiteral("ModMaintenance"), 1},
                                     {QStringLiteral("Maintenance"), QStringLiteral("Moderate")}});
    return fields;
}

void BM_Calculate(benchmark::State& state) {
    const bool custom = state.range(0) != 0;
    EnteredProject project(ProjectFields(custom));
    orv::FmDataEntry& entry = project.app->main().fmDataEntry();
    // The first Calculate makes the window.
    entry.CmdCompute->click();
    settle();
    std::vector<double> ms;
    for (auto _ : state) {
        entry.Show();
        settle();
        const auto start = std::chrono::steady_clock::now();
        entry.CmdCompute->click();
        settle();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        ms.push_back(took.count() * 1000);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
}
BENCHMARK(BM_Calculate)
    ->ArgName("custom")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(200);

}  // namespace
