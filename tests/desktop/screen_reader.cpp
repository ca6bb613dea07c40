#include "desktop/screen_reader.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "desktop/child_process.h"

// After Qt's headers: GLib's names clash with Qt's keywords otherwise.
#undef signals
#include <atspi/atspi.h>
#include <dbus/dbus.h>

namespace orv::desktop {
namespace {

// How long each program may take to come up.
constexpr int kBusStartMs = 10000;
// Where Debian keeps at-spi-bus-launcher, off PATH.
const QStringList kLauncherDirs = {QStringLiteral("/usr/libexec"),
                                   QStringLiteral("/usr/lib/at-spi2-core")};

// A session bus that lets its clients do anything, on a socket in `dir`.
QByteArray BusConfig(const QString& dir) {
    return QStringLiteral(
               "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN\""
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig><type>session</type><listen>unix:path=%1/bus</listen>"
               "<auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\"/>"
               "<allow receive_sender=\"*\"/><allow own=\"*\"/></policy></busconfig>\n")
        .arg(dir)
        .toUtf8();
}

// Whether `name` has an owner on the bus at `address`.
bool NameOwned(const QByteArray& address, const char* name) {
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* bus = dbus_connection_open_private(address.constData(), &error);
    bool owned = false;
    if (bus && dbus_bus_register(bus, &error)) owned = dbus_bus_name_has_owner(bus, name, &error);
    dbus_error_free(&error);
    if (bus) {
        dbus_connection_close(bus);
        dbus_connection_unref(bus);
    }
    return owned;
}

// The events a listener has heard, written on the reader's thread and read on the
// application's.
struct Heard {
    std::mutex mutex;
    QStringList events;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    bool listening = false;
    std::string failure;
    std::atomic<bool> stop = false;
};

void Hear(AtspiEvent* event, void* data) {
    auto* heard = static_cast<Heard*>(data);
    QString line = QString::fromUtf8(event->type);
    if (event->source)
        line += QLatin1Char(' ') +
                QString::fromUtf8(reinterpret_cast<AtspiObject*>(event->source)->path);
    if (G_VALUE_HOLDS_STRING(&event->any_data))
        line += QLatin1Char(' ') + QString::fromUtf8(g_value_get_string(&event->any_data));
    g_boxed_free(ATSPI_TYPE_EVENT, event);
    std::lock_guard lock(heard->mutex);
    heard->events << line;
    heard->last = std::chrono::steady_clock::now();
}

QString Take(gchar* text) {
    const QString s = QString::fromUtf8(text ? text : "");
    g_free(text);
    return s;
}

}  // namespace

// ---- AccessibilityBus

AccessibilityBus::AccessibilityBus() {
    if (!dir_.isValid()) throw std::runtime_error("no temporary folder for the session bus");
    QFile config(dir_.filePath(QStringLiteral("session.conf")));
    if (!config.open(QIODevice::WriteOnly) || config.write(BusConfig(dir_.path())) < 0)
        throw std::runtime_error("cannot write the session bus's configuration");
    config.close();
    const auto [daemon, line] = StartAndReadLine(
        QStringLiteral("dbus-daemon"),
        [&](int fd) {
            return QStringList{QStringLiteral("--nofork"),
                               QStringLiteral("--config-file=") + config.fileName(),
                               QStringLiteral("--print-address=%1").arg(fd)};
        },
        kBusStartMs);
    daemon_ = daemon;
    const QByteArray address = QByteArray::fromStdString(line);
    if (address.isEmpty()) {
        stop();
        throw std::runtime_error("dbus-daemon (the session bus) did not come up");
    }
    // The application and libatspi find the session bus by its address, and through it the
    // accessibility bus; one named outright would be another session's.
    point("DBUS_SESSION_BUS_ADDRESS", address);
    point("AT_SPI_BUS_ADDRESS", {});
    point("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    try {
        launcher_ = StartProgram(QStringLiteral("at-spi-bus-launcher"),
                                 {QStringLiteral("--launch-immediately")}, -1, kLauncherDirs);
    } catch (...) {
        stop();
        throw;
    }
    std::string why;
    const bool up = QTest::qWaitFor(
        [&] { return Ended(launcher_, why) || NameOwned(address, "org.a11y.Bus"); }, kBusStartMs);
    if (!up || !why.empty()) {
        // A launcher that ended is reaped: its number may be another program's by now.
        if (!why.empty()) launcher_ = -1;
        stop();
        throw std::runtime_error("at-spi-bus-launcher (the accessibility bus) " +
                                 (why.empty() ? "did not come up" : why));
    }
}

AccessibilityBus::~AccessibilityBus() { stop(); }

void AccessibilityBus::point(const char* variable, const QByteArray& value) {
    if (!previous_.count(variable))
        previous_[variable] = qEnvironmentVariableIsSet(variable)
                                  ? std::optional<QByteArray>(qgetenv(variable))
                                  : std::nullopt;
    if (value.isNull())
        qunsetenv(variable);
    else
        qputenv(variable, value);
}

void AccessibilityBus::stop() {
    End(launcher_);
    End(daemon_);
    launcher_ = daemon_ = -1;
    for (const auto& [variable, value] : previous_) {
        if (value)
            qputenv(variable.c_str(), *value);
        else
            qunsetenv(variable.c_str());
    }
    previous_.clear();
}

// ---- reading accessibles

AtspiAccessible* FindAccessible(AtspiAccessible* root, const QString& role, const QString& name) {
    if (!root) return nullptr;
    if ((role.isEmpty() || Take(atspi_accessible_get_role_name(root, nullptr)) == role) &&
        (name.isEmpty() || Take(atspi_accessible_get_name(root, nullptr)) == name))
        return static_cast<AtspiAccessible*>(g_object_ref(root));
    const int count = atspi_accessible_get_child_count(root, nullptr);
    for (int i = 0; i < count; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(root, i, nullptr);
        AtspiAccessible* found = FindAccessible(child, role, name);
        if (child) g_object_unref(child);
        if (found) return found;
    }
    return nullptr;
}

namespace {

void ReadControls(AtspiAccessible* node, QStringList& controls) {
    const int count = atspi_accessible_get_child_count(node, nullptr);
    for (int i = 0; i < count; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(node, i, nullptr);
        if (!child) continue;
        const QString role = Take(atspi_accessible_get_role_name(child, nullptr));
        if (role == QLatin1String("panel"))
            ReadControls(child, controls);
        else
            controls << role + QStringLiteral(": ") +
                            Take(atspi_accessible_get_name(child, nullptr));
        g_object_unref(child);
    }
}

}  // namespace

AccessibleFacts ReadFacts(AtspiAccessible* accessible) {
    AccessibleFacts facts;
    if (!accessible) return facts;
    facts.role = Take(atspi_accessible_get_role_name(accessible, nullptr));
    facts.name = Take(atspi_accessible_get_name(accessible, nullptr));
    facts.description = Take(atspi_accessible_get_description(accessible, nullptr));
    const int count = atspi_accessible_get_child_count(accessible, nullptr);
    for (int i = 0; i < count; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(accessible, i, nullptr);
        if (!child) continue;
        facts.children << Take(atspi_accessible_get_role_name(child, nullptr)) +
                              QStringLiteral(": ") +
                              Take(atspi_accessible_get_name(child, nullptr));
        g_object_unref(child);
    }
    ReadControls(accessible, facts.controls);
    return facts;
}

std::optional<AccessibleFacts> FactsAt(AtspiAccessible* root, const QList<Step>& path) {
    AtspiAccessible* at = static_cast<AtspiAccessible*>(g_object_ref(root));
    for (const Step& step : path) {
        AtspiAccessible* next = FindAccessible(at, step.role, step.name);
        g_object_unref(at);
        if (!next) return std::nullopt;
        at = next;
    }
    const AccessibleFacts facts = ReadFacts(at);
    g_object_unref(at);
    return facts;
}

// ---- ScreenReader

// The reader's thread, which alone calls libatspi, on a main context of its own so that
// the application's thread, which runs GLib's default one, never handles its messages; and
// a watch on the application's thread, which beats while it waits for an answer.
struct ScreenReader::Thread {
    // A wait without a beat for this long is an application that hangs in a query.
    static constexpr auto kHungAfter = std::chrono::milliseconds(5 * kAnswerMs);

    std::mutex mutex;
    std::condition_variable changed;
    std::function<void()> job;
    std::string what;
    // Questions asked and answered: each counts up once per question.
    unsigned asked = 0, answered = 0;
    std::chrono::steady_clock::time_point beat;
    // libatspi's main context, which a listener runs to hear events.
    GMainContext* context = nullptr;
    // The application acts for a test while a listener hears it, asked nothing: it may take
    // as long as the act does (a disk that syncs slowly).
    bool acting = false;

    Thread() {
        std::thread([this] { run(); }).detach();
        std::thread([this] { watch(); }).detach();
    }

    void run() {
        // Set before and after atspi_init, which takes the default context for its bus.
        GMainContext* own = g_main_context_new();
        context = own;
        atspi_set_main_context(own);
        atspi_init();
        atspi_set_main_context(own);
        // A query the application does not answer in time fails rather than waits.
        atspi_set_timeout(kAnswerMs, kAnswerMs);
        for (;;) {
            std::function<void()> work;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [this] { return bool(job); });
                work = std::move(job);
                job = nullptr;
            }
            work();
            std::lock_guard lock(mutex);
            answered = asked;
        }
    }

    // An application that hangs answers nothing more, and its thread never comes back to
    // the test: the program ends at once, failing, naming the question.
    void watch() {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::lock_guard lock(mutex);
            if (answered == asked || acting || std::chrono::steady_clock::now() - beat < kHungAfter)
                continue;
            std::fprintf(stderr,
                         "[  FAILED  ] %s: the application has not come back from a screen "
                         "reader's query for %d ms; it hangs\n",
                         what.c_str(), int(kHungAfter.count()));
            std::fflush(stderr);
            std::_Exit(1);
        }
    }

    // The application's thread is still running.
    void beating() {
        std::lock_guard lock(mutex);
        beat = std::chrono::steady_clock::now();
    }
};

ScreenReader::ScreenReader() = default;

ScreenReader& ScreenReader::Instance() {
    static ScreenReader* reader = new ScreenReader;  // its thread runs to the program's end
    return *reader;
}

testing::AssertionResult ScreenReader::Ask(const std::function<void(AtspiAccessible* app)>& ask,
                                           const std::string& what, int ms) {
    if (noBus_) return testing::AssertionFailure() << what << ": no accessibility bus: " << *noBus_;
    if (!thread_) thread_ = new Thread;
    bool found = false;
    const auto started = std::chrono::steady_clock::now();
    {
        std::lock_guard lock(thread_->mutex);
        thread_->what = what;
        ++thread_->asked;
        thread_->beat = std::chrono::steady_clock::now();
        thread_->job = [&] {
            // The application joins the bus as it starts; it is the desktop's child with this
            // program's process id.
            const pid_t self = ::getpid();
            const auto deadline = started + std::chrono::milliseconds(ms);
            while (!found && std::chrono::steady_clock::now() < deadline) {
                AtspiAccessible* desktop = atspi_get_desktop(0);
                const int count = atspi_accessible_get_child_count(desktop, nullptr);
                for (int i = 0; i < count && !found; ++i) {
                    AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop, i, nullptr);
                    if (app && pid_t(atspi_accessible_get_process_id(app, nullptr)) == self) {
                        found = true;
                        ask(app);
                    }
                    if (app) g_object_unref(app);
                }
                g_object_unref(desktop);
                if (!found) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        };
        thread_->changed.notify_all();
    }
    // Each query of `ask` answers or fails within kAnswerMs; the wait ends with it. The
    // application runs meanwhile, a little at a time: its events may never run out.
    for (;;) {
        {
            std::lock_guard lock(thread_->mutex);
            if (thread_->answered == thread_->asked) break;
        }
        thread_->beating();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - started)
                          .count();
    if (!found)
        return testing::AssertionFailure()
               << what << ": the application was not on the accessibility bus after " << ms
               << " ms";
    if (took > ms)
        return testing::AssertionFailure() << what << " took " << took << " ms, over " << ms;
    return testing::AssertionSuccess();
}

testing::AssertionResult ScreenReader::Listen(const std::function<void()>& during,
                                              QStringList& heard, const std::string& what) {
    // Events stop coming once none has come for this long after `during`.
    static constexpr auto kQuiet = std::chrono::milliseconds(500);
    // The application learns of a new listener from the registry, over the bus, before it
    // sends the listener's kind of event: it is given this long.
    constexpr auto kNoticed = std::chrono::milliseconds(500);
    static constexpr auto kLongest = std::chrono::seconds(30);
    const char* const kinds[] = {"object:", "window:", "focus:"};
    if (noBus_) return testing::AssertionFailure() << what << ": no accessibility bus: " << *noBus_;
    if (!thread_) thread_ = new Thread;
    Heard state;
    {
        std::lock_guard lock(thread_->mutex);
        thread_->what = what;
        ++thread_->asked;
        thread_->beat = std::chrono::steady_clock::now();
        thread_->job = [this, &state, &kinds] {
            AtspiEventListener* listener = atspi_event_listener_new(&Hear, &state, nullptr);
            for (const char* kind : kinds) {
                GError* error = nullptr;
                if (!atspi_event_listener_register(listener, kind, &error)) {
                    std::lock_guard lock(state.mutex);
                    state.failure = std::string("cannot listen to ") + kind + ": " +
                                    (error ? error->message : "no reason given");
                }
                if (error) g_error_free(error);
            }
            {
                std::lock_guard lock(state.mutex);
                state.listening = true;
            }
            while (!state.stop) {
                if (!g_main_context_iteration(thread_->context, FALSE))
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            for (const char* kind : kinds) atspi_event_listener_deregister(listener, kind, nullptr);
            g_object_unref(listener);
        };
        thread_->changed.notify_all();
    }
    // The application runs while the listener waits, a little at a time.
    auto runUntil = [this](const std::function<bool()>& done) {
        const auto started = std::chrono::steady_clock::now();
        while (!done() && std::chrono::steady_clock::now() - started < kLongest) {
            thread_->beating();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    };
    auto listening = [&state] {
        std::lock_guard lock(state.mutex);
        return state.listening;
    };
    runUntil(listening);
    const auto registered = std::chrono::steady_clock::now();
    runUntil([&] { return std::chrono::steady_clock::now() - registered > kNoticed; });
    {
        std::lock_guard lock(state.mutex);
        state.events.clear();
    }
    {
        std::lock_guard lock(thread_->mutex);
        thread_->acting = true;
    }
    during();
    {
        std::lock_guard lock(thread_->mutex);
        thread_->acting = false;
    }
    thread_->beating();
    const auto done = std::chrono::steady_clock::now();
    runUntil([&] {
        std::lock_guard lock(state.mutex);
        const auto now = std::chrono::steady_clock::now();
        return now - done > kQuiet && now - state.last > kQuiet;
    });
    state.stop = true;
    runUntil([this] {
        std::lock_guard lock(thread_->mutex);
        return thread_->answered == thread_->asked;
    });
    std::lock_guard lock(state.mutex);
    heard = state.events;
    if (!state.listening || !state.failure.empty())
        return testing::AssertionFailure() << what << ": " << state.failure;
    return testing::AssertionSuccess();
}

}  // namespace orv::desktop
