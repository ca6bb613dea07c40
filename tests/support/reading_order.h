// What a screen reader meets in a window, read in-process.
#pragma once

#include <QAccessible>
#include <QList>
#include <QStringList>
#include <QWidget>

namespace orv::test {

// The controls a screen reader meets under `node`, in its order, each group opened.
inline QList<QAccessibleInterface*> ReadingControls(QAccessibleInterface* node) {
    QList<QAccessibleInterface*> controls;
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (child->role() == QAccessible::Grouping)
            controls << ReadingControls(child);
        else
            controls << child;
    }
    return controls;
}

// The window's controls as a screen reader meets them, each by its name, groups opened.
inline QStringList ReadingOrder(QWidget* window) {
    QStringList names;
    for (QAccessibleInterface* control :
         ReadingControls(QAccessible::queryAccessibleInterface(window)))
        names << control->text(QAccessible::Name);
    return names;
}

}  // namespace orv::test
