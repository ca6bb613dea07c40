// A logout as a desktop's session manager sends it (the save request with a shutdown and any
// interaction, then the end once the program answered), under each window manager: unsaved
// work is offered for saving at the save request, once, also when the save question is up
// already from a close by the window manager, whichever came first; the answer decides the
// logout, and a logout let go on ends the run unasked. A cancelled logout leaves the frame
// shown and usable, and the next logout asks again.
#include <gtest/gtest.h>

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "analysis/custom_window_fixture.h"
#include "desktop/desktop_fixture.h"
#include "inputs/fm_data_entry.h"
#include "shell/fm_logo.h"

namespace orv::desktop {
namespace {

enum class Order { LogoutAlone, CloseThenLogout, LogoutThenClose };

struct Scenario {
    const char* name;
    bool unsaved;
    Order order;
    QMessageBox::StandardButton answer;
};

const Scenario kScenarios[] = {
    {"NothingUnsaved", false, Order::LogoutAlone, QMessageBox::NoButton},
    {"Yes", true, Order::LogoutAlone, QMessageBox::Yes},
    {"No", true, Order::LogoutAlone, QMessageBox::No},
    {"Cancel", true, Order::LogoutAlone, QMessageBox::Cancel},
    {"CloseThenLogoutYes", true, Order::CloseThenLogout, QMessageBox::Yes},
    {"CloseThenLogoutNo", true, Order::CloseThenLogout, QMessageBox::No},
    {"CloseThenLogoutCancel", true, Order::CloseThenLogout, QMessageBox::Cancel},
    {"LogoutThenCloseYes", true, Order::LogoutThenClose, QMessageBox::Yes},
    {"LogoutThenCloseNo", true, Order::LogoutThenClose, QMessageBox::No},
    {"LogoutThenCloseCancel", true, Order::LogoutThenClose, QMessageBox::Cancel},
};

class LogoutTest : public DesktopTest {
  protected:
    void TearDown() override {
        DesktopTest::TearDown();
        // A run that ended told every event loop to quit, so that a modal dialog's would end
        // at once: the application's own loop, run once, clears that for the next test.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
    TextBox* name() { return main().fmDataEntry().TbxName; }
    // The user leaves the splash with Return and types a project name: unsaved work.
    void typeName() {
        ASSERT_TRUE(
            eventually([this] { return QApplication::focusWidget() == main().fmLogo().CmdOK; },
                       "the splash to take the keyboard"));
        QTest::qWait(kUserDelayMs);
        x().PressKey("Return");
        ASSERT_TRUE(eventually([&] { return QApplication::focusWidget() == name(); },
                               "the keyboard to reach the Name box"));
        x().TypeText("Route 9");
        ASSERT_TRUE(eventually([&] { return name()->Text() == "Route 9"; }, "the typed name"));
    }
    // The user clicks `button` on the question once the X server shows it.
    void answer(QMessageBox& box, QMessageBox::StandardButton button) {
        ASSERT_TRUE(eventually([&] { return x().Viewable(box.winId()); }, "the question to show"));
        QTest::qWait(kUserDelayMs);
        click(box.button(button));
    }
    // The program's answer to the save request has come.
    testing::AssertionResult saveDone() {
        return eventually(
            [this] {
                return sessionManager().Heard("save-done success=0") ||
                       sessionManager().Heard("save-done success=1");
            },
            "the answer to the save request");
    }
};

class LogoutDesktopTest : public LogoutTest, public testing::WithParamInterface<Scenario> {};

TEST_P(LogoutDesktopTest, TheSaveRequestAsksOnceAndItsAnswerDecidesTheLogout) {
    const Scenario& s = GetParam();
    SessionManager& session = sessionManager();
    session.Forget();
    if (s.unsaved) {
        typeName();
    } else {
        closeSplash();
    }
    const QString file = path("Route 9.mdb");
    backend().fileNames = {file};
    backend().messages.clear();

    // A close sent to the frame while the question is up, as an impatient user's: the frame
    // stays, and so does the question.
    const auto closeWhileAsked = [&](QMessageBox& box) {
        ASSERT_TRUE(eventually([&] { return x().Viewable(box.winId()); }, "the question to show"));
        x().CloseWindow(main().winId());
        QTest::qWait(kUserDelayMs);
        EXPECT_TRUE(x().Viewable(main().winId()));
    };
    switch (s.order) {
        case Order::LogoutAlone:
            backend().boxUsers = {[&](QMessageBox& box) { answer(box, s.answer); }};
            session.Send("save");
            break;
        case Order::LogoutThenClose:
            backend().boxUsers = {[&](QMessageBox& box) {
                closeWhileAsked(box);
                answer(box, s.answer);
            }};
            session.Send("save");
            break;
        case Order::CloseThenLogout:
            backend().boxUsers = {[&](QMessageBox& box) {
                // A second close changes nothing.
                closeWhileAsked(box);
                // The logout waits for the question's answer: the user gives it meanwhile.
                auto* watch = new QTimer(&box);
                watch->setInterval(20);
                QObject::connect(watch, &QTimer::timeout, &box, [&, watch] {
                    if (!session.Heard("interact-request")) return;
                    watch->stop();
                    answer(box, s.answer);
                });
                watch->start();
                session.Send("save");
            }};
            x().CloseWindow(main().winId());
            break;
    }
    ASSERT_TRUE(saveDone());

    const bool goesOn = s.answer != QMessageBox::Cancel;
    const size_t questions = s.unsaved ? 1 : 0;
    EXPECT_EQ(backend().boxesLeftOpen, 0);
    ASSERT_EQ(backend().messages.size(), questions);
    if (s.unsaved) {
        EXPECT_EQ(backend().messages[0].title, "SAVE ??");
        EXPECT_TRUE(session.Heard("interact-request"));
        EXPECT_TRUE(session.Heard(goesOn ? "interact-done cancel=0" : "interact-done cancel=1"));
    } else {
        EXPECT_FALSE(session.Heard("interact-request"));
    }
    EXPECT_TRUE(session.Heard(goesOn ? "save-done success=1" : "save-done success=0"));
    const bool saves = s.answer == QMessageBox::Yes;
    ASSERT_EQ(QFile::exists(file), saves);
    if (saves) {
        EXPECT_EQ(test::StoredInFile(file, "VORN", "ProjectName").toString(), "Route 9");
    }

    if (goesOn) {
        // The close's Exit has ended the run already; else the session's end does, unasked.
        if (s.order == Order::CloseThenLogout) {
            EXPECT_TRUE(main().ended());
            session.Send("cancel");
            return;
        }
        EXPECT_FALSE(main().ended());
        session.Send("die");
        ASSERT_TRUE(eventually([this] { return main().ended(); }, "the run to end"));
        EXPECT_EQ(backend().messages.size(), questions);
        return;
    }

    // The session manager cancels the shutdown; Orvalen stays as it was, its frame shown and
    // usable.
    session.Send("cancel");
    EXPECT_FALSE(main().ended());
    ASSERT_TRUE(x().Viewable(main().winId()));
    click(name());
    ASSERT_TRUE(eventually([&] { return QApplication::focusWidget() == name(); },
                           "the keyboard to reach the Name box"));
    x().PressKey("End");
    x().TypeText(" East");
    ASSERT_TRUE(eventually([&] { return name()->Text() == "Route 9 East"; }, "the typed name"));

    // The next logout asks again; No lets it go on.
    session.Forget();
    backend().boxUsers = {[&](QMessageBox& box) { answer(box, QMessageBox::No); }};
    session.Send("save");
    ASSERT_TRUE(saveDone());
    EXPECT_EQ(backend().messages.size(), 2u);
    EXPECT_TRUE(session.Heard("save-done success=1"));
    session.Send("die");
    ASSERT_TRUE(eventually([this] { return main().ended(); }, "the run to end"));
    EXPECT_EQ(backend().messages.size(), 2u);
}

// Where the session allows no interaction, nothing is asked: the logout goes on and the
// session's end ends the run, the unsaved work given up; a question up already from the
// window manager's close stays, the frame with it, and its answer decides.
using LogoutWithoutInteractionDesktopTest = LogoutTest;

TEST_F(LogoutWithoutInteractionDesktopTest, NothingIsAskedAndTheRunEndsWithTheSession) {
    SessionManager& session = sessionManager();
    session.Forget();
    typeName();
    backend().messages.clear();
    session.Send("save-none");
    ASSERT_TRUE(saveDone());
    EXPECT_TRUE(session.Heard("save-done success=1"));
    EXPECT_FALSE(session.Heard("interact-request"));
    session.Send("die");
    ASSERT_TRUE(eventually([this] { return main().ended(); }, "the run to end"));
    EXPECT_TRUE(backend().messages.empty());
    EXPECT_TRUE(backend().fileRequests.empty());
}

TEST_F(LogoutWithoutInteractionDesktopTest, TheQuestionUpStaysWithItsFrameAndDecides) {
    SessionManager& session = sessionManager();
    session.Forget();
    typeName();
    backend().messages.clear();
    backend().boxUsers = {[&](QMessageBox& box) {
        ASSERT_TRUE(eventually([&] { return x().Viewable(box.winId()); }, "the question to show"));
        session.Send("save-none");
        ASSERT_TRUE(saveDone());
        session.Send("die");
        QTest::qWait(kUserDelayMs);
        EXPECT_TRUE(x().Viewable(main().winId()));
        EXPECT_TRUE(x().Viewable(box.winId()));
        answer(box, QMessageBox::Cancel);
    }};
    x().CloseWindow(main().winId());
    ASSERT_TRUE(eventually(
        [this] { return backend().boxUsers.empty() && !QApplication::activeModalWidget(); },
        "the question to be answered"));
    EXPECT_EQ(backend().messages.size(), 1u);
    EXPECT_FALSE(main().ended());
    EXPECT_TRUE(x().Viewable(main().winId()));
    EXPECT_TRUE(session.Heard("save-done success=1"));
}

INSTANTIATE_TEST_SUITE_P(Scenarios, LogoutDesktopTest, testing::ValuesIn(kScenarios),
                         [](const testing::TestParamInfo<Scenario>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace orv::desktop
