// The save question on a real desktop: Escape, a real key through the X server, stops Exit
// and New and keeps the typed project, under each window manager.
#include <gtest/gtest.h>

#include <QAction>
#include <QMessageBox>
#include <QTest>

#include "desktop/desktop_fixture.h"
#include "inputs/fm_data_entry.h"
#include "shell/fm_logo.h"

namespace orv::desktop {
namespace {

using SaveQuestionDesktopTest = DesktopTest;

TEST_F(SaveQuestionDesktopTest, EscapeAtExitOrNewKeepsTheTypedProject) {
    ASSERT_TRUE(eventually([this] { return QApplication::focusWidget() == main().fmLogo().CmdOK; },
                           "the splash to take the keyboard"));
    QTest::qWait(kUserDelayMs);
    x().PressKey("Return");
    TextBox* name = main().fmDataEntry().TbxName;
    ASSERT_TRUE(eventually([&] { return QApplication::focusWidget() == name; },
                           "the keyboard to reach the Name box"));
    x().TypeText("Route 9");
    ASSERT_TRUE(eventually([&] { return name->Text() == "Route 9"; }, "the typed name"));

    // Exit asks with Cancel, New with Yes and No alone: Escape stops either.
    for (const char* command : {"MenuFileExit", "MenuFileNew"}) {
        SCOPED_TRACE(command);
        bool active = false;
        backend().messages.clear();
        backend().boxUsers = {[&](QMessageBox& box) {
            active = eventually([&] { return QApplication::activeWindow() == &box; },
                                "the question to take the keyboard");
            QTest::qWait(kUserDelayMs);
            x().PressKey("Escape");
        }};
        main().findChild<QAction*>(command)->trigger();
        EXPECT_TRUE(active);
        ASSERT_EQ(backend().messages.size(), 1u);
        EXPECT_EQ(backend().messages[0].title, "SAVE ??");
        EXPECT_EQ(backend().boxesLeftOpen, 0);
        EXPECT_FALSE(main().ended());
        EXPECT_TRUE(main().isVisible());
        EXPECT_EQ(name->Text(), "Route 9");
        EXPECT_TRUE(backend().fileRequests.empty());
    }
}

}  // namespace
}  // namespace orv::desktop
