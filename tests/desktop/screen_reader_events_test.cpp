// What a screen reader hears over the accessibility bus while Calculate fills a results
// window: what changed, not every name and text set again to what it was.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QHash>
#include <QMap>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <utility>

#include "analysis/custom_aggregate/fm_custom_acag.h"
#include "analysis/default/fm_default_acag.h"
#include "desktop/desktop_fixture.h"
#include "desktop/entered_project.h"
#include "desktop/screen_reader.h"
#include "inputs/fm_data_entry.h"
#include "platform/accessible/accessible.h"
#include "shell/mdi_main.h"

namespace orv::desktop {
namespace {

// The events by kind, most first, and the first of the commonest kind, for a failure.
std::string Summary(const QStringList& events) {
    QMap<QString, int> kinds;
    for (const QString& e : events) ++kinds[e.section(QLatin1Char(' '), 0, 0)];
    QList<std::pair<int, QString>> byCount;
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it) byCount.append({it.value(), it.key()});
    std::sort(byCount.begin(), byCount.end(), std::greater<>());
    QStringList lines;
    for (const auto& [count, kind] : byCount) lines << QStringLiteral("%1 %2").arg(count).arg(kind);
    if (!byCount.isEmpty()) {
        int shown = 0;
        for (const QString& e : events)
            if (e.startsWith(byCount.first().second + QLatin1Char(' ')) && shown++ < 12)
                lines << QStringLiteral("  ") + e;
    }
    return lines.join(QLatin1Char('\n')).toStdString();
}

// Every control a screen reader meets in `window` (a shown one) by its accessible name.
QHash<QWidget*, QString> Names(QWidget* window) {
    QHash<QWidget*, QString> names;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisible())
            names.insert(w, QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name));
    return names;
}

// The accessibility events raised in-process while one lives, each with its object; none goes
// out on the bus meanwhile.
class RaisedEvents {
  public:
    RaisedEvents() { previous_ = QAccessible::installUpdateHandler(&Record); }
    ~RaisedEvents() { QAccessible::installUpdateHandler(previous_); }
    RaisedEvents(const RaisedEvents&) = delete;
    RaisedEvents& operator=(const RaisedEvents&) = delete;

    // Those raised since the last call, each "object: event type".
    static QStringList Take() {
        QStringList taken;
        for (const auto& [object, type] : events_)
            taken << QStringLiteral("%1: 0x%2").arg(object).arg(int(type), 0, 16);
        events_.clear();
        return taken;
    }

  private:
    static void Record(QAccessibleEvent* e) {
        events_.emplace_back(e->object() ? e->object()->objectName() : QString(), e->type());
    }
    static inline std::vector<std::pair<QString, QAccessible::Event>> events_;
    QAccessible::UpdateHandler previous_ = nullptr;
};

class ScreenReaderEventsTest : public DesktopTest {
  protected:
    // The data entry window active, and still so after the window manager has had its say:
    // an activation it sends late would otherwise land within the next Calculate, which
    // then activates and fills the windows twice.
    testing::AssertionResult backToDataEntry() {
        FmDataEntry& entry = main().fmDataEntry();
        if (!entry.isActiveWindow()) entry.Show();
        int reads = 0;
        return eventually(
            [&] {
                reads = entry.isActiveWindow() ? reads + 1 : 0;
                return reads >= kSettledReads;
            },
            "data entry, active and settled");
    }
    Form& results(bool custom) {
        return custom ? static_cast<Form&>(main().fmCustomACAG())
                      : static_cast<Form&>(main().fmDefaultACAG());
    }
    // Calculate, from the data entry window as the user clicks it, and what a listening
    // screen reader hears meanwhile.
    testing::AssertionResult calculate(bool custom, QStringList& heard, const std::string& what) {
        FmDataEntry& entry = main().fmDataEntry();
        if (auto back = backToDataEntry(); !back) return back;
        // The window is made by the first Calculate, as the user meets it.
        return ScreenReader::Instance().Listen(
            [&] {
                entry.CmdCompute->click();
                EXPECT_TRUE(
                    eventually([&] { return results(custom).isVisible(); }, "the results window"));
            },
            heard, what);
    }
};

// Calculate sends what a screen reader needs to follow the new window; with nothing changed,
// a second Calculate changes nothing a reader hears of, and sends next to nothing. With a
// rate changed, each figure whose name changed is told once. A custom window's first
// opening, nine rows of two designs filled, stays within what a reader takes at once.
TEST_F(ScreenReaderEventsTest, CalculateSendsWhatChangedAndLittleMore) {
    closeSplash();
    for (const bool custom : {false, true}) {
        SCOPED_TRACE(custom ? "custom" : "default");
        EnterProject(main(), custom);
        QStringList first, again;
        ASSERT_TRUE(calculate(custom, first, "the first Calculate"));
        ASSERT_TRUE(calculate(custom, again, "Calculate again"));
        // 11 or 12 are heard: the frame's and the window's activation and the focus. Two
        // more leave room for a focus the window manager moves by way of the frame, not for
        // another activation (four events) or a figure told twice.
        EXPECT_LE(first.size(), 14) << Summary(first);
        EXPECT_LE(again.size(), 14) << Summary(again);
        // The window is filled once: what a Calculate raises in-process, before anything is
        // held back, is one fill's and the activations' (with nothing changed, on Qt 6.4, 3
        // events for a default window and 254 for a custom one; later versions raise more for
        // a list's refill); a second fill doubles it. One fill is measured here, as the
        // window's activation makes it.
        QStringList raised, oneFill;
        ASSERT_TRUE(backToDataEntry());
        {
            const RaisedEvents raising;
            RaisedEvents::Take();
            main().fmDataEntry().CmdCompute->click();
            ASSERT_TRUE(eventually([&] { return results(custom).isActiveWindow(); }, "results"));
            raised = RaisedEvents::Take();
            results(custom).Form_Activate();
            oneFill = RaisedEvents::Take();
        }
        EXPECT_LE(raised.size(), oneFill.size() * 3 / 2 + 10) << oneFill.size() << " in one fill\n"
                                                              << raised.join('\n').toStdString();
        // The window itself is announced each time.
        for (const QStringList* heard : {&first, &again}) {
            EXPECT_TRUE(std::any_of(heard->cbegin(), heard->cend(), [](const QString& e) {
                return e.startsWith(QStringLiteral("window:activate"));
            })) << Summary(*heard);
        }

        // Back to the results window through the window manager, as from the task bar; its
        // activation refills it as Calculate does.
        ASSERT_TRUE(backToDataEntry());
        Form& window = results(custom);
        QStringList clicked;
        ASSERT_TRUE(ScreenReader::Instance().Listen(
            [&] {
                window.activateWindow();
                EXPECT_TRUE(eventually([&] { return window.IsActiveForm(); }, "back to it"));
            },
            clicked, "back to the results window"));
        EXPECT_LE(clicked.size(), 14) << Summary(clicked);

        // A narrower road changes the figures: each is told once.
        const QHash<QWidget*, QString> before = Names(&results(custom));
        EnterProject(main(), custom, 20);
        QStringList changed;
        ASSERT_TRUE(calculate(custom, changed, "Calculate for a narrower road"));
        const QHash<QWidget*, QString> after = Names(&results(custom));
        int renamed = 0;
        for (auto it = after.cbegin(); it != after.cend(); ++it)
            renamed += before.contains(it.key()) && before[it.key()] != *it;
        EXPECT_GT(renamed, 5);
        const auto told = std::count_if(changed.cbegin(), changed.cend(), [](const QString& e) {
            return e.startsWith(QStringLiteral("object:property-change:accessible-name "));
        });
        EXPECT_EQ(told, renamed) << Summary(changed);
    }
}

// A caption, a name kept in step with captions, a window's name, a box's or a list's text set
// to what it already is tells a screen reader nothing.
TEST_F(ScreenReaderEventsTest, WhatIsSetToWhatItIsTellsNothing) {
    closeSplash();
    EnterProject(main(), true);
    FmDataEntry& entry = main().fmDataEntry();
    entry.CmdCompute->click();
    FmCustomACAG& w = main().fmCustomACAG();
    ASSERT_TRUE(eventually([&] { return w.isVisible(); }, "the custom window"));
    ASSERT_TRUE(QAccessible::isActive()) << "no accessibility bus";
    Label* figure = w.Opt(1).Value[0];
    TextBox* year = w.Opt(0).Year[0];
    ComboBox* list = w.Opt(0).Activity[0];
    const QString description = QStringLiteral("Rounded to the dollar");
    SetAccessibleDescription(figure, description);
    const struct {
        const char* what;
        std::function<void()> set;
    } cases[] = {
        {"a figure's caption", [&] { figure->SetCaption(figure->Caption()); }},
        {"a figure's description", [&] { SetAccessibleDescription(figure, description); }},
        // As when its caption is set: its figures and the rows' boxes and lists keep names.
        {"the second design's heading, named in its figures and boxes",
         [&] { emit w.HeadingTwo->CaptionChanged(); }},
        {"a window's name", [&] { w.SetAccessibleCaption(w.outer()->accessibleName()); }},
        {"a box's text", [&] { year->SetText(year->Text()); }},
        {"a list's text", [&] { list->SetText(list->Text()); }},
        {"a list's entries' names", [&] { list->SetEntryNames(list->Entries()); }},
        // All names of the window are kept apart again.
        {"a name told apart", [&] { NameApart(entry.TbxConstOptionOne, QStringLiteral("x")); }},
    };
    const RaisedEvents raised;
    for (const auto& c : cases) {
        RaisedEvents::Take();
        c.set();
        EXPECT_EQ(RaisedEvents::Take(), QStringList()) << c.what;
    }
}

// A handler installed after the program's, passing each event on to it as a well-behaved one
// does, stays installed and keeps receiving events: as they pass on to the platform, and after
// the keyboard's arrival and leaving, which the boxes make unheard.
class ChainedHandler {
  public:
    ChainedHandler() { previous_ = QAccessible::installUpdateHandler(&Receive); }
    ~ChainedHandler() { QAccessible::installUpdateHandler(previous_); }
    ChainedHandler(const ChainedHandler&) = delete;
    ChainedHandler& operator=(const ChainedHandler&) = delete;

    // Whether it is still the one installed, and received an event since the last call.
    static testing::AssertionResult StillReceiving() {
        const QAccessible::UpdateHandler installed = QAccessible::installUpdateHandler(nullptr);
        QAccessible::installUpdateHandler(installed);
        if (installed != &Receive) return testing::AssertionFailure() << "replaced";
        if (std::exchange(received_, 0) == 0) return testing::AssertionFailure() << "no event";
        return testing::AssertionSuccess();
    }

  private:
    static void Receive(QAccessibleEvent* e) {
        ++received_;
        if (previous_) previous_(e);
    }
    static inline QAccessible::UpdateHandler previous_ = nullptr;
    static inline int received_ = 0;
};

TEST_F(ScreenReaderEventsTest, AHandlerInstalledAfterTheProgramsKeepsReceivingEvents) {
    closeSplash();
    FmDataEntry& entry = main().fmDataEntry();
    ASSERT_TRUE(QAccessible::isActive()) << "no accessibility bus";
    TextBox* box = entry.TbxLength;
    const QString name = box->accessibleName();
    ASSERT_TRUE(ReachesScreenReader(QAccessibleEvent(box, QAccessible::NameChanged)));
    const ChainedHandler chained;
    for (const QString& told : {QStringLiteral("Length once"), QStringLiteral("Length twice")}) {
        SetAccessibleName(box, told);
        EXPECT_TRUE(ChainedHandler::StillReceiving()) << told.toStdString();
    }
    for (TextBox* to : {box, entry.TbxWidth}) {
        to->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(eventually([&] { return to->hasFocus(); }, "the keyboard in a box"));
        SetAccessibleName(box, to->objectName());
        EXPECT_TRUE(ChainedHandler::StillReceiving()) << to->objectName().toStdString();
    }
    SetAccessibleName(box, name);
}

}  // namespace
}  // namespace orv::desktop
