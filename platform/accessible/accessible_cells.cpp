#include "platform/accessible/accessible_cells.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "platform/accessible/accessible.h"
#include "platform/windows/form.h"

namespace orv {
namespace {

// A window, standing and named as one, whose grid, when it has one, sets the order of its
// children; without one it is Qt's own.
class GridWindowAccessible : public QAccessibleWidget {
  public:
    explicit GridWindowAccessible(QWidget* window) : QAccessibleWidget(window) {}

    QAccessible::Role role() const override { return WindowRole(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->isWindow()) return WindowName(widget());
        return QAccessibleWidget::text(t);
    }

    int childCount() const override {
        const AccessibleGrid* grid = AccessibleGrid::Find(widget());
        return grid ? static_cast<int>(grid->Order().size()) : QAccessibleWidget::childCount();
    }

    QAccessibleInterface* child(int index) const override {
        const AccessibleGrid* grid = AccessibleGrid::Find(widget());
        if (!grid) return QAccessibleWidget::child(index);
        const QList<QWidget*> order = grid->Order();
        if (index < 0 || index >= order.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(order.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const AccessibleGrid* grid = AccessibleGrid::Find(widget());
        if (!grid) return QAccessibleWidget::indexOfChild(child);
        if (!child || !child->object() || !child->object()->isWidgetType()) return -1;
        return static_cast<int>(grid->Order().indexOf(static_cast<QWidget*>(child->object())));
    }
};

// Whether a screen reader meets the control: shown with its window, and a label only with
// a caption.
bool Met(const QWidget* control, const QWidget* window) {
    if (!control || !control->isVisibleTo(window)) return false;
    const auto* label = qobject_cast<const QLabel*>(control);
    return !label || !label->text().trimmed().isEmpty();
}

}  // namespace

void UseGridWindowAccessible() { UseAccessible<Form, GridWindowAccessible>(); }

QString ColumnName(const QString& head) {
    QString text = head.simplified();
    if (text != text.toUpper()) return text;
    text = text.toLower();
    // Each word's first letter up.
    bool wordStart = true;
    for (QChar& c : text) {
        const bool inWord = c.isLetterOrNumber() || c == QLatin1Char('_');
        if (wordStart && inWord) c = c.toUpper();
        wordStart = !inWord;
    }
    return text;
}

QString FigureName(const QString& design, const QString& row, const QString& column,
                   const QString& figure) {
    if (figure.trimmed().isEmpty()) return QString();
    QStringList context;
    for (const QString& part : {design, row, column})
        if (!part.trimmed().isEmpty()) context << part.trimmed();
    return AccessibleName(context.join(QStringLiteral(", ")), figure);
}

AccessibleGrid::AccessibleGrid(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
}

AccessibleGrid& AccessibleGrid::Of(QWidget* window) {
    if (auto* grid = const_cast<AccessibleGrid*>(Find(window))) return *grid;
    return *new AccessibleGrid(window);
}

const AccessibleGrid* AccessibleGrid::Find(const QWidget* window) {
    return window ? window->findChild<AccessibleGrid*>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

void AccessibleGrid::AddHeading(QWidget* control) {
    changed();
    headings_.emplace_back(control);
}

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
    if (!filling_) renameRows();
}

void AccessibleGrid::renameRows() {
    rowsChanged_ = false;
    for (const Row& row : rows_) {
        if (!row.named || row.renames.empty()) continue;
        const QString caption = row.named();
        for (const auto& rename : row.renames) rename(caption);
    }
}

AccessibleGrid::Filling::Filling(AccessibleGrid& grid) : grid_(&grid) { ++grid.filling_; }

AccessibleGrid::Filling::~Filling() {
    if (grid_ && --grid_->filling_ == 0 && grid_->rowsChanged_) grid_->renameRows();
}

void AccessibleGrid::AddCell(QWidget* control, const Label* column) {
    changed();
    if (rows_.empty()) AddRow(NamePart());
    Row& row = rows_.back();
    row.cells.emplace_back(control);
    auto* figure = qobject_cast<Label*>(control);
    if (!column || !figure) return;
    const QPointer<const Label> design = row.design;
    const NamePart caption = row.caption;
    const std::function<QString()> rowName =
        row.named ? row.named : [caption] { return caption.Text(); };
    auto nameIn = [figure, design, column](const QString& rowCaption) {
        SetAccessibleName(figure, FigureName(design ? design->Caption() : QString(), rowCaption,
                                             ColumnName(column->Caption()), figure->Caption()));
    };
    auto name = [nameIn, rowName] { nameIn(rowName()); };
    name();
    row.renames.push_back([shown = QPointer<Label>(figure), nameIn](const QString& rowCaption) {
        if (shown) nameIn(rowCaption);
    });
    for (const Label* label :
         std::initializer_list<const Label*>{figure, design.data(), caption.CaptionLabel(), column})
        if (label) connect(label, &Label::CaptionChanged, figure, name);
}

void AccessibleGrid::AddButton(QWidget* control) {
    changed();
    buttons_.emplace_back(control);
}

QList<QWidget*> AccessibleGrid::Order() const {
    if (!order_) {
        order_ = build();
        ++builds_;
    }
    return *order_;
}

bool AccessibleGrid::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            changed();
            break;
        case QEvent::ChildAdded:
        case QEvent::ChildRemoved:
            if (watched == window_) changed();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void AccessibleGrid::watch(QWidget* control) const {
    auto* self = const_cast<AccessibleGrid*>(this);
    for (QWidget* w = control; w && w != window_; w = w->parentWidget()) {
        w->installEventFilter(self);
        if (auto* label = qobject_cast<Label*>(w))
            connect(label, &Label::CaptionChanged, self, &AccessibleGrid::changed,
                    Qt::UniqueConnection);
    }
}

QList<QWidget*> AccessibleGrid::build() const {
    QList<QWidget*> order;
    auto meet = [this, &order](QWidget* control) {
        if (!control) return;
        watch(control);
        if (Met(control, window_) && !order.contains(control)) order << control;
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
    return order;
}

}  // namespace orv
