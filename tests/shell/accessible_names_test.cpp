// Every control a screen reader meets has a name: in every window, each control that takes
// the focus is named, and no name stands twice in one window. The walk covers every window
// the application has, so a new window is checked as soon as it is listed in
// MDIMain::AllWindows.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QMap>

#include "analysis/custom_aggregate/fm_custom_acag.h"
#include "analysis/custom_asphalt/fm_custom_acac.h"
#include "inputs/inputs_fixture.h"
#include "output/fm_plot_results.h"
#include "platform/form.h"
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

class AccessibleNamesTest : public InputsTest {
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
        {&entry(), "TbxSurfaceDepthOne", "Hot Mix Asphalt Pavement: Surface Depth"},
        {&entry(), "TbxSurfaceDepthTwo", "Comparison Pavement Option: Surface Depth"},
        {&entry(), "TbxBaseOne", "Hot Mix Asphalt Pavement: Aggregate Base Course"},
        {&entry(), "ChkPavementFabricTwo", "Comparison Pavement Option: Paving Fabric"},
        {&entry(), "CbxSalvageTwo", "Comparison Pavement Option: Salvage Value"},
        {&entry(), "TbxConstOptionOne", "Hot Mix Asphalt Pavement: HMA Other"},
        {&entry(), "ChkLowMaintenance", "Low ( none )"},
        {&entry(), "CmdCompute", "Calculate"},
        {&costs(), "TbxFogSealCost", "Fog Seal"},
        {&costs(), "TbxMaintOptionOneCost", "Other Type One"},
        {&names(), "TbxConstOptionOne", "HMA  Construction/Replacement Option"},
        {&main().fmCustomACAG(), "TbxOptOneYear_2", "Hot Mix Asphalt, row 3: Year"},
        {&main().fmCustomACAG(), "CbxOptTwoOption_0", "Aggregate, row 1: Activity"},
        {&main().fmCustomACAC(), "TbxOptTwoDepth_8", "Hot Mix Asphalt #2, row 9: Depth"},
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

TEST_F(AccessibleNamesTest, NamesFollowTheUserDefinedItemNames) {
    menu("MenuEditDefineOptions");
    names().TbxConstOptionTwo->SetText("Crack Fill");
    names().TbxMaintOptionThree->SetText("Rut Repair");
    names().CmdSave->click();
    Settle();
    EXPECT_EQ(nameOf(entry(), "TbxConstOptionTwo"), "Comparison Pavement Option: Crack Fill");
    EXPECT_EQ(nameOf(costs(), "TbxMaintOptionThreeCost"), "Rut Repair");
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
        {&costs(), "TbxMaintOptionOneCost", "Crack Fill (Maintenance Option One)"},
        {&costs(), "TbxMaintOptionTwoCost", "Crack Fill (Maintenance Option Two)"},
        {&costs(), "TbxMaintOptionThreeCost", "Fog Seal (Maintenance Option Three)"},
        {&costs(), "TbxFogSealCost", "Fog Seal"},
        {&entry(), "TbxConstOptionOne",
         "Hot Mix Asphalt Pavement: Aggregate Base Course (HMA Construction/Replacement Option)"},
        {&entry(), "TbxBaseOne", "Hot Mix Asphalt Pavement: Aggregate Base Course"},
    };
    for (const auto& c : alike)
        EXPECT_EQ(nameOf(*c.window, c.control), c.name)
            << c.window->objectName().toStdString() << "." << c.control;

    // Named apart again, each is its name alone.
    define({{names().TbxMaintOptionTwo, "Rut Repair"}, {names().TbxMaintOptionThree, "Patch"}});
    EXPECT_EQ(nameOf(costs(), "TbxMaintOptionOneCost"), "Crack Fill");
    EXPECT_EQ(nameOf(costs(), "TbxMaintOptionTwoCost"), "Rut Repair");
    EXPECT_EQ(nameOf(costs(), "TbxMaintOptionThreeCost"), "Patch");
}

}  // namespace
