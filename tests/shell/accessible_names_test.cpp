// Every control a screen reader meets has a name: in every window, each control that takes
// the focus is named, and no name stands twice in one window. The walk covers every window
// the application has, so a new window is checked as soon as it is listed in
// MDIMain::AllWindows.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QMap>

#include "analysis/custom_aggregate/fm_custom_acag.h"
#include "analysis/custom_asphalt/fm_custom_acac.h"
#include "analysis/custom_window_fixture.h"
#include "output/fm_plot_results.h"
#include "platform/windows/form.h"
#include "shell/fm_logo.h"

using namespace orv;
using namespace orv::test;

namespace {

// What a screen reader reads as the control's name.
QString ReadName(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

// The controls of `window` that take the focus, disabled ones included: a screen reader
// lists those too. A control shown with its window counts while the window is hidden; one
// that hands its focus on (a list's edit line) is met as the control it hands it to.
QList<QWidget*> FocusTakers(Form* window) {
    QList<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || !w->isVisibleTo(window))
            continue;
        // A list's popup is a window of its own, met when it opens.
        bool inWindow = true;
        for (QWidget* p = w; p != window; p = p->parentWidget())
            inWindow = inWindow && !p->isWindow();
        if (inWindow) controls << w;
    }
    return controls;
}

class AccessibleNamesTest : public CustomWindowTest {
  protected:
    QList<Form*> windows() {
        QList<Form*> all;
        for (Form* w : main().AllWindows()) all << w;
        return all;
    }
    QString nameOf(Form& window, const char* control) {
        auto* w = window.findChild<QWidget*>(QString::fromLatin1(control));
        return w ? ReadName(w) : QStringLiteral("<no control %1>").arg(control);
    }
};

TEST_F(AccessibleNamesTest, EveryFocusableControlHasANameUniqueInItsWindow) {
    ASSERT_GE(windows().size(), 9);
    int walked = 0;
    for (Form* window : windows()) {
        const std::string where = window->objectName().toStdString() + ".";
        QMap<QString, QString> named;  // name -> the control that has it
        for (QWidget* control : FocusTakers(window)) {
            ++walked;
            const QString name = ReadName(control);
            const std::string what = where + control->objectName().toStdString();
            EXPECT_FALSE(name.trimmed().isEmpty()) << what << " has no name";
            if (name.isEmpty()) continue;
            EXPECT_FALSE(named.contains(name)) << what << " and " << named.value(name).toStdString()
                                               << " are both \"" << name.toStdString() << "\"";
            named.insert(name, control->objectName());
        }
    }
    EXPECT_GT(walked, 100);
}

TEST_F(AccessibleNamesTest, NamesAreTheCaptionsBesideTheControls) {
    const struct {
        Form* window;
        const char* control;
        const char* name;
    } cases[] = {
        {&entry(), "TbxName", "Name"},
        {&entry(), "TbxLength", "Length ( ft )"},
        {&entry(), "CbxAnalysisPeriod", "Analysis Period ( yrs )"},
        {&entry(), "CbxMonth", "Project Date: Month"},
        {&entry(), "TbxSurfaceDepthOne", "Hot Mix Asphalt Pavement: Surface Depth ( in )"},
        {&entry(), "TbxSurfaceDepthTwo", "Comparison Pavement Option: Surface Depth ( in )"},
        {&entry(), "TbxBaseOne", "Hot Mix Asphalt Pavement: Aggregate Base Course ( in )"},
        {&entry(), "TbxSubgradeTwo", "Comparison Pavement Option: Stabilized Subgrade ( in )"},
        {&entry(), "ChkPavementFabricTwo", "Comparison Pavement Option: Paving Fabric"},
        {&entry(), "CbxSalvageOne", "Hot Mix Asphalt Pavement: Salvage Value %"},
        {&entry(), "CbxSalvageTwo", "Comparison Pavement Option: Salvage Value %"},
        {&entry(), "TbxConstOptionOne", "Hot Mix Asphalt Pavement: HMA Other ( in )"},
        {&entry(), "ChkLowMaintenance", "Planned Maintenance: Low ( none )"},
        {&entry(), "ChkCustomMaintenance", "Planned Maintenance: Custom"},
        {&entry(), "TbxInflationRate", "Inflation Rate %"},
        {&entry(), "CmdCompute", "Calculate"},
        {&costs(), "TbxAsphaltCost", "Hot Mix Asphalt $/sq yd/in"},
        {&costs(), "TbxFogSealCost", "Fog Seal $/sq yd"},
        {&costs(), "TbxConstOptionTwoCost", "Comparison Other $/sq yd/in"},
        {&costs(), "TbxMaintOptionOneCost", "Other Type One $/sq yd"},
        {&names(), "TbxConstOptionOne", "HMA  Construction/Replacement Option"},
        {&main().fmCustomACAG(), "TbxOptOneYear_2", "Hot Mix Asphalt, row 3: Year"},
        {&main().fmCustomACAG(), "CbxOptTwoOption_0", "Aggregate, row 1: Activity"},
        {&main().fmCustomACAC(), "TbxOptTwoDepth_8", "Hot Mix Asphalt #2, row 9: Depth (in) Thick"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nameOf(*c.window, c.control), c.name)
            << c.window->objectName().toStdString() << "." << c.control;
}

// Windows the user sees without a caption are named all the same, and keep no caption.
TEST_F(AccessibleNamesTest, WindowsWithoutACaptionHaveAName) {
    const struct {
        Form* window;
        const char* name;
    } cases[] = {
        {&entry(), "Project Data Entry"},
        {&main().fmLogo(), "Orvalen"},
        {&main().fmPlotResults(), "Results Chart"},
    };
    for (const auto& c : cases) {
        const std::string what = c.window->objectName().toStdString();
        EXPECT_EQ(c.window->outer()->windowTitle(), "") << what;
        // The window itself, or the sub-window an MDI child stands in.
        EXPECT_EQ(ReadName(c.window->outer()), c.name) << what;
    }
    // A window with a caption is named by it.
    EXPECT_EQ(ReadName(costs().outer()), "Life Cycle Materials Costs");
}

// A screen reader says a window's title from the window it stands in: every window stands as
// a window, Define Options as a dialog, named by its caption; the client area of a window
// within the frame stands in its sub-window, not as a second window.
TEST_F(AccessibleNamesTest, EveryWindowStandsAsAWindowNamedByItsCaption) {
    for (Form* window : windows()) {
        const std::string what = window->objectName().toStdString();
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(window->outer());
        EXPECT_EQ(a->role(), window == &names() ? QAccessible::Dialog : QAccessible::Window)
            << what;
        const QString caption = window->outer()->windowTitle();
        if (!caption.isEmpty()) {
            EXPECT_EQ(a->text(QAccessible::Name), caption) << what;
        }
        EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty()) << what;
        if (window->kind() == Form::Kind::MdiChild) {
            EXPECT_EQ(QAccessible::queryAccessibleInterface(window)->role(), QAccessible::Client)
                << what;
        }
    }
}

TEST_F(AccessibleNamesTest, NamesFollowTheUserDefinedItemNames) {
    menu("MenuEditDefineOptions");
    names().TbxConstOptionTwo->SetText("Crack Fill");
    names().TbxMaintOptionThree->SetText("Rut Repair");
    names().CmdSave->click();
    Settle();
    EXPECT_EQ(nameOf(entry(), "TbxConstOptionTwo"),
              "Comparison Pavement Option: Crack Fill ( in )");
    EXPECT_EQ(nameOf(costs(), "TbxMaintOptionThreeCost"), "Rut Repair $/sq yd");
}

// Two items the user names alike, or like a built-in item, are told apart by what Define
// Options calls them, and only while they are alike.
TEST_F(AccessibleNamesTest, ItemsNamedAlikeAreToldApart) {
    auto define = [this](const QList<std::pair<TextBox*, const char*>>& names) {
        menu("MenuEditDefineOptions");
        for (const auto& [box, name] : names) box->SetText(QString::fromLatin1(name));
        this->names().CmdSave->click();
        Settle();
    };
    define({{names().TbxMaintOptionOne, "Crack Fill"},
            {names().TbxMaintOptionTwo, "Crack Fill"},
            {names().TbxMaintOptionThree, "Fog Seal"},
            {names().TbxConstOptionOne, "Aggregate Base Course"}});
    const struct {
        Form* window;
        const char* control;
        const char* name;
    } alike[] = {
        {&costs(), "TbxMaintOptionOneCost", "Crack Fill $/sq yd (Maintenance Option One)"},
        {&costs(), "TbxMaintOptionTwoCost", "Crack Fill $/sq yd (Maintenance Option Two)"},
        {&costs(), "TbxMaintOptionThreeCost", "Fog Seal $/sq yd (Maintenance Option Three)"},
        {&costs(), "TbxFogSealCost", "Fog Seal $/sq yd"},
        {&entry(), "TbxConstOptionOne",
         "Hot Mix Asphalt Pavement: Aggregate Base Course ( in ) (HMA Construction/Replacement "
         "Option)"},
        {&entry(), "TbxBaseOne", "Hot Mix Asphalt Pavement: Aggregate Base Course ( in )"},
    };
    for (const auto& c : alike)
        EXPECT_EQ(nameOf(*c.window, c.control), c.name)
            << c.window->objectName().toStdString() << "." << c.control;

    // Named apart again, each is its name alone.
    define({{names().TbxMaintOptionTwo, "Rut Repair"}, {names().TbxMaintOptionThree, "Patch"}});
    EXPECT_EQ(nameOf(costs(), "TbxMaintOptionOneCost"), "Crack Fill $/sq yd");
    EXPECT_EQ(nameOf(costs(), "TbxMaintOptionTwoCost"), "Rut Repair $/sq yd");
    EXPECT_EQ(nameOf(costs(), "TbxMaintOptionThreeCost"), "Patch $/sq yd");
}

// What a screen reader meets within `a`, depth first.
void Met(QAccessibleInterface* a, QList<QAccessibleInterface*>& met) {
    for (int i = 0; i < a->childCount(); ++i) {
        if (QAccessibleInterface* child = a->child(i)) {
            met << child;
            Met(child, met);
        }
    }
}

// Nothing a screen reader meets within a window reads as a frame, which it says as a
// window's: the lines drawn on the windows are separators.
TEST_F(AccessibleNamesTest, LinesAreSeparatorsAndNothingInAWindowIsAFrame) {
    int separatorsMet = 0;
    for (Form* window : windows()) {
        QList<QAccessibleInterface*> met;
        Met(QAccessible::queryAccessibleInterface(window), met);
        for (QAccessibleInterface* a : met) {
            // A list's entries are cells of its view, objects of no class of their own.
            const QString object =
                a->object() ? a->object()->objectName() : a->text(QAccessible::Name);
            const std::string what =
                window->objectName().toStdString() + "." + object.toStdString();
            EXPECT_NE(a->role(), QAccessible::Border) << what;
            EXPECT_NE(a->role(), QAccessible::Window) << what;
            if (a->role() == QAccessible::Separator) ++separatorsMet;
        }
        for (const QFrame* frame : window->findChildren<QFrame*>()) {
            if (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine) {
                EXPECT_EQ(QAccessible::queryAccessibleInterface(const_cast<QFrame*>(frame))->role(),
                          QAccessible::Separator)
                    << window->objectName().toStdString() << "."
                    << frame->objectName().toStdString();
            }
        }
    }
    EXPECT_GE(separatorsMet, 3) << "the data entry window's two lines and the unit cost window's";
}

// A depth is named with the unit its row shows beside it, which the row's activity sets.
TEST_F(AccessibleNamesTest, ADepthIsNamedWithTheUnitItsRowShows) {
    enterProject("Aggregate");
    calculate();
    FmCustomACAG& w = main().fmCustomACAG();
    ASSERT_TRUE(w.Visible());
    TextBox* depth = w.Opt(0).Depth[2];
    layRow(w, 0, 2, 3, "12", "25");  // Crack Seal, in percent of the area
    EXPECT_TRUE(ReadName(depth).endsWith(": Depth % Area")) << ReadName(depth).toStdString();
    layRow(w, 0, 2, 7, "12", "2");  // Overlay, in inches
    EXPECT_TRUE(ReadName(depth).endsWith(": Depth (in) Thick")) << ReadName(depth).toStdString();
}

}  // namespace
