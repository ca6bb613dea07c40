/*
 * Gives the desktop tests a gtest fixture that drives the application through the real X session,
 * not through Qt's own view of it. Clicks and wheel turns are placed by the client origin the X
 * server reports, since the window manager may move a window before Qt hears of it. Waits run Qt's
 * event loop through QTest::qWaitFor and, when they run out, fail with a picture of what X and Qt
 * each show. whileShown acts from a timer inside a popup's or modal window's own event loop, and
 * settledFrame waits for the window manager's frame to stop moving.
 */
#include "desktop/desktop_fixture.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "shell/fm_logo.h"

namespace orv::desktop {
namespace {

// A widget inside a window is named "window.widget", a window by its own name alone: a button
// CmdOK in a window FmLogo gives "FmLogo.CmdOK".
QString NameOf(QWidget* w) {
    if (!w) return QStringLiteral("none");
    QWidget* window = w->window();
    return window == w ? w->objectName()
                       : window->objectName() + QLatin1Char('.') + w->objectName();
}

QString Shown(bool visible) { return visible ? QStringLiteral("shown") : QStringLiteral("hidden"); }

}  // namespace

void DesktopTest::SetUp() {
    test::AppTest::SetUp();
    // A fatal failure in the base SetUp leaves main() unusable, so the splash is not waited for.
    if (HasFatalFailure()) return;
    // The splash is a child of the frame: it shows once the frame does.
    ASSERT_TRUE(
        eventually([this] { return x().Viewable(main().winId()) && main().fmLogo().isVisible(); },
                   "the splash to show"));
}

testing::AssertionResult DesktopTest::eventually(const std::function<bool()>& done,
                                                 const std::string& what, int ms) {
    // qWaitFor returns as soon as done gives true, so the full ms is spent only on a failure.
    if (QTest::qWaitFor(done, ms)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "waited " << ms << " ms (kWaitMs " << kWaitMs << ") for "
                                       << what << " in vain; the desktop then:\n"
                                       << desktop();
}

std::string DesktopTest::desktop() {
    QString text = QStringLiteral("windows the X server shows:") + x().ViewableWindows();
    text += QStringLiteral("\nthe frame: %1 to Qt, %2 to X")
                .arg(Shown(main().isVisible()))
                .arg(x().Viewable(main().winId()) ? QStringLiteral("viewable")
                                                  : QStringLiteral("not viewable"));
    // Found, not made: the splash is made on its first use.
    auto* splash = main().findChild<FmLogo*>(QStringLiteral("FmLogo"));
    text += splash ? QStringLiteral("\nthe splash: %1 to Qt, drawn in the frame's X window")
                         .arg(Shown(splash->isVisible()))
                   : QStringLiteral("\nthe splash: not made");
    text += QStringLiteral("\nactive window: %1; keyboard: %2; %3")
                .arg(NameOf(QApplication::activeWindow()))
                .arg(NameOf(QApplication::focusWidget()))
                .arg(x().ManagerState());
    return text.toStdString();
}

testing::AssertionResult DesktopTest::onScreen(QWidget* w, QPoint local, QPoint& at) {
    if (!w) return testing::AssertionFailure() << "no widget";
    QWidget* window = w->window();
    const std::optional<QPoint> origin = x().ClientOrigin(window->winId());
    if (!origin)
        return testing::AssertionFailure() << NameOf(window).toStdString() << " has no X window";
    // mapTo gives the point within the top-level window, to which X's client origin is added:
    // origin (100, 50), widget at (10, 20) in its window and local (5, 5) give (115, 75).
    at = *origin + w->mapTo(window, local);
    return testing::AssertionSuccess();
}

void DesktopTest::click(QWidget* w, QPoint local, unsigned button) {
    QPoint at;
    ASSERT_TRUE(onScreen(w, local, at));
    x().ClickAt(at, button);
}

void DesktopTest::wheel(QWidget* w, int notches) {
    QPoint at;
    ASSERT_TRUE(onScreen(w, w->rect().center(), at));
    x().WheelAt(at, notches);
}

void DesktopTest::whileShown(const std::function<void()>& opens,
                             const std::function<void(QWidget*)>& meanwhile, bool modal) {
    // The window's own event loop runs the watch; the test's code goes on after it closes.
    QTimer watch;
    bool ran = false;
    watch.setInterval(20);
    // A popup is looked for first unless modal is set; a window Qt has that X does not yet show is
    // left for a later tick.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* shown = modal ? nullptr : QApplication::activePopupWidget();
        if (!shown) shown = QApplication::activeModalWidget();
        if (!shown || !x().Viewable(shown->winId())) return;
        watch.stop();
        // The window is given a user's delay before meanwhile acts on it.
        QTest::qWait(kUserDelayMs);
        meanwhile(shown);
        ran = true;
    });
    watch.start();
    opens();
    // opens returns only once a modal window has closed, so ran is already true then; when no
    // window showed, this fails after kWaitMs. Stopping the watch afterwards keeps it from firing
    // in later code.
    EXPECT_TRUE(eventually([&] { return ran; }, "the window to show"));
    watch.stop();
}

void DesktopTest::clickMenu(const char* menuName, const char* itemName) {
    auto* menu = main().findChild<QMenu*>(QString::fromLatin1(menuName));
    auto* item = main().findChild<QAction*>(QString::fromLatin1(itemName));
    ASSERT_TRUE(menu && item) << menuName << " " << itemName;
    QMenuBar* bar = main().menuBar();
    click(bar, bar->actionGeometry(menu->menuAction()).center());
    // The item's place is asked for only once X shows the opened menu, so the second click lands
    // on a mapped menu.
    ASSERT_TRUE(eventually([&] { return menu->isVisible() && x().Viewable(menu->winId()); },
                           std::string("the menu ") + menuName + " to open"));
    click(menu, menu->actionGeometry(item).center());
}

void DesktopTest::closeSplash() {
    FmLogo& splash = main().fmLogo();
    click(splash.CmdOK);
    ASSERT_TRUE(eventually([&] { return !splash.isVisible(); }, "OK to close the splash"));
}

testing::AssertionResult DesktopTest::settledFrame(QWidget& w, QRect& frame) {
    int same = 0;
    frame = QRect();
    return eventually(
        [&] {
            if (!w.windowHandle() || !x().Viewable(w.winId())) return false;
            const QRect now = x().FrameOf(w.winId());
            const bool known = x().ClientOrigin(w.winId()) == w.geometry().topLeft();
            // The count restarts unless this read equals the last one, is not empty, and Qt's
            // top-left matches X's client origin; the first read is compared with an empty QRect,
            // so settling takes at least kSettledReads + 1 reads, eleven with kSettledReads at 10,
            // and frame holds the last read on return.
            same = known && !now.isEmpty() && now == frame ? same + 1 : 0;
            frame = now;
            return same >= kSettledReads;
        },
        "the frame of " + w.objectName().toStdString() + " to settle (kSettledReads " +
            std::to_string(kSettledReads) + ")");
}

}  // namespace orv::desktop
