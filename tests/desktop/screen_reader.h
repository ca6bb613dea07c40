// What a screen reader meets: a D-Bus session bus of the test program's own with the
// accessibility bus of at-spi2-core on it, and the test program's own application read
// through libatspi over that bus, as a screen reader reads it.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "support/accessible_events.h"

// libatspi's own type, without its headers (GLib's) in every test.
typedef struct _AtspiAccessible AtspiAccessible;

namespace orv::desktop {

// How long the application may take to answer one query of a screen reader.
inline constexpr int kAnswerMs = 1000;

// A session bus (dbus-daemon) on a temporary address, and at-spi-bus-launcher on it, which
// starts the accessibility bus; the application, made after, joins it, as
// QT_LINUX_ACCESSIBILITY_ALWAYS_ON says it must. Start it once DISPLAY points at the test's
// X server: the launcher publishes its bus there. The environment (the session bus's address
// among it) is given back, and both programs end, with the bus.
class AccessibilityBus {
  public:
    // Throws std::runtime_error naming the program that is missing or did not come up.
    AccessibilityBus();
    ~AccessibilityBus();
    AccessibilityBus(const AccessibilityBus&) = delete;
    AccessibilityBus& operator=(const AccessibilityBus&) = delete;

  private:
    void point(const char* variable, const QByteArray& value);
    void stop();

    QTemporaryDir dir_;
    pid_t daemon_ = -1;
    pid_t launcher_ = -1;
    std::map<std::string, std::optional<QByteArray>> previous_;
};

// What a screen reader reads of one accessible: its role (as AT-SPI names it: "text",
// "push button"), name, description, and its children in their order, each "role: name".
struct AccessibleFacts {
    QString role;
    QString name;
    QString description;
    QStringList children;
    // Its controls in their order, each group (a panel) opened, each "role: name".
    QStringList controls;
};

// Below `root`, depth first in the children's order, the first accessible of `role` whose
// name is `name` (either any when empty), with a reference the caller drops (g_object_unref);
// null when there is none. Only within ScreenReader::Ask.
AtspiAccessible* FindAccessible(AtspiAccessible* root, const QString& role, const QString& name);
AccessibleFacts ReadFacts(AtspiAccessible* accessible);

// One step down a path of accessibles: the first below the last step's with this role and
// name (either any when empty).
struct Step {
    QString role;
    QString name;
};
// The facts of the accessible at the end of `path` below `root`; none when a step finds
// nothing. Only within ScreenReader::Ask.
std::optional<AccessibleFacts> FactsAt(AtspiAccessible* root, const QList<Step>& path);

// The test program's application read through libatspi on a thread of its own, while the
// application answers on its own thread, as a screen reader's queries come from another
// process. One per test program; made on first use.
class ScreenReader {
  public:
    // Why there is no bus to read over, once main() could not start it.
    static void NoBus(const std::string& why) { noBus_ = why; }
    static ScreenReader& Instance();

    // Runs `ask` with the application's root accessible on the reader's thread and waits for
    // it while the application runs; fails, naming `what`, when the application is not on the
    // bus or `ask` takes longer than `ms`. Should the application never come back from a
    // query, the test program ends at once, failing, naming `what`: a hung application
    // answers nothing more.
    testing::AssertionResult Ask(const std::function<void(AtspiAccessible* app)>& ask,
                                 const std::string& what, int ms);

    // The events a screen reader listening to every object, window and focus event hears
    // while `during` runs on the application's thread, and after it until none has come for
    // a while: each "type source", with the event's text where it has one
    // ("object:property-change:accessible-name /org/a11y/atspi/accessible/12 Close"). Fails,
    // naming `what`, when no bus is there to listen on.
    testing::AssertionResult Listen(const std::function<void()>& during, QStringList& heard,
                                    const std::string& what);

  private:
    ScreenReader();
    static inline std::optional<std::string> noBus_;
    struct Thread;
    Thread* thread_ = nullptr;  // made on the first question
};

}  // namespace orv::desktop
