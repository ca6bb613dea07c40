// Accessible interfaces of our own, tried before the toolkit's.
#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>

namespace orv {

// Installs every interface of our own: the lists', the line edits', the lines', the MDI
// sub-windows' and the windows'. Once, right after the application is made and before any window:
// the toolkit keeps its factories with the application and forgets them as it ends, and
// makes an object's interface once, on the first question, and keeps it.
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

}  // namespace orv
