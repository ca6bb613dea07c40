// The save question on a real desktop, under each window manager: Escape, a real key through
// the X server, stops Exit and New and keeps the typed project; a close of the frame by the
// window manager while a custom schedule window is active offers that schedule for saving.
#include <gtest/gtest.h>

#include <QAction>
#include <QMessageBox>
#include <QTest>

#include "analysis/custom_asphalt/fm_custom_acac.h"
#include "analysis/custom_window_fixture.h"
#include "desktop/desktop_fixture.h"
#include "inputs/fm_costs.h"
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

TEST_F(SaveQuestionDesktopTest, TheManagersCloseOffersTheActiveCustomWindowsSchedule) {
    closeSplash();
    Recordset& record = main().rstVORN;
    record.Edit();
    for (const auto& [field, value] : test::CustomProjectFields("Hot Mix Asphalt #2"))
        record.SetField(field, value);
    record.Update();
    main().fmCosts().ResetEntries();
    main().fmDataEntry().ResetEntries();
    main().fmDataEntry().CmdCompute->click();
    FmCustomACAC& w = main().fmCustomACAC();
    ASSERT_TRUE(eventually([&] { return QApplication::activeWindow() == &w && w.IsActiveForm(); },
                           "the custom schedule window to become active"));
    const QString file = path("p.mdb");
    backend().fileNames = {file};
    main().findChild<QAction*>("MenuFileSaveAs")->trigger();
    ASSERT_FALSE(main().ProjectChanged());

    // Row 1's year typed and left with Tab: the row is priced.
    TextBox* year = w.Opt(0).Year[0];
    click(year);
    ASSERT_TRUE(eventually([&] { return QApplication::focusWidget() == year; },
                           "the keyboard to reach row 1's year"));
    x().TypeText("7");
    x().PressKey("Tab");
    ASSERT_TRUE(eventually([&] { return w.Opt(0).Value[0]->Caption() == "$ 3,800"; },
                           "row 1 to be priced"));
    ASSERT_EQ(QApplication::activeWindow(), &w);

    backend().messages.clear();
    backend().answers = {MsgAnswer::Yes};
    x().CloseWindow(main().winId());
    ASSERT_TRUE(eventually([&] { return main().ended(); }, "Orvalen to end"));
    ASSERT_EQ(backend().messages.size(), 1u);
    EXPECT_EQ(backend().messages[0].title, "SAVE ??");
    EXPECT_EQ(test::StoredInFile(file, "CustomACAC", "OptOneZeroYear").toDouble(), 7);
    EXPECT_EQ(test::StoredInFile(file, "CustomACAC", "OptOneZeroValue").toDouble(), 3800);
}

}  // namespace
}  // namespace orv::desktop
