// The desktop tests' fixture: Orvalen started in-process on the session's X server until its
// splash shows, clicks placed on widgets where the X server has their windows, and waits that
// say what the desktop showed when they run out.
#pragma once

#include <gtest/gtest.h>

#include <QPoint>
#include <QRect>
#include <functional>
#include <string>

#include "desktop/session_manager.h"
#include "desktop/x_session.h"
#include "support/app_fixture.h"

namespace orv::desktop {

// About the time a user takes to see the splash and reach for a key.
inline constexpr int kUserDelayMs = 300;
// How long a wait for the application or the window manager may take.
inline constexpr int kWaitMs = 5000;
// A frame has settled once this many reads in a row find it in one place, and the
// application knows where it stands.
inline constexpr int kSettledReads = 10;

class DesktopTest : public test::AppTest {
  public:
    // The session every test runs under; main() gives it before any test runs.
    static void UseSession(XSession& session) { session_ = &session; }
    // The session manager the application joined; main() gives it before any test runs.
    static void UseSessionManager(SessionManager& manager) { sessionManager_ = &manager; }

  protected:
    // Starts Orvalen and waits for its splash, as a user waits for it before acting.
    void SetUp() override;

    // The X server and its window manager: keys, clicks, what the server shows.
    XSession& x() { return *session_; }
    // The session manager: a logout's messages, the application's answers.
    SessionManager& sessionManager() { return *sessionManager_; }

    // Waits up to `ms` for `done`; when it runs out, the failure names `what` and tells what
    // the desktop showed then.
    testing::AssertionResult eventually(const std::function<bool()>& done, const std::string& what,
                                        int ms = kWaitMs);
    // What the desktop shows: the windows the X server shows, the frame and the splash as Qt
    // and the X server have them, the active window and the keyboard's widget.
    std::string desktop();

    // A click at `local` in `w`, placed by where the X server has its window: the application
    // may learn of a move by the window manager only later.
    void click(QWidget* w, QPoint local, unsigned button = 1);
    void click(QWidget* w) { click(w, w->rect().center()); }
    // Where `local` in `w` stands on the screen, by where the X server has its window.
    testing::AssertionResult onScreen(QWidget* w, QPoint local, QPoint& at);
    // The wheel turned `notches` over the middle of `w` (see XSession::WheelAt).
    void wheel(QWidget* w, int notches);
    // Runs `opens`, which opens a popup or a modal window (a context menu, a message box), and
    // `meanwhile` on that window once the X server shows it, also while a modal window holds
    // the program in its own event loop; `meanwhile` is to close it. With `modal`, only a
    // modal window counts: the menus `opens` goes through on the way are passed by.
    void whileShown(const std::function<void()>& opens,
                    const std::function<void(QWidget*)>& meanwhile, bool modal = false);
    // Clicks the menu `menu` in the frame's menu bar, then its item `item`.
    void clickMenu(const char* menu, const char* item);
    // The OK button closes the splash.
    void closeSplash();
    // The window's frame once it is shown, the window manager has framed it and left it in
    // one place for a while, and the application knows where it stands: where a user would
    // click on it then.
    testing::AssertionResult settledFrame(QWidget& w, QRect& frame);

  private:
    static inline XSession* session_ = nullptr;
    static inline SessionManager* sessionManager_ = nullptr;
};

}  // namespace orv::desktop
