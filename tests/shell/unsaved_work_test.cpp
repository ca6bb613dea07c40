// A changed project is never given up unasked: Exit, the frame's close, New, Open and a
// session's logout ask to save it, and a save that does not complete stops them with the
// project kept.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "inputs/fm_data_entry.h"
#include "store/schema.h"
#include "support/app_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

class UnsavedWorkTest : public AppTest {
  protected:
    // A named project that counts as changed, as after New or Calculate.
    void changedProject(const QString& name) {
        menu("MenuFileNew");
        main().rstVORN.Edit();
        main().rstVORN.SetField("ProjectName", name);
        main().rstVORN.Update();
        main().fmDataEntry().ResetEntries();
        ASSERT_TRUE(main().bStateChanged);
    }
    QString name() { return main().rstVORN.Text("ProjectName"); }
    // Whether a file is a project saved under `projectName`.
    bool savedAs(const QString& file, const QString& projectName) {
        if (!QFile::exists(file)) return false;
        Database db = Database::Open(file, Database::Mode::ReadOnly);
        Recordset r(db, "VORN");
        r.MoveFirst();
        return r.Text("ProjectName") == projectName;
    }
};

// An answer to the save question: scripted, or given on the application's own box.
struct Save {
    const char* what;
    MsgAnswer answer;
    // The Save As dialog's answer; none for a cancel.
    std::optional<QString> file;
    bool completes;
    // The user at the real box, when the answer is given there.
    std::function<void(QMessageBox&)> atBox = nullptr;
    // Asked only where the question has a Cancel button.
    bool needsCancel = false;
};

TEST_F(UnsavedWorkTest, ACommandThatGivesUpTheProjectGoesOnOnlyOnceItIsSavedOrLet) {
    struct Command {
        const char* what;
        std::function<void()> run;
        // Whether the command went on past the question.
        std::function<bool()> wentOn;
        MsgStyle question;
    };
    const Command commands[] = {
        {"Exit", [this] { menu("MenuFileExit"); }, [this] { return main().ended(); },
         MsgStyle::YesNoCancelExclamation},
        {"closing the frame",
         [this] {
             main().close();
             Settle();
         },
         [this] { return main().ended(); }, MsgStyle::YesNoCancelExclamation},
        {"New", [this] { menu("MenuFileNew"); }, [this] { return name() == "New Project"; },
         MsgStyle::YesNoExclamation},
        // A cancelled open dialog ends Open: it went on when it showed the dialog.
        {"Open", [this] { menu("MenuFileOpen"); },
         [this] { return !backend().fileRequests.empty() && !backend().fileRequests.back().save; },
         MsgStyle::YesNoExclamation},
    };
    const QString saved = path("Route 9.mdb");
    const QString existing = path("Existing.mdb");
    const Save saves[] = {
        {"No", MsgAnswer::No, std::nullopt, false},
        {"Yes, saved", MsgAnswer::Yes, saved, true},
        {"Yes, dialog cancelled", MsgAnswer::Yes, std::nullopt, false},
        {"Yes, a name with an apostrophe", MsgAnswer::Yes, path("O'Brien.mdb"), false},
        {"Yes, a name of four characters", MsgAnswer::Yes, QString("r.mb"), false},
        {"Yes, Overwrite answered No", MsgAnswer::Yes, existing, false},
        {"Yes, a folder that is not there", MsgAnswer::Yes, path("gone/Route 9.mdb"), false},
        {"Cancel", MsgAnswer::Cancel, std::nullopt, false,
         [](QMessageBox& box) { box.button(QMessageBox::Cancel)->click(); }, true},
        {"Escape", MsgAnswer::Cancel, std::nullopt, false, KeyOnBox(Qt::Key_Escape)},
        {"the box's close", MsgAnswer::Cancel, std::nullopt, false,
         [](QMessageBox& box) { box.close(); }},
    };
    for (const Command& c : commands) {
        for (const Save& s : saves) {
            if (s.needsCancel && c.question != MsgStyle::YesNoCancelExclamation) continue;
            SCOPED_TRACE(std::string(c.what) + " / " + s.what);
            QFile::remove(saved);
            QFile::remove(existing);
            QFile::copy(path("VORN.mdb"), existing);
            restart();
            backend().messages.clear();
            backend().fileRequests.clear();
            changedProject("Route 9");
            // The overwrite question, when it comes, is answered No.
            backend().answers = {s.answer, MsgAnswer::No};
            if (s.atBox) backend().boxUsers = {s.atBox};
            backend().fileNames = {s.file};

            c.run();
            ASSERT_FALSE(backend().messages.empty());
            EXPECT_EQ(backend().messages[0].text,
                      " Save Existing Analysis Information To File ?? ");
            EXPECT_EQ(backend().messages[0].title, "SAVE ??");
            EXPECT_EQ(backend().messages[0].style, c.question);
            EXPECT_EQ(backend().boxesLeftOpen, 0);
            EXPECT_EQ(savedAs(saved, "Route 9"), s.completes);
            EXPECT_FALSE(savedAs(existing, "Route 9"));
            const bool goesOn = s.answer == MsgAnswer::No || s.completes;
            EXPECT_EQ(c.wentOn(), goesOn);
            if (!goesOn) {
                // Still running, the project as it was and still marked changed; Open shows
                // no file dialog of its own.
                EXPECT_FALSE(main().ended());
                EXPECT_TRUE(main().isVisible());
                EXPECT_EQ(name(), "Route 9");
                EXPECT_TRUE(main().bStateChanged);
                for (const auto& request : backend().fileRequests) EXPECT_TRUE(request.save);
            }
            // Escape and the box's close answer no file dialog at all.
            if (s.answer == MsgAnswer::Cancel) {
                EXPECT_TRUE(backend().fileRequests.empty());
            }
            EXPECT_TRUE(QFile::exists(path("VORNTMP.mdb")));
        }
    }
}

// The session's end as the platform asks it: whether it was granted.
bool SessionEnds() {
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(qApp, &quit);
    return quit.isAccepted();
}

// Whether the application's event loops were told to end: a loop started now ends at once.
bool LoopsToldToEnd() {
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&loop] { loop.exit(1); });
    return loop.exec() != 1;
}

// The save question asked by Exit, the frame's close or the session's end is the only one:
// a close of the frame or the session's end while it is up asks nothing more, and the answer
// given there ends the run or keeps it, once. An end the answer refused is not granted, and
// the program goes on.
TEST_F(UnsavedWorkTest, WhileTheSaveQuestionIsUpItsAnswerAloneEndsOrKeepsTheRun) {
    struct Start {
        const char* what;
        // Whether the run's end was granted to whoever asked for it.
        std::function<bool()> run;
    };
    const Start starts[] = {
        {"Exit",
         [this] {
             menu("MenuFileExit");
             return main().ended();
         }},
        {"the frame's close", [this] { return main().close(); }},
        {"the session's end", SessionEnds},
    };
    // What comes while the question is up; whether it was granted the run's end.
    const Start interruptions[] = {
        {"nothing", [] { return false; }},
        {"the frame's close",
         [this] {
             main().close();
             return main().ended();
         }},
        // As the platform delivers a window manager's close: to the frame's window itself,
        // not through the frame's close().
        {"the window manager's close",
         [this] {
             QCloseEvent close;
             QCoreApplication::sendEvent(main().windowHandle(), &close);
             return main().ended();
         }},
        {"the session's end", SessionEnds},
    };
    struct Answer {
        const char* what;
        std::function<void(QMessageBox&)> give;
        bool ends;
        bool saves;
    };
    const auto click = [](QMessageBox::StandardButton button) {
        return [button](QMessageBox& box) { box.button(button)->click(); };
    };
    const Answer answers[] = {
        {"Yes", click(QMessageBox::Yes), true, true},
        {"No", click(QMessageBox::No), true, false},
        {"Cancel", click(QMessageBox::Cancel), false, false},
        {"Escape", KeyOnBox(Qt::Key_Escape), false, false},
    };
    const QString saved = path("Route 9.mdb");
    for (const Start& start : starts) {
        for (const Start& in : interruptions) {
            for (const Answer& a : answers) {
                SCOPED_TRACE(std::string(start.what) + " / " + in.what + " / " + a.what);
                QFile::remove(saved);
                restart();
                changedProject("Route 9");
                backend().messages.clear();
                backend().fileRequests.clear();
                backend().fileNames = {saved};
                bool interruptionGranted = true;
                size_t asked = 0;
                backend().boxUsers = {[&](QMessageBox& box) {
                    interruptionGranted = in.run();
                    Settle();
                    asked = backend().messages.size();
                    a.give(box);
                }};

                const bool granted = start.run();
                Settle();
                EXPECT_EQ(backend().boxesLeftOpen, 0);
                EXPECT_EQ(asked, 1u);
                ASSERT_EQ(backend().messages.size(), 1u);
                EXPECT_EQ(backend().messages[0].title, "SAVE ??");
                EXPECT_FALSE(interruptionGranted);
                EXPECT_EQ(granted, a.ends);
                EXPECT_EQ(main().ended(), a.ends);
                EXPECT_EQ(savedAs(saved, "Route 9"), a.saves);
                EXPECT_EQ(backend().fileRequests.size(), a.saves ? 1u : 0u);
                if (!a.ends) {
                    EXPECT_TRUE(main().isVisible());
                    EXPECT_TRUE(main().bStateChanged);
                    EXPECT_FALSE(LoopsToldToEnd());
                    // Its window too: one taken away would leave the program running unseen.
                    ASSERT_NE(main().windowHandle(), nullptr);
                    EXPECT_NE(main().windowHandle()->handle(), nullptr);
                    EXPECT_TRUE(main().windowHandle()->isVisible());
                }
            }
        }
    }
}

// A logout (the session's save request, then its end of the run): unsaved work is offered
// for saving once, when the session lets the user be asked; its answer says whether the
// logout may go on, and one that let it go on ends the run at the session's end unasked. A
// logout that was cancelled leaves the program as it was, and the next one asks again.
TEST_F(UnsavedWorkTest, ALogoutAsksOnceAndTheRunEndsWithItUnaskedWhenItWasLetGoOn) {
    struct Case {
        const char* what;
        bool changed;
        bool mayAsk;
        MsgAnswer answer;
        // The Save As dialog's answer; none for a cancel.
        std::optional<QString> file;
        bool goesOn;
        bool saves;
    };
    const QString saved = path("Route 9.mdb");
    const Case cases[] = {
        {"nothing unsaved", false, true, MsgAnswer::Yes, saved, true, false},
        {"no interaction", true, false, MsgAnswer::Yes, saved, true, false},
        {"Yes", true, true, MsgAnswer::Yes, saved, true, true},
        {"Yes, Save As cancelled", true, true, MsgAnswer::Yes, std::nullopt, false, false},
        {"No", true, true, MsgAnswer::No, std::nullopt, true, false},
        {"Cancel", true, true, MsgAnswer::Cancel, std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(saved);
        restart();
        if (c.changed) changedProject("Route 9");
        backend().messages.clear();
        backend().answers = {c.answer};
        backend().fileNames = {c.file};
        int asks = 0;
        const auto mayAsk = [&] {
            ++asks;
            return c.mayAsk;
        };

        EXPECT_EQ(main().AnswerLogout(mayAsk), c.goesOn);
        EXPECT_EQ(asks, c.changed ? 1 : 0);
        const size_t questions = c.changed && c.mayAsk ? 1 : 0;
        ASSERT_EQ(backend().messages.size(), questions);
        if (questions) {
            EXPECT_EQ(backend().messages[0].style, MsgStyle::YesNoCancelExclamation);
        }
        EXPECT_EQ(savedAs(saved, "Route 9"), c.saves);
        EXPECT_FALSE(main().ended());
        if (c.goesOn) {
            EXPECT_TRUE(SessionEnds());
            EXPECT_TRUE(main().ended());
            EXPECT_EQ(backend().messages.size(), questions);
            continue;
        }
        EXPECT_TRUE(main().isVisible());
        EXPECT_EQ(name(), "Route 9");
        // The next logout asks again.
        backend().answers = {MsgAnswer::No};
        EXPECT_TRUE(main().AnswerLogout(mayAsk));
        EXPECT_EQ(backend().messages.size(), 2u);
        EXPECT_TRUE(SessionEnds());
        EXPECT_EQ(backend().messages.size(), 2u);
    }
}

// A logout let go on that the session then cancelled: work done after the answer is not given
// up unasked by an end of the run that no new save request came before.
TEST_F(UnsavedWorkTest, WorkDoneAfterALogoutsAnswerIsAskedForAtTheSessionsEnd) {
    for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        SCOPED_TRACE(answer == MsgAnswer::No ? "No" : "Yes");
        const QString saved = path("Route 9.mdb");
        QFile::remove(saved);
        restart();
        changedProject("Route 9");
        backend().messages.clear();
        backend().answers = {answer};
        backend().fileNames = {saved};
        EXPECT_TRUE(main().AnswerLogout([] { return true; }));
        main().rstVORN.Edit();
        main().rstVORN.SetField("ProjectName", "Route 10");
        main().rstVORN.Update();
        main().fmDataEntry().ResetEntries();
        backend().answers = {MsgAnswer::Cancel};
        EXPECT_FALSE(SessionEnds());
        EXPECT_FALSE(main().ended());
        ASSERT_EQ(backend().messages.size(), 2u);
        EXPECT_EQ(backend().messages[1].title, "SAVE ??");
        EXPECT_EQ(name(), "Route 10");
    }
}

// A logout while the save question is up asks nothing more: the question's answer, and the
// save it leads to, serve the command that asked it and the logout alike.
TEST_F(UnsavedWorkTest, ALogoutWhileTheSaveQuestionIsUpTakesItsAnswer) {
    struct Command {
        const char* what;
        std::function<void()> run;
        // Whether the command went on past the question.
        std::function<bool()> wentOn;
    };
    const Command commands[] = {
        {"Exit", [this] { menu("MenuFileExit"); }, [this] { return main().ended(); }},
        {"the frame's close", [this] { main().close(); }, [this] { return main().ended(); }},
        {"New", [this] { menu("MenuFileNew"); }, [this] { return name() == "New Project"; }},
    };
    struct Answer {
        const char* what;
        QMessageBox::StandardButton button;
        std::optional<QString> file;
        bool goesOn;
        bool saves;
    };
    const QString saved = path("Route 9.mdb");
    const Answer answers[] = {
        {"Yes", QMessageBox::Yes, saved, true, true},
        {"Yes, Save As cancelled", QMessageBox::Yes, std::nullopt, false, false},
        {"No", QMessageBox::No, std::nullopt, true, false},
        {"Escape", QMessageBox::NoButton, std::nullopt, false, false},
    };
    for (const Command& c : commands) {
        for (const Answer& a : answers) {
            SCOPED_TRACE(std::string(c.what) + " / " + a.what);
            QFile::remove(saved);
            restart();
            changedProject("Route 9");
            backend().messages.clear();
            backend().fileRequests.clear();
            backend().fileNames = {a.file};
            std::optional<bool> logoutGoesOn;
            backend().boxUsers = {[&](QMessageBox& box) {
                // Answered while the logout waits for it.
                QTimer::singleShot(50, &box, [&box, &a] {
                    if (a.button == QMessageBox::NoButton)
                        KeyOnBox(Qt::Key_Escape)(box);
                    else
                        box.button(a.button)->click();
                });
                logoutGoesOn = main().AnswerLogout([] { return true; });
            }};

            c.run();
            Settle();
            EXPECT_EQ(backend().boxesLeftOpen, 0);
            EXPECT_EQ(backend().messages.size(), 1u);
            EXPECT_EQ(logoutGoesOn, a.goesOn);
            EXPECT_EQ(c.wentOn(), a.goesOn);
            EXPECT_EQ(savedAs(saved, "Route 9"), a.saves);
            EXPECT_EQ(backend().fileRequests.size(), a.button == QMessageBox::Yes ? 1u : 0u);
            if (!a.goesOn) {
                EXPECT_FALSE(main().ended());
                EXPECT_TRUE(main().isVisible());
                EXPECT_EQ(name(), "Route 9");
            } else if (!main().ended()) {
                // The session's end that follows asks nothing more.
                EXPECT_TRUE(SessionEnds());
                EXPECT_EQ(backend().messages.size(), 1u);
            }
        }
    }
}

// A project with a file of its own is saved there without a dialog; a write that fails keeps
// the program running, and the next Exit that saves ends it.
TEST_F(UnsavedWorkTest, ExitSavesIntoTheProjectsFileAndStaysWhenTheWriteFails) {
    const QString file = path("Main St.mdb");
    backend().fileNames = {file};
    menu("MenuFileSaveAs");
    main().bStateChanged = true;  // as Calculate leaves it
    const size_t requests = backend().fileRequests.size();

    main().writeOptions.maxPageCount = 2;  // the disk is full
    backend().answers = {MsgAnswer::Yes};
    testing::internal::CaptureStderr();
    menu("MenuFileExit");
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(main().ended());
    EXPECT_TRUE(main().bStateChanged);
    EXPECT_EQ(backend().messages.back().title, "Save File Error");

    main().writeOptions = {};
    backend().answers = {MsgAnswer::Yes};
    menu("MenuFileExit");
    EXPECT_TRUE(main().ended());
    EXPECT_FALSE(main().bStateChanged);
    EXPECT_EQ(backend().fileRequests.size(), requests);
}

// When the project as saved cannot be read back, the program cannot tell that nothing
// changed: the project counts as changed until a save can be read again.
TEST_F(UnsavedWorkTest, AProjectWhoseSavedStateCouldNotBeReadCountsAsChanged) {
    // The working copy gains a column the project record does not know just after the file
    // is written, and loses it once the save is over.
    main().writeOptions.beforeStep = [this](WriteStep step) {
        if (step == WriteStep::CheckSaved)
            main().dbVORN.Execute("ALTER TABLE VORN ADD COLUMN Unknown TEXT");
    };
    backend().fileNames = {path("p.mdb")};
    testing::internal::CaptureStderr();
    menu("MenuFileSaveAs");
    const std::string said = testing::internal::GetCapturedStderr();
    main().writeOptions = {};
    main().dbVORN.Execute("ALTER TABLE VORN DROP COLUMN Unknown");
    ASSERT_TRUE(savedAs(path("p.mdb"), "New Project"));
    EXPECT_NE(said.find("could not be read"), std::string::npos) << said;
    EXPECT_FALSE(main().bStateChanged);
    EXPECT_TRUE(main().ProjectChanged());

    backend().answers = {MsgAnswer::Cancel};
    menu("MenuFileExit");
    ASSERT_EQ(backend().messages.size(), 1u);
    EXPECT_EQ(backend().messages[0].title, "SAVE ??");
    EXPECT_FALSE(main().ended());

    // A save that reads back restores the comparison.
    menu("MenuFileSave");
    EXPECT_FALSE(main().ProjectChanged());
}

// The comparison with the project as saved sees every change to the working file since it
// last looked, and none that was taken back.
TEST_F(UnsavedWorkTest, EachChangeSinceTheLastComparisonCountsAndOneRolledBackDoesNot) {
    backend().fileNames = {path("p.mdb")};
    menu("MenuFileSaveAs");
    ASSERT_FALSE(main().ProjectChanged());
    Database& db = main().dbVORN;
    const QString column = schema::Table("CustomACAG").columns.back().name;
    const QString update = QStringLiteral("UPDATE CustomACAG SET \"%1\" = ?1").arg(column);
    const QVariant was = db.QueryValue(QStringLiteral("SELECT \"%1\" FROM CustomACAG").arg(column));
    const QVariant other = was.toDouble() + 1;

    db.Execute(update, {other});
    EXPECT_TRUE(main().ProjectChanged());
    db.Execute(update, {was});
    EXPECT_FALSE(main().ProjectChanged());

    // Through the schedule's recordset, and back.
    Recordset& custom = main().rstCustomACAG;
    custom.MoveFirst();
    custom.Edit();
    custom.SetField(column, other);
    custom.Update();
    EXPECT_TRUE(main().ProjectChanged());
    custom.Edit();
    custom.SetField(column, was);
    custom.Update();
    EXPECT_FALSE(main().ProjectChanged());

    // Seen while it stands, gone once rolled back.
    {
        Transaction tx(db);
        db.Execute(update, {other});
        EXPECT_TRUE(main().ProjectChanged());
    }
    EXPECT_FALSE(main().ProjectChanged());
}

}  // namespace
