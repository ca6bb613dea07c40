// A custom schedule typed or picked in its window and not yet left when the frame is closed
// from outside (the window manager's close reaches the frame while the custom window stays
// the active one) or the session ends: the save question comes, Yes writes the schedule into
// the project's file, No leaves the file as it was.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "analysis/custom_aggregate/fm_custom_acag.h"
#include "analysis/custom_asphalt/fm_custom_acac.h"
#include "analysis/custom_window_fixture.h"
#include "store/project_store.h"

using namespace orv;
using namespace orv::test;

namespace {

class ScheduleAtCloseTest : public CustomWindowTest {
  protected:
    // A saved project with its custom window active: row 3 of option Two holds the first
    // activity in year 5.
    CustomScheduleWindow& savedWithWindow(const QString& surface, const QString& file) {
        restart();
        UserActivates(&main());
        main().fmLogo().CmdOK->click();
        Settle();
        enterProject(surface);
        calculate();
        CustomScheduleWindow& w = surface == "Aggregate"
                                      ? static_cast<CustomScheduleWindow&>(main().fmCustomACAG())
                                      : main().fmCustomACAC();
        EXPECT_TRUE(w.IsActiveForm());
        layRow(w, 1, 2, 0, "5");
        backend().fileNames = {file};
        menu("MenuFileSaveAs");
        EXPECT_FALSE(main().ProjectChanged());
        backend().messages.clear();
        return w;
    }
    static ProjectTables fileTables(const QString& file) {
        Database db = Database::Open(file, Database::Mode::ReadOnly);
        return ReadProjectTables(db);
    }
};

TEST_F(ScheduleAtCloseTest, WorkNotLeftIsOfferedAndSavedWhenTheFrameIsClosedOrTheSessionEnds) {
    using Columns = std::vector<std::pair<QString, QVariant>>;
    struct Action {
        const char* what;
        std::function<void(CustomScheduleWindow&)> act;
        // The columns of the window's table the file holds after Yes.
        Columns saved;
        // The one window the action is tried in; none for both.
        const char* onlyWith = nullptr;
    };
    // Year 7 in row 1 of option One prices its first activity: Fog Seal on the asphalt
    // design, 90,000 x 0.50 / 9 = 5,000 today, 6,149 in year 7, 3,800 present worth.
    const Columns yearSeven = {{"OptOneZero", "Fog Seal"},
                               {"OptOneZeroYear", 7.0},
                               {"OptOneZeroInflated", 6149.0},
                               {"OptOneZeroValue", 3800.0}};
    auto yearTyped = [this](CustomScheduleWindow& w) { type(w.Opt(0).Year[0], "7"); };
    auto picked = [this](int entry) {
        return [this, entry](CustomScheduleWindow& w) {
            focus(w.Opt(1).Activity[2]);
            pick(w.Opt(1).Activity[2], entry);
        };
    };
    const Action actions[] = {
        {"a year typed and left with Tab",
         [&](CustomScheduleWindow& w) {
             yearTyped(w);
             tab();
         },
         yearSeven},
        {"a year typed, still in its box", yearTyped, yearSeven},
        {"an activity picked, still in its list",
         picked(1),
         {{"OptTwoTwo", "Blade And Gravel"}, {"OptTwoTwoYear", 5.0}},
         "Aggregate"},
        {"an activity picked, still in its list",
         picked(1),
         {{"OptTwoTwo", "Chip Seal"}, {"OptTwoTwoYear", 5.0}},
         "Hot Mix Asphalt #2"},
        // An overlay 1.5 inches deep at the template's 0.50: 90,000 x 1.5 x 0.50 / 9 = 7,500.
        {"an overlay picked and its depth typed, still in its box",
         [&](CustomScheduleWindow& w) {
             picked(7)(w);
             type(w.Opt(1).Depth[2], "1.5");
         },
         {{"OptTwoTwo", "Overlay"},
          {"OptTwoTwoYear", 5.0},
          {"OptTwoTwoDepth", 1.5},
          {"OptTwoTwoCost", 7500.0}},
         "Hot Mix Asphalt #2"},
    };
    struct Close {
        const char* what;
        std::function<void()> run;
    };
    const Close closes[] = {
        {"the frame closed", [this] { main().close(); }},
        // The toolkit's request to end, as the session manager makes it.
        {"the session ending",
         [] {
             QEvent quit(QEvent::Quit);
             QCoreApplication::sendEvent(qApp, &quit);
         }},
    };
    const QString file = path("p.mdb");
    auto tryCase = [&](const QString& surface, const Action& a, const Close& close,
                       MsgAnswer answer) {
        SCOPED_TRACE(surface.toStdString() + " / " + a.what + " / " + close.what + " / " +
                     (answer == MsgAnswer::Yes ? "Yes" : "No"));
        QFile::remove(file);
        CustomScheduleWindow& w = savedWithWindow(surface, file);
        const ProjectTables before = fileTables(file);
        a.act(w);
        ASSERT_TRUE(w.IsActiveForm());

        // Nothing had changed the project since its save: the schedule alone asks.
        backend().answers = {answer};
        close.run();
        Settle();
        ASSERT_EQ(backend().messages.size(), 1u);
        EXPECT_EQ(backend().messages[0].title, "SAVE ??");
        EXPECT_TRUE(main().ended());
        if (answer == MsgAnswer::No) {
            EXPECT_TRUE(fileTables(file) == before);
            return;
        }
        const QString table = w.traits().recordset(main()).Table();
        for (const auto& [column, value] : a.saved) {
            SCOPED_TRACE(column.toStdString());
            const QVariant stored = StoredInFile(file, table, column);
            if (value.typeId() == QMetaType::QString)
                EXPECT_EQ(stored.toString(), value.toString());
            else
                EXPECT_EQ(stored.toDouble(), value.toDouble());
        }
    };
    for (const QString surface : {"Aggregate", "Hot Mix Asphalt #2"}) {
        for (const Action& a : actions) {
            if (a.onlyWith && surface != a.onlyWith) continue;
            for (const Close& close : closes) {
                for (const MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No})
                    tryCase(surface, a, close, answer);
            }
        }
    }
}

// The file commands take the year still being typed in the active custom window as leaving
// the window would: Save and Save As write it, and New, Open and Exit ask first and save it
// on Yes.
TEST_F(ScheduleAtCloseTest, FileCommandsTakeTheEntryBeingTyped) {
    struct Command {
        const char* item;
        // The title of the first question, if any.
        const char* asks;
    };
    const Command commands[] = {{"MenuFileSave", nullptr},
                                {"MenuFileSaveAs", "Save As"},
                                {"MenuFileNew", "SAVE ??"},
                                {"MenuFileOpen", "SAVE ??"},
                                {"MenuFileExit", "SAVE ??"}};
    const QString file = path("p.mdb");
    for (const Command& c : commands) {
        SCOPED_TRACE(c.item);
        QFile::remove(file);
        CustomScheduleWindow& w = savedWithWindow("Hot Mix Asphalt #2", file);
        type(w.Opt(0).Year[0], "7");
        // Save As to the same file, confirmed; Open's dialog is cancelled.
        backend().fileNames = {file, std::nullopt};
        backend().answers = {MsgAnswer::Yes, MsgAnswer::Yes};
        menu(c.item);
        if (c.asks) {
            ASSERT_FALSE(backend().messages.empty());
            EXPECT_EQ(backend().messages[0].title, c.asks);
        } else {
            EXPECT_TRUE(backend().messages.empty());
        }
        EXPECT_EQ(StoredInFile(file, "CustomACAC", "OptOneZeroYear").toDouble(), 7);
        EXPECT_EQ(StoredInFile(file, "CustomACAC", "OptOneZeroValue").toDouble(), 3800);
    }
}

}  // namespace
