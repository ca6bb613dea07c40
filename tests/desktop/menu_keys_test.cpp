// The frame's menus by keyboard, real keys sent through the X server: F10 and a lone Alt onto
// the menu bar and through it to an Edit item, from the Name box and from the splash; Alt+F in
// the Name box opens File and types nothing, here and in a top-level window's box, while
// AltGr's characters still type.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QProcess>

#include "desktop/x_session.h"
#include "inputs/fm_costs.h"
#include "inputs/fm_data_entry.h"
#include "shell/fm_logo.h"
#include "support/app_fixture.h"

namespace orv::desktop {
namespace {

// About the time a user takes to see the splash and reach for the key.
constexpr int kUserDelay = 300;

QString Describe(QWidget* w) {
    if (!w) return QStringLiteral("no widget");
    return w->window()->objectName() + QLatin1Char('.') + w->objectName();
}

class MenuKeysDesktopTest : public test::AppTest {
  protected:
    void SetUp() override {
        test::AppTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(WaitFor([this] {
            return Viewable(main().winId()) && main().fmLogo().isVisible() &&
                   QApplication::focusWidget() == main().fmLogo().CmdOK;
        })) << "the splash never took the keyboard";
        Pause(kUserDelay);
    }

    QMenuBar* bar() { return main().menuBar(); }
    QMenu* menuNamed(const char* name) { return main().findChild<QMenu*>(name); }

    // Return closes the splash; the keyboard goes to the Name box, which then holds `text`.
    TextBox* typeIntoName(const QString& text) {
        PressKey("Return");
        TextBox* name = main().fmDataEntry().TbxName;
        EXPECT_TRUE(WaitFor([&] { return QApplication::focusWidget() == name; }))
            << "the keyboard is with " << Describe(QApplication::focusWidget()).toStdString();
        TypeText(text);
        EXPECT_TRUE(WaitFor([&] { return name->Text() == text; }));
        return name;
    }

    // The keyboard on the menu bar, "File" highlighted and no menu open.
    bool onBarAtFile() {
        return WaitFor([this] {
            return QApplication::focusWidget() == bar() &&
                   bar()->activeAction() == menuNamed("MenuFile")->menuAction() &&
                   !QApplication::activePopupWidget();
        });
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
    PressKey(GetParam().key);
    ASSERT_TRUE(onBarAtFile()) << "the keyboard is with "
                               << Describe(QApplication::focusWidget()).toStdString();
    PressKey("Right");
    PressKey("Down");
    ASSERT_TRUE(WaitFor([this] { return QApplication::activePopupWidget() == menuNamed("Edit"); }))
        << "Down did not open Edit";
    PressKey("Down");
    PressKey("Return");
    EXPECT_TRUE(WaitFor([this] { return main().fmCosts().isVisible(); }))
        << "Set Cost Coefficients did not run";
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
    PressKeys({"Alt_L", "f"});
    EXPECT_TRUE(WaitFor([this] {
        return QApplication::activePopupWidget() == menuNamed("MenuFile");
    })) << "Alt+F did not open File";
    EXPECT_EQ(name->Text(), QStringLiteral("Route 9"));
    PressKey("Escape");
    EXPECT_TRUE(onBarAtFile());
    PressKey("Escape");
    EXPECT_TRUE(WaitFor([&] { return QApplication::focusWidget() == name; }))
        << "the keyboard is with " << Describe(QApplication::focusWidget()).toStdString();
    TypeText(QStringLiteral("x"));
    EXPECT_TRUE(WaitFor([&] { return name->Text() == QStringLiteral("Route 9x"); }))
        << "the Name box holds \"" << name->Text().toStdString() << "\"";
}

// Under a layout with a third level (German: AltGr+Q gives "@", AltGr+E "€"), AltGr's
// characters type into the Name box.
TEST_F(MenuKeysDesktopTest, AltGrCharactersStillType) {
    TextBox* name = typeIntoName(QStringLiteral("Route 9"));
    const auto layout = [](const char* which) {
        return QProcess::execute(
            QStringLiteral("setxkbmap"),
            {QStringLiteral("-display"), QString::fromStdString(Session().display()),
             QString::fromLatin1(which)});
    };
    ASSERT_EQ(layout("de"), 0) << "setxkbmap (x11-xkb-utils, which Xvfb needs) did not run";
    Pause(kUserDelay);
    PressKeys({"ISO_Level3_Shift", "q"});
    PressKeys({"ISO_Level3_Shift", "e"});
    EXPECT_TRUE(WaitFor([&] { return name->Text() == QStringLiteral("Route 9@\u20ac"); }))
        << "the Name box holds \"" << name->Text().toStdString() << "\"";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    layout("us");
}

// In the unit cost window, a top-level window without menus, Alt with a letter types nothing.
TEST_F(MenuKeysDesktopTest, AltWithALetterTypesNothingInATopLevelWindow) {
    typeIntoName(QStringLiteral("Route 9"));
    PressKey("F10");
    ASSERT_TRUE(onBarAtFile());
    for (const char* key : {"Right", "Down", "Down", "Return"}) PressKey(key);
    FmCosts& costs = main().fmCosts();
    TextBox* box = costs.TbxAsphaltCost;
    ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == box; }))
        << "the keyboard is with " << Describe(QApplication::focusWidget()).toStdString();
    const QString before = box->Text();
    PressKeys({"Alt_L", "f"});
    Pause(200);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
    EXPECT_EQ(bar()->activeAction(), nullptr) << "the frame's menu bar took the keyboard";
    PressKeys({"Alt_L", "e"});
    TypeText(QStringLiteral("7"));
    EXPECT_TRUE(WaitFor([&] { return box->Text() != before; }));
    EXPECT_FALSE(box->Text().contains(QLatin1Char('f')) || box->Text().contains(QLatin1Char('e')))
        << box->Text().toStdString();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

}  // namespace
}  // namespace orv::desktop
