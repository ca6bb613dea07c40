// The frame's menus by keyboard, keys sent where a keyboard sends them: F10 or a lone Alt onto
// the menu bar, the arrows, Return and Escape through it; Alt with a letter in a box.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <functional>

#include "inputs/fm_costs.h"
#include "inputs/fm_data_entry.h"
#include "inputs/fm_define_options.h"
#include "platform/printing/printer_setup.h"
#include "shell/fm_logo.h"
#include "support/app_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

class MenuKeysTest : public AppTest {
  protected:
    // Where the keyboard is: an open menu, else the focused control, else the active window.
    static QWidget* keyboard() {
        if (QWidget* popup = QApplication::activePopupWidget()) return popup;
        if (QWidget* focus = QApplication::focusWidget()) return focus;
        return QApplication::activeWindow();
    }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* to = keyboard();
        ASSERT_NE(to, nullptr) << "the keyboard is nowhere";
        QTest::keyClick(to, key, modifiers);
        Settle();
    }
    static void press(const std::vector<Qt::Key>& keys) {
        for (Qt::Key k : keys) press(k);
    }
    // Alt held while `letter` is pressed, each key going where the keyboard is as it goes
    // down or up: Alt alone closes an open menu. A key let go after the letter closed the
    // active window, with none of the program's active in its place, reaches none.
    static void altWith(Qt::Key letter) {
        const QString text = QKeySequence(letter).toString().toLower();
        const auto send = [](bool down, Qt::Key key, Qt::KeyboardModifiers held, QString text) {
            QWidget* to = keyboard();
            if (!to && !down) return;
            ASSERT_NE(to, nullptr) << "the keyboard is nowhere";
            QTest::simulateEvent(to, down, key, held, text, false);
            Settle();
        };
        send(true, Qt::Key_Alt, Qt::NoModifier, {});
        send(true, letter, Qt::AltModifier, text);
        send(false, letter, Qt::AltModifier, text);
        send(false, Qt::Key_Alt, Qt::AltModifier, {});
    }

    QMenuBar* bar() { return main().menuBar(); }
    QMenu* menuNamed(const char* name) { return main().findChild<QMenu*>(name); }
    QAction* fileMenu() { return menuNamed("MenuFile")->menuAction(); }
    QAction* editMenu() { return menuNamed("Edit")->menuAction(); }

    // The splash closed, the frame active, the keyboard in the Name box holding `text`.
    TextBox* inName(const QString& text) {
        UserActivates(&main());
        main().fmLogo().CmdOK->click();
        Settle();
        TextBox* name = main().fmDataEntry().TbxName;
        name->setFocus();
        name->setText(text);
        Settle();
        return name;
    }

    // On the bar with `highlighted` highlighted and no menu open.
    ::testing::AssertionResult onBar(QAction* highlighted) {
        if (QApplication::focusWidget() != bar())
            return ::testing::AssertionFailure() << "the keyboard is not on the menu bar";
        if (bar()->activeAction() != highlighted) {
            return ::testing::AssertionFailure()
                   << "highlighted: "
                   << (bar()->activeAction() ? bar()->activeAction()->text().toStdString()
                                             : "none");
        }
        if (QApplication::activePopupWidget())
            return ::testing::AssertionFailure() << "a menu is open";
        // Highlighted to the eye: most of the menu's caption box in the highlight colour.
        const QImage shot = bar()->grab().toImage();
        const QRect box = bar()->actionGeometry(highlighted);
        const QColor highlight = bar()->palette().color(QPalette::Highlight);
        int lit = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                lit += shot.pixelColor(QPoint(x, y) * shot.devicePixelRatio()) == highlight;
        if (lit * 2 < box.width() * box.height())
            return ::testing::AssertionFailure()
                   << highlighted->text().toStdString() << " is not drawn highlighted";
        return ::testing::AssertionSuccess();
    }
};

// How the keyboard reaches the bar, and from where: the Name box or the splash.
struct Entry {
    Qt::Key key;
    bool splash;
};
// As a failure and the test list show it.
void PrintTo(const Entry& e, std::ostream* os) {
    *os << (e.key == Qt::Key_F10 ? "F10" : "Alt")
        << (e.splash ? " on the splash" : " in the Name box");
}

class MenuKeysEntryTest : public MenuKeysTest, public ::testing::WithParamInterface<Entry> {};

// F10 and a lone Alt, in the data entry window and while the splash shows, put the keyboard on
// the bar with "File" highlighted; Right, Down, Down and Return then run Set Cost Coefficients.
TEST_P(MenuKeysEntryTest, ReachesAnEditItem) {
    QWidget* had;
    if (GetParam().splash) {
        UserActivates(&main());
        ASSERT_TRUE(main().fmLogo().isVisible());
        had = QApplication::focusWidget();
        ASSERT_EQ(had, main().fmLogo().CmdOK);
    } else {
        had = inName("Route 9");
    }
    press(GetParam().key);
    ASSERT_TRUE(onBar(fileMenu()));
    press(Qt::Key_Right);
    EXPECT_TRUE(onBar(editMenu()));
    press(Qt::Key_Down);
    ASSERT_EQ(QApplication::activePopupWidget(), menuNamed("Edit"));
    EXPECT_EQ(menuNamed("Edit")->activeAction()->objectName(), "MenuEditDefineOptions");
    press({Qt::Key_Down, Qt::Key_Return});
    EXPECT_TRUE(main().fmCosts().Visible()) << "Set Cost Coefficients did not run";
    EXPECT_FALSE(main().fmDefineOptions().Visible());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Back in the frame, the keyboard is where it was.
    UserActivates(&main());
    EXPECT_EQ(QApplication::focusWidget(), had);
    EXPECT_EQ(bar()->activeAction(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(FromWhereAndHow, MenuKeysEntryTest,
                         ::testing::Values(Entry{Qt::Key_F10, false}, Entry{Qt::Key_Alt, false},
                                           Entry{Qt::Key_F10, true}, Entry{Qt::Key_Alt, true}),
                         [](const ::testing::TestParamInfo<Entry>& info) {
                             return std::string(info.param.key == Qt::Key_F10 ? "F10" : "Alt") +
                                    (info.param.splash ? "OnTheSplash" : "InTheNameBox");
                         });

// Return opens the highlighted menu, Up and Down move in it and Left and Right to the next
// menu; Escape closes the menu and leaves its caption highlighted, a second Escape gives the
// keyboard back to the Name box. F10 leaves from an open menu at once.
TEST_F(MenuKeysTest, EscapeClosesTheMenuThenGivesTheKeyboardBack) {
    TextBox* name = inName("Route 9");
    press(Qt::Key_F10);
    press(Qt::Key_Return);
    QMenu* file = menuNamed("MenuFile");
    ASSERT_EQ(QApplication::activePopupWidget(), file);
    press({Qt::Key_Down, Qt::Key_Down, Qt::Key_Up});
    EXPECT_EQ(file->activeAction()->objectName(), "MenuFileOpen");
    press(Qt::Key_Right);
    EXPECT_EQ(QApplication::activePopupWidget(), menuNamed("Edit"));
    press(Qt::Key_Left);
    EXPECT_EQ(QApplication::activePopupWidget(), file);
    press(Qt::Key_Escape);
    EXPECT_TRUE(onBar(fileMenu()));
    press(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_EQ(bar()->activeAction(), nullptr);

    press(Qt::Key_F10);
    press(Qt::Key_F10);
    EXPECT_EQ(QApplication::focusWidget(), name) << "F10 on the bar leaves it";
    press(Qt::Key_F10);
    press(Qt::Key_Down);
    press(Qt::Key_F10);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), name) << "F10 in a menu leaves the menus";

    press(Qt::Key_A);
    EXPECT_EQ(name->Text(), "Route 9a") << "typing goes to the box again";
}

// The keyboard leaves the Name box for the menus and comes back to it with its selection, so
// typing replaces the selected text.
TEST_F(MenuKeysTest, TheSelectionComesBackWithTheKeyboard) {
    TextBox* name = inName("Route 9");
    const struct {
        const char* what;
        std::function<void()> keys;
    } trips[] = {
        {"F10, Escape",
         [] {
             press({Qt::Key_F10, Qt::Key_Escape});
         }},
        {"Alt, Escape",
         [] {
             press({Qt::Key_Alt, Qt::Key_Escape});
         }},
        {"Alt+F, Escape, Escape",
         [] {
             altWith(Qt::Key_F);
             press({Qt::Key_Escape, Qt::Key_Escape});
         }},
    };
    for (const auto& t : trips) {
        SCOPED_TRACE(t.what);
        name->SetText("Route 9");
        // Selected from its end back to "R", as Shift+Left leaves it.
        name->setSelection(7, -6);
        t.keys();
        ASSERT_EQ(QApplication::focusWidget(), name);
        EXPECT_EQ(name->selectedText(), "oute 9");
        EXPECT_EQ(name->cursorPosition(), 1);
        press(Qt::Key_Q);
        EXPECT_EQ(name->Text(), "Rq");
    }
    // Text the program changed meanwhile is not selected.
    name->selectAll();
    press(Qt::Key_F10);
    name->SetText("Route 10");
    press(Qt::Key_Escape);
    EXPECT_EQ(name->selectedText(), "");
}

// Alt with a letter types nothing into a box or an editable list of the frame's windows; Alt+F
// and Alt+E open their menus, Escape twice hands the keyboard back, other letters do nothing.
TEST_F(MenuKeysTest, AltWithALetterTypesNothingAndOpensItsMenu) {
    TextBox* name = inName("Route 9");
    struct Case {
        Qt::Key letter;
        const char* opens;
    };
    for (const Case& c :
         {Case{Qt::Key_F, "MenuFile"}, Case{Qt::Key_E, "Edit"}, Case{Qt::Key_X, nullptr}}) {
        SCOPED_TRACE(QKeySequence(c.letter).toString().toStdString());
        altWith(c.letter);
        EXPECT_EQ(name->Text(), "Route 9");
        if (!c.opens) {
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget(), name);
            continue;
        }
        QMenu* menu = menuNamed(c.opens);
        ASSERT_EQ(QApplication::activePopupWidget(), menu);
        EXPECT_EQ(menu->activeAction(), menu->actions().first());
        press({Qt::Key_Escape, Qt::Key_Escape});
        EXPECT_EQ(QApplication::focusWidget(), name);
    }
    // Alt+E with the File menu open goes over to Edit.
    altWith(Qt::Key_F);
    altWith(Qt::Key_E);
    EXPECT_EQ(QApplication::activePopupWidget(), menuNamed("Edit"));
    press({Qt::Key_Escape, Qt::Key_Escape});

    ComboBox* month = main().fmDataEntry().CbxMonth;
    month->setFocus();
    Settle();
    const QString before = month->Text();
    altWith(Qt::Key_E);
    EXPECT_EQ(month->Text(), before);
    EXPECT_EQ(QApplication::activePopupWidget(), menuNamed("Edit"));
}

// A top-level window has no menu bar of its own and the frame's is not at hand there: Alt
// with a letter types nothing and opens nothing, F10 goes nowhere; AltGr's characters type.
TEST_F(MenuKeysTest, AltWithALetterTypesNothingInATopLevelWindow) {
    inName("Route 9");
    menu("MenuEditSetCosts");
    FmCosts& costs = main().fmCosts();
    UserActivates(&costs);
    TextBox* box = costs.TbxAsphaltCost;
    box->setFocus();
    box->setText("12");
    Settle();
    for (Qt::Key letter : {Qt::Key_F, Qt::Key_E, Qt::Key_1}) {
        altWith(letter);
        EXPECT_EQ(box->Text(), "12") << QKeySequence(letter).toString().toStdString();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    press(Qt::Key_F10);
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(bar()->activeAction(), nullptr);
    press(Qt::Key_5);
    EXPECT_EQ(box->Text(), "125");
    QTest::keyClick(box, '@', Qt::GroupSwitchModifier);
    EXPECT_EQ(box->Text(), "125@") << "AltGr's characters type";
}

// Windows not of the application take Alt with a letter as their own, a mnemonic: the Name
// box's context menu runs "&Undo", a Yes/No box answers "&No", Print Setup's "&Name:" puts
// the keyboard on its list. The frame's menus stay shut and the Name box's text typed.
TEST_F(MenuKeysTest, AltWithALetterIsAMnemonicInQtsOwnWindows) {
    TextBox* name = inName("Route 9");
    QTest::keyClick(name, Qt::Key_X);
    ASSERT_EQ(name->Text(), "Route 9x");

    std::unique_ptr<QMenu> context(name->createStandardContextMenu());
    context->popup(name->mapToGlobal(QPoint(5, 5)));
    Settle();
    ASSERT_EQ(QApplication::activePopupWidget(), context.get());
    altWith(Qt::Key_U);
    EXPECT_EQ(name->Text(), "Route 9") << "Alt+U in the context menu did not undo";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    QMessageBox box(QMessageBox::Warning, "SAVE ??", "Save?", QMessageBox::Yes | QMessageBox::No,
                    &main());
    box.setDefaultButton(QMessageBox::Yes);
    box.open();
    UserActivates(&box);
    altWith(Qt::Key_N);
    // A mnemonic clicks its button as the mouse would, after a moment.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !box.isVisible(); }, 2000));
    EXPECT_EQ(box.clickedButton(), box.button(QMessageBox::No));

    PrinterSetupDialog setup({"Office", "Plotter"}, "Office", {}, &main());
    setup.open();
    UserActivates(&setup);
    setup.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->setFocus();
    Settle();
    altWith(Qt::Key_N);
    EXPECT_EQ(QApplication::focusWidget(), setup.findChild<QComboBox*>("CbxPrinter"));
    EXPECT_TRUE(setup.isVisible());
    setup.reject();

    EXPECT_EQ(bar()->activeAction(), nullptr) << "the frame's menu bar took a key";
    EXPECT_EQ(name->Text(), "Route 9");
}

// A style that gives the menu bar no keyboard navigation of its own.
class NoAltNavigationStyle : public QProxyStyle {
  public:
    NoAltNavigationStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_MenuBar_AltKeyNavigation) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

class MenuKeysUnderAnyStyleTest : public MenuKeysTest {
  protected:
    void configure(ScriptedBackend&) override {
        previous_ = QApplication::style()->name();
        QApplication::setStyle(new NoAltNavigationStyle);
    }
    void TearDown() override {
        MenuKeysTest::TearDown();
        QApplication::setStyle(previous_);
    }
    QString previous_;
};

// The keyboard reaches the menus whatever the application's style says of the menu bar.
TEST_F(MenuKeysUnderAnyStyleTest, F10AndALoneAltReachTheMenus) {
    ASSERT_FALSE(QApplication::style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation));
    TextBox* name = inName("Route 9");
    for (Qt::Key entry : {Qt::Key_F10, Qt::Key_Alt}) {
        SCOPED_TRACE(entry == Qt::Key_F10 ? "F10" : "Alt");
        press(entry);
        ASSERT_TRUE(onBar(fileMenu()));
        press(Qt::Key_Return);
        EXPECT_EQ(QApplication::activePopupWidget(), menuNamed("MenuFile"));
        press({Qt::Key_Escape, Qt::Key_Escape});
        EXPECT_EQ(QApplication::focusWidget(), name);
    }
    // Alt does not close an open menu under this style: Alt+F there keeps it, Alt+E goes over
    // to Edit.
    altWith(Qt::Key_F);
    press(Qt::Key_Down);
    altWith(Qt::Key_F);
    ASSERT_EQ(QApplication::activePopupWidget(), menuNamed("MenuFile"));
    EXPECT_EQ(menuNamed("MenuFile")->activeAction()->objectName(), "MenuFileOpen");
    altWith(Qt::Key_E);
    EXPECT_EQ(QApplication::activePopupWidget(), menuNamed("Edit"));
    press({Qt::Key_Escape, Qt::Key_Escape});
    EXPECT_EQ(QApplication::focusWidget(), name);
    // The same from a menu the mouse opened.
    QTest::mouseClick(bar(), Qt::LeftButton, {}, bar()->actionGeometry(fileMenu()).center());
    Settle();
    ASSERT_EQ(QApplication::activePopupWidget(), menuNamed("MenuFile"));
    altWith(Qt::Key_E);
    EXPECT_EQ(QApplication::activePopupWidget(), menuNamed("Edit"));
    press({Qt::Key_Escape, Qt::Key_Escape});
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_EQ(name->Text(), "Route 9");
}

}  // namespace
