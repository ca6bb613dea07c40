// A grid as a screen reader meets it: the figures' names and the window's reading order.
#include "platform/accessible/accessible_cells.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <functional>

#include "platform/windows/focus.h"
#include "platform/windows/form.h"
#include "support/accessible_events.h"
#include "support/app_fixture.h"
#include "support/reading_order.h"

using namespace orv;

namespace {

TEST(AccessibleCellsTest, ColumnNamesAreTheHeadsAsWords) {
    const struct {
        const char* head;
        const char* name;
    } cases[] = {
        {"CONSTRUCTION  COST", "Construction Cost"},
        {"YEAR", "Year"},
        {" FUTURE VALUE ", "Future Value"},
        {"Present Worth", "Present Worth"},  // not in capitals: as it stands
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ColumnName(c.head), c.name) << c.head;
}

TEST(AccessibleCellsTest, FigureNamesGiveDesignRowAndColumnBeforeTheFigure) {
    const struct {
        const char *design, *row, *column, *figure, *name;
    } cases[] = {
        {"Hot Mix Asphalt", "Fog Seal", "Future Cost", "$ 1,234",
         "Hot Mix Asphalt, Fog Seal, Future Cost: $ 1,234"},
        {"PCCP ", " Construction Cost ", "Year", " 20", "PCCP, Construction Cost, Year: 20"},
        {"Aggregate", "", "Present Worth", "$ 0", "Aggregate, Present Worth: $ 0"},
        {"Aggregate", "Blading", "Present Worth", "", ""},
        {"Aggregate", "Blading", "Present Worth", "  ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FigureName(c.design, c.row, c.column, c.figure), c.name) << c.name;
}

class Window : public Form {
  public:
    Window() : Form(QStringLiteral("FmGrid")) {
        head = new Label(this, "LblHead", "COST", 2000, 0, 1000, 240);
        button = new Button(this, "CmdClose", "Close", 0, 3000, 1000, 300);
        design = new Label(this, "LblDesign", "Hot Mix Asphalt", 0, 300, 1000, 240);
        // Made right to left, one row hidden, one empty.
        cost = new Label(this, "LblCost", "$ 5", 2000, 600, 1000, 240);
        tag = new Label(this, "LblTag", "Fog Seal", 0, 600, 1000, 240);
        hidden = new Label(this, "LblHidden", "$ 7", 2000, 900, 1000, 240);
        empty = new Label(this, "LblEmpty", "", 2000, 1200, 1000, 240);
        box = new TextBox(this, "TbxStray", 0, 2000, 1000, 300);  // not listed
        line = new Line(this, "Line1", 0, 2500, 3000, 2500);      // not listed
        hidden->hide();
        AccessibleGrid& grid = AccessibleGrid::Of(this);
        grid.AddHeading(head);
        grid.AddDesign(design);
        grid.AddRow(NamePart(tag));
        grid.AddCell(cost, head);
        grid.AddRow(QStringLiteral("row 2"));
        grid.AddCell(hidden, head);
        grid.AddRow(QStringLiteral("row 3"));
        grid.AddCell(empty, head);
        grid.AddButton(button);
    }
    Label *head, *design, *cost, *tag, *hidden, *empty;
    Button* button;
    TextBox* box;
    Line* line;
};

QStringList ChildNames(QWidget* window) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(window);
    QStringList names;
    for (int i = 0; i < a->childCount(); ++i) {
        QAccessibleInterface* child = a->child(i);
        names << (child->object()->objectName() + QLatin1Char('=') +
                  child->text(QAccessible::Name));
        EXPECT_EQ(a->indexOfChild(child), i) << names.last().toStdString();
        EXPECT_EQ(child->parent(), a) << names.last().toStdString();
    }
    return names;
}

TEST(AccessibleCellsTest, TheGridReadsHeadingsRowsLeftToRightThenButtons) {
    Window w;
    EXPECT_EQ(ChildNames(&w),
              QStringList({"LblHead=COST", "LblDesign=Hot Mix Asphalt", "LblTag=Fog Seal",
                           "LblCost=Hot Mix Asphalt, Fog Seal, Cost: $ 5", "CmdClose=Close",
                           "TbxStray="}));

    // The names and the order follow the captions and what is shown.
    w.head->SetCaption("PRESENT  WORTH");
    w.design->SetCaption("Hot Mix Asphalt #2 ");
    w.cost->SetCaption("$ 6");
    w.hidden->show();
    w.empty->SetCaption("$ 8");
    w.tag->SetCaption("");
    EXPECT_EQ(ChildNames(&w),
              QStringList({"LblHead=PRESENT  WORTH", "LblDesign=Hot Mix Asphalt #2 ",
                           "LblCost=Hot Mix Asphalt #2, Present Worth: $ 6",
                           "LblHidden=Hot Mix Asphalt #2, row 2, Present Worth: $ 7",
                           "LblEmpty=Hot Mix Asphalt #2, row 3, Present Worth: $ 8",
                           "CmdClose=Close", "TbxStray="}));
}

// A screen reader asks for the children one by one; the order is built once for all of
// them, and once again after each change of what the window shows. Built again, the window's
// children are a list of their own; kept, the one list.
TEST(AccessibleCellsTest, TheOrderIsBuiltOncePerChangeOfTheWindow) {
    Window w;
    const AccessibleGrid& grid = *AccessibleGrid::Find(&w);
    QList<QWidget*> kept;
    auto built = [&] {
        const QList<QWidget*> now = grid.Children(&w);
        const bool again = now.constData() != kept.constData();
        kept = now;
        return again;
    };
    auto order = [&w] {
        QStringList objects;
        for (const QString& child : ChildNames(&w))
            objects << child.section(QLatin1Char('='), 0, 0);
        return objects.join(QLatin1Char(' '));
    };
    EXPECT_EQ(order(), "LblHead LblDesign LblTag LblCost CmdClose TbxStray");
    EXPECT_TRUE(built());
    order();
    // A caption set to what it is changes nothing.
    w.tag->SetCaption(w.tag->Caption());
    order();
    EXPECT_FALSE(built());
    TextBox* added = nullptr;
    const struct {
        const char* change;
        std::function<void()> make;
        const char* order;
    } changes[] = {
        {"a figure hidden", [&] { w.cost->hide(); }, "LblHead LblDesign LblTag CmdClose TbxStray"},
        {"a figure shown", [&] { w.hidden->show(); },
         "LblHead LblDesign LblTag LblHidden CmdClose TbxStray"},
        {"a caption emptied", [&] { w.tag->SetCaption(""); },
         "LblHead LblDesign LblHidden CmdClose TbxStray"},
        {"a caption filled", [&] { w.empty->SetCaption("$ 8"); },
         "LblHead LblDesign LblHidden LblEmpty CmdClose TbxStray"},
        {"a box added", [&] { added = new TextBox(&w, "TbxAdded", 0, 2300, 1000, 300); },
         "LblHead LblDesign LblHidden LblEmpty CmdClose TbxStray TbxAdded"},
        {"a box hidden", [&] { w.box->hide(); },
         "LblHead LblDesign LblHidden LblEmpty CmdClose TbxAdded"},
        {"a box removed", [&] { delete added; }, "LblHead LblDesign LblHidden LblEmpty CmdClose"},
    };
    for (const auto& c : changes) {
        c.make();
        EXPECT_TRUE(built()) << c.change;
        EXPECT_EQ(order(), c.order) << c.change;
        order();
        EXPECT_FALSE(built()) << c.change;
    }
}

// While a window fills, its rows' changes are only noted: each row named by what it holds is
// named once, as the outermost filling ends; outside a filling, at once.
TEST(AccessibleCellsTest, AFillingNamesTheRowsOnceAtItsEnd) {
    Form w(QStringLiteral("FmFill"));
    auto* head = new Label(&w, "LblHead", "COST", 2000, 0, 1000, 240);
    auto* figure = new Label(&w, "LblFigure", "$ 5", 2000, 300, 1000, 240);
    QString held = QStringLiteral("Fog Seal");
    int asked = 0;
    AccessibleGrid& grid = AccessibleGrid::Of(&w);
    grid.AddHeading(head);
    grid.AddRow([&] {
        ++asked;
        return held;
    });
    grid.AddCell(figure, head);
    auto name = [figure] {
        return QAccessible::queryAccessibleInterface(figure)->text(QAccessible::Name);
    };
    EXPECT_EQ(name(), "Fog Seal, Cost: $ 5");
    asked = 0;
    {
        const AccessibleGrid::Filling outer(grid);
        {
            const AccessibleGrid::Filling inner(grid);
            for (const char* row : {"", "Blading", "Patch"}) {
                held = QString::fromLatin1(row);
                grid.RowsChanged();
            }
        }
        EXPECT_EQ(asked, 0);
        EXPECT_EQ(name(), "Fog Seal, Cost: $ 5");
    }
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(name(), "Patch, Cost: $ 5");
    held = QStringLiteral("Slurry Seal");
    grid.RowsChanged();
    EXPECT_EQ(name(), "Slurry Seal, Cost: $ 5");
    // A filling with no change names nothing.
    asked = 0;
    { const AccessibleGrid::Filling filling(grid); }
    EXPECT_EQ(asked, 0);
}

// Gathered into groups, the window reads the same, a level at a time; a group's mask follows
// its controls, so that a click between them, or where a row shows nothing, reaches the window.
// The controls a screen reader meets in the window, groups opened.
QList<QObject*> Order(QWidget* window) {
    QList<QObject*> order;
    for (QAccessibleInterface* control :
         test::ReadingControls(QAccessible::queryAccessibleInterface(window)))
        order << control->object();
    return order;
}

TEST(AccessibleCellsTest, GroupsKeepTheOrderAndTakeNoClickOfTheirOwn) {
    const test::ScreenReaderListens listens;
    Window w;
    AccessibleGrid& grid = AccessibleGrid::Of(&w);
    const QList<QObject*> before = Order(&w);
    grid.Group();
    w.resize(400, 300);
    w.show();
    EXPECT_EQ(Order(&w), before);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&w);
    QStringList groups;
    for (int i = 0; i < window->childCount(); ++i)
        groups << QString::number(window->child(i)->role()) + ":" +
                      window->child(i)->text(QAccessible::Name);
    const QString grouping = QString::number(QAccessible::Grouping) + ":";
    EXPECT_EQ(groups, QStringList({grouping, grouping, grouping,
                                   QString::number(QAccessible::EditableText) + ":"}));
    // Each group stands where its shown controls stand, not over the whole window: a screen
    // reader takes two groups of one role and name at one place for one and the same.
    const auto box = [](const QWidget* c) { return QRect(c->mapToGlobal(QPoint()), c->size()); };
    EXPECT_EQ(window->child(0)->rect(), box(w.head));
    EXPECT_EQ(window->child(1)->rect(),
              box(w.design).united(box(w.tag)).united(box(w.cost)).united(box(w.empty)));
    EXPECT_EQ(window->child(2)->rect(), box(w.button));
    QAccessibleInterface* firstRow = window->child(1)->child(1);
    EXPECT_EQ(firstRow->rect(), box(w.tag).united(box(w.cost)));
    w.cost->hide();
    EXPECT_EQ(firstRow->rect(), box(w.tag));
    w.cost->show();
    const struct {
        const char* change;
        std::function<void()> make;
        QWidget* at;  // the control whose place is clicked
        bool taken;   // whether the click lands on it
    } cases[] = {
        {"as made", [] {}, w.cost, true},
        {"hidden", [&] { w.cost->hide(); }, w.cost, false},
        {"shown", [&] { w.cost->show(); }, w.cost, true},
        {"moved away", [&] { w.cost->move(w.cost->pos() + QPoint(0, 100)); }, w.cost, false},
        {"a row of nothing shown", [&] { w.empty->hide(); }, w.empty, false},
    };
    for (const auto& c : cases) {
        const QPoint centre = c.at->geometry().center();
        c.make();
        QWidget* at = w.childAt(centre);
        EXPECT_EQ(at, c.taken ? c.at : nullptr) << c.change;
    }
    EXPECT_EQ(w.childAt(w.cost->geometry().center()), w.cost);
}

// Gathered into groups, the controls keep the tab order the window gave them, whatever the
// order they were made in.
TEST(AccessibleCellsTest, GroupsKeepTheTabOrder) {
    const test::ScreenReaderListens listens;
    Form w(QStringLiteral("FmTabs"));
    auto* first = new TextBox(&w, "TbxFirst", 0, 0, 1000, 300);
    auto* second = new TextBox(&w, "TbxSecond", 0, 400, 1000, 300);
    auto* close = new Button(&w, "CmdClose", "Close", 0, 800, 1000, 300);
    QWidget::setTabOrder(close, second);
    QWidget::setTabOrder(second, first);
    AccessibleGrid& grid = AccessibleGrid::Of(&w);
    grid.AddRow(QStringLiteral("row 1"));
    grid.AddCell(first);
    grid.AddRow(QStringLiteral("row 2"));
    grid.AddCell(second);
    grid.AddButton(close);
    const auto chain = [&] {
        QStringList names;
        for (QWidget* c = close; names.size() < 3; c = c->nextInFocusChain())
            if (c->focusPolicy() & Qt::TabFocus) names << c->objectName();
        return names;
    };
    const QStringList before = chain();
    ASSERT_EQ(before, QStringList({"CmdClose", "TbxSecond", "TbxFirst"}));
    grid.Group();
    EXPECT_NE(first->parentWidget(), &w);
    EXPECT_EQ(chain(), before);
}

// A window whose rows hold text boxes.
class Boxes : public Form {
  public:
    Boxes() : Form(QStringLiteral("FmBoxes")) {
        first = new TextBox(this, "TbxFirst", 0, 0, 1000, 300);
        second = new TextBox(this, "TbxSecond", 0, 400, 1000, 300);
        close = new Button(this, "CmdClose", "Close", 0, 800, 1000, 300);
        AccessibleGrid& grid = AccessibleGrid::Of(this);
        grid.AddRow(QStringLiteral("row 1"));
        grid.AddCell(first);
        grid.AddRow(QStringLiteral("row 2"));
        grid.AddCell(second);
        grid.AddButton(close);
        grid.Group();
    }
    qsizetype Groups() const { return findChildren<ControlGroup*>().size(); }
    TextBox *first, *second;
    Button* close;
};

// Without a screen reader no group is made and the controls stay where the window made them;
// a reader that starts later meets each window grouped as one there from the start would,
// shown or not, and the control with the keyboard keeps it and its selection, no handler
// running.
TEST(AccessibleCellsTest, GroupsAreMadeOnlyOnceAScreenReaderListens) {
    ASSERT_FALSE(QAccessible::isActive()) << "the headless platform has an assistive technology";
    QList<QObject*> grouped;
    {
        const test::ScreenReaderListens listens;
        Boxes w;
        ASSERT_EQ(w.Groups(), 3);
        grouped = Order(&w);
    }
    Boxes shown, hidden;
    int handlers = 0;
    for (QWidget* box : {shown.first, shown.second})
        FocusTracker::instance().watch(
            box, [&] { ++handlers; }, [&] { ++handlers; });
    shown.Show();
    test::Settle();
    shown.first->SetText(QStringLiteral("Route 9"));
    shown.first->setFocus();
    test::Settle();
    shown.first->setSelection(7, -4);  // "te 9" backwards, the caret after "Rou"
    ASSERT_EQ(QApplication::focusWidget(), shown.first);
    const QList<QObject*> order = Order(&shown);
    EXPECT_EQ(order.size(), grouped.size());
    for (Boxes* w : {&shown, &hidden}) {
        EXPECT_EQ(w->Groups(), 0);
        EXPECT_EQ(w->first->parentWidget(), w);
    }
    handlers = 0;
    const test::ScreenReaderListens listens;
    for (Boxes* w : {&shown, &hidden}) {
        EXPECT_EQ(w->Groups(), 3);
        EXPECT_NE(w->first->parentWidget(), w);
        EXPECT_EQ(Order(w).size(), grouped.size());
    }
    EXPECT_EQ(Order(&shown), order);
    EXPECT_EQ(QApplication::focusWidget(), shown.first);
    EXPECT_EQ(shown.first->selectedText(), "te 9");
    EXPECT_EQ(shown.first->cursorPosition(), 3);
    EXPECT_EQ(handlers, 0);
    EXPECT_EQ(shown.childAt(shown.second->geometry().center()), shown.second);
}

TEST(AccessibleCellsTest, AWindowWithoutAGridKeepsQtsOrderAndStandsAsAWindow) {
    Form bare(QStringLiteral("FmBare"));
    auto* a = new Label(&bare, "LblA", "A");
    auto* b = new Label(&bare, "LblB", "");
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&bare);
    EXPECT_EQ(window->role(), QAccessible::Window);
    ASSERT_EQ(window->childCount(), 2);
    EXPECT_EQ(window->child(0)->object(), a);
    EXPECT_EQ(window->child(1)->object(), b);
}

}  // namespace
