// The figures of a window's grid as a screen reader meets them: each named with its design,
// row and column, and the window's controls in reading order.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRegion>
#include <functional>
#include <optional>
#include <vector>

#include "platform/windows/controls.h"

namespace orv {

// A column head's caption as a word group: blanks collapsed, and a caption in capitals
// spoken as words ("CONSTRUCTION  COST" gives "Construction Cost").
QString ColumnName(const QString& head);

// The name of a figure: "design, row, column: figure", each part trimmed; a missing part is
// left out, and an empty figure has no name.
QString FigureName(const QString& design, const QString& row, const QString& column,
                   const QString& figure);

// An invisible container of some of a window's controls, standing over the whole of its
// parent: its mask is its shown controls' boxes, so the controls keep their places and take
// clicks and painting as they would without it, and it paints nothing. A screen reader meets
// it as a group of its controls without a name of its own, standing where they stand.
class ControlGroup : public QWidget {
    Q_OBJECT
  public:
    explicit ControlGroup(QWidget* parent);
    // The box around its shown controls, in its own coordinates; empty when none shows.
    QRect ShownBox() const { return shown_.boundingRect(); }

  protected:
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void fitMask();
    QRegion shown_;  // the shown controls' boxes
};

// A window's controls in the order a screen reader reads them: the headings, then the rows
// top to bottom (each design's heading before its rows), each left to right, then the
// buttons. A hidden control or an empty label is not met; nor is a control the window does
// not list, but for one that takes the focus, which comes last.
class AccessibleGrid : public QObject {
    Q_OBJECT
  public:
    // The grid of `window`, made on first use.
    static AccessibleGrid& Of(QWidget* window);
    // The grid `window` has, if any.
    static const AccessibleGrid* Find(const QWidget* window);

    void AddHeading(QWidget* control);
    // The design the following rows belong to; its heading stands before them.
    void AddDesign(const Label* heading);
    // Starts a row of the current design; a caption's label stands first in the row.
    void AddRow(const NamePart& caption);
    // Starts a row of the current design named by what it holds, as `caption` tells it now.
    void AddRow(std::function<QString()> caption);
    // What the rows named by what they hold hold has changed: their figures' names follow, at
    // once, or once at the end of the filling under way.
    void RowsChanged();

    // While one lives, the window is being filled: RowsChanged only notes the change, and the
    // rows are named once at the end. Lives may nest; the outermost end names them.
    class Filling {
      public:
        explicit Filling(AccessibleGrid& grid);
        ~Filling();
        Filling(const Filling&) = delete;
        Filling& operator=(const Filling&) = delete;

      private:
        QPointer<AccessibleGrid> grid_;
    };
    // Adds a control to the current row, right of those added before. A figure names its column by
    // its head, and is named after its design, row and column, following their captions and its
    // own.
    void AddCell(QWidget* control, const Label* column = nullptr);
    void AddButton(QWidget* control);

    // Gathers the listed controls into groups, each a ControlGroup: the headings; each design,
    // named by its heading, of its rows; each row of its heading and figures; the buttons. The
    // reading order, the tab order, the focus, clicks and painting stay as they were. Once, as
    // the window's controls are made and before it shows. The groups are made only while an
    // assistive technology listens; without one, as soon as one starts to, shown or not.
    void Group();

    // What a screen reader meets in the window or in one of its groups: the controls and the
    // groups holding any, in reading order. Built once for every change of the window (a
    // control shown, hidden, added or removed, a caption emptied or filled), on the first
    // question after it.
    QList<QWidget*> Children(const QWidget* node) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit AccessibleGrid(QWidget* window);
    // What each node (the window, a group) holds, in reading order.
    using Tree = QHash<const QWidget*, QList<QWidget*>>;
    const Tree& tree() const;
    Tree build() const;
    // The order is built anew when `control`, or a container it stands in, changes.
    void watch(QWidget* control) const;
    void changed() { tree_.reset(); }
    void renameRows();
    void gather();

    struct Row {
        QPointer<const Label> design;
        NamePart caption;
        std::function<QString()> named;  // the caption, where the row is named by what it holds
        std::vector<QPointer<QWidget>> cells;
        // Names each figure anew, given the row's caption.
        std::vector<std::function<void(const QString& row)>> renames;
    };
    QWidget* window_;
    std::vector<QPointer<QWidget>> headings_, buttons_;
    std::vector<Row> rows_;
    QPointer<const Label> design_;
    mutable std::optional<Tree> tree_;
    int filling_ = 0;
    bool rowsChanged_ = false;
};

}  // namespace orv
