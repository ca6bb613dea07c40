#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <cstdlib>

#include "inputs/fm_costs.h"
#include "inputs/fm_define_options.h"
#include "output/fm_plot_results.h"
#include "support/app_fixture.h"

namespace orv::test {
namespace {

using WindowPlacementTest = AppTest;

// A window placed at the screen's corner has its frame there, not its client area, at its
// first opening as at every later one.
TEST_F(WindowPlacementTest, APlacedWindowsFrameStandsAtTheCorner) {
    const QPoint corner = QGuiApplication::primaryScreen()->geometry().topLeft();
    struct Opening {
        const char* menu;
        Form& window;
    };
    const Opening openings[] = {{"MenuEditSetCosts", main().fmCosts()},
                                {"MenuEditPlotResults", main().fmPlotResults()}};
    for (const Opening& o : openings) {
        for (int time = 1; time <= 2; ++time) {
            SCOPED_TRACE(testing::Message() << o.menu << " opening " << time);
            menu(QString::fromLatin1(o.menu));
            ASSERT_TRUE(o.window.isVisible());
            EXPECT_EQ(o.window.frameGeometry().topLeft(), corner);
            EXPECT_NE(o.window.geometry().topLeft(), corner);  // the frame has a title bar
            o.window.Hide();
            Settle();
        }
    }
}

// Start-up shows and at once hides the unit cost and chart windows: the window system is
// never given them, so it can neither frame nor focus them before the user opens them.
TEST_F(WindowPlacementTest, StartUpsShowAndHideGivesNoWindowToTheWindowSystem) {
    for (Form* w :
         {static_cast<Form*>(&main().fmCosts()), static_cast<Form*>(&main().fmPlotResults())}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(w->IsLoaded());
        EXPECT_TRUE(w->isHidden());
        EXPECT_EQ(w->windowHandle(), nullptr);
    }
    EXPECT_EQ(QGuiApplication::focusWindow(), main().windowHandle());
}

}  // namespace
// Define Options opens over the frame, transient for it as a dialog is for its owner, at
// each opening, wherever the frame has gone meanwhile.
TEST_F(WindowPlacementTest, DefineOptionsOpensOverTheFrame) {
    UserActivates(&main());
    // Room on the screen for the dialog wherever the frame stands.
    main().resize(600, 450);
    for (const QPoint at : {QPoint(10, 20), QPoint(150, 110)}) {
        main().move(at);
        Settle();
        menu("MenuEditDefineOptions");
        FmDefineOptions& options = main().fmDefineOptions();
        ASSERT_TRUE(options.isVisible());
        ASSERT_NE(options.windowHandle(), nullptr);
        EXPECT_EQ(options.windowHandle()->transientParent(), main().windowHandle());
        EXPECT_LE(
            (options.frameGeometry().center() - main().frameGeometry().center()).manhattanLength(),
            2)
            << "at " << at.x() << "," << at.y();
        options.CmdExit->click();
        Settle();
    }
}

// Define Options opened over a frame that stands at an edge of the screen, or past it, is
// kept whole on the screen, against that edge, as near the frame's middle as the screen lets.
TEST_F(WindowPlacementTest, DefineOptionsStaysOnTheScreenBesideAFrameAtItsEdge) {
    UserActivates(&main());
    main().resize(600, 450);
    const QRect room = main().screen()->availableGeometry();
    const QPoint middle = room.center() - QPoint(300, 225);
    enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8 };
    const struct {
        const char* where;
        QPoint at;  // the frame's top left corner
        int edges;  // those the dialog stands against
    } cases[] = {
        {"half past the right edge", {room.right() - 300, middle.y()}, Right},
        {"at the bottom edge", {middle.x(), room.bottom() - 100}, Bottom},
        {"past the left edge", {room.left() - 500, middle.y()}, Left},
        {"past the top edge", {middle.x(), room.top() - 400}, Top},
        {"at the bottom right corner", {room.right() - 100, room.bottom() - 100}, Right | Bottom},
        {"in the middle", middle, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        main().move(c.at);
        Settle();
        menu("MenuEditDefineOptions");
        FmDefineOptions& options = main().fmDefineOptions();
        ASSERT_TRUE(options.isVisible());
        const QRect dialog = options.frameGeometry();
        EXPECT_TRUE(room.contains(dialog))
            << dialog.x() << "," << dialog.y() << " " << dialog.width() << "x" << dialog.height();
        const QPoint centre = main().frameGeometry().center();
        EXPECT_EQ(dialog.left() == room.left(), (c.edges & Left) != 0);
        EXPECT_EQ(dialog.top() == room.top(), (c.edges & Top) != 0);
        EXPECT_EQ(dialog.right() == room.right(), (c.edges & Right) != 0);
        EXPECT_EQ(dialog.bottom() == room.bottom(), (c.edges & Bottom) != 0);
        // Away from the edges it stands against, it is centred on the frame.
        if (!(c.edges & (Left | Right))) {
            EXPECT_LE(std::abs(dialog.center().x() - centre.x()), 1);
        }
        if (!(c.edges & (Top | Bottom))) {
            EXPECT_LE(std::abs(dialog.center().y() - centre.y()), 1);
        }
        options.CmdExit->click();
        Settle();
    }
}

}  // namespace orv::test
