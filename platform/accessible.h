// Accessible interfaces of our own, tried before the toolkit's.
#pragma once

#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

namespace orv {

// Installs a factory that gives `Interface` to every object of `Widget`'s class or of a class
// derived from it. Installing again is harmless, and needed once an application has ended:
// the toolkit forgets its factories with the application.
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

// Sets a control's accessible name or description; one set again to what it is tells a
// screen reader nothing.
void SetAccessibleName(QWidget* control, const QString& name);
void SetAccessibleDescription(QWidget* control, const QString& description);

// From now on a change of a control not shown, or of one in a window not shown, tells a screen
// reader nothing: it meets the control anew once shown. Called as the windows are made.
void TellNoChangesOfHiddenControls();

// While one lives, the events that tell a screen reader of changes to the controls of
// `window` (their names, descriptions, values, texts, carets, showing) are held back; at its
// end only what differs from its start is told, one event a change. A window hidden at the
// start is read anew once shown, so nothing of its controls is told. The window's own events,
// the focus and other windows' events go out as they come. Lives may nest.
class HeldAccessibleEvents {
  public:
    explicit HeldAccessibleEvents(QWidget* window);
    ~HeldAccessibleEvents();
    HeldAccessibleEvents(const HeldAccessibleEvents&) = delete;
    HeldAccessibleEvents& operator=(const HeldAccessibleEvents&) = delete;

  private:
    // What a screen reader reads of a control.
    struct Facts {
        QPointer<QWidget> control;
        bool shown = false;
        QString name, description, value, text;
    };
    static Facts Read(QWidget* control);
    void tellChanges() const;

    QPointer<QWidget> window_;
    bool wasShown_ = false;
    std::vector<Facts> before_;
};

}  // namespace orv
