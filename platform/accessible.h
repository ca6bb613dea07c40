// Accessible interfaces of our own, tried before the toolkit's.
#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>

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

}  // namespace orv
