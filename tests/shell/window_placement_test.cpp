#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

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

}  // namespace orv::test
