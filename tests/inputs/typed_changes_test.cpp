// What the user types, picks or ticks counts as a change of a saved project: Exit asks to
// save it. What the program writes back as it loads a window counts not, nor does a value
// typed back to what it was.
#include <gtest/gtest.h>

#include "analysis/custom_aggregate/fm_custom_acag.h"
#include "analysis/custom_window_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

class TypedChangesTest : public CustomWindowTest {
  protected:
    // A calculated project with a custom schedule, saved, its windows left as a user leaves
    // them.
    void savedProject() {
        QFile::remove(file());
        restart();
        UserActivates(&main());
        main().fmLogo().CmdOK->click();
        Settle();
        enterProject("Aggregate");
        calculate();
        ASSERT_TRUE(custom().Visible());
        UserActivates(&main());
        backend().fileNames = {file()};
        menu("MenuFileSaveAs");
        ASSERT_FALSE(main().bStateChanged);
        ASSERT_TRUE(QFile::exists(file()));
    }
    // A name typed in Define Options, which its button `done` then leaves; the analysis
    // windows are closed first, as the command asks.
    void nameTyped(Button* done) {
        custom().CmdClose->click();
        menu("MenuEditDefineOptions");
        ASSERT_TRUE(names().Visible());
        type(names().TbxMaintOptionOne, "Sweeping");
        done->click();
    }
    QString file() const { return path("p.mdb"); }
    FmCustomACAG& custom() { return main().fmCustomACAG(); }
    TextBox* cost(const char* name) { return costs().findChild<TextBox*>(name); }

    // Whether Exit asks to save; a question is cancelled, and the program runs on.
    bool exitAsks() {
        backend().messages.clear();
        backend().answers = {MsgAnswer::Cancel};
        menu("MenuFileExit");
        bool asked = false;
        for (const auto& m : backend().messages) asked = asked || m.title == "SAVE ??";
        EXPECT_EQ(main().ended(), !asked);
        return asked;
    }
};

TEST_F(TypedChangesTest, ExitAsksAfterTheUsersChangesOnly) {
    struct Case {
        const char* what;
        std::function<void()> act;
        bool asks;
    };
    const Case cases[] = {
        {"untouched", [] {}, false},
        {"a name typed", [this] { type(entry().TbxName, "Route 9"); }, true},
        {"a length typed and left", [this] { enter(entry().TbxLength, "1000", entry().TbxWidth); },
         true},
        {"a name typed back",
         [this] {
             type(entry().TbxName, "Route 9");
             type(entry().TbxName, "New Project");
         },
         false},
        {"a salvage picked", [this] { pick(entry().CbxSalvageOne, 0); }, true},
        {"a box ticked", [this] { entry().ChkSubgradePrepOne->click(); }, true},
        {"a unit cost typed, the window closed",
         [this] {
             menu("MenuEditSetCosts");
             type(cost("TbxBladeCost"), "7");
             costs().CmdClose->click();
         },
         true},
        {"a unit cost typed, the window open",
         [this] {
             menu("MenuEditSetCosts");
             type(cost("TbxBladeCost"), "7");
         },
         true},
        {"a custom schedule entry",
         [this] {
             UserActivates(&custom());
             layRow(custom(), 0, 0, 0, "5");
             custom().CmdClose->click();
         },
         true},
        {"names saved in Define Options", [this] { nameTyped(names().CmdSave); }, true},
        {"names typed in Define Options, not saved", [this] { nameTyped(names().CmdExit); }, false},
        {"windows reloaded and left",
         [this] {
             menu("MenuEditSetCosts");
             costs().CmdClose->click();
             UserActivates(&custom());
             UserActivates(&main());
             entry().ResetEntries();
         },
         false},
        {"typing undone by Reset Entries",
         [this] {
             type(entry().TbxName, "Route 9");
             entry().CmdReset->click();
         },
         false},
        {"typing given up for Open",
         [this] {
             type(entry().TbxName, "Route 9");
             backend().answers = {MsgAnswer::No};
             backend().fileNames = {file()};
             menu("MenuFileOpen");
             ASSERT_EQ(main().projectFile(), file());
         },
         false},
        {"another project opened",
         [this] {
             const QString other = path("other.mdb");
             QFile::remove(other);
             QFile::copy(path("VORN.mdb"), other);
             backend().fileNames = {other};
             menu("MenuFileOpen");
             ASSERT_EQ(main().projectFile(), other);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        savedProject();
        c.act();
        EXPECT_EQ(exitAsks(), c.asks);
        EXPECT_FALSE(main().bStateChanged);
    }
}

}  // namespace
