// Start-up to a ready frame, and Open and Save of a project, beside a bare Qt MDI frame.
// Each benchmark also reports its disk syncs per iteration ("syncs"): every fsync and
// fdatasync of the process, SQLite's included, passes through the counters below.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <atomic>

#include "analysis/custom_aggregate/fm_custom_acag.h"
#include "analysis/custom_asphalt/fm_custom_acac.h"
#include "analysis/default/fm_default_acac.h"
#include "analysis/default/fm_default_acag.h"
#include "platform/dialogs/dialogs.h"
#include "shell/application.h"
#include "shell/fm_logo.h"
#include "shell/mdi_main.h"
#include "store/project_store.h"
#include "store/schema.h"
#include "support/scripted_backend.h"

namespace {

// Counts every fsync and fdatasync the process makes. It is atomic so that a sync from another
// thread is counted without a race.
std::atomic<int64_t> syncs{0};

template <class F>
int CountedSync(const char* name, int fd) {
    // RTLD_NEXT finds the next definition of the symbol after this executable's own. That is the
    // library call that the overrides below forward to. The lookup runs once, on the first call of
    // this instantiation.
    static const auto real = reinterpret_cast<F*>(dlsym(RTLD_NEXT, name));
    // The count is taken before the call is forwarded, so a sync that fails is still counted.
    ++syncs;
    return real(fd);
}

}  // namespace

// Defining these with C linkage in the executable makes the process's libraries, SQLite among
// them, resolve fsync and fdatasync here.
extern "C" int fsync(int fd) { return CountedSync<int(int)>("fsync", fd); }
extern "C" int fdatasync(int fd) { return CountedSync<int(int)>("fdatasync", fd); }

namespace {

// Reports the syncs from here to the end of the scope, per iteration.
class SyncCounter {
  public:
    // The snapshot is taken when the counter is built. Each benchmark builds it after its setup,
    // so syncs made during setup are left out.
    explicit SyncCounter(benchmark::State& state) : state_(state), start_(syncs) {}
    // The destructor runs after the benchmark loop has ended. kAvgIterations divides the total by
    // the iteration count, so 40 syncs over 20 iterations report 2.
    ~SyncCounter() {
        state_.counters["syncs"] =
            benchmark::Counter(double(syncs - start_), benchmark::Counter::kAvgIterations);
    }

  private:
    benchmark::State& state_;
    int64_t start_;
};

void settle() {
    // Three fixed passes, not a wait for idle. Events posted while earlier events are handled get
    // a later pass.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// A temporary folder holding VORN.mdb, copied from the configured template file when there is one
// and otherwise written from the schema. The folder is removed when `tmp` is destroyed.
struct Folder {
    QTemporaryDir tmp;
    Folder() {
#ifdef ORVALEN_TEMPLATE_FILE
        QFile::copy(QStringLiteral(ORVALEN_TEMPLATE_FILE), tmp.path() + "/VORN.mdb");
#else
        orv::schema::WriteTemplate(tmp.path() + "/VORN.mdb");
#endif
    }
};

orv::ScriptedBackend& scripted() {
    // The backend is installed only on the first call and is then owned by SetBackend. The raw
    // pointer is kept so later calls return the same backend. Benchmarks call this before building
    // an Application, so the backend is already in place.
    static orv::ScriptedBackend* backend = [] {
        auto b = std::make_unique<orv::ScriptedBackend>();
        auto* raw = b.get();
        orv::SetBackend(std::move(b));
        return raw;
    }();
    return *backend;
}

void BM_BareMdiFrame(benchmark::State& state) {
    // The frame, its area and its child are built, shown and destroyed inside each iteration.
    for (auto _ : state) {
        QMainWindow frame;
        auto* area = new QMdiArea(&frame);
        frame.setCentralWidget(area);
        auto* child = new QWidget;
        area->addSubWindow(child)->show();
        frame.show();
        settle();
    }
}
BENCHMARK(BM_BareMdiFrame)->Unit(benchmark::kMillisecond);

void BM_StartUp(benchmark::State& state) {
    scripted();
    Folder folder;
    SyncCounter counter(state);
    for (auto _ : state) {
        // A whole Application is built and destroyed on the same folder in each iteration.
        // settle() keeps the work that start-up posts inside the timed part.
        orv::Application app(folder.tmp.path());
        settle();
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

// Steps of start-up on their own, to see where its time goes.
void BM_StartUpSplashPicture(benchmark::State& state) {
    // DoNotOptimize keeps the picture from being discarded as unused.
    for (auto _ : state) benchmark::DoNotOptimize(orv::SplashPicture());
}
BENCHMARK(BM_StartUpSplashPicture)->Unit(benchmark::kMillisecond);

void BM_StartUpPrinterList(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(QPrinterInfo::availablePrinterNames());
}
BENCHMARK(BM_StartUpPrinterList)->Unit(benchmark::kMillisecond);

void BM_StartUpWorkingCopy(benchmark::State& state) {
    Folder folder;
    const QString templatePath = folder.tmp.path() + "/VORN.mdb";
    const QString workPath = folder.tmp.path() + "/VORNTMP.mdb";
    SyncCounter counter(state);
    // Each iteration copies the template over the same VORNTMP.mdb; the syncs made by the copy are
    // reported.
    for (auto _ : state) orv::MakeWorkingCopy(templatePath, workPath);
}
BENCHMARK(BM_StartUpWorkingCopy)->Unit(benchmark::kMillisecond);

// A running application whose project has been saved once as `file`.
struct SavedProject {
    // Members are initialised in declaration order. The folder must come first because `app` is
    // built on its path.
    Folder folder;
    orv::Application app{folder.tmp.path()};
    QString file = folder.tmp.path() + "/bench.mdb";
    SavedProject() {
        // The name is pushed onto the scripted backend's file names before Save As, so that Save
        // As has a name to take.
        scripted().fileNames.push_back(file);
        app.main().MenuFileSaveAs_Click();
    }
};

void BM_SaveProject(benchmark::State& state) {
    scripted();
    SavedProject p;
    SyncCounter counter(state);
    // Each Save goes to the file chosen by the one Save As in setup.
    for (auto _ : state) p.app.main().MenuFileSave_Click();
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);

void BM_OpenProject(benchmark::State& state) {
    auto& backend = scripted();
    SavedProject p;
    SyncCounter counter(state);
    for (auto _ : state) {
        // Each Open starts with the project marked unchanged. Each Open pushes its own copy of the
        // file name, because a name is pushed for every Open.
        p.app.main().bStateChanged = false;
        backend.fileNames.push_back(p.file);
        p.app.main().MenuFileOpen_Click();
    }
}
BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond);

// One activation of each default results window on a whole project.
template <class Window, Window& (orv::MDIMain::*Get)()>
void BM_ActivateDefaultWindow(benchmark::State& state) {
    // Window is the results window type and Get is the MDIMain accessor that returns it.
    scripted();
    Folder folder;
    orv::Application app(folder.tmp.path());
    orv::Recordset& r = app.main().rstVORN;
    r.Edit();
    for (auto [f, v] : std::initializer_list<std::pair<const char*, double>>{{"Area", 126720},
                                                                             {"SurfaceDepthOne", 4},
                                                                             {"BaseCourseOne", 8},
                                                                             {"SurfaceDepthTwo", 6},
                                                                             {"BaseCourseTwo", 6},
                                                                             {"InflationRate", 3.5},
                                                                             {"InterestRate", 6},
                                                                             {"ModMaintenance", 1}})
        r.SetField(QString::fromLatin1(f), v);
    // The record is committed before the window is fetched and activated, so activation reads the
    // stored fields.
    r.Update();
    Window& window = (app.main().*Get)();
    SyncCounter counter(state);
    // Only Form_Activate is timed; building the project stays outside the loop.
    for (auto _ : state) window.Form_Activate();
}
BENCHMARK(BM_ActivateDefaultWindow<orv::FmDefaultACAG, &orv::MDIMain::fmDefaultACAG>)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ActivateDefaultWindow<orv::FmDefaultACAC, &orv::MDIMain::fmDefaultACAC>)
    ->Unit(benchmark::kMillisecond);

// One activation of a custom-schedule window whose stored schedule fills all nine rows of
// both options.
template <class Window, Window& (orv::MDIMain::*Get)(), orv::Recordset orv::MDIMain::*Table>
void BM_ActivateCustomWindow(benchmark::State& state) {
    // Table is the MDIMain recordset that holds this window's stored schedule.
    scripted();
    Folder folder;
    orv::Application app(folder.tmp.path());
    orv::MDIMain& main = app.main();
    orv::Recordset& r = main.rstVORN;
    r.Edit();
    for (auto [f, v] :
         std::initializer_list<std::pair<const char*, double>>{{"Area", 126720},
                                                               {"SurfaceDepthOne", 4},
                                                               {"BaseCourseOne", 8},
                                                               {"SurfaceDepthTwo", 6},
                                                               {"BaseCourseTwo", 6},
                                                               {"InflationRate", 3.5},
                                                               {"InterestRate", 6},
                                                               {"CustomMaintenance", 1}})
        r.SetField(QString::fromLatin1(f), v);
    r.Update();
    Window& window = (main.*Get)();
    orv::Recordset& schedule = main.*Table;
    schedule.Edit();
    // The outer loop runs over the two options and the inner loop over each schedule row.
    for (int o = 0; o < 2; ++o) {
        for (int i = 0; i < orv::kCustomRows; ++i) {
            const QString& word = orv::kRowWords[i];
            // Each row's entry list is the option's activity entries plus three extra type names.
            const QStringList entries =
                orv::ActivityEntries(*window.traits().activities[static_cast<size_t>(o)],
                                     {"Other Type One", "Other Type Two", "Other Type Three"});
            // Entries are picked cyclically by `i % entries.size()`, so rows wrap when the list is
            // shorter than the row count. The column named with an empty suffix takes the entry
            // text.
            schedule.SetField(orv::ScheduleColumn(o, word, QString()), entries[i % entries.size()]);
            // Years rise by 3 and depths by 1 from row to row. Row 0 gets year 2 and depth 1.5,
            // and row 3 gets year 11 and depth 4.5.
            schedule.SetField(orv::ScheduleColumn(o, word, "Year"), 3 * i + 2);
            schedule.SetField(orv::ScheduleColumn(o, word, "Depth"), 1.5 + i);
        }
    }
    // One Update commits every row of both options before timing starts.
    schedule.Update();
    SyncCounter counter(state);
    for (auto _ : state) window.Form_Activate();
}
// Each instantiation pairs a window with the schedule recordset it reads.
BENCHMARK(BM_ActivateCustomWindow<orv::FmCustomACAG, &orv::MDIMain::fmCustomACAG,
                                  &orv::MDIMain::rstCustomACAG>)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ActivateCustomWindow<orv::FmCustomACAC, &orv::MDIMain::fmCustomACAC,
                                  &orv::MDIMain::rstCustomACAC>)
    ->Unit(benchmark::kMillisecond);

}  // namespace
