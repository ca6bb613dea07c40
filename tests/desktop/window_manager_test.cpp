// Orvalen under a real X server and window manager, driven through the server as a user
// drives it: what only a window manager shows, the keyboard's way at start-up, the frames
// it draws round placed windows, the functions it offers a fixed-size window, the
// buttons it draws on a dialog's title bar, and the frame active again after a file dialog.
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>

#include "desktop/desktop_fixture.h"
#include "inputs/entry_rules.h"
#include "inputs/fm_data_entry.h"
#include "inputs/fm_define_options.h"
#include "platform/dialogs/dialogs.h"
#include "platform/printing/printer_setup.h"
#include "shell/fm_logo.h"

// Points and rectangles as a failure shows them.
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << p.x() << "," << p.y(); }
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace orv::desktop {
namespace {

// How a user opens each top-level window, and closes it. The tests walk the frame's windows
// and look each one up here, so a window cannot be left out.
struct Opening {
    enum class By {
        EditMenu,   // the Edit menu's item `item`
        Calculate,  // Calculate, on the comparison `surface` and the Custom or the Low level
        Program,    // no command opens it: the program shows it
    };
    const char* window;
    By by;
    const char* item = nullptr;
    const QString* surface = nullptr;
    bool custom = false;
    // The button that closes it.
    const char* close = "CmdClose";
    // Moved to the screen's top left corner as it opens.
    bool placed = false;
    // Its frame offers a minimize; a dialog's frame.
    bool minimize = false;
    bool dialog = false;
};
using By = Opening::By;
const Opening kOpenings[] = {
    {"FmCosts", By::EditMenu, "MenuEditSetCosts", nullptr, false, "CmdClose", true, true},
    {"FmPlotResults", By::EditMenu, "MenuEditPlotResults", nullptr, false, "CmdClose", true},
    {"FmDefineOptions", By::EditMenu, "MenuEditDefineOptions", nullptr, false, "CmdExit", false,
     false, true},
    {"FmDefaultACAG", By::Calculate, nullptr, &kAggregate, false, "CmdClose", true},
    {"FmCustomACAG", By::Calculate, nullptr, &kAggregate, true, "CmdClose", true},
    {"FmDefaultACAC", By::Calculate, nullptr, &kAsphaltTwo, false, "CmdClose", true},
    {"FmCustomACAC", By::Calculate, nullptr, &kAsphaltTwo, true, "CmdClose", true},
    {"FmDefaultACPC", By::Program},
    {"FmCustomACPC", By::Program},
};

const Opening* OpeningOf(const Form& form) {
    for (const Opening& o : kOpenings)
        if (form.objectName() == QLatin1String(o.window)) return &o;
    return nullptr;
}

class WindowManagerTest : public DesktopTest {
  protected:
    Form& window(const Opening& o) {
        for (Form* form : main().AllWindows())
            if (form->objectName() == QLatin1String(o.window)) return *form;
        throw std::logic_error(std::string("no window ") + o.window);
    }

    void open(const Opening& o, Form& form) {
        switch (o.by) {
            case By::EditMenu:
                clickMenu("Edit", o.item);
                break;
            case By::Calculate:
                calculate(*o.surface, o.custom);
                break;
            case By::Program:
                form.Show();
                break;
        }
    }

    // Picks the comparison from its list and ticks the level in the data entry window, then
    // clicks Calculate.
    void calculate(const QString& surface, bool custom) {
        FmDataEntry& entry = main().fmDataEntry();
        ComboBox* list = entry.CbxSurfaceTwo;
        if (list->currentText() != surface) {
            const int index = list->findText(surface);
            ASSERT_GE(index, 0) << surface.toStdString();
            // The list opens from the arrow at the box's right end; the rest is for typing.
            click(list, QPoint(list->width() - list->height() / 2, list->height() / 2));
            QAbstractItemView* view = list->view();
            ASSERT_TRUE(eventually(
                [&] { return view->isVisible() && x().Viewable(view->window()->winId()); },
                "the comparison list to open"));
            click(view->viewport(), view->visualRect(list->model()->index(index, 0)).center());
            ASSERT_TRUE(eventually([&] { return list->currentText() == surface; },
                                   "the comparison " + surface.toStdString() + " to be picked"));
        }
        CheckBox* level = custom ? entry.ChkCustomMaintenance : entry.ChkLowMaintenance;
        if (level->Value() == 0) {
            click(level);
            ASSERT_TRUE(eventually([&] { return level->Value() == 1; },
                                   level->objectName().toStdString() + " to be ticked"));
        }
        click(entry.CmdCompute);
    }

    // Waits for the frame of `w`, a dialog or a message box, and checks it.
    void expectDialogFrame(QWidget& w);

    void close(const Opening& o, Form& form) {
        click(form.findChild<QWidget*>(QString::fromLatin1(o.close)));
        ASSERT_TRUE(eventually([&] { return !form.isVisible() && !x().Viewable(form.winId()); },
                               std::string(o.close) + " to close " + o.window));
    }
};

// Return pressed once the splash shows closes it, whatever the windows start-up prepared
// but did not show; what is typed next goes into the data entry window's Name box.
TEST_F(WindowManagerTest, ReturnClosesTheSplashAndTypingReachesTheName) {
    FmLogo& splash = main().fmLogo();
    QTest::qWait(kUserDelayMs);
    x().PressKey("Return");
    ASSERT_TRUE(eventually([&] { return !splash.isVisible(); }, "Return to close the splash"));
    x().TypeText(QStringLiteral("Route 9"));
    TextBox* name = main().fmDataEntry().TbxName;
    EXPECT_TRUE(eventually([&] { return name->Text() == QStringLiteral("Route 9"); },
                           "\"Route 9\" in the Name box"))
        << "the Name box holds \"" << name->Text().toStdString() << "\"";
}

// The windows moved to the screen's corner as they open, the unit cost and chart windows
// that start-up prepared among them: their whole frames, title bars included, stand on the
// screen there, at the first opening as at the second.
TEST_F(WindowManagerTest, PlacedFramesStandOnTheScreen) {
    closeSplash();
    const QRect screen = x().screen();
    for (const Opening& o : kOpenings) {
        if (!o.placed) continue;
        Form& form = window(o);
        for (int time = 1; time <= 2; ++time) {
            SCOPED_TRACE(testing::Message() << o.window << ", opening " << time);
            ASSERT_NO_FATAL_FAILURE(open(o, form));
            QRect frame;
            ASSERT_TRUE(settledFrame(form, frame));
            EXPECT_TRUE(screen.contains(frame)) << testing::PrintToString(frame);
            EXPECT_EQ(frame.topLeft(), screen.topLeft());
            ASSERT_NO_FATAL_FAILURE(close(o, form));
        }
    }
}

// What a fixed-size window's frame offers: never a maximize, a minimize where `minimize`
// says, neither in the hints the window gives nor among the actions the window manager then
// allows.
void ExpectFixedSizeFrame(XSession& x, QWidget& w, bool minimize) {
    EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "not of fixed size";
    const MotifHints hints = x.MotifHintsOf(w.winId());
    EXPECT_NE(hints.functions, -1) << "no functions given: all are offered";
    EXPECT_EQ(hints.functions & kMotifFuncMaximize, 0) << std::hex << hints.functions;
    EXPECT_EQ(hints.decorations & kMotifDecorMaximize, 0) << std::hex << hints.decorations;
    EXPECT_EQ((hints.functions & kMotifFuncMinimize) != 0, minimize) << std::hex << hints.functions;
    EXPECT_EQ((hints.decorations & kMotifDecorMinimize) != 0, minimize)
        << std::hex << hints.decorations;
    const QStringList actions = x.AllowedActions(w.winId());
    EXPECT_FALSE(actions.isEmpty()) << x.manager().toStdString() << " allows no action";
    for (const char* maximize : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
        EXPECT_FALSE(actions.contains(QLatin1String(maximize))) << maximize;
    // openbox allows a minimize to every window but its toolbars and menus, its button drawn
    // or not.
    if (minimize) {
        EXPECT_TRUE(actions.contains(QLatin1String("_NET_WM_ACTION_MINIMIZE")));
    }
}

// A dialog's or a message box's frame, as the window manager has it: neither minimize nor
// maximize allowed, the dialog's window type, and of the buttons drawn in its title bar one alone,
// the close, stands right of the bar's middle (openbox puts the window's icon at the left, icewm
// its window menu and the lowering button). It waits for the frame to show.
void WindowManagerTest::expectDialogFrame(QWidget& w) {
    XSession& x = this->x();
    TitleBar title;
    ASSERT_TRUE(eventually(
        [&] {
            title = x.TitleBarOf(w.winId());
            return !title.buttons.isEmpty();
        },
        "a title bar with buttons over " + w.windowTitle().toStdString()));
    const QStringList actions = x.AllowedActions(w.winId());
    for (const char* no : {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                           "_NET_WM_ACTION_MAXIMIZE_VERT"})
        EXPECT_FALSE(actions.contains(QLatin1String(no))) << no;
    // A dialog, and under openbox first a toolbar, the one type there drawn without iconify.
    QStringList types = x.WindowTypes(w.winId());
    const std::string typed = types.join(QLatin1Char(' ')).toStdString();
    if (x.manager() == QLatin1String("openbox")) {
        EXPECT_EQ(types.value(0), "_NET_WM_WINDOW_TYPE_TOOLBAR") << typed;
        types.removeFirst();
    }
    EXPECT_EQ(types.value(0), "_NET_WM_WINDOW_TYPE_DIALOG") << typed;
    for (const QString& type : types)
        EXPECT_TRUE(type == "_NET_WM_WINDOW_TYPE_DIALOG" || type == "_NET_WM_WINDOW_TYPE_NORMAL")
            << typed;
    int right = 0;
    std::string drawn;
    for (const QRect& button : title.buttons) {
        if (button.center().x() > title.bar.width() / 2) ++right;
        drawn += " " + testing::PrintToString(button);
    }
    EXPECT_EQ(right, 1) << "the title bar " << testing::PrintToString(title.bar)
                        << " holds the buttons" << drawn;
}

// Every top-level window is of fixed size and offers no maximize; the unit cost window offers
// a minimize, Define Options has a dialog's frame.
TEST_F(WindowManagerTest, FixedSizeWindowsOfferNoMaximize) {
    closeSplash();
    for (Form* form : main().AllWindows()) {
        if (form->kind() != Form::Kind::TopLevel) continue;
        SCOPED_TRACE(form->objectName().toStdString());
        const Opening* o = OpeningOf(*form);
        ASSERT_NE(o, nullptr) << "no way to open it is known";
        ASSERT_NO_FATAL_FAILURE(open(*o, *form));
        QRect frame;
        ASSERT_TRUE(settledFrame(*form, frame));
        ExpectFixedSizeFrame(x(), *form, o->minimize);
        if (o->dialog)
            expectDialogFrame(*form);
        else
            EXPECT_EQ(x().WindowTypes(form->winId()).value(0), "_NET_WM_WINDOW_TYPE_NORMAL");
        ASSERT_NO_FATAL_FAILURE(close(*o, *form));
    }
}

// Each kind of dialog Orvalen shows has a dialog's frame with a close button alone: the
// project's questions and error boxes, which Return answers, the printer set-up and the file
// dialogs the File menu opens, which Escape closes.
TEST_F(WindowManagerTest, DialogsDrawACloseButtonAlone) {
    closeSplash();
    // A project saved, which Open then does not offer to save first.
    main().fmDataEntry().TbxName->SetText(QStringLiteral("Route 9"));
    backend().fileNames = {path("Route 9.mdb")};
    main().findChild<QAction*>(QStringLiteral("MenuFileSaveAs"))->trigger();
    ASSERT_FALSE(main().ProjectChanged());
    // Qt's own message boxes and file dialogs, not the script's.
    std::unique_ptr<PlatformBackend> scripted = SetBackend(nullptr);
    const auto message = [](const char* text, MsgStyle style, const char* title) {
        return [=] { MsgBox(QString::fromLatin1(text), style, QString::fromLatin1(title)); };
    };
    const QString printer = QStringLiteral("Route 9 Printer");
    const struct {
        const char* what;
        std::function<void()> opens;
        const char* key;
        bool fixedSize;
    } dialogs[] = {
        {"SAVE ??",
         message("Save The Changes To Route 9?", MsgStyle::YesNoCancelExclamation, "SAVE ??"),
         "Return", true},
        {"Save As",
         message("Route 9.mdb Already Exists. Overwrite ?? ", MsgStyle::YesNoExclamation,
                 "Save As"),
         "Return", true},
        {"Save File Error",
         message(" Cannot Save File Route 9.mdb", MsgStyle::OkExclamation, "Save File Error"),
         "Return", true},
        {"Data Entry Error",
         message("Width Must Be Between 0 and 100,000 ft", MsgStyle::Ok, "Data Entry Error"),
         "Return", true},
        {"Print Setup",
         [&] {
             PrinterSetupDialog dialog({printer}, printer, {}, &main());
             dialog.exec();
         },
         "Escape", false},
        {"Open's file dialog", [&] { clickMenu("MenuFile", "MenuFileOpen"); }, "Escape", false},
        {"Save As's file dialog", [&] { clickMenu("MenuFile", "MenuFileSaveAs"); }, "Escape",
         false},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.what);
        whileShown(
            d.opens,
            [&](QWidget* dialog) {
                expectDialogFrame(*dialog);
                if (d.fixedSize) ExpectFixedSizeFrame(x(), *dialog, false);
                x().PressKey(d.key);
                EXPECT_TRUE(eventually([&] { return !dialog->isVisible(); },
                                       std::string(d.key) + " to close it"));
                dialog->close();
            },
            true);
    }
    SetBackend(std::move(scripted));
}

// Define Options opens over the frame, as a dialog opens over its owner, and not beside the
// program's hidden leader window.
TEST_F(WindowManagerTest, DefineOptionsOpensOverTheFrame) {
    closeSplash();
    QRect frame;
    ASSERT_TRUE(settledFrame(main(), frame));
    clickMenu("Edit", "MenuEditDefineOptions");
    Form& options = main().fmDefineOptions();
    QRect dialog;
    ASSERT_TRUE(settledFrame(options, dialog));
    EXPECT_TRUE(frame.contains(dialog))
        << testing::PrintToString(dialog) << " over " << testing::PrintToString(frame);
    EXPECT_LE((dialog.center() - frame.center()).manhattanLength(), 60)
        << testing::PrintToString(dialog) << " over " << testing::PrintToString(frame);
}

// A project opened through the file dialog, its name typed while the dialog offers
// completions and taken with Return: the frame is the active window again, as the window
// system has it and as a screen reader reads it, and the keys reach the data entry window.
TEST_F(WindowManagerTest, AFileTakenFromItsNamesCompletionsLeavesTheFrameActive) {
    closeSplash();
    FmDataEntry& entry = main().fmDataEntry();
    const QString file = path("Route 9.mdb");
    entry.TbxName->SetText(QStringLiteral("Route 9"));
    backend().fileNames = {file};
    main().findChild<QAction*>(QStringLiteral("MenuFileSaveAs"))->trigger();
    ASSERT_FALSE(main().ProjectChanged());
    // The window system's own file dialog.
    std::unique_ptr<PlatformBackend> scripted = SetBackend(nullptr);
    whileShown([&] { main().findChild<QAction*>(QStringLiteral("MenuFileOpen"))->trigger(); },
               [&](QWidget*) {
                   x().TypeText(file);
                   x().PressKey("Return");
               });
    SetBackend(std::move(scripted));
    ASSERT_EQ(entry.TbxName->Text(), "Route 9");
    EXPECT_TRUE(eventually([&] { return QApplication::activeWindow() == &main(); },
                           "the frame to be the active window"));
    // Nothing left open holds the keys.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(&main());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->state().active);
    ASSERT_TRUE(eventually([&] { return QApplication::focusWidget() == entry.TbxName; },
                           "the keyboard to be on the name"));
    x().PressKey("End");
    x().TypeText(QStringLiteral("a"));
    EXPECT_TRUE(eventually([&] { return entry.TbxName->Text() == "Route 9a"; },
                           "a key typed to reach the name"));
}

}  // namespace
}  // namespace orv::desktop
