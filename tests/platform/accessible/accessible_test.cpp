// What the program's handler of accessibility events lets through to a screen reader, and what
// holding a window's events costs without one.
#include "platform/accessible/accessible.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>
#include <functional>

#include "platform/windows/controls.h"
#include "platform/windows/form.h"
#include "support/accessible_events.h"
#include "support/app_fixture.h"

using namespace orv;
using orv::test::Settle;
using orv::test::UserActivates;

namespace {

// A label that counts each question a screen reader's interface is asked of it.
class CountedAccessible : public QAccessibleWidget {
  public:
    explicit CountedAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override {
        ++asked;
        return QAccessibleWidget::text(t);
    }
    static inline int asked = 0;
};

class AccessibleEventsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        QAccessible::installFactory([](const QString& name, QObject* o) -> QAccessibleInterface* {
            if (name == QLatin1String("QLabel") && o->objectName() == QLatin1String("Counted"))
                return new CountedAccessible(static_cast<QWidget*>(o));
            return nullptr;
        });
    }
    void TearDown() override {
        for (auto* w : QApplication::topLevelWidgets()) w->hide();
        Settle();
    }
};

// Shown again and activated again, a window's controls are read for what changed only while an
// assistive technology listens; without one nobody asks them anything.
TEST_F(AccessibleEventsTest, AWindowsControlsAreReadOnlyWhileAnAssistiveTechnologyListens) {
    Form window(QStringLiteral("FrmRead")), other(QStringLiteral("FrmOther"));
    // Named before anything asks for its interface, which the toolkit makes once and keeps.
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("Counted"));
    label->setParent(&window);
    label->setText(QStringLiteral("Total"));
    window.Show();
    other.Show();
    Settle();
    auto showAndActivate = [&] {
        CountedAccessible::asked = 0;
        window.Show();
        UserActivates(&other);
        UserActivates(&window);
        return CountedAccessible::asked;
    };
    ASSERT_FALSE(QAccessible::isActive()) << "the headless platform has an assistive technology";
    EXPECT_EQ(showAndActivate(), 0);
    const test::ScreenReaderListens listens;
    EXPECT_GT(showAndActivate(), 0);
}

// An event reaches a screen reader unless it tells of a change of a control not shown, of one in
// a container not shown, or of one in a window whose events are held, or comes while unheard. A
// closed list's entries, refilled, tell nothing until it opens.
TEST_F(AccessibleEventsTest, WhatReachesAScreenReader) {
    TellNoChangesOfHiddenControls();
    Form window(QStringLiteral("FrmEvents")), held(QStringLiteral("FrmHeld"));
    auto* list = new ComboBox(&window, QStringLiteral("CbxList"), 100, 100, 1500, 300);
    auto* box = new TextBox(&window, QStringLiteral("TbxShown"), 100, 600, 1500, 300);
    auto* hidden = new TextBox(&window, QStringLiteral("TbxHidden"), 100, 1100, 1500, 300);
    auto* heldBox = new TextBox(&held, QStringLiteral("TbxHeld"), 100, 100, 1500, 300);
    for (const char* entry : {"Overlay", "Slurry Seal"}) list->AddItem(QString::fromLatin1(entry));
    window.Show();
    held.Show();
    hidden->hide();
    Settle();
    QAbstractItemView* entries = list->view();

    auto modelReset = [](QObject* o) {
        return std::make_unique<QAccessibleTableModelChangeEvent>(
            o, QAccessibleTableModelChangeEvent::ModelReset);
    };
    auto event = [](QAccessible::Event type) {
        return [type](QObject* o) { return std::make_unique<QAccessibleEvent>(o, type); };
    };
    using MakeEvent = std::function<std::unique_ptr<QAccessibleEvent>(QObject*)>;
    const MakeEvent listRefill[] = {
        modelReset, event(QAccessible::Selection), event(QAccessible::SelectionAdd),
        event(QAccessible::SelectionRemove), event(QAccessible::SelectionWithin)};

    // A closed list's entries: held; open, they are told.
    for (const MakeEvent& make : listRefill)
        EXPECT_FALSE(ReachesScreenReader(*make(entries)))
            << "closed: " << int(make(entries)->type());
    list->showPopup();
    Settle();
    ASSERT_TRUE(entries->isVisible());
    for (const MakeEvent& make : listRefill)
        EXPECT_TRUE(ReachesScreenReader(*make(entries))) << "open: " << int(make(entries)->type());
    list->hidePopup();
    Settle();

    const struct {
        const char* what;
        QObject* control;
        QAccessible::Event type;
        bool reaches;
    } cases[] = {
        {"a shown box's new name", box, QAccessible::NameChanged, true},
        {"a hidden box's new name", hidden, QAccessible::NameChanged, false},
        {"a hidden box's new description", hidden, QAccessible::DescriptionChanged, false},
        {"a box hidden in a shown window", hidden, QAccessible::ObjectHide, true},
        {"the focus of a hidden box: no change of it", hidden, QAccessible::Focus, true},
        {"a box in a held window", heldBox, QAccessible::NameChanged, false},
        {"the held window itself", &held, QAccessible::NameChanged, true},
    };
    {
        const HeldAccessibleEvents holding(&held);
        for (const auto& c : cases)
            EXPECT_EQ(ReachesScreenReader(QAccessibleEvent(c.control, c.type)), c.reaches)
                << c.what;
    }
    EXPECT_TRUE(ReachesScreenReader(QAccessibleEvent(heldBox, QAccessible::NameChanged)))
        << "a box in a window held no more";

    // A box in a window not shown, its own hiding too.
    window.hide();
    EXPECT_FALSE(ReachesScreenReader(QAccessibleEvent(box, QAccessible::ObjectHide)));
    EXPECT_FALSE(ReachesScreenReader(QAccessibleEvent(box, QAccessible::NameChanged)));
    window.show();
    Settle();

    // While unheard, nothing at all, nested or not.
    {
        const UnheardAccessibleEvents unheard;
        {
            const UnheardAccessibleEvents again;
            EXPECT_FALSE(ReachesScreenReader(QAccessibleEvent(box, QAccessible::Focus)));
        }
        EXPECT_FALSE(ReachesScreenReader(QAccessibleEvent(box, QAccessible::NameChanged)));
    }
    EXPECT_TRUE(ReachesScreenReader(QAccessibleEvent(box, QAccessible::NameChanged)));
}

}  // namespace
