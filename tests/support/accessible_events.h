// What reaches a screen reader, and a screen reader that starts and stops listening, for tests.
#pragma once

#include <QAccessible>
#include <cstdio>
#include <cstdlib>

#include "platform/accessible/accessible.h"

namespace orv {
namespace test {

// A probe below the program's handler of accessibility events: installed before it, it is the
// handler the program passes each event on to. Asked, it hands an event to the program's handler
// and says whether it came through; otherwise it passes each event on to the platform as the
// program's handler would.
class AccessibleEventProbe {
  public:
    // Before the program's handler is installed: right after the application is made.
    static void Install() {
        QAccessible::installUpdateHandler(&Receive);
        TellNoChangesOfHiddenControls();
        program_ = QAccessible::installUpdateHandler(nullptr);
        QAccessible::installUpdateHandler(program_);
        if (program_ == &Receive) {
            std::fputs("The program's accessibility handler was installed before the probe\n",
                       stderr);
            std::abort();
        }
    }

    static bool Reaches(const QAccessibleEvent& event) {
        probing_ = true;
        reached_ = false;
        program_(const_cast<QAccessibleEvent*>(&event));
        probing_ = false;
        return reached_;
    }

  private:
    static void Receive(QAccessibleEvent* event) {
        if (probing_) {
            reached_ = true;
            return;
        }
        const QAccessible::UpdateHandler installed = QAccessible::installUpdateHandler(nullptr);
        QAccessible::updateAccessibility(event);
        QAccessible::installUpdateHandler(installed);
    }

    static inline QAccessible::UpdateHandler program_ = nullptr;
    static inline bool probing_ = false;
    static inline bool reached_ = false;
};

// While one lives, the toolkit has told the program that an assistive technology listens, as
// the platform does when a screen reader starts; at its end, that none does.
class ScreenReaderListens {
  public:
    ScreenReaderListens() { QAccessible::setActive(true); }
    ~ScreenReaderListens() { QAccessible::setActive(false); }
    ScreenReaderListens(const ScreenReaderListens&) = delete;
    ScreenReaderListens& operator=(const ScreenReaderListens&) = delete;
};

}  // namespace test

// Whether `event` reaches a screen reader now, as the program's handler decides.
inline bool ReachesScreenReader(const QAccessibleEvent& event) {
    return test::AccessibleEventProbe::Reaches(event);
}

}  // namespace orv
