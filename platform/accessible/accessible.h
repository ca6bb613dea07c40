// Accessible interfaces of our own, tried before the toolkit's.
#pragma once

#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace orv {

// Installs every interface of our own: the lists', the line edits', the lines', the MDI
// sub-windows' and the windows', and what the windows call as they are made, shown and filled
// (platform/windows/accessibility.h). Once, right after the application is made and before any
// window: the toolkit keeps its factories with the application and forgets them as it ends,
// and makes an object's interface once, on the first question, and keeps it.
void UseOwnAccessibleInterfaces();

// Installs a factory that gives `Interface` to every object of `Widget`'s class or of a class
// derived from it.
template <class Widget, class Interface>
void UseAccessible() {
    QAccessible::installFactory(
        [](const QString& className, QObject* object) -> QAccessibleInterface* {
            if (className == QLatin1String(Widget::staticMetaObject.className()) &&
                object->isWidgetType())
                return new Interface(static_cast<Widget*>(object));
            return nullptr;
        });
}

// Each installs one of them; UseOwnAccessibleInterfaces installs them all.
void UseListAccessible();
void UseLineEditAccessible();
void UseLineAccessible();
void UseSubWindowAccessible();
void UseGridWindowAccessible();

// From now on a change of a control not shown, or of one in a window not shown, tells a screen
// reader nothing: it meets the control anew once shown. Called as the windows are made; the
// program's one handler of accessibility events is installed by the first call, on top of
// whatever handler was there, which receives every event it passes on.
void TellNoChangesOfHiddenControls();

// Whether an assistive technology listens to the program: the toolkit's word, as it gives it
// or as it last told its change (QAccessible::setActive).
bool AssistiveTechnologyListens();

// Runs `then` at once while an assistive technology listens, else once one starts to, unless
// `context` is gone by then.
void WhenAssistiveTechnologyListens(QObject* context, std::function<void()> then);

// While one lives, every accessibility event the program's handler receives goes nowhere.
// Lives may nest.
class UnheardAccessibleEvents {
  public:
    UnheardAccessibleEvents();
    ~UnheardAccessibleEvents();
    UnheardAccessibleEvents(const UnheardAccessibleEvents&) = delete;
    UnheardAccessibleEvents& operator=(const UnheardAccessibleEvents&) = delete;
};

// While one lives, the events that tell a screen reader of changes to the controls of
// `window` (their names, descriptions, values, texts, carets, showing) are held back; at its
// end only what differs from its start is told, one event a change. A window hidden at the
// start is read anew once shown, so nothing of its controls is told. The window's own events,
// the focus and other windows' events go out as they come. Lives may nest. The controls are
// read only while an assistive technology listens: without one nothing is told.
class HeldAccessibleEvents {
  public:
    explicit HeldAccessibleEvents(QWidget* window);
    ~HeldAccessibleEvents();
    HeldAccessibleEvents(const HeldAccessibleEvents&) = delete;
    HeldAccessibleEvents& operator=(const HeldAccessibleEvents&) = delete;

  private:
    // What a screen reader reads of a control.
    struct Reading {
        QPointer<QWidget> control;
        bool shown = false;
        QString name, description, value, text;
    };
    static Reading ReadingOf(QWidget* control);
    void tellChanges() const;

    QPointer<QWidget> window_;
    bool wasShown_ = false;
    std::vector<Reading> before_;
};

}  // namespace orv
