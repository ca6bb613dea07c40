// The mouse wheel through the X server over the lists of every window that has them: a list
// that has the keyboard turns to its next entry; a list without it changes nothing, takes no
// keyboard, and nothing the program shows changes.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <vector>

#include "analysis/concrete/fm_custom_acpc.h"
#include "analysis/custom_aggregate/fm_custom_acag.h"
#include "analysis/custom_asphalt/fm_custom_acac.h"
#include "desktop/desktop_fixture.h"
#include "desktop/entered_project.h"
#include "inputs/entry_rules.h"
#include "platform/printing/printer_setup.h"

namespace orv::desktop {
namespace {

// Every figure and setting the program shows, window by window: its labels' and boxes' texts,
// its lists' entries, its ticks.
QStringList Shown() {
    QStringList shown;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) continue;
        for (QWidget* w : top->findChildren<QWidget*>()) {
            const QString at = w->objectName() + QLatin1Char('=');
            if (auto* label = qobject_cast<QLabel*>(w))
                shown << at + label->text();
            else if (auto* box = qobject_cast<QLineEdit*>(w))
                shown << at + box->text();
            else if (auto* list = qobject_cast<QComboBox*>(w))
                shown << at + QString::number(list->currentIndex());
            else if (auto* button = qobject_cast<QAbstractButton*>(w))
                shown << at + QString::number(button->isChecked());
        }
    }
    return shown;
}

// What one reading of Shown() has that the other has not, for a failure's message.
std::string Changed(const QStringList& before, const QStringList& after) {
    QStringList changed;
    for (const QString& was : before)
        if (!after.contains(was)) changed << QStringLiteral("was ") + was;
    for (const QString& is : after)
        if (!before.contains(is)) changed << QStringLiteral("now ") + is;
    return changed.join(QStringLiteral("; ")).toStdString();
}

// A window with lists, how the user comes to it, and its lists tried.
struct Listed {
    const char* window;
    enum class Way {
        Start,      // shown at start-up
        Calculate,  // Calculate with the custom level, the comparison `surface`
        Program,    // no command shows it: the program does
        Dialog,     // the printer set-up dialog, of two printers
    } way;
    std::vector<const char*> lists;
    const QString* surface = nullptr;
};
using Way = Listed::Way;

void PrintTo(const Listed& l, std::ostream* os) { *os << l.window; }

const Listed kListed[] = {
    {"FmDataEntry",
     Way::Start,
     {"CbxMonth", "CbxYear", "CbxAnalysisPeriod", "CbxSalvageOne", "CbxSurfaceTwo",
      "CbxSalvageTwo"}},
    {"FmCustomACAG", Way::Calculate, {"CbxOptOneOption_0", "CbxOptTwoOption_1"}, &kAggregate},
    {"FmCustomACAC", Way::Calculate, {"CbxOptOneOption_1", "CbxOptTwoOption_0"}, &kAsphaltTwo},
    // Option one shows with a design of its own, which the project has not.
    {"FmCustomACPC", Way::Program, {"CbxOptTwoOption_0", "CbxOptTwoOption_1"}},
    {"PrinterSetup", Way::Dialog, {"CbxPrinter"}},
};

class WheelTest : public DesktopTest, public testing::WithParamInterface<Listed> {
  protected:
    // Opens the window and runs `check` on it while it shows.
    void within(const Listed& l, const std::function<void(QWidget&)>& check) {
        closeSplash();
        FmDataEntry& entry = main().fmDataEntry();
        switch (l.way) {
            case Way::Start:
                check(entry);
                return;
            case Way::Calculate: {
                EnterProject(main(), true);
                Recordset& record = main().rstVORN;
                record.Edit();
                record.SetField(QStringLiteral("SurfaceTwo"), *l.surface);
                record.Update();
                entry.ResetEntries();
                click(entry.CmdCompute);
                Form& custom = l.surface == &kAggregate ? static_cast<Form&>(main().fmCustomACAG())
                                                        : main().fmCustomACAC();
                ASSERT_TRUE(eventually([&] { return custom.isActiveWindow(); }, l.window));
                check(custom);
                return;
            }
            case Way::Program: {
                Form& custom = main().fmCustomACPC();
                custom.Show();
                ASSERT_TRUE(eventually([&] { return custom.isActiveWindow(); }, l.window));
                check(custom);
                return;
            }
            case Way::Dialog: {
                const QStringList printers = {QStringLiteral("Route 9 Printer"),
                                              QStringLiteral("Route 10 Printer")};
                whileShown(
                    [&] {
                        PrinterSetupDialog dialog(printers, printers.first(), {}, &main());
                        dialog.exec();
                    },
                    [&](QWidget* dialog) {
                        check(*dialog);
                        dialog->close();
                    });
                return;
            }
        }
    }

    // The pointer over the middle of `w`, as the program has it.
    testing::AssertionResult pointAt(QWidget* w) {
        QPoint at;
        if (auto placed = onScreen(w, w->rect().center(), at); !placed) return placed;
        x().PointAt(at);
        return eventually([w] { return w->underMouse(); },
                          "the pointer over " + w->objectName().toStdString());
    }
    testing::AssertionResult keyboardTo(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        return eventually([w] { return w->hasFocus(); },
                          "the keyboard on " + w->objectName().toStdString());
    }
};

TEST_P(WheelTest, AListTurnsOnlyWithTheKeyboard) {
    const Listed& l = GetParam();
    within(l, [&](QWidget& window) {
        std::vector<QComboBox*> lists;
        for (const char* name : l.lists) {
            lists.push_back(window.findChild<QComboBox*>(QString::fromLatin1(name)));
            ASSERT_NE(lists.back(), nullptr) << name;
            ASSERT_TRUE(lists.back()->isVisible()) << name;
            ASSERT_GE(lists.back()->count(), 2) << name;
        }
        for (size_t i = 0; i < lists.size(); ++i) {
            QComboBox* list = lists[i];
            SCOPED_TRACE(list->objectName().toStdString());
            // The keyboard on another list, or on a button where the window has one list.
            QWidget* elsewhere = lists.size() > 1
                                     ? static_cast<QWidget*>(lists[(i + 1) % lists.size()])
                                     : window.findChild<QPushButton*>();
            ASSERT_NE(elsewhere, nullptr);
            ASSERT_TRUE(keyboardTo(elsewhere));
            ASSERT_TRUE(pointAt(list));
            const QStringList before = Shown();
            wheel(list, 1);
            // The pointer on to the keyboard's control, which the program learns after the
            // wheel.
            ASSERT_TRUE(pointAt(elsewhere));
            EXPECT_EQ(Changed(before, Shown()), "");
            EXPECT_TRUE(elsewhere->hasFocus())
                << "the keyboard went to "
                << QApplication::focusWidget()->objectName().toStdString();

            ASSERT_TRUE(keyboardTo(list));
            const int from = list->currentIndex();
            const int to = from + 1 < list->count() ? from + 1 : from - 1;
            wheel(list, to - from);
            EXPECT_TRUE(eventually([&] { return list->currentIndex() == to; },
                                   "the list to turn to entry " + std::to_string(to)))
                << "it shows entry " << list->currentIndex();
            EXPECT_EQ(list->currentText(), list->itemText(to));
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Wheel, WheelTest, testing::ValuesIn(kListed),
                         [](const testing::TestParamInfo<Listed>& info) {
                             return std::string(info.param.window);
                         });

}  // namespace
}  // namespace orv::desktop
