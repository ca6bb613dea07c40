/*
 * Runs desktop tests against a private X server: XSession starts Xvfb on a free display, points
 * DISPLAY at it so later programs find it, then starts a supported window manager and waits until
 * that manager frames a window. stop undoes each of these, both in the destructor and when the
 * constructor fails partway. The session's own connection then fakes keys, pointer motion, clicks
 * and wheel notches through XTest, pausing after each so the application can react. It also reads
 * window state back: viewability, client origin, frame extents, EWMH atom lists, Motif hints and
 * title bar buttons. Every request goes through Requests::Run, so a window that vanishes mid-query
 * yields an empty answer instead of an abort.
 */
#include "desktop/x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "desktop/child_process.h"

// After Qt's headers, which Xlib's macros would break.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace orv::desktop {
namespace {

std::string Str(const QString& s) { return s.toStdString(); }

// Runs `requests` on the session's connection and waits for the server's answer: whether
// they went through. A window that has gone (BadWindow, BadDrawable) is expected, as the
// application drops windows: false. Any other error throws, naming it. Only this
// connection's errors are caught; Qt's own keep the handler Qt gives them.
class Requests {
  public:
    template <class F>
    static bool Run(XDisplay* x, F requests) {
        // This first sync flushes earlier requests and reports their errors before the trap goes
        // in, so they are not charged to `requests`. The second sync waits until the server has
        // answered these requests, so their errors reach the trap before outcome reads it.
        XSync(x, False);
        Requests trap(x);
        requests();
        XSync(x, False);
        return trap.outcome();
    }

  private:
    // Traps nest: outer_ keeps the enclosing trap and previous_ keeps the handler this one
    // replaces, and the destructor puts both back.
    explicit Requests(XDisplay* x) : x_(x), outer_(active_) {
        active_ = this;
        previous_ = XSetErrorHandler(&Requests::handle);
    }
    ~Requests() {
        XSetErrorHandler(previous_);
        active_ = outer_;
    }
    bool outcome() const {
        if (error_ == Success) return true;
        if (error_ == BadWindow || error_ == BadDrawable) return false;
        char text[256];
        XGetErrorText(x_, error_, text, sizeof text);
        throw std::runtime_error(std::string("X error ") + text + " for request " +
                                 std::to_string(request_));
    }
    // Only the first error within a Run is kept; later ones are dropped so the message names the
    // request that failed first.
    static int handle(XDisplay* x, XErrorEvent* e) {
        if (active_ && x == active_->x_) {
            if (active_->error_ == Success) {
                active_->error_ = e->error_code;
                active_->request_ = e->request_code;
            }
            // Returning lets Xlib carry on, whereas its default handler would end the process.
            return 0;
        }
        return active_ && active_->previous_ ? active_->previous_(x, e) : 0;
    }

    // The handler is a plain function pointer with no context, so it finds the current trap
    // through this one process-wide pointer.
    static inline Requests* active_ = nullptr;
    XDisplay* x_;
    Requests* outer_;
    XErrorHandler previous_ = nullptr;
    int error_ = Success;
    int request_ = 0;
};

Atom AtomOf(XDisplay* x, const char* name) { return XInternAtom(x, name, False); }

// A window's property of 32-bit items; none for a window that has gone.
std::vector<unsigned long> Cardinals(XDisplay* x, XWindow w, const char* property) {
    const Atom atom = AtomOf(x, property);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // This starts as a failure so that a Run that hits a gone window, and never assigns status,
    // gives no items.
    int status = !Success;
    std::vector<unsigned long> items;
    Requests::Run(x, [&] {
        // Reads at most 64 items from offset 0, so a longer property is cut to its first 64. Xlib
        // returns format-32 items as unsigned long even where long is 64 bits, which the cast
        // below relies on.
        status = XGetWindowProperty(x, w, atom, 0, 64, False, AnyPropertyType, &type, &format,
                                    &count, &after, &data);
    });
    if (status == Success && data && format == 32) {
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        items.assign(longs, longs + count);
    }
    if (data) XFree(data);
    return items;
}

// The window manager's check window, once it has set one up.
bool ManagerUp(XDisplay* x) {
    // The root names a check window, and that window must name itself in turn. A property left
    // behind by a manager that has gone points at a window that no longer exists, so the second
    // read is empty.
    const auto onRoot = Cardinals(x, DefaultRootWindow(x), "_NET_SUPPORTING_WM_CHECK");
    if (onRoot.empty()) return false;
    const auto onItself = Cardinals(x, onRoot[0], "_NET_SUPPORTING_WM_CHECK");
    return !onItself.empty() && onItself[0] == onRoot[0];
}

}  // namespace

XSession::XSession(const QString& manager) : manager_(manager) {
    if (!kManagers.contains(manager_)) {
        throw std::runtime_error("the desktop tests do not support the window manager " +
                                 Str(manager_) + "; they run under " +
                                 Str(kManagers.join(QStringLiteral(", "))));
    }
    // If any step throws, stop undoes those already done, so a failed start leaves no server, no
    // manager and no changed DISPLAY behind.
    try {
        startServer();
        pointDisplayHere();
        startManager();
    } catch (...) {
        stop();
        throw;
    }
}

XSession::~XSession() { stop(); }

// Xvfb on the first free display, which it writes to a pipe once it takes connections; the
// test's own connection to it, which the XTest extension must serve.
void XSession::startServer() {
    // Xvfb's -screen argument in the form WIDTHxHEIGHTxDEPTH.
    const QString screen = QStringLiteral("%1x%2x%3")
                               .arg(kScreenSize.width())
                               .arg(kScreenSize.height())
                               .arg(kScreenDepth);
    // With -displayfd, Xvfb picks a free display itself and writes its number to the given
    // descriptor, so parallel test runs do not clash. With -noreset, the server does not reset
    // when its last client disconnects.
    const auto [server, number] = StartAndReadLine(
        QStringLiteral("Xvfb"),
        [&](int fd) {
            return QStringList{QStringLiteral("-displayfd"),
                               QString::number(fd),
                               QStringLiteral("-screen"),
                               QStringLiteral("0"),
                               screen,
                               QStringLiteral("-nolisten"),
                               QStringLiteral("tcp"),
                               QStringLiteral("-noreset")};
        },
        kStartLimitMs);
    server_ = server;
    // An empty number means no line arrived within the limit.
    if (number.empty()) {
        std::string why = "did not come up in " + std::to_string(kStartLimitMs) + " ms";
        Ended(server_, why);
        throw std::runtime_error("Xvfb " + why);
    }
    // A number "5", for example, gives ":5".
    display_ = QStringLiteral(":") + QString::fromStdString(number);
    x_ = XOpenDisplay(display_.toLatin1().constData());
    if (!x_) throw std::runtime_error("cannot connect to Xvfb on " + Str(display_));
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(x_, &event, &error, &major, &minor))
        throw std::runtime_error("Xvfb on " + Str(display_) + " has no XTEST extension");
}

// The application and the window manager find the server through DISPLAY.
void XSession::pointDisplayHere() {
    // The old value is kept only when DISPLAY was set, so stop can tell unset from empty and
    // restore exactly that.
    if (qEnvironmentVariableIsSet("DISPLAY")) previousDisplay_ = qgetenv("DISPLAY");
    pointed_ = true;
    qputenv("DISPLAY", display_.toLatin1());
}

// The manager, up once it manages windows. It names its check window before it takes map
// requests, and openbox drops those that come in between: a window mapped then is never
// shown. So a probe window of the session's own is mapped, again every kRemapReads reads,
// until the manager has framed it (given it WM_STATE).
void XSession::startManager() {
    wm_ = StartProgram(manager_, {});
    XWindow probe = 0;
    // A 1x1 window at the root's origin, with no border.
    Requests::Run(
        x_, [&] { probe = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 1, 1, 0, 0, 0); });
    constexpr int kRemapReads = 10;
    int reads = 0;
    std::string why;
    const bool up = QTest::qWaitFor(
        [&] {
            // Stops waiting when the manager exits; why then holds its end and is reported below.
            if (Ended(wm_, why)) return true;
            if (!ManagerUp(x_)) return false;
            if (!Cardinals(x_, probe, "WM_STATE").empty()) return true;
            // Mapping starts only once the manager is up, on reads 0, 10, 20 and so on. Unmapping
            // first makes each map a fresh request that the manager sees.
            if (reads++ % kRemapReads == 0) {
                Requests::Run(x_, [&] {
                    XUnmapWindow(x_, probe);
                    XMapWindow(x_, probe);
                });
            }
            return false;
        },
        kStartLimitMs);
    // The probe is destroyed whether or not it got framed.
    Requests::Run(x_, [&] { XDestroyWindow(x_, probe); });
    if (!why.empty()) {
        // The manager has already ended, so stop has nothing of it left to end.
        wm_ = -1;
        throw std::runtime_error(Str(manager_) + " " + why + " on " + Str(display_));
    }
    if (!up) {
        throw std::runtime_error(Str(manager_) + " did not manage a window in " +
                                 std::to_string(kStartLimitMs) + " ms");
    }
}

// The connection closes before its server is ended, and the manager is ended before the server it
// runs on.
void XSession::stop() {
    if (x_) XCloseDisplay(x_);
    x_ = nullptr;
    End(wm_);
    wm_ = -1;
    End(server_);
    server_ = -1;
    if (pointed_ && previousDisplay_) qputenv("DISPLAY", *previousDisplay_);
    if (pointed_ && !previousDisplay_) qunsetenv("DISPLAY");
    pointed_ = false;
}

QRect XSession::screen() const {
    return QRect(0, 0, DisplayWidth(x_, DefaultScreen(x_)), DisplayHeight(x_, DefaultScreen(x_)));
}

// Once the manager is found ended, wm_ is dropped so stop does not act on it again.
QString XSession::ManagerState() {
    std::string why;
    if (!Ended(wm_, why)) return manager_ + QStringLiteral(" is running");
    wm_ = -1;
    return manager_ + QLatin1Char(' ') + QString::fromStdString(why);
}

namespace {

unsigned KeyCodeOf(XDisplay* x, const char* name) {
    const KeySym sym = XStringToKeysym(name);
    if (sym == NoSymbol) throw std::runtime_error(std::string("no keysym ") + name);
    const KeyCode code = XKeysymToKeycode(x, sym);
    if (code == 0) throw std::runtime_error(std::string("no key gives keysym ") + name);
    return code;
}

// Presses and releases the key of `sym`, with Shift for a keysym on its second level, while
// the keys `held` are down; `heldFirstMs` after these go down, as a user's hand takes that long.
void Key(XDisplay* x, KeySym sym, const std::vector<unsigned>& held, int heldFirstMs = 0) {
    const KeyCode code = XKeysymToKeycode(x, sym);
    if (code == 0) throw std::runtime_error("no key gives keysym " + std::to_string(sym));
    std::vector<unsigned> down = held;
    // A keysym that is not the key's level-0 symbol needs Shift; for example, 'A' comes from the
    // 'a' key with Shift_L added to the keys held.
    if (XkbKeycodeToKeysym(x, code, 0, 0) != sym) down.push_back(KeyCodeOf(x, "Shift_L"));
    Requests::Run(x, [&] {
        // Keys go down in order and come up below in reverse, as a hand would release them.
        for (unsigned k : down) XTestFakeKeyEvent(x, k, True, CurrentTime);
    });
    if (heldFirstMs > 0) QTest::qWait(heldFirstMs);
    Requests::Run(x, [&] {
        XTestFakeKeyEvent(x, code, True, CurrentTime);
        XTestFakeKeyEvent(x, code, False, CurrentTime);
        for (auto k = down.rbegin(); k != down.rend(); ++k)
            XTestFakeKeyEvent(x, *k, False, CurrentTime);
    });
    // The gap gives the application time to handle the events before the next input.
    QTest::qWait(kInputGapMs);
}

}  // namespace

void XSession::PressKey(const char* key, const char* held, int heldFirstMs) {
    const KeySym sym = XStringToKeysym(key);
    if (sym == NoSymbol) throw std::runtime_error(std::string("no keysym ") + key);
    std::vector<unsigned> down;
    // `held` is an optional keysym name such as "Control_L"; a null pointer means no key is held.
    if (held) down.push_back(KeyCodeOf(x_, held));
    Key(x_, sym, down, heldFirstMs);
}

void XSession::TypeText(const QString& text) {
    // Latin-1 characters are their own keysyms.
    for (QChar c : text) Key(x_, static_cast<KeySym>(c.unicode()), {});
}

void XSession::PointAt(QPoint at) {
    // Screen -1 means the current screen; the coordinates are absolute on the root.
    Requests::Run(x_, [&] { XTestFakeMotionEvent(x_, -1, at.x(), at.y(), CurrentTime); });
    QTest::qWait(kInputGapMs);
}

void XSession::ClickAt(QPoint at, unsigned button, int times) {
    PointAt(at);
    for (int i = 0; i < times; ++i) {
        // Each click is a press then a release, with a pause after each.
        for (const Bool down : {True, False}) {
            Requests::Run(x_, [&] { XTestFakeButtonEvent(x_, button, down, CurrentTime); });
            QTest::qWait(kInputGapMs);
        }
    }
}

// A negative count clicks button 4 and a positive one button 5, so -3 gives three clicks of button
// 4 and 0 gives no click at all.
void XSession::WheelAt(QPoint at, int notches) {
    // The server's wheel: button 4 a notch up, 5 a notch down.
    ClickAt(at, notches < 0 ? 4 : 5, std::abs(notches));
}

// Asks the window manager, not the client, to close `w`: an EWMH request sent to the root with the
// substructure masks that a manager listens on.
void XSession::CloseWindow(XWindow w) {
    Requests::Run(x_, [&] {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(x_, "_NET_CLOSE_WINDOW", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = CurrentTime;
        e.xclient.data.l[1] = 2;  // the source: a pager or task bar, as wmctrl says
        XSendEvent(x_, DefaultRootWindow(x_), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &e);
    });
    QTest::qWait(kInputGapMs);
}

// False for a window that has gone, a failed read, or a state other than viewable, which includes
// a mapped window with an unmapped ancestor.
bool XSession::Viewable(XWindow w) const {
    XWindowAttributes a{};
    Status got = 0;
    return Requests::Run(x_, [&] { got = XGetWindowAttributes(x_, w, &a); }) && got &&
           a.map_state == IsViewable;
}

// The client area's top-left in root coordinates; none for a window that has gone or one that is
// not on the root's screen.
std::optional<QPoint> XSession::ClientOrigin(XWindow w) const {
    int left = 0, top = 0;
    ::Window child = 0;
    Bool same = False;
    if (!Requests::Run(x_,
                       [&] {
                           same = XTranslateCoordinates(x_, w, DefaultRootWindow(x_), 0, 0, &left,
                                                        &top, &child);
                       }) ||
        !same) {
        return std::nullopt;
    }
    return QPoint(left, top);
}

// The extents come as left, right, top, bottom. For example, a client at 100,50 sized 200x150 with
// extents 1,1,20,1 gives a frame at 99,30 sized 202x171. An unframed window, which has no extents,
// gives an empty rect.
QRect XSession::FrameOf(XWindow w) const {
    const auto extents = Cardinals(x_, w, "_NET_FRAME_EXTENTS");
    XWindowAttributes a{};
    Status got = 0;
    if (extents.size() != 4 || !Requests::Run(x_, [&] { got = XGetWindowAttributes(x_, w, &a); }) ||
        !got) {
        return {};
    }
    const std::optional<QPoint> client = ClientOrigin(w);
    if (!client) return {};
    const int l = static_cast<int>(extents[0]), r = static_cast<int>(extents[1]);
    const int t = static_cast<int>(extents[2]), b = static_cast<int>(extents[3]);
    return QRect(client->x() - l, client->y() - t, a.width + l + r, a.height + t + b);
}

QStringList XSession::AllowedActions(XWindow w) const {
    return AtomNames(w, "_NET_WM_ALLOWED_ACTIONS");
}

QStringList XSession::WindowTypes(XWindow w) const { return AtomNames(w, "_NET_WM_WINDOW_TYPE"); }

QStringList XSession::AtomNames(XWindow w, const char* property) const {
    QStringList names;
    for (unsigned long atom : Cardinals(x_, w, property)) {
        char* name = nullptr;
        // A name the server cannot give comes back null and is skipped.
        Requests::Run(x_, [&] { name = XGetAtomName(x_, atom); });
        if (name) {
            names << QString::fromLatin1(name);
            XFree(name);
        }
    }
    return names;
}

// The first item is a flags word saying which of the next two fields are set; a field that is
// unset keeps the default of MotifHints.
MotifHints XSession::MotifHintsOf(XWindow w) const {
    const auto items = Cardinals(x_, w, "_MOTIF_WM_HINTS");
    MotifHints hints;
    if (items.size() < 3) return hints;
    if (items[0] & kMotifHintsFunctions) hints.functions = static_cast<long>(items[1]);
    if (items[0] & kMotifHintsDecorations) hints.decorations = static_cast<long>(items[2]);
    return hints;
}

namespace {

// The children of `w`, bottom to top; none for a window that has gone.
std::vector<XWindow> ChildrenOf(XDisplay* x, XWindow w, XWindow* parentOut = nullptr) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    std::vector<XWindow> list;
    // On failure `children` stays null and `parent` stays 0, which TitleBarOf reads as a window
    // that has gone.
    if (Requests::Run(x, [&] { XQueryTree(x, w, &root, &parent, &children, &count); }))
        list.assign(children, children + count);
    if (children) XFree(children);
    if (parentOut) *parentOut = parent;
    return list;
}

// Where `w` stands in its parent, when it shows.
std::optional<QRect> ShownPlace(XDisplay* x, XWindow w) {
    XWindowAttributes a{};
    Status got = 0;
    if (!Requests::Run(x, [&] { got = XGetWindowAttributes(x, w, &a); }) || !got ||
        a.map_state != IsViewable) {
        return std::nullopt;
    }
    return QRect(a.x, a.y, a.width, a.height);
}

}  // namespace

// Climbs from `w` to its ancestor just below the root, which is the frame. It then picks the first
// shown child of the frame that lies wholly above the client's top and holds square-ish shown
// children, and returns those children as buttons sorted left to right. Anything not found gives
// an empty TitleBar.
TitleBar XSession::TitleBarOf(XWindow w) const {
    // The frame: the window the manager put `w` in, on the root.
    const XWindow root = DefaultRootWindow(x_);
    XWindow frame = w;
    for (;;) {
        XWindow parent = 0;
        ChildrenOf(x_, frame, &parent);
        if (!parent) return {};
        if (parent == root) break;
        frame = parent;
    }
    // A window that is itself a child of the root has no frame.
    if (frame == w) return {};
    int clientTop = 0, left = 0;
    ::Window child = 0;
    if (!Requests::Run(
            x_, [&] { XTranslateCoordinates(x_, w, frame, 0, 0, &left, &clientTop, &child); })) {
        return {};
    }
    for (XWindow candidate : ChildrenOf(x_, frame)) {
        const std::optional<QRect> bar = ShownPlace(x_, candidate);
        // QRect::bottom is y + height - 1, so the bar must end strictly above the client's first
        // row.
        if (!bar || bar->bottom() >= clientTop) continue;
        TitleBar title{*bar, {}};
        for (XWindow inside : ChildrenOf(x_, candidate)) {
            const std::optional<QRect> button = ShownPlace(x_, inside);
            // Square or nearly: not openbox's caption, nor its grips at the bar's ends.
            if (button && 2 * std::abs(button->width() - button->height()) <= button->height())
                title.buttons << *button;
        }
        if (title.buttons.isEmpty()) continue;
        std::sort(title.buttons.begin(), title.buttons.end(),
                  [](const QRect& a, const QRect& b) { return a.x() < b.x(); });
        return title;
    }
    return {};
}

QString XSession::ViewableWindows() const {
    QString lines;
    // The clients stand on the root window or in the frames the manager gives them; the
    // manager's own windows stand among them.
    std::vector<std::pair<XWindow, int>> todo{{DefaultRootWindow(x_), 0}};
    while (!todo.empty()) {
        const XWindow w = todo.back().first;
        const int depth = todo.back().second;
        todo.pop_back();
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!Requests::Run(x_, [&] { XQueryTree(x_, w, &root, &parent, &children, &count); }))
            continue;
        for (unsigned i = 0; i < count; ++i) {
            const XWindow child = children[i];
            // Children are queued before their name is checked, so an unnamed frame is still
            // searched for named clients inside it.
            if (depth < 2) todo.push_back({child, depth + 1});
            char* name = nullptr;
            Requests::Run(x_, [&] { XFetchName(x_, child, &name); });
            if (!name) continue;
            const QString title = QString::fromLocal8Bit(name);
            XFree(name);
            const std::optional<QPoint> at = ClientOrigin(child);
            if (!Viewable(child) || !at) continue;
            // A line such as `0x1a00003 "Title" at 10,40, framed 9,20 202x171`, with the window id
            // in hex.
            lines += QStringLiteral("\n  0x%1 \"%2\" at %3,%4")
                         .arg(child, 0, 16)
                         .arg(title)
                         .arg(at->x())
                         .arg(at->y());
            const QRect frame = FrameOf(child);
            if (!frame.isEmpty()) {
                lines += QStringLiteral(", framed %1,%2 %3x%4")
                             .arg(frame.x())
                             .arg(frame.y())
                             .arg(frame.width())
                             .arg(frame.height());
            }
        }
        if (children) XFree(children);
    }
    // The leading space fits " none" after the caller's text.
    return lines.isEmpty() ? QStringLiteral(" none") : lines;
}

}  // namespace orv::desktop
