// A real X server (Xvfb) of the test's own, with a window manager, and what a user does
// through it: keys and clicks sent through the server (XTest), and what the server and the
// window manager say of a window (its frame, its hints, whether it is shown).
#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

// Xlib's own types, without its macros in every test.
struct _XDisplay;
using XDisplay = _XDisplay;
using XWindow = unsigned long;

namespace orv::desktop {

// The window managers the tests run under; tests/CMakeLists.txt runs them once under each.
inline const QStringList kManagers = {QStringLiteral("openbox"), QStringLiteral("icewm")};
// The X server's one screen.
inline constexpr QSize kScreenSize(1280, 1024);
inline constexpr int kScreenDepth = 24;
// How long the X server and the window manager may each take to come up.
inline constexpr int kStartLimitMs = 10000;
// How long the server and the application are given after each key or button event.
inline constexpr int kInputGapMs = 30;

// _MOTIF_WM_HINTS: the flags that say which fields are given, and the minimize and maximize
// bits of two.
inline constexpr unsigned long kMotifHintsFunctions = 1ul << 0;
inline constexpr unsigned long kMotifHintsDecorations = 1ul << 1;
inline constexpr long kMotifFuncMinimize = 1l << 3;
inline constexpr long kMotifFuncMaximize = 1l << 4;
inline constexpr long kMotifDecorMinimize = 1l << 5;
inline constexpr long kMotifDecorMaximize = 1l << 6;

// _MOTIF_WM_HINTS of a window: its functions and decorations, or -1 where not given.
struct MotifHints {
    long functions = -1;
    long decorations = -1;
};

// The title bar a window manager drew over a window, and the buttons it drew in it: the
// bar's small windows that show, in the bar's coordinates, left to right.
struct TitleBar {
    QRect bar;
    QList<QRect> buttons;
};

// Xvfb on a free display with `manager` on it. DISPLAY points at the server while the
// session lasts and is given back after; both programs end with the session, or with the
// test program should it die first (they get the parent-death signal).
class XSession {
  public:
    // Throws std::runtime_error naming the program that is missing, did not start or did not
    // come up, or the unsupported manager.
    explicit XSession(const QString& manager);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    const QString& manager() const { return manager_; }
    // ":N", as DISPLAY names it.
    const QString& display() const { return display_; }
    QRect screen() const;

    // A key by its keysym name ("Return", "F10", "a"), pressed and released, optionally while
    // the key `held` is down ("Alt_L", "Control_L"); a character on the key's shifted level
    // is pressed with Shift. `heldFirstMs` passes between the held key going down and `key`, as
    // a user's hand takes a moment; by default both go at once.
    void PressKey(const char* key, const char* held = nullptr, int heldFirstMs = 0);
    // Text typed key by key; Latin-1 characters only.
    void TypeText(const QString& text);
    // A click at a point of the screen: the left button, or the one given (3: the right),
    // `times` in a row.
    void ClickAt(QPoint screenPoint, unsigned button = 1, int times = 1);
    // The pointer moved to a point of the screen.
    void PointAt(QPoint screenPoint);
    // The mouse wheel turned `notches` at a point of the screen: down (towards the user) where
    // positive, up where negative.
    void WheelAt(QPoint screenPoint, int notches);
    // Asks the window manager to close `w`, as a task bar or `wmctrl -c` does: a
    // _NET_CLOSE_WINDOW message to the root window, which the manager answers with the
    // client's WM_DELETE_WINDOW, whichever window is active.
    void CloseWindow(XWindow w);

    // The server's view of a client window; a window that has gone is not viewable and has
    // no origin, frame, actions or hints.
    bool Viewable(XWindow w) const;
    // Where the client area of `w` stands on the screen.
    std::optional<QPoint> ClientOrigin(XWindow w) const;
    // The frame the window manager drew round `w`: its client area's place less the extents
    // it gives in _NET_FRAME_EXTENTS; an empty rectangle before it gives them.
    QRect FrameOf(XWindow w) const;
    // The names of _NET_WM_ALLOWED_ACTIONS that the window manager gives `w`.
    QStringList AllowedActions(XWindow w) const;
    // The names of the window types `w` gives in _NET_WM_WINDOW_TYPE.
    QStringList WindowTypes(XWindow w) const;
    MotifHints MotifHintsOf(XWindow w) const;
    // The title bar of the frame round `w`: the frame's window above `w` that holds windows
    // of its own. Both managers draw each button as a window of its own there, square or
    // nearly; openbox also the caption and, on a window of changing size, grips at the bar's
    // ends, which are not. Empty before `w` is framed.
    TitleBar TitleBarOf(XWindow w) const;
    // The named windows the server shows (viewable), one a line with their places, for a
    // failure's message.
    QString ViewableWindows() const;
    // Whether the window manager is still running; else how it ended.
    QString ManagerState();

  private:
    // The names of the atoms held in `w`'s property `property`.
    QStringList AtomNames(XWindow w, const char* property) const;
    void startServer();
    void startManager();
    void pointDisplayHere();
    void stop();

    QString manager_;
    QString display_;
    // DISPLAY as it was before the session pointed it at its server.
    bool pointed_ = false;
    std::optional<QByteArray> previousDisplay_;
    pid_t server_ = -1;
    pid_t wm_ = -1;
    XDisplay* x_ = nullptr;
};

}  // namespace orv::desktop
