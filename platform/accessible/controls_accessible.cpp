// The interfaces a screen reader meets the window layer's own controls through: a list, a
// line drawn on a window, an MDI child's sub-window.
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QStyleOptionComboBox>
#include <algorithm>

#include "platform/accessible/accessible.h"
#include "platform/accessible/text_accessible.h"
#include "platform/windows/controls.h"
#include "platform/windows/form.h"

namespace orv {
namespace {

// A list as a screen reader meets it: named after its caption, its accessible name, with
// the text it shows as its value and as its text, which a screen reader reads on focus and
// in review; its children are the open list's entries, then the edit line. Qt's own list
// takes its text for its name on this desktop.
class ListAccessible : public QAccessibleWidget, public ShownTextInterface {
  public:
    explicit ListAccessible(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    using ShownTextInterface::text;
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value ||
            (t == QAccessible::Name && list()->accessibleName().isEmpty()))
            return ListValueName(list());
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = list()->isEditable();
        s.expandable = true;
        // The open list is the box's shown child window; one not built yet is not built here.
        for (const QObject* child : widget()->children()) {
            const auto* w = qobject_cast<const QWidget*>(child);
            if (w && w->isWindow() && w->isVisible()) s.expanded = true;
        }
        s.collapsed = !s.expanded;
        return s;
    }

    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << showMenuAction();
    }

    void doAction(const QString& action) override {
        if (action == showMenuAction())
            list()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

    // ---- the children: the entries' list first, as the toolkit's own list has it

    int childCount() const override {
        return (entries() ? 1 : 0) + QAccessibleWidget::childCount();
    }
    QAccessibleInterface* child(int index) const override {
        QAbstractItemView* view = entries();
        if (view && index == 0) return QAccessible::queryAccessibleInterface(view);
        return QAccessibleWidget::child(view ? index - 1 : index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        QAbstractItemView* view = entries();
        if (view && child && child->object() == view) return 0;
        const int index = QAccessibleWidget::indexOfChild(child);
        return view && index >= 0 ? index + 1 : index;
    }

    // ---- the text it shows; an editable list's characters stand where its edit line draws them

    int cursorPosition() const override {
        return list()->lineEdit() ? list()->lineEdit()->cursorPosition() : 0;
    }
    void setCursorPosition(int position) override {
        if (list()->lineEdit()) list()->lineEdit()->setCursorPosition(position);
    }
    // The edit line, a child of its own, answers for its selection.
    void selection(int, int* start, int* end) const override { *start = *end = -1; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int offset) const override {
        if (QAccessibleTextInterface* edit = editText()) return edit->characterRect(offset);
        const QRect field = textField();
        return CharacterBox(list(), shownText(), offset, field.left(), field.center().y());
    }
    int offsetAtPoint(const QPoint& point) const override {
        if (QAccessibleTextInterface* edit = editText()) return edit->offsetAtPoint(point);
        return ShownTextInterface::offsetAtPoint(point);
    }
    void scrollToSubstring(int, int) override {}

  private:
    QString shownText() const override { return list()->currentText(); }

    // The view of the list's entries. A list that takes no typing builds it on the first
    // question, at little cost; an editable one builds it as it first opens, and offers none
    // till then.
    QAbstractItemView* entries() const {
        if (!list()->isEditable()) return list()->view();
        for (QObject* child : list()->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (w && w->isWindow()) return w->findChild<QAbstractItemView*>();
        }
        return nullptr;
    }

    QAccessibleTextInterface* editText() const {
        QAccessibleInterface* edit = list()->lineEdit()
                                         ? QAccessible::queryAccessibleInterface(list()->lineEdit())
                                         : nullptr;
        return edit ? edit->textInterface() : nullptr;
    }

    // Where the list draws the text it shows, in its own coordinates.
    QRect textField() const {
        QStyleOptionComboBox option;
        option.initFrom(list());
        option.editable = list()->isEditable();
        option.frame = list()->hasFrame();
        option.currentText = shownText();
        return list()->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                               QStyle::SC_ComboBoxEditField, list());
    }
};

// A line as a screen reader meets it: a separator. The toolkit's own gives it a border's role,
// which a screen reader says as "frame".
class LineAccessible : public QAccessibleWidget {
  public:
    explicit LineAccessible(Line* line) : QAccessibleWidget(line, QAccessible::Separator) {}
};

// An MDI child's sub-window as a screen reader meets it, named as a window. The toolkit's own
// takes the caption alone.
class SubWindowAccessible : public QAccessibleWidget {
  public:
    explicit SubWindowAccessible(QMdiSubWindow* sub)
        : QAccessibleWidget(sub, QAccessible::Window) {}
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? WindowName(widget()) : QAccessibleWidget::text(t);
    }
};

}  // namespace

void UseListAccessible() { UseAccessible<QComboBox, ListAccessible>(); }
void UseLineAccessible() { UseAccessible<Line, LineAccessible>(); }
void UseSubWindowAccessible() { UseAccessible<QMdiSubWindow, SubWindowAccessible>(); }

}  // namespace orv
