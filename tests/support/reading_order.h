// What a screen reader meets in a window, read in-process.
#pragma once

#include <QAccessible>
#include <QStringList>
#include <QWidget>

namespace orv::test {

// The window's children as a screen reader meets them, each by its name.
inline QStringList ReadingOrder(QWidget* window) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(window);
    QStringList names;
    for (int i = 0; i < a->childCount(); ++i) names << a->child(i)->text(QAccessible::Name);
    return names;
}

}  // namespace orv::test
