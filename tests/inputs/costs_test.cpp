// The unit cost window through the whole application: its boxes, their test, their reload
// and store, and its buttons.
#include <gtest/gtest.h>

#include <QApplication>

#include "common/format.h"
#include "inputs_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

// Fixture for the unit cost window, with lookups by object name. A name that matches no child
// gives nullptr to the caller.
class CostsTest : public InputsTest {
  protected:
    TextBox* box(const char* name) { return costs().findChild<TextBox*>(name); }
    // Shows the window through the menu item named MenuEditSetCosts, as a user opens it.
    void show() { menu("MenuEditSetCosts"); }
    // The label standing in the same row as `w`, at its left (or right).
    QString labelBeside(QWidget* w, bool left) {
        // The nearest label found so far on the chosen side; it stays null when no label
        // qualifies.
        Label* best = nullptr;
        for (Label* l : costs().findChildren<Label*>()) {
            // Same row means centres no more than 4 pixels apart vertically, so a label 5 pixels
            // off belongs to another row.
            if (qAbs(l->geometry().center().y() - w->geometry().center().y()) > 4) continue;
            // Strict comparisons: a label that overlaps the box horizontally is on neither side
            // and is skipped.
            const bool isLeft = l->geometry().right() < w->geometry().left();
            const bool isRight = l->geometry().left() > w->geometry().right();
            if (left ? !isLeft : !isRight) continue;
            // The gap from the box's near edge to the label's near edge. For example, a box whose
            // left is 200 and a label whose right is 190 give d = 10.
            const int d = left ? w->geometry().left() - l->geometry().right()
                               : l->geometry().left() - w->geometry().right();
            // The best gap is worked out again from `best` each time. It is INT_MAX while none is
            // found, so the first label on the side is taken. A later label with an equal gap does
            // not replace it, because the test is strict.
            const int bestD = !best  ? INT_MAX
                              : left ? w->geometry().left() - best->geometry().right()
                                     : best->geometry().left() - w->geometry().right();
            if (d < bestD) best = l;
        }
        // "name=caption", so a row can check the label's object name as well as its text; an empty
        // string when no label lies beside the box.
        return best ? best->objectName() + "=" + best->Caption() : QString();
    }
};

// Tab order, captions, units, bold headings and placement of the cost window, all read from its
// children's geometry and fonts.
TEST_F(CostsTest, BoxesStandInTabOrderWithTheirCaptionsAndUnits) {
    EXPECT_EQ(costs().windowTitle(), "Life Cycle Materials Costs");
    // Its size is fixed: no maximize.
    EXPECT_FALSE(costs().windowFlags() & Qt::WindowMaximizeButtonHint);
    // The title and flags are read before showing; focus and Tab are exercised on the shown
    // window.
    show();
    focus(costs().TbxAsphaltCost);
    QStringList order{"TbxAsphaltCost"};
    // Starting on the first box, 29 tabs give 30 names: the 26 boxes and four buttons, each once,
    // with no wrap back to TbxAsphaltCost.
    for (int i = 0; i < 29; ++i) {
        // The key goes to whichever widget holds focus now, so each step starts where the last
        // ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Settle(1);
        order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order.join(" "),
              "TbxAsphaltCost TbxAsphaltCost2 TbxAggregateCost TbxSurfaceOptionTwoCost "
              "TbxAggBaseCost TbxStablizedsubgradeCost TbxSubgradePrepCost TbxPavementFabricCost "
              "TbxDemolitionCost TbxConstOptionOneCost TbxConstOptionTwoCost TbxFogSealCost "
              "TbxChipSealCost TbxSlurrySealCost TbxSealCoatCost TbxCrackSealCost TbxPatchCost "
              "TbxInfaredCost TbxOverlayCost TbxRotomillCost TbxBladeCost TbxBladeGravelCost "
              "TbxDustControlCost TbxMaintOptionOneCost TbxMaintOptionTwoCost "
              "TbxMaintOptionThreeCost CmdReset CmdSave CmdPrintForm CmdClose");

    // One box's expected labels. A caption holding '=' is matched whole, name and text; any other
    // caption is matched as the text's end.
    struct Row {
        const char* box;
        const char* caption;  // the name label's name and text, or a fixed caption
        const char* unit;
    };
    // A sample of the 26 rows, chosen to cover the renameable option labels and both units.
    const Row rows[] = {
        {"TbxAsphaltCost", "Hot Mix Asphalt", "$/sq yd/in"},
        {"TbxSurfaceOptionTwoCost", "LblSurfaceOptionTwo=Undefined", "$/sq yd/in"},
        {"TbxStablizedsubgradeCost", "Stabilized Subgrade", "$/sq yd/in"},
        {"TbxSubgradePrepCost", "Subgrade Prep", "$/sq yd"},
        {"TbxConstOptionTwoCost", "LblConstOptionTwoLabel=Comparison Other", "$/sq yd/in"},
        {"TbxInfaredCost", "Infared Patch", "$/sq yd"},
        {"TbxRotomillCost", "Rotomill", "$/sq yd/in"},
        {"TbxBladeCost", "Blade ", "$/sq yd"},
        {"TbxBladeGravelCost", "Blade And Gravel", "$/sq yd/in"},
        {"TbxMaintOptionThreeCost", "LblMaintOptionThreeLabel=Other Type Three", "$/sq yd"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.box);
        const QString caption = labelBeside(box(r.box), true);
        // Name labels whose text can be renamed are checked by object name too; fixed captions are
        // checked only by their text.
        if (QString(r.caption).contains('='))
            EXPECT_EQ(caption, r.caption);
        else
            EXPECT_TRUE(caption.endsWith(QString("=") + r.caption)) << caption.toStdString();
        // The unit label stands on the box's right.
        EXPECT_TRUE(labelBeside(box(r.box), false).endsWith(QString("=") + r.unit));
    }
    // Headings are the bold labels; sorting makes the check independent of child order.
    QStringList headings;
    for (Label* l : costs().findChildren<Label*>())
        if (l->font().bold()) headings << l->Caption();
    headings.sort();
    EXPECT_EQ(headings.join("|"),
              "Aggregate Maintenance Costs|Construction / Replacement Costs|"
              "Hot Mix Asphalt Maintenance Costs|Optional Maintenance");
    // Each direct child must lie wholly inside the client rectangle from (0, 0) to the window's
    // size; one partly outside fails under its own name.
    const QRect client(QPoint(0, 0), costs().size());
    for (QWidget* child : costs().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(client.contains(child->geometry())) << child->objectName().toStdString();
}

// The cost boxes hold the record's costs from start-up, before the window is first shown.
TEST_F(CostsTest, StartUpFilledTheBoxesSoAnEarlyStoreKeepsTheCosts) {
    EXPECT_FALSE(costs().Visible());
    EXPECT_EQ(costs().TbxAsphaltCost->Text(), "0.80");
    std::vector<double> before;
    // Each box shows its field's number formatted by ShownCost; the numbers are kept to compare
    // after the store.
    for (const auto& c : costs().Boxes()) {
        EXPECT_EQ(c.box->Text(), ShownCost(record().Number(c.field))) << c.field.toStdString();
        before.push_back(record().Number(c.field));
    }
    // Storing while hidden writes every field back unchanged, since the boxes already carry the
    // record's values.
    costs().SaveEntries();
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(record().Number(costs().Boxes()[i].field), before[i]);
    // 26 boxes, the same as the Tbx names in the tab order above.
    EXPECT_EQ(costs().Boxes().size(), 26u);
}

// Each typed value goes through the box's leave check and then a Save, which stores whatever the
// box was left holding.
TEST_F(CostsTest, TheBoxTestRefusesAboveTheCeilingAndStoresWhatWasTyped) {
    show();
    TextBox* fog = costs().findChild<TextBox*>("TbxFogSealCost");
    TextBox* next = costs().findChild<TextBox*>("TbxChipSealCost");
    // What is typed, whether the ceiling message comes, the text left in the box, and the number
    // Save stores.
    struct Case {
        const char* typed;
        bool message;
        const char* left;
        double stored;
    };
    // 999.99 passes and 999.991 does not. "1,000" reads as a thousand and is refused. Empty and
    // "abc" become 0.00 without a message, while "-5" and "$5" stay as typed and store -5 and 5.
    const Case cases[] = {
        {"999.99", false, "999.99", 999.99}, {"999.991", true, "0.00", 0},
        {"1000", true, "0.00", 0},           {"", false, "0.00", 0},
        {"abc", false, "0.00", 0},           {"-5", false, "-5", -5},
        {"1,000", true, "0.00", 0},          {"$5", false, "$5", 5},
        {"2.5", false, "2.5", 2.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Counting from here makes each case check only its own message.
        const size_t before = messageCount();
        // Typed into the fog seal box, then left for the chip seal box, which runs the box's
        // check.
        enter(fog, c.typed, next);
        EXPECT_EQ(messageCount(), before + (c.message ? 1 : 0));
        if (c.message) {
            EXPECT_EQ(lastMessage().text, "Unit Cost Can Not Be Greater Than $999.99");
            EXPECT_EQ(lastMessage().title, "Data Entry Error");
            EXPECT_EQ(lastMessage().style, MsgStyle::Ok);
        }
        EXPECT_EQ(fog->Text(), c.left);
        costs().CmdSave->click();
        EXPECT_DOUBLE_EQ(record().Number("FogSealCost"), c.stored);
        EXPECT_TRUE(costs().Visible());
    }
    // The next reload shows the stored cost by its pattern.
    costs().CmdReset->click();
    // The last case stored 2.5; the reload formats it with two decimals.
    EXPECT_EQ(fog->Text(), "2.50");
}

// Reset throws typing away; activating the data entry window, Close and the frame's close box all
// store it.
TEST_F(CostsTest, ResetDropsTypingAndLeavingTheWindowStoresIt) {
    show();
    TextBox* blade = box("TbxBladeCost");
    type(blade, "7");
    costs().CmdReset->click();
    // The typed 7 is dropped; the box shows the stored 4.44 again.
    EXPECT_EQ(blade->Text(), "4.44");

    // Turning to the data entry window stores the typing; the reload on the return
    // shows it by the pattern.
    type(blade, "7");
    // Activating the data entry window stores the cost box, so the record holds 7 before the
    // window is shown again.
    UserActivates(&main());
    EXPECT_EQ(record().Number("BladeCost"), 7);
    show();
    EXPECT_EQ(blade->Text(), "7.00");

    // Typed, then closed: stored too, so the next showing gives it back.
    type(blade, "6.5");
    costs().CmdClose->click();
    EXPECT_FALSE(costs().Visible());
    EXPECT_EQ(record().Number("BladeCost"), 6.5);
    show();
    EXPECT_EQ(blade->Text(), "6.50");
    // Puts the field back to 4.44 before the next step.
    setField("BladeCost", 4.44);

    // More than two decimals: shown and then stored as two.
    setField("BladeCost", 1.234);
    costs().CmdReset->click();
    EXPECT_EQ(blade->Text(), "1.23");
    costs().CmdSave->click();
    EXPECT_DOUBLE_EQ(record().Number("BladeCost"), 1.23);
    // Storing the costs leaves the main window's bStateChanged unset.
    EXPECT_FALSE(main().bStateChanged);

    // "Reset" also restores the name labels.
    costs().LblMaintOptionOneLabel->SetCaption("x");
    costs().CmdReset->click();
    EXPECT_EQ(costs().LblMaintOptionOneLabel->Caption(), "Other Type One");
    EXPECT_EQ(costs().LblConstOptionOneLabel->Caption(), "HMA Other");

    // The frame's close box hides the window as "Close" does.
    type(blade, "8");
    // The frame's close stores the typing as a number but leaves the box's text unformatted: "8",
    // not "8.00".
    costs().close();
    EXPECT_FALSE(costs().Visible());
    EXPECT_EQ(blade->Text(), "8");
    EXPECT_EQ(record().Number("BladeCost"), 8);
    EXPECT_FALSE(main().bStateChanged);
}

// The hidden window follows a new project: typing stored by Close gives way to the new project's
// cost.
TEST_F(CostsTest, NewWhileHiddenBringsTheBoxesToTheNewProject) {
    show();
    type(box("TbxOverlayCost"), "9");
    costs().CmdClose->click();
    // The scripted backend answers the next message box with No.
    backend().answers = {MsgAnswer::No};  // to saving the typing first
    menu("MenuFileNew");
    EXPECT_EQ(box("TbxOverlayCost")->Text(), "0.50");
}

}  // namespace
