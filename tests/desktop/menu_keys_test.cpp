// The frame's menus by keyboard, real keys sent through the X server: F10 and a lone Alt onto
// the menu bar and through it to an Edit item, from the Name box and from the splash; Alt+F in
// the Name box opens File and types nothing, here and in a top-level window's box, while
// AltGr's characters still type.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <utility>
#include <vector>

#include "desktop/desktop_fixture.h"
#include "inputs/fm_costs.h"
#include "inputs/fm_data_entry.h"
#include "shell/fm_logo.h"

namespace orv::desktop {
namespace {

class MenuKeysDesktopTest : public DesktopTest {
  protected:
    void SetUp() override {
        DesktopTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(
            eventually([this] { return QApplication::focusWidget() == main().fmLogo().CmdOK; },
                       "the splash to take the keyboard"));
        QTest::qWait(kUserDelayMs);
    }

    QMenuBar* bar() { return main().menuBar(); }
    QMenu* menuNamed(const char* name) { return main().findChild<QMenu*>(name); }

    // Return closes the splash; the keyboard goes to the Name box, which then holds `text`.
    TextBox* typeIntoName(const QString& text) {
        x().PressKey("Return");
        TextBox* name = main().fmDataEntry().TbxName;
        EXPECT_TRUE(eventually([&] { return QApplication::focusWidget() == name; },
                               "the keyboard to reach the Name box"));
        x().TypeText(text);
        EXPECT_TRUE(eventually([&] { return name->Text() == text; }, "the typed name"));
        return name;
    }

    // The keyboard on the menu bar, "File" highlighted and no menu open.
    testing::AssertionResult onBarAtFile() {
        return eventually(
            [this] {
                return QApplication::focusWidget() == bar() &&
                       bar()->activeAction() == menuNamed("MenuFile")->menuAction() &&
                       !QApplication::activePopupWidget();
            },
            "the keyboard on the menu bar at File");
    }
};

struct Entry {
    const char* key;  // F10 or Alt_L
    bool splash;      // pressed while the splash shows, else in the Name box
};
// As a failure and the test list show it.
void PrintTo(const Entry& e, std::ostream* os) {
    *os << e.key << (e.splash ? " on the splash" : " in the Name box");
}

class MenuKeysEntryDesktopTest : public MenuKeysDesktopTest,
                                 public ::testing::WithParamInterface<Entry> {};

// F10 or a lone Alt puts the keyboard on the bar at "File"; Right, Down, Down and Return run
// Set Cost Coefficients, which opens the unit cost window.
TEST_P(MenuKeysEntryDesktopTest, ReachesAnEditItem) {
    if (!GetParam().splash) typeIntoName(QStringLiteral("Route 9"));
    x().PressKey(GetParam().key);
    ASSERT_TRUE(onBarAtFile());
    x().PressKey("Right");
    x().PressKey("Down");
    ASSERT_TRUE(
        eventually([this] { return QApplication::activePopupWidget() == menuNamed("Edit"); },
                   "Down to open Edit"));
    x().PressKey("Down");
    x().PressKey("Return");
    EXPECT_TRUE(eventually([this] { return main().fmCosts().isVisible(); },
                           "Set Cost Coefficients to open the unit cost window"));
}

INSTANTIATE_TEST_SUITE_P(FromWhereAndHow, MenuKeysEntryDesktopTest,
                         ::testing::Values(Entry{"F10", false}, Entry{"Alt_L", false},
                                           Entry{"F10", true}, Entry{"Alt_L", true}),
                         [](const ::testing::TestParamInfo<Entry>& info) {
                             return std::string(info.param.key[0] == 'F' ? "F10" : "Alt") +
                                    (info.param.splash ? "OnTheSplash" : "InTheNameBox");
                         });

// Alt+F in the Name box opens File and leaves the text as it was; Escape closes the menu, a
// second Escape gives the keyboard back to the box, where typing goes on.
TEST_F(MenuKeysDesktopTest, AltFInTheNameBoxOpensFileAndTypesNothing) {
    TextBox* name = typeIntoName(QStringLiteral("Route 9"));
    x().PressKey("f", "Alt_L");
    EXPECT_TRUE(
        eventually([this] { return QApplication::activePopupWidget() == menuNamed("MenuFile"); },
                   "Alt+F to open File"));
    EXPECT_EQ(name->Text(), QStringLiteral("Route 9"));
    x().PressKey("Escape");
    EXPECT_TRUE(onBarAtFile());
    x().PressKey("Escape");
    EXPECT_TRUE(eventually([&] { return QApplication::focusWidget() == name; },
                           "the keyboard back in the Name box"));
    x().TypeText(QStringLiteral("x"));
    EXPECT_TRUE(eventually([&] { return name->Text() == QStringLiteral("Route 9x"); },
                           "typing to go on in the Name box"))
        << "the Name box holds \"" << name->Text().toStdString() << "\"";
}

// The keyboard leaves the Name box for the menus and comes back with the box as the user left
// it, its text selected: typing "Q" then replaces the text.
TEST_F(MenuKeysDesktopTest, TheSelectionComesBackWithTheKeyboard) {
    TextBox* name = typeIntoName(QStringLiteral("Route 9"));
    struct Trip {
        const char* what;
        std::vector<std::pair<const char*, const char*>> keys;  // key, held
    };
    const Trip trips[] = {
        {"F10, Escape", {{"F10", nullptr}, {"Escape", nullptr}}},
        {"Alt, Escape", {{"Alt_L", nullptr}, {"Escape", nullptr}}},
        {"Alt+F, Escape, Escape", {{"f", "Alt_L"}, {"Escape", nullptr}, {"Escape", nullptr}}},
    };
    for (const Trip& t : trips) {
        SCOPED_TRACE(t.what);
        click(name);
        x().PressKey("a", "Control_L");
        ASSERT_TRUE(eventually([&] { return name->selectedText() == name->Text(); },
                               "Ctrl+A to select the text"));
        for (const auto& [key, held] : t.keys) x().PressKey(key, held);
        ASSERT_TRUE(eventually(
            [&] { return QApplication::focusWidget() == name && !bar()->activeAction(); },
            "the keyboard back in the Name box"));
        EXPECT_EQ(name->selectedText(), name->Text()) << "the selection is lost";
        x().TypeText(QStringLiteral("Q"));
        EXPECT_TRUE(eventually([&] { return name->Text() == QStringLiteral("Q"); },
                               "\"Q\" to replace the text"))
            << "the Name box holds \"" << name->Text().toStdString() << "\"";
        x().TypeText(QStringLiteral("uay"));
    }
}

// In the Name box's context menu Alt+U runs "&Undo", as in any program: the typed name gives
// way to the new project's. The frame's menus stay shut.
TEST_F(MenuKeysDesktopTest, AltWithALetterRunsTheContextMenusItem) {
    TextBox* name = typeIntoName(QStringLiteral("Route 9"));
    bool menu = false;
    whileShown([&] { click(name, name->rect().center(), 3); },
               [&](QWidget* shown) {
                   menu = qobject_cast<QMenu*>(shown);
                   // The menu goes once it closes.
                   QPointer<QWidget> context(shown);
                   x().PressKey("u", "Alt_L", kUserDelayMs);
                   if (!eventually([&] { return !context || !context->isVisible(); },
                                   "Alt+U to close the context menu"))
                       context->close();
               });
    EXPECT_TRUE(menu) << "no context menu showed";
    EXPECT_TRUE(eventually([&] { return name->Text() == QStringLiteral("New Project"); },
                           "Alt+U to undo the typing"))
        << "the Name box holds \"" << name->Text().toStdString() << "\"";
    EXPECT_EQ(bar()->activeAction(), nullptr);
}

// Under a layout with a third level (German: AltGr+Q gives "@", AltGr+E "€"), AltGr's
// characters type into the Name box.
TEST_F(MenuKeysDesktopTest, AltGrCharactersStillType) {
    TextBox* name = typeIntoName(QStringLiteral("Route 9"));
    const auto layout = [this](const char* which) {
        return QProcess::execute(
            QStringLiteral("setxkbmap"),
            {QStringLiteral("-display"), x().display(), QString::fromLatin1(which)});
    };
    ASSERT_EQ(layout("de"), 0) << "setxkbmap (x11-xkb-utils, which Xvfb needs) did not run";
    QTest::qWait(kUserDelayMs);
    x().PressKey("q", "ISO_Level3_Shift");
    x().PressKey("e", "ISO_Level3_Shift");
    EXPECT_TRUE(eventually([&] { return name->Text() == QStringLiteral("Route 9@\u20ac"); },
                           "AltGr's characters in the Name box"))
        << "the Name box holds \"" << name->Text().toStdString() << "\"";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    layout("us");
}

// In the unit cost window, a top-level window without menus, Alt with a letter types nothing.
TEST_F(MenuKeysDesktopTest, AltWithALetterTypesNothingInATopLevelWindow) {
    typeIntoName(QStringLiteral("Route 9"));
    x().PressKey("F10");
    ASSERT_TRUE(onBarAtFile());
    for (const char* key : {"Right", "Down", "Down", "Return"}) x().PressKey(key);
    FmCosts& costs = main().fmCosts();
    TextBox* box = costs.TbxAsphaltCost;
    ASSERT_TRUE(eventually([&] { return QApplication::focusWidget() == box; },
                           "the keyboard in the unit cost window"));
    const QString before = box->Text();
    x().PressKey("f", "Alt_L");
    QTest::qWait(200);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
    EXPECT_EQ(bar()->activeAction(), nullptr) << "the frame's menu bar took the keyboard";
    x().PressKey("e", "Alt_L");
    x().TypeText(QStringLiteral("7"));
    EXPECT_TRUE(eventually([&] { return box->Text() != before; }, "typing in the unit cost box"));
    EXPECT_FALSE(box->Text().contains(QLatin1Char('f')) || box->Text().contains(QLatin1Char('e')))
        << box->Text().toStdString();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

}  // namespace
}  // namespace orv::desktop
