/*
 * Gives a window's controls a reading order and a grouping for screen readers. AccessibleGrid, a
 * child object of the window, records the headings, design headings, rows of cells and buttons the
 * window lists. From them it builds, on demand, a cached tree of what each node holds, and drops
 * that tree when a watched control or container shows, hides, gains or loses a child or changes
 * caption. Group moves the listed controls into nested ControlGroup containers whose masks keep
 * clicks and painting where they were. The window's and groups' accessible interfaces answer child
 * questions from that tree, falling back to Qt's own only for a window without a grid.
 */
#include "platform/accessible/accessible_cells.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QChildEvent>
#include <QSet>

#include "platform/accessible/accessible.h"
#include "platform/windows/form.h"

namespace orv {
namespace {

// Indexes into the node's children as the grid lists them now; an index outside them gives no
// interface.
QAccessibleInterface* ChildAt(const AccessibleGrid& grid, const QWidget* node, int index) {
    const QList<QWidget*> children = grid.Children(node);
    if (index < 0 || index >= children.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(children.at(index));
}

// A null child, one that is not a widget, or one not among the node's children gives -1.
int IndexOf(const AccessibleGrid& grid, const QWidget* node, const QAccessibleInterface* child) {
    if (!child || !child->object() || !child->object()->isWidgetType()) return -1;
    return static_cast<int>(grid.Children(node).indexOf(static_cast<QWidget*>(child->object())));
}

// The grid of the window a group stands in.
const AccessibleGrid* GridOf(const QWidget* group) {
    // Walks up from the group's parent, through any groups it is nested in, to the first ancestor
    // holding a grid as a direct child.
    for (const QWidget* w = group->parentWidget(); w; w = w->parentWidget())
        if (const AccessibleGrid* grid = AccessibleGrid::Find(w)) return grid;
    return nullptr;
}

// A group of a window's controls, holding what the grid puts in it, standing where they
// stand: a screen reader takes groups of one role and name at one place for one and the
// same, and every group stands over the whole window.
class GroupAccessible : public QAccessibleWidget {
  public:
    explicit GroupAccessible(ControlGroup* group)
        : QAccessibleWidget(group, QAccessible::Grouping) {}

    // The box around the shown controls, moved from the group's own coordinates to the screen's; a
    // group with nothing shown, or not visible itself, stands nowhere.
    QRect rect() const override {
        const QRect box = static_cast<const ControlGroup*>(widget())->ShownBox();
        if (box.isEmpty() || !widget()->isVisible()) return QRect();
        return QRect(widget()->mapToGlobal(box.topLeft()), box.size());
    }

    // With no grid above it, the group reports no children.
    int childCount() const override {
        const AccessibleGrid* grid = GridOf(widget());
        return grid ? static_cast<int>(grid->Children(widget()).size()) : 0;
    }

    QAccessibleInterface* child(int index) const override {
        const AccessibleGrid* grid = GridOf(widget());
        return grid ? ChildAt(*grid, widget(), index) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const AccessibleGrid* grid = GridOf(widget());
        return grid ? IndexOf(*grid, widget(), child) : -1;
    }
};

// A window, standing and named as one, whose grid, when it has one, sets the order of its
// children; without one it is Qt's own.
class GridWindowAccessible : public QAccessibleWidget {
  public:
    explicit GridWindowAccessible(QWidget* window) : QAccessibleWidget(window) {}

    QAccessible::Role role() const override { return WindowRole(widget()); }

    QString text(QAccessible::Text t) const override {
        // Only a top-level widget takes the window's name; otherwise, and for every other text,
        // Qt's own answer stands.
        if (t == QAccessible::Name && widget()->isWindow()) return WindowName(widget());
        return QAccessibleWidget::text(t);
    }

    // With a grid, the children are exactly the grid's list for the window, so controls inside
    // groups are reached through their groups.
    int childCount() const override {
        const AccessibleGrid* grid = AccessibleGrid::Find(widget());
        return grid ? static_cast<int>(grid->Children(widget()).size())
                    : QAccessibleWidget::childCount();
    }

    QAccessibleInterface* child(int index) const override {
        const AccessibleGrid* grid = AccessibleGrid::Find(widget());
        return grid ? ChildAt(*grid, widget(), index) : QAccessibleWidget::child(index);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const AccessibleGrid* grid = AccessibleGrid::Find(widget());
        return grid ? IndexOf(*grid, widget(), child) : QAccessibleWidget::indexOfChild(child);
    }
};

// Whether a screen reader meets the control: shown with its window, and a label only with
// a caption.
bool Met(const QWidget* control, const QWidget* window) {
    // Visibility is judged relative to the window, so a window not yet shown still has its
    // controls met; a label whose text is only blanks is skipped.
    if (!control || !control->isVisibleTo(window)) return false;
    const auto* label = qobject_cast<const QLabel*>(control);
    return !label || !label->text().trimmed().isEmpty();
}

}  // namespace

void UseGridWindowAccessible() {
    // Form windows and the groups each get their interface from a factory, tried for the objects
    // the toolkit asks about.
    UseAccessible<Form, GridWindowAccessible>();
    UseAccessible<ControlGroup, GroupAccessible>();
}

ControlGroup::ControlGroup(QWidget* parent) : QWidget(parent) {
    // Covers the parent's whole rect; the mask fitted at once is empty, so until controls are
    // added the group takes no clicks.
    setGeometry(parent->rect());
    fitMask();
    // Following the parent's resizes keeps the group covering it.
    parent->installEventFilter(this);
    // Made in a window already shown, it shows at once; in one not shown, with it.
    show();
}

void ControlGroup::childEvent(QChildEvent* event) {
    // Each added widget child is watched, so its moves, resizes, showing and hiding refit the
    // mask; a widget child added or removed refits it at once.
    QWidget::childEvent(event);
    if (!event->child()->isWidgetType()) return;
    if (event->added()) event->child()->installEventFilter(this);
    if (event->added() || event->removed()) fitMask();
}

// Never consumes an event: it only watches.
bool ControlGroup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent()) {
        // Only the parent's resize is used; the group's geometry follows, and the mask needs no
        // refit since the children keep their positions.
        if (event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
        return false;
    }
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            fitMask();
            break;
        default:
            break;
    }
    return false;
}

void ControlGroup::fitMask() {
    QRegion shown;
    // Unions the boxes of the children that are neither windows nor hidden.
    for (QObject* child : children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow() || w->isHidden()) continue;
        const auto* group = qobject_cast<const ControlGroup*>(w);
        // A nested group covers its whole parent, so its own shown region, moved by its position,
        // counts instead of its geometry. Two controls at (10,10) and (10,40), each 50 by 20, give
        // a region whose bounding box is (10,10) sized 50 by 50.
        shown += group ? group->shown_.translated(w->pos()) : QRegion(w->geometry());
    }
    shown_ = shown;
    // An empty mask is no mask: a point outside the group stands for nothing.
    setMask(shown.isEmpty() ? QRegion(-1, -1, 1, 1) : shown);
    // A change here changes the region of the group holding this one, so the refit climbs through
    // every enclosing group.
    if (auto* up = qobject_cast<ControlGroup*>(parentWidget())) up->fitMask();
}

QString ColumnName(const QString& head) {
    QString text = head.simplified();
    // A caption with any lowercase letter comes back simplified but otherwise as it is.
    if (text != text.toUpper()) return text;
    text = text.toLower();
    // Each word's first letter up.
    bool wordStart = true;
    // Letters, digits and underscores make up a word and any other character ends one: "NET-AREA
    // (M2)" gives "Net-Area (M2)", and "LAND_USE" gives "Land_use".
    for (QChar& c : text) {
        const bool inWord = c.isLetterOrNumber() || c == QLatin1Char('_');
        if (wordStart && inWord) c = c.toUpper();
        wordStart = !inWord;
    }
    return text;
}

QString FigureName(const QString& design, const QString& row, const QString& column,
                   const QString& figure) {
    // A figure of blanks only gets an empty name, whatever its context.
    if (figure.trimmed().isEmpty()) return QString();
    QStringList context;
    for (const QString& part : {design, row, column})
        if (!part.trimmed().isEmpty()) context << part.trimmed();
    return AccessibleName(context.join(QStringLiteral(", ")), figure);
}

// Owned by the window as a child object, which is how Find locates it and why it ends with the
// window.
AccessibleGrid::AccessibleGrid(QWidget* window) : QObject(window), window_(window) {}

AccessibleGrid& AccessibleGrid::Of(QWidget* window) {
    if (auto* grid = const_cast<AccessibleGrid*>(Find(window))) return *grid;
    return *new AccessibleGrid(window);
}

const AccessibleGrid* AccessibleGrid::Find(const QWidget* window) {
    // Only direct children are searched, so a widget inside the window does not find the window's
    // grid; GridOf walks up for that.
    return window ? window->findChild<AccessibleGrid*>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

void AccessibleGrid::AddHeading(QWidget* control) {
    changed();
    headings_.emplace_back(control);
}

// Does not drop the cached tree: it only changes which design the rows added afterwards record.
void AccessibleGrid::AddDesign(const Label* heading) { design_ = heading; }

void AccessibleGrid::AddRow(const NamePart& caption) {
    changed();
    rows_.push_back({design_, caption, {}, {}, {}});
}

void AccessibleGrid::AddRow(std::function<QString()> caption) {
    changed();
    rows_.push_back({design_, {}, std::move(caption), {}, {}});
}

void AccessibleGrid::RowsChanged() {
    rowsChanged_ = true;
    // Inside a filling only the flag is set; the outermost Filling's end does the renaming.
    if (!filling_) renameRows();
}

void AccessibleGrid::renameRows() {
    rowsChanged_ = false;
    for (const Row& row : rows_) {
        // Rows captioned by a NamePart have no naming function and are skipped; their figures
        // follow their caption label's signal instead.
        if (!row.named || row.renames.empty()) continue;
        const QString caption = row.named();
        // The caption is computed once per row and handed to each of its figures' renames.
        for (const auto& rename : row.renames) rename(caption);
    }
}

AccessibleGrid::Filling::Filling(AccessibleGrid& grid) : grid_(&grid) { ++grid.filling_; }

AccessibleGrid::Filling::~Filling() {
    // A grid destroyed while the filling lived leaves a null pointer here, and nothing runs.
    if (grid_ && --grid_->filling_ == 0 && grid_->rowsChanged_) grid_->renameRows();
}

void AccessibleGrid::AddCell(QWidget* control, const Label* column) {
    changed();
    // A cell added before any row starts an uncaptioned row of its own.
    if (rows_.empty()) AddRow(NamePart());
    Row& row = rows_.back();
    row.cells.emplace_back(control);
    auto* figure = qobject_cast<Label*>(control);
    // Only a Label with a column head gets a name; any other cell is just placed in the row.
    if (!column || !figure) return;
    const QPointer<const Label> design = row.design;
    const NamePart caption = row.caption;
    // For a row named by what it holds, the row's function gives the caption; otherwise the
    // caption's text as it is at each call.
    const std::function<QString()> rowName =
        row.named ? row.named : [caption] { return caption.Text(); };
    auto nameIn = [figure, design, column](const QString& rowCaption) {
        SetAccessibleName(figure, FigureName(design ? design->Caption() : QString(), rowCaption,
                                             ColumnName(column->Caption()), figure->Caption()));
    };
    auto name = [nameIn, rowName] { nameIn(rowName()); };
    name();
    // Kept in the row for renameRows; the guard skips a figure destroyed since.
    row.renames.push_back([shown = QPointer<Label>(figure), nameIn](const QString& rowCaption) {
        if (shown) nameIn(rowCaption);
    });
    // A caption change of the figure, its design heading, its row caption label or its column head
    // renames it; with the figure as context the connections end with it.
    for (const Label* label :
         std::initializer_list<const Label*>{figure, design.data(), caption.CaptionLabel(), column})
        if (label) connect(label, &Label::CaptionChanged, figure, name);
}

void AccessibleGrid::AddButton(QWidget* control) {
    changed();
    buttons_.emplace_back(control);
}

const AccessibleGrid::Tree& AccessibleGrid::tree() const {
    // Built on the first question after each change and kept until changed() drops it.
    if (!tree_) tree_ = build();
    return *tree_;
}

// A node the tree does not hold, such as a group with nothing met, gets an empty list.
QList<QWidget*> AccessibleGrid::Children(const QWidget* node) const { return tree().value(node); }

void AccessibleGrid::Group() {
    // With the grid as context, a wait is dropped if the grid is destroyed first.
    WhenAssistiveTechnologyListens(this, [this] { gather(); });
}

void AccessibleGrid::gather() {
    // Moved into its group, a control with the keyboard would lose it to the next one, as
    // hidden, and run the handlers of both; it keeps it, and its text box its selection.
    const UnheardAccessibleEvents unheard;
    QPointer<QWidget> focus = QApplication::focusWidget();
    // A focus outside this window is left alone.
    if (focus && !window_->isAncestorOf(focus)) focus = nullptr;
    auto* list = qobject_cast<QComboBox*>(focus);
    // For a combo box, the text box whose selection is restored is its line edit.
    QLineEdit* edit = list ? list->lineEdit() : qobject_cast<QLineEdit*>(focus);
    const int selected = edit ? edit->selectionStart() : -1;
    const int length = edit ? edit->selectionLength() : 0;
    const int caret = edit ? edit->cursorPosition() : 0;
    if (focus) focus->clearFocus();

    // Each control goes to the first group it is put in; a null or repeated control is ignored.
    QHash<QWidget*, ControlGroup*> groupOf;
    auto put = [&groupOf](QWidget* control, ControlGroup* group) {
        if (control && !groupOf.contains(control)) groupOf.insert(control, group);
    };
    auto gatherAll = [&](const std::vector<QPointer<QWidget>>& controls) {
        // An empty list makes no group.
        if (controls.empty()) return;
        auto* group = new ControlGroup(window_);
        for (const auto& c : controls) put(c, group);
    };
    gatherAll(headings_);
    const Label* design = nullptr;
    ControlGroup* designGroup = nullptr;
    for (const Row& row : rows_) {
        // A new design group starts whenever the design changes between consecutive rows; rows
        // without a design stand straight in the window.
        if (row.design != design) {
            design = row.design;
            designGroup = design ? new ControlGroup(window_) : nullptr;
            put(const_cast<Label*>(design), designGroup);
        }
        // Every row gets its own group, inside its design's group when it has one.
        auto* rowGroup = new ControlGroup(designGroup ? designGroup : window_);
        put(const_cast<Label*>(row.caption.CaptionLabel()), rowGroup);
        for (const auto& c : row.cells) put(c, rowGroup);
    }
    gatherAll(buttons_);

    // In the window's stacking order, so that overlapping controls keep theirs.
    const QObjectList standing = window_->children();
    // Walks a copy, since reparenting changes the window's list; the groups themselves, and
    // controls not directly in the window, have no entry in groupOf and stay where they are.
    for (QObject* child : standing) {
        auto* control = qobject_cast<QWidget*>(child);
        ControlGroup* group = control ? groupOf.value(control) : nullptr;
        if (!group) continue;
        // Only a control hidden on purpose stays hidden; one merely not yet shown shows along with
        // its new group.
        const bool hidden =
            control->isHidden() && control->testAttribute(Qt::WA_WState_ExplicitShowHide);
        // The control is hidden by setParent, so it is shown again at once.
        control->setParent(group);
        control->setVisible(!hidden);
    }
    // Every node's contents changed, so the tree is dropped.
    changed();

    if (!focus) return;
    focus->setFocus(Qt::OtherFocusReason);
    if (!edit) return;
    // A start of -1 means no selection: only the caret is put back.
    if (selected < 0) {
        edit->deselect();
        edit->setCursorPosition(caret);
    } else {
        // The caret at the selection's start selects backwards.
        const bool back = caret == selected && length > 0;
        // Selection start 3, length 4 and caret 3 give setSelection(7, -4), the same four
        // characters with the caret back at 3; caret 7 gives setSelection(3, 4).
        edit->setSelection(back ? selected + length : selected, back ? -length : length);
    }
}

bool AccessibleGrid::eventFilter(QObject* watched, QEvent* event) {
    // Never consumes an event. A watched control or container shown or hidden drops the tree;
    // children coming and going count only for the window and groups.
    switch (event->type()) {
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            changed();
            break;
        case QEvent::ChildAdded:
        case QEvent::ChildRemoved:
            if (watched == window_ || qobject_cast<ControlGroup*>(watched)) changed();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void AccessibleGrid::watch(QWidget* control) const {
    auto* self = const_cast<AccessibleGrid*>(this);
    // Walks from the control up to, but not including, the window, so a group's showing or hiding
    // also drops the tree.
    for (QWidget* w = control; w && w != window_; w = w->parentWidget()) {
        w->installEventFilter(self);
        // UniqueConnection keeps repeated builds from connecting one label twice.
        if (auto* label = qobject_cast<Label*>(w))
            connect(label, &Label::CaptionChanged, self, &AccessibleGrid::changed,
                    Qt::UniqueConnection);
    }
}

AccessibleGrid::Tree AccessibleGrid::build() const {
    // From here on, children added to or removed from the window drop the tree.
    window_->installEventFilter(const_cast<AccessibleGrid*>(this));
    Tree nodes;
    // Where a screen reader meets a control or a group: in the group it stands in, or in the
    // window. A group is met with its first control.
    auto nodeOf = [this](const QWidget* w) -> const QWidget* {
        auto* group = qobject_cast<const ControlGroup*>(w->parentWidget());
        return group ? static_cast<const QWidget*>(group) : window_;
    };
    // A control's group is placed into its own node first, the first time it is met, so a group
    // takes the place of its first met control and nested groups chain up to the window; a design
    // heading met first places its design group in the window, then itself in that group.
    std::function<void(QWidget*)> place = [&](QWidget* w) {
        const QWidget* node = nodeOf(w);
        if (node != window_ && !nodes.contains(node)) place(const_cast<QWidget*>(node));
        nodes[node] << w;
    };
    QSet<const QWidget*> met;
    // Each listed control is watched whether met or not, so its later showing rebuilds the order;
    // a control listed twice is met only at its first place.
    auto meet = [&](QWidget* control) {
        if (!control) return;
        watch(control);
        if (Met(control, window_) && !met.contains(control)) {
            met.insert(control);
            place(control);
        }
    };
    for (const auto& h : headings_) meet(h);
    const Label* design = nullptr;
    for (const Row& row : rows_) {
        if (row.design && row.design != design) {
            design = row.design;
            meet(const_cast<Label*>(design));
        }
        meet(const_cast<Label*>(row.caption.CaptionLabel()));
        for (const auto& c : row.cells) meet(c);
    }
    for (const auto& b : buttons_) meet(b);
    // A control that takes the focus is met even where the window does not list it.
    for (QWidget* w : window_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!w->isWindow() && (w->focusPolicy() & Qt::TabFocus)) meet(w);
    // Only the window's direct children are scanned, so after gathering only focusable controls
    // left outside every group are added, each in the window's own node.
    return nodes;
}

}  // namespace orv
