// The results windows and the chart as a screen reader reads them: each figure named with its
// design, row and column, the windows' controls in reading order, the chart's totals.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QChartView>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "analysis/concrete/fm_custom_acpc.h"
#include "analysis/concrete/fm_default_acpc.h"
#include "analysis/concrete_fixture.h"
#include "analysis/custom_aggregate/fm_custom_acag.h"
#include "analysis/custom_asphalt/fm_custom_acac.h"
#include "analysis/default/fm_default_acag.h"
#include "output/fm_plot_results.h"
#include "platform/accessible/accessible_cells.h"
#include "support/accessible_events.h"
#include "support/reading_order.h"

using namespace orv;
using namespace orv::test;

namespace {

// What a name says of its place: the name without the figure after its last ": $" or ": "
// (a year), or the whole name of a control that is no figure.
QString Context(const QString& name) {
    const int at = name.lastIndexOf(QStringLiteral(": "));
    const QString after = at < 0 ? QString() : name.mid(at + 2);
    const bool figure =
        after.startsWith(QLatin1Char('$')) || (!after.isEmpty() && after[0].isDigit());
    return figure ? name.left(at) : name;
}

QStringList Contexts(const QStringList& names) {
    QStringList contexts;
    for (const QString& n : names) contexts << Context(n);
    return contexts;
}

QString NameOf(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

class ResultsTest : public ConcreteTest {
  protected:
    void calculateDefault(const QString& surface) {
        loadProject({{"SurfaceTwo", surface},
                     {"CustomMaintenance", 0},
                     {"ModMaintenance", 1},
                     {"Maintenance", "Moderate"}});
        entry().CmdCompute->click();
        Settle();
    }
    FmCustomACAC& calculateCustom() {
        loadProject({{"SurfaceTwo", "Hot Mix Asphalt #2"},
                     {"CustomMaintenance", 1},
                     {"Maintenance", "Custom"}});
        entry().CmdCompute->click();
        Settle();
        return main().fmCustomACAC();
    }
};

// A screen reader listens from the application's start on: the windows made at start-up meet
// it as it starts, the others as they are made.
class ResultsReadingTest : public ResultsTest {
  protected:
    const test::ScreenReaderListens listens_;
    // Each cell's name is its context, ": ", and the figure it shows.
    void expectFigures(QWidget* window,
                       const std::vector<std::pair<const char*, const char*>>& cells) {
        for (const auto& [cell, context] : cells) {
            auto* l = window->findChild<Label*>(QString::fromLatin1(cell));
            ASSERT_NE(l, nullptr) << cell;
            EXPECT_FALSE(l->Caption().trimmed().isEmpty()) << cell;
            EXPECT_EQ(NameOf(l), QString::fromUtf8(context) + ": " + l->Caption().trimmed())
                << cell;
        }
    }
    // The window holds a short list of groups, and each group a short list: a screen reader
    // walking a level meets a few children. Every child is its parent's child at its index;
    // every group holds something; every control is shown and says something.
    static void expectWellFormed(QWidget* window) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(window);
        EXPECT_LE(a->childCount(), 4) << window->objectName().toStdString();
        expectWellFormed(a);
    }
    static void expectWellFormed(QAccessibleInterface* node) {
        EXPECT_LE(node->childCount(), 16) << node->object()->objectName().toStdString();
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            auto* widget = static_cast<QWidget*>(child->object());
            const std::string what = widget->objectName().toStdString();
            EXPECT_EQ(node->indexOfChild(child), i) << what;
            EXPECT_EQ(child->parent(), node) << what;
            EXPECT_EQ(widget->parentWidget(), node->object()) << what;
            if (child->role() == QAccessible::Grouping) {
                EXPECT_GT(child->childCount(), 0) << what;
                expectWellFormed(child);
                continue;
            }
            EXPECT_TRUE(widget->isVisible()) << what;
            EXPECT_FALSE(child->text(QAccessible::Name).trimmed().isEmpty()) << what;
        }
    }
    // The names of what a screen reader meets under `node`, groups not opened.
    static QStringList ChildNames(QAccessibleInterface* node) {
        QStringList names;
        for (int i = 0; i < node->childCount(); ++i)
            names << node->child(i)->text(QAccessible::Name);
        return names;
    }
};

TEST_F(ResultsReadingTest, DefaultWindowReadsRowByRowEachFigureWithItsRowAndColumn) {
    calculateDefault("Aggregate");
    FmDefaultACAG& w = main().fmDefaultACAG();
    ASSERT_TRUE(w.Visible());
    expectWellFormed(&w);
    // Headings, then each design's rows left to right (the fog seal's and the later rows'
    // cells are empty and hidden here), then the buttons.
    const QStringList rowOne = {"Slurry Seal", "Hot Mix Asphalt, Slurry Seal, Year",
                                "Hot Mix Asphalt, Slurry Seal, Construction Cost",
                                "Hot Mix Asphalt, Slurry Seal, Future Cost",
                                "Hot Mix Asphalt, Slurry Seal, Present Worth"};
    QStringList expected = {"Moderate Maintenance",
                            "YEAR",
                            "CONSTRUCTION  COST",
                            "FUTURE COST",
                            "PRESENT WORTH",
                            "Hot Mix Asphalt",
                            "Construction Cost",
                            "Hot Mix Asphalt, Construction Cost, Construction Cost",
                            "Hot Mix Asphalt, Construction Cost, Future Cost",
                            "Hot Mix Asphalt, Construction Cost, Present Worth",
                            "Fog Seal"};
    expected << rowOne << rowOne;
    expected << "1.5\" Overlay"
             << "Hot Mix Asphalt, 1.5\" Overlay, Year"
             << "Hot Mix Asphalt, 1.5\" Overlay, Construction Cost"
             << "Hot Mix Asphalt, 1.5\" Overlay, Future Cost"
             << "Hot Mix Asphalt, 1.5\" Overlay, Present Worth";
    expected << rowOne << "Slurry Seal"
             << "1\" Rotomill / 2\" Overlay"
             << "Slurry Seal";
    for (const char* row : {"Demolition/Replacement", "Salvage Value"}) {
        const QString r = QString::fromLatin1(row);
        expected << r;
        for (const char* column : {"Year", "Construction Cost", "Future Cost", "Present Worth"})
            expected << "Hot Mix Asphalt, " + r + ", " + column;
    }
    expected << "Total Life Cycle Costs";
    for (const char* column : {"Construction Cost", "Future Cost", "Present Worth"})
        expected << QStringLiteral("Hot Mix Asphalt, Total Life Cycle Costs, ") + column;
    expected << "Aggregate";
    for (const char* row :
         {"Construction Cost", "Blade Every 2 Years", "Blade And Gravel Every 4 Years",
          "Salvage Value", "Total Life Cycle Costs"}) {
        const QString r = QString::fromLatin1(row);
        expected << r;
        if (r == "Salvage Value") expected << "Aggregate, Salvage Value, Year";
        for (const char* column : {"Construction Cost", "Future Cost", "Present Worth"})
            expected << "Aggregate, " + r + ", " + column;
    }
    expected << "Plot Graph"
             << "Print Form"
             << "Close";
    EXPECT_EQ(Contexts(ReadingOrder(&w)), expected);

    expectFigures(&w, {{"lblOptOneConstPresent",
                        "Hot Mix Asphalt, Construction Cost, "
                        "Construction Cost"},
                       {"LblOptOneYear_1", "Hot Mix Asphalt, Slurry Seal, Year"},
                       {"LblOptOneInflatedCost_3", "Hot Mix Asphalt, 1.5\" Overlay, Future Cost"},
                       {"lblTotalOptOnePresentValue",
                        "Hot Mix Asphalt, Total Life Cycle Costs, Present Worth"},
                       {"LblBladeInflatedCost", "Aggregate, Blade Every 2 Years, Future Cost"},
                       {"LblOptTwoYear", "Aggregate, Salvage Value, Year"}});

    // A new calculation gives new figures; the names follow.
    Label* total = w.Cell("lblTotalOptTwoPresentValue");
    const QString before = total->Caption();
    UserActivates(&main());
    loadProject({{"InterestRate", 2.0}});
    entry().CmdCompute->click();
    Settle();
    ASSERT_NE(total->Caption(), before);
    expectFigures(
        &w, {{"lblTotalOptTwoPresentValue", "Aggregate, Total Life Cycle Costs, Present Worth"}});
}

TEST_F(ResultsReadingTest, CustomWindowReadsItsRowsAcrossAndFollowsTheComparisonsName) {
    FmCustomACAC& w = calculateCustom();
    ASSERT_TRUE(w.Visible());
    expectWellFormed(&w);
    const QStringList order = Contexts(ReadingOrder(&w));
    // The first design's construction row and first schedule row, in reading order; the
    // depth boxes and the today's cost column are hidden.
    const QStringList start = {"CUSTOM MAINTENANCE",
                               "YEAR",
                               "CONSTRUCTION  COST",
                               "FUTURE VALUE",
                               "PRESENT WORTH",
                               "Hot Mix Asphalt",
                               "Construction Cost ",
                               "Hot Mix Asphalt, Construction Cost, Construction Cost",
                               "Hot Mix Asphalt, Construction Cost, Future Value",
                               "Hot Mix Asphalt, Construction Cost, Present Worth",
                               "Hot Mix Asphalt, row 1: Activity",
                               "Hot Mix Asphalt, row 1: Year",
                               "Hot Mix Asphalt, row 1, Future Value",
                               "Hot Mix Asphalt, row 1, Present Worth",
                               "Hot Mix Asphalt, row 2: Activity"};
    EXPECT_EQ(order.mid(0, start.size()), start);
    EXPECT_EQ(order.mid(order.size() - 4),
              QStringList({"Clear Entries", "Plot Graph", "Print Form", "Close"}));
    const int second = static_cast<int>(order.indexOf("Hot Mix Asphalt #2"));
    ASSERT_GT(second, 0);
    EXPECT_EQ(order.at(second - 1), "Hot Mix Asphalt, Total Life Cycle Costs, Present Worth");
    EXPECT_EQ(order.at(second + 1), "Construction Cost - Salvage Value");
    expectFigures(&w, {{"LblOptTwoValue_8", "Hot Mix Asphalt #2, row 9, Present Worth"},
                       {"LblOptOneSalvageYear", "Hot Mix Asphalt, Salvage Value, Year"},
                       {"LblTotalOptTwoInflated",
                        "Hot Mix Asphalt #2, Total Life Cycle Costs, Future Value"}});

    // The user's own surface, named in Define Options, names the second design's figures.
    menu("MenuEditDefineOptions");
    names().TbxSurfaceOptionTwo->SetText("Warm Mix");
    names().CmdSave->click();
    Settle();
    entry().CbxSurfaceTwo->SetListIndex(entry().CbxSurfaceTwo->Entries().indexOf("Warm Mix"));
    Settle();
    ASSERT_EQ(w.LblOption->Caption(), "Warm Mix");
    expectFigures(&w,
                  {{"LblTotalOptTwoInflated", "Warm Mix, Total Life Cycle Costs, Future Value"}});
}

// A schedule row's figures say the activity and year the row holds, and follow the user's
// changes; a row not filled in says its number. Items the user named alike are told apart
// in the lists, open and shut, and in the rows.
TEST_F(ResultsReadingTest, CustomRowsAreNamedByTheActivityAndYearTheyHold) {
    menu("MenuEditDefineOptions");
    names().TbxMaintOptionOne->SetText("Crack Fill");
    names().TbxMaintOptionTwo->SetText("Crack Fill");
    names().CmdSave->click();
    Settle();
    FmCustomACAC& w = calculateCustom();
    ASSERT_TRUE(w.Visible());

    layRow(w, 0, 0, QString("Slurry Seal"), "5");
    expectFigures(&w,
                  {{"LblOptOneInflated_0", "Hot Mix Asphalt, Slurry Seal, year 5, Future Value"},
                   {"LblOptOneValue_0", "Hot Mix Asphalt, Slurry Seal, year 5, Present Worth"},
                   {"LblOptOneValue_1", "Hot Mix Asphalt, row 2, Present Worth"},
                   {"LblOptTwoValue_0", "Hot Mix Asphalt #2, row 1, Present Worth"}});
    const QStringList order = Contexts(ReadingOrder(&w));
    const int at = static_cast<int>(order.indexOf("Hot Mix Asphalt, row 1: Activity"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(order.mid(at, 4),
              QStringList({"Hot Mix Asphalt, row 1: Activity", "Hot Mix Asphalt, row 1: Year",
                           "Hot Mix Asphalt, Slurry Seal, year 5, Future Value",
                           "Hot Mix Asphalt, Slurry Seal, year 5, Present Worth"}));

    // The user changes the row's activity by a pick, its year, its activity by typing, and
    // empties the year.
    layRow(w, 0, 0, 7, "5", "1.5");  // Overlay
    expectFigures(&w, {{"LblOptOneValue_0", "Hot Mix Asphalt, Overlay, year 5, Present Worth"}});
    type(w.Opt(0).Year[0], "12");
    expectFigures(&w, {{"LblOptOneValue_0", "Hot Mix Asphalt, Overlay, year 12, Present Worth"}});
    type(w.Opt(0).Activity[0], "Chip Seal");
    tab();
    expectFigures(&w, {{"LblOptOneValue_0", "Hot Mix Asphalt, Chip Seal, year 12, Present Worth"}});
    type(w.Opt(0).Year[0], "");
    expectFigures(&w, {{"LblOptOneValue_0", "Hot Mix Asphalt, row 1, Present Worth"}});

    // The user's two "Crack Fill" items, entries 10 and 11, by what Define Options calls them.
    ComboBox* list = w.Opt(0).Activity[1];
    layRow(w, 0, 1, 11, "8");
    EXPECT_EQ(list->Text(), "Crack Fill");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(list)->text(QAccessible::Value),
              "Crack Fill (Maintenance Option Two)");
    expectFigures(&w, {{"LblOptOneInflated_1",
                        "Hot Mix Asphalt, Crack Fill (Maintenance Option Two), year 8, "
                        "Future Value"}});
    // The other "Crack Fill", picked from the open list: the same text, the other item.
    list->setCurrentIndex(10);
    emit list->activated(10);
    Settle();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(list)->text(QAccessible::Value),
              "Crack Fill (Maintenance Option One)");
    expectFigures(&w, {{"LblOptOneInflated_1",
                        "Hot Mix Asphalt, Crack Fill (Maintenance Option One), year 8, "
                        "Future Value"}});
    list->showPopup();
    Settle();
    QAccessibleInterface* open = QAccessible::queryAccessibleInterface(list->view());
    QStringList entries;
    for (int i = 0; i < open->childCount(); ++i) entries << open->child(i)->text(QAccessible::Name);
    list->hidePopup();
    EXPECT_EQ(entries.mid(9),
              QStringList({"Re-Construction", "Crack Fill (Maintenance Option One)",
                           "Crack Fill (Maintenance Option Two)", "Other Type Three"}))
        << entries.join(" | ").toStdString();

    // Named apart again, the row's "Crack Fill" is the first item's, alone.
    UserActivates(&main());
    menu("MenuEditDefineOptions");
    names().TbxMaintOptionTwo->SetText("Rut Repair");
    names().CmdSave->click();
    Settle();
    entry().CmdCompute->click();
    Settle();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w.Opt(0).Activity[1])->text(QAccessible::Value),
              "Crack Fill");
    expectFigures(&w,
                  {{"LblOptOneInflated_1", "Hot Mix Asphalt, Crack Fill, year 8, Future Value"}});

    // Another schedule read in, the row's year as it was: the name follows its activity.
    UserActivates(&main());
    Recordset& schedule = stored(w);
    schedule.Edit();
    schedule.SetField("OptOneOne", "Fog Seal");
    schedule.Update();
    entry().CmdCompute->click();
    Settle();
    expectFigures(&w, {{"LblOptOneInflated_1", "Hot Mix Asphalt, Fog Seal, year 8, Future Value"}});
}

// A rename in Define Options that makes another item alike the one a row holds, or apart from
// it again, renames the row's figures as the window is refilled, though the row's list shows
// the same text throughout.
TEST_F(ResultsReadingTest, ACustomRowsNameFollowsARenameOfAnotherItem) {
    auto rename = [&](const QString& two) {
        UserActivates(&main());
        menu("MenuEditDefineOptions");
        names().TbxMaintOptionOne->SetText("Crack Fill");
        names().TbxMaintOptionTwo->SetText(two);
        names().CmdSave->click();
        Settle();
    };
    rename("Rut Repair");
    FmCustomACAC& w = calculateCustom();
    ASSERT_TRUE(w.Visible());
    layRow(w, 0, 0, 10, "8");  // the item Define Options calls Maintenance Option One
    const struct {
        const char* two;
        const char* row;
    } steps[] = {
        {"Crack Fill",
         "Hot Mix Asphalt, Crack Fill (Maintenance Option One), year 8, Future Value"},
        {"Rut Repair", "Hot Mix Asphalt, Crack Fill, year 8, Future Value"},
    };
    for (const auto& step : steps) {
        rename(step.two);
        entry().CmdCompute->click();
        Settle();
        EXPECT_EQ(w.Opt(0).Activity[0]->Text(), "Crack Fill") << step.two;
        expectFigures(&w, {{"LblOptOneInflated_0", step.row}});
    }
}

// Calculate names the rows' figures once, as the window has been filled: while its lists are
// emptied and refilled, a figure's name is what it was or what it becomes, never a passing
// one.
TEST_F(ResultsReadingTest, CustomCalculateNamesFiguresOnceFilled) {
    FmCustomACAC& w = calculateCustom();
    ASSERT_TRUE(w.Visible());
    layRow(w, 0, 0, QString("Slurry Seal"), "5");
    layRow(w, 1, 3, QString("Fog Seal"), "9");
    const struct {
        const char* what;
        std::function<void()> change;
    } calculations[] = {
        {"nothing changed", [] {}},
        {"the interest changed",
         [&] {
             loadProject({{"InterestRate", 2.0}});
         }},
    };
    for (const auto& c : calculations) {
        UserActivates(&main());
        c.change();
        std::map<QString, QStringList> seen;
        std::vector<QMetaObject::Connection> watching;
        for (const auto& [option, row] : {std::pair{0, 0}, std::pair{1, 3}}) {
            Label* figure = w.Opt(option).Value[row];
            auto look = [&seen, figure] { seen[figure->objectName()] << NameOf(figure); };
            look();
            watching.push_back(QObject::connect(w.Opt(option).Activity[row]->lineEdit(),
                                                &QLineEdit::textChanged, look));
            watching.push_back(
                QObject::connect(w.Opt(option).Year[row], &QLineEdit::textChanged, look));
        }
        entry().CmdCompute->click();
        Settle();
        for (const auto& connection : watching) QObject::disconnect(connection);
        for (auto& [figure, names] : seen) {
            const QString before = names.first();
            const QString after = NameOf(w.findChild<Label*>(figure));
            names.removeAll(before);
            names.removeAll(after);
            EXPECT_EQ(names, QStringList()) << c.what << " " << figure.toStdString();
        }
    }
    expectFigures(&w,
                  {{"LblOptOneValue_0", "Hot Mix Asphalt, Slurry Seal, year 5, Present Worth"},
                   {"LblOptTwoValue_3", "Hot Mix Asphalt #2, Fog Seal, year 9, Present Worth"}});
}

TEST_F(ResultsReadingTest, ConcreteWindowsReadEachFigureWithItsRowAndColumn) {
    calculateDefault("Aggregate");
    FmDefaultACPC& w = main().fmDefaultACPC();
    w.Show();
    Settle();
    expectWellFormed(&w);
    const QStringList order = Contexts(ReadingOrder(&w));
    EXPECT_EQ(order.mid(5, 5), QStringList({"Hot Mix Asphalt", "Construction Cost",
                                            "Hot Mix Asphalt, Construction Cost, Construction Cost",
                                            "Hot Mix Asphalt, Construction Cost, Future Value",
                                            "Hot Mix Asphalt, Construction Cost, Present Worth"}));
    EXPECT_EQ(order.mid(order.size() - 3), QStringList({"Plot Graph", "Print Form", "Close"}));
    expectFigures(&w, {{"LblOptTwoYear_0", "PCCP, Joint And Crack Seal, Year"},
                       {"LblOptTwoInflatedCost_8", "PCCP, Demolition/Replacement, Future Value"},
                       {"LblOptOneYear_9", "Hot Mix Asphalt, Salvage Value, Year"}});

    FmCustomACPC& custom = main().fmCustomACPC();
    custom.Show();
    Settle();
    expectWellFormed(&custom);
    // Here the today's cost column is shown.
    expectFigures(&custom,
                  {{"LblOptTwoCost_0", "PCCP, row 1, Construction Cost"},
                   {"LblOptOneSalvageValue", "Hot Mix Asphalt, Salvage Value, Present Worth"}});
    const QStringList customOrder = Contexts(ReadingOrder(&custom));
    // Row 1 across, the figures after the inputs, before row 2.
    int at = -1;
    for (const char* next :
         {"PCCP, row 1: Activity", "PCCP, row 1: Year", "PCCP, row 1, Construction Cost",
          "PCCP, row 1, Future Value", "PCCP, row 1, Present Worth", "PCCP, row 2: Activity"}) {
        const int k = static_cast<int>(customOrder.indexOf(QString::fromLatin1(next)));
        EXPECT_GT(k, at) << next;
        at = k;
    }
}

// A screen reader meets a window's headings, each design and the buttons, each a group
// without a name of its own; a design holds its heading and its rows, a row its controls
// left to right.
TEST_F(ResultsReadingTest, WindowsGroupTheirControlsAsTheyShowThem) {
    calculateDefault("Aggregate");
    FmCustomACAC& custom = calculateCustom();
    main().fmDefaultACAG().Show();
    Settle();
    const struct {
        QWidget* window;
        QStringList groups;
        QStringList designOne;  // the first design's children, each row a group
        QStringList firstRow;   // the first design's first schedule row
    } cases[] = {
        {&custom,
         {"", "", "", ""},
         {"Hot Mix Asphalt", "", "", "", "", "", "", "", "", "", "", "", ""},
         {"Hot Mix Asphalt, row 1: Activity", "Hot Mix Asphalt, row 1: Year",
          "Hot Mix Asphalt, row 1, Future Value: $ 0",
          "Hot Mix Asphalt, row 1, Present Worth: $ 0"}},
        {&main().fmDefaultACAG(),
         {"", "", "", ""},
         {"Hot Mix Asphalt", "", "", "", "", "", "", "", "", "", "", "", ""},
         {"Fog Seal"}},
    };
    for (const auto& c : cases) {
        const std::string what = c.window->objectName().toStdString();
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(c.window);
        ASSERT_EQ(ChildNames(window), c.groups) << what;
        for (int i = 0; i < window->childCount(); ++i)
            EXPECT_EQ(window->child(i)->role(), QAccessible::Grouping) << what << " " << i;
        QAccessibleInterface* design = window->child(1);
        ASSERT_EQ(ChildNames(design), c.designOne) << what;
        EXPECT_EQ(ChildNames(design->child(2)), c.firstRow) << what;
        // No two groups of one level stand at one place, where a reader would take them for
        // one.
        for (QAccessibleInterface* node : {window, design}) {
            for (int i = 0; i < node->childCount(); ++i) {
                for (int j = i + 1; j < node->childCount(); ++j) {
                    if (node->child(i)->role() != QAccessible::Grouping ||
                        node->child(j)->role() != QAccessible::Grouping)
                        continue;
                    EXPECT_NE(node->child(i)->rect(), node->child(j)->rect())
                        << what << " " << i << " " << j;
                }
            }
        }
        EXPECT_EQ(ChildNames(window->child(window->childCount() - 1)).mid(0, 2),
                  QStringList({c.window == &custom ? "Clear Entries" : "Plot Graph",
                               c.window == &custom ? "Plot Graph" : "Print Form"}))
            << what;
    }
}

// Standing in groups, the controls take clicks and the keyboard as the window shows them: a
// click lands on the control under it, or on the window between controls; a list opens on a
// click; Tab goes through the rows across, then the buttons; the window knows the control
// that has the keyboard.
TEST_F(ResultsReadingTest, GroupedControlsTakeClicksAndTabsAsShown) {
    calculateDefault("Aggregate");
    FmCustomACAC& custom = calculateCustom();
    layRow(custom, 0, 0, 7, "5", "1.5");  // Overlay: the row's depth box shows
    for (Form* w : std::initializer_list<Form*>{&custom, &main().fmDefaultACAG()}) {
        w->Show();
        Settle();
        const std::string what = w->objectName().toStdString();
        for (QAccessibleInterface* control :
             ReadingControls(QAccessible::queryAccessibleInterface(w))) {
            auto* shown = static_cast<QWidget*>(control->object());
            QWidget* at = w->childAt(shown->mapTo(w, shown->rect().center()));
            EXPECT_TRUE(at == shown || shown->isAncestorOf(at))
                << what << " " << shown->objectName().toStdString() << " gives "
                << (at ? at->objectName().toStdString() : "nothing");
        }
        for (int x = 0; x < w->width(); x += 7)
            for (int y = 0; y < w->height(); y += 7)
                ASSERT_EQ(qobject_cast<ControlGroup*>(w->childAt(x, y)), nullptr)
                    << what << " " << x << "," << y;
    }

    // A list opens on a click at its arrow, made through the window system.
    ComboBox* list = custom.Opt(1).Activity[2];
    custom.Show();
    Settle();
    const QPoint arrow(list->width() - 4, list->height() / 2);
    QTest::mouseClick(list->window()->windowHandle(), Qt::LeftButton, {},
                      list->mapTo(list->window(), arrow));
    Settle();
    EXPECT_TRUE(list->view()->isVisible());
    list->hidePopup();
    Settle();

    const struct {
        Form* window;
        const char* from;
        const char* to;
    } tabs[] = {
        {&custom, "CbxOptOneOption_0", "TbxOptOneYear_0"},
        {&custom, "TbxOptOneYear_0", "TbxOptOneDepth_0"},
        {&custom, "TbxOptOneDepth_0", "CbxOptOneOption_1"},
        {&custom, "TbxOptOneYear_1", "CbxOptOneOption_2"},  // the depth box hidden
        {&custom, "TbxOptOneYear_8", "CbxOptTwoOption_0"},
        {&custom, "TbxOptTwoYear_8", "CmdClearFields"},
        {&custom, "CmdClearFields", "CmdPlotGraph"},
        {&custom, "CmdPrintForm", "CmdClose"},
        {&main().fmDefaultACAG(), "CmdPlotGraph", "CmdPrintForm"},
        {&main().fmDefaultACAG(), "CmdPrintForm", "CmdClose"},
    };
    auto focused = [] {
        QWidget* f = QApplication::focusWidget();
        if (f && qobject_cast<QComboBox*>(f->parentWidget())) f = f->parentWidget();
        return f;
    };
    for (const auto& t : tabs) {
        t.window->Show();
        Settle();
        auto* from = t.window->findChild<QWidget*>(QString::fromLatin1(t.from));
        ASSERT_NE(from, nullptr) << t.from;
        focus(from);
        ASSERT_EQ(focused(), from) << t.from;
        tab();
        QWidget* now = focused();
        EXPECT_EQ(now ? now->objectName() : QString(), t.to) << t.from;
        EXPECT_EQ(t.window->activeControl(), now) << t.from;
    }
}

// Without a screen reader no window gathers its controls into groups: each stands in its
// window, as made.
TEST_F(ResultsTest, WithoutAScreenReaderNoWindowGroupsItsControls) {
    calculateDefault("Aggregate");
    main().fmDefaultACAG().CmdPlotGraph->click();
    Settle();
    calculateCustom();
    for (Form* w : std::initializer_list<Form*>{&main().fmDefaultACAG(), &main().fmCustomACAC(),
                                                &main().fmPlotResults()}) {
        EXPECT_TRUE(w->IsLoaded()) << w->objectName().toStdString();
        EXPECT_EQ(w->findChildren<ControlGroup*>().size(), 0) << w->objectName().toStdString();
    }
}

TEST_F(ResultsReadingTest, ChartSaysWhatItShowsAndGivesTheSixTotals) {
    calculateDefault("Aggregate");
    main().fmDefaultACAG().CmdPlotGraph->click();
    Settle();
    FmPlotResults& chart = main().fmPlotResults();
    ASSERT_TRUE(chart.Visible());
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(chart.MSChartCosts);
    EXPECT_EQ(view->text(QAccessible::Name),
              "Chart of the Construction Cost, Future Value and Present Worth totals");
    // As the default window's totals show them.
    EXPECT_EQ(view->text(QAccessible::Description),
              "Hot Mix Asphalt: Construction Cost $ 945, Future Value $ 4,452, Present Worth "
              "$ 1,468; Aggregate Default: Construction Cost $ 2,216, Future Value $ 9,648, "
              "Present Worth $ 5,128");
    // The side panel, the chart and its captions, the buttons; the legend's swatches are
    // not met.
    expectWellFormed(&chart);
    EXPECT_EQ(
        ReadingOrder(&chart),
        QStringList({"Analysis Period", "30 years", "Maintenance ", "Moderate", "Inflation Rate",
                     "3.0 %", "Interest Rate", "5.0 %", "Hot Mix Asphalt", "Aggregate Default",
                     "$ ", "Chart of the Construction Cost, Future Value and Present Worth totals",
                     "Present Cost", "Future Cost", "Present Value", "Print Chart", "Close"}));
}

}  // namespace
