#include "platform/windows/controls.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCompleter>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QKeyEvent>
#include <QPalette>
#include <QPointer>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QValidator>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/windows/accessibility.h"
#include "platform/windows/focus.h"
#include "platform/windows/twips.h"

namespace orv {
namespace {

QCompleter* PlaceholderCompleter() {
    static QPointer<QCompleter> placeholder;
    if (!placeholder) placeholder = new QCompleter(QCoreApplication::instance());
    return placeholder;
}

void placeIfGiven(QWidget* w, int l, int t, int wd, int h) {
    if (wd > 0 && h > 0) PlaceTwips(w, l, t, wd, h);
}

// Holds what the user types, pastes or drops to the box's limit, as a limited line edit does:
// what goes in fills the room the rest of the text leaves and the remainder is cut off; the
// box's handlers then see what is left, as for typing. Text the program set stays, however
// long, and the user may still shorten it; while it is too long, nothing more goes in.
class LengthLimit : public QValidator {
  public:
    LengthLimit(TextBox* box, const int* limit, const QString* committed, const int* programSet)
        : QValidator(box), limit_(limit), committed_(committed), programSet_(programSet) {}
    State validate(QString& input, int& cursor) const override {
        if (*programSet_ || *limit_ <= 0 || input.size() <= *limit_) return Acceptable;
        const QString& before = *committed_;
        // What went in ends at the cursor: the text after it was there before, and so was the
        // start the two texts share before it.
        const qsizetype after = input.size() - cursor;
        const qsizetype shareable = std::min<qsizetype>(cursor, before.size() - after);
        qsizetype start = 0;
        while (start < shareable && input.at(start) == before.at(start)) ++start;
        const qsizetype over = input.size() - std::max<qsizetype>(*limit_, start + after);
        if (over <= 0) return Acceptable;
        // Nothing of it fits: refused whole, as a key at the limit is, whatever it would have
        // replaced.
        if (over >= cursor - start) return Invalid;
        input.remove(cursor - over, over);
        cursor -= static_cast<int>(over);
        return Acceptable;
    }

  private:
    const int* limit_;
    const QString* committed_;
    const int* programSet_;
};

// Lets a control take the wheel only while it has the keyboard: elsewhere the wheel passes on
// to the windows behind it, as though the control were not there.
class WheelToKeyboard : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel || static_cast<QWidget*>(watched)->hasFocus())
            return false;
        event->ignore();
        return true;
    }
};

}  // namespace

void WheelOnlyWithKeyboard(QWidget* control) {
    static QPointer<WheelToKeyboard> filter;
    if (!filter) filter = new WheelToKeyboard(QCoreApplication::instance());
    // The wheel gives no keyboard either.
    if (control->focusPolicy() == Qt::WheelFocus) control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(filter);
}

QString ListValueName(const QComboBox* list) {
    const QString text = list->currentText();
    const int i = list->currentIndex();
    if (i < 0 || list->itemText(i) != text) return text;
    const QString name = list->itemData(i, Qt::AccessibleTextRole).toString();
    return name.isEmpty() ? text : name;
}

void SetAccessibleName(QWidget* control, const QString& name) {
    if (control->accessibleName() != name) control->setAccessibleName(name);
}

void SetAccessibleDescription(QWidget* control, const QString& description) {
    if (control->accessibleDescription() != description)
        control->setAccessibleDescription(description);
}

QString AccessibleName(const QString& group, const QString& caption) {
    const QString g = group.trimmed(), c = caption.trimmed();
    if (g.isEmpty() || g == c) return c;
    if (c.isEmpty()) return g;
    return g + QStringLiteral(": ") + c;
}

namespace {

// A control's name as NameControl makes it, and what NameApart adds when it is alike.
constexpr char kOwnName[] = "orvOwnName";
constexpr char kNameDetail[] = "orvNameDetail";

void SetName(QWidget* control, const QString& text) {
    SetAccessibleName(control, text);
    // A list's edit line, which a screen reader lists inside it, says what it holds too.
    if (auto* list = qobject_cast<QComboBox*>(control); list && list->lineEdit())
        SetAccessibleName(list->lineEdit(), text);
}

// Names each named control of `window` by its own name, with its detail added where another
// control there has the same own name.
void KeepNamesApart(QWidget* window) {
    QList<QWidget*> named;
    QStringList names, details;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const QVariant own = w->property(kOwnName);
        if (!own.isValid()) continue;
        named << w;
        names << own.toString();
        details << w->property(kNameDetail).toString();
    }
    const QStringList apart = NamesApart(names, details);
    for (int i = 0; i < named.size(); ++i) SetName(named.at(i), apart.at(i));
}

}  // namespace

QStringList NamesApart(const QStringList& names, const QStringList& details) {
    QHash<QString, int> alike;
    for (const QString& name : names) ++alike[name];
    QStringList apart;
    for (int i = 0; i < names.size(); ++i) {
        const QString& name = names.at(i);
        const QString detail = details.value(i);
        const bool told = !name.isEmpty() && alike.value(name) > 1 && !detail.isEmpty();
        apart << (told ? name + QStringLiteral(" (") + detail + QLatin1Char(')') : name);
    }
    return apart;
}

void NameApart(QWidget* control, const QString& detail) {
    control->setProperty(kNameDetail, detail);
    KeepNamesApart(control->window());
}

QString WithUnit(const QString& caption, const QString& unit) {
    const QString c = caption.trimmed(), u = unit.trimmed();
    return c.isEmpty() || u.isEmpty() ? c : c + QLatin1Char(' ') + u;
}

void NameControl(QWidget* control, const NamePart& caption, const NamePart& group,
                 const NamePart& unit) {
    auto name = [control, caption, group, unit] {
        const QString text = AccessibleName(group.Text(), WithUnit(caption.Text(), unit.Text()));
        const QVariant before = control->property(kOwnName);
        if (before.isValid() && before.toString() == text) return;
        control->setProperty(kOwnName, text);
        // A name that changes may now be alike another's, or no longer.
        if (before.isValid())
            KeepNamesApart(control->window());
        else
            SetName(control, text);
    };
    name();
    for (const Label* label : {caption.CaptionLabel(), group.CaptionLabel(), unit.CaptionLabel()})
        if (label) QObject::connect(label, &Label::CaptionChanged, control, name);
}

void SetFont(QWidget* w, const QString& family, double pointSize, bool bold, bool italic,
             bool underline) {
    QFont f(family);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    w->setFont(f);
}

void SetColors(QWidget* w, const QColor& fore, const QColor& back) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, fore);
    p.setColor(QPalette::Text, fore);
    p.setColor(QPalette::ButtonText, fore);
    if (back.isValid()) {
        p.setColor(QPalette::Window, back);
        p.setColor(QPalette::Base, back);
        p.setColor(QPalette::Button, back);
        w->setAutoFillBackground(true);
    }
    w->setPalette(p);
}

// ---- TextBox

TextBox::TextBox(QWidget* parent, const QString& name, int l, int t, int wd, int h)
    : QLineEdit(parent) {
    setObjectName(name);
    // The line edit reports its caret's first position, wherever that is, as a move: in a box
    // that is still empty, that is the select-all of its first focus, reported before the
    // focus itself. A screen reader then takes the move for the focus, silently, and drops the
    // focus as old news, never saying the box's name. Reported here instead, unseen.
    setCursorPosition(0);
    placeIfGiven(this, l, t, wd, h);
    setValidator(new LengthLimit(this, &maxLength_, &committed_, &programSet_));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        committed_ = text;
        if (Change) Change();
    });
    FocusTracker::instance().watch(
        this,
        [this] {
            if (GotFocus) GotFocus();
        },
        [this] {
            if (LostFocus) LostFocus();
        });
}

void TextBox::SetText(const QString& t) {
    if (t == text()) return;
    // setText goes through the validator too; the limit must not apply to it. A Change
    // handler may set the text again, nested.
    ++programSet_;
    setText(t);
    --programSet_;
}

// The keyboard's arrival selects a box's text and its leaving takes the selection off, unheard:
// a screen reader reads the selection with the focus, and told of either change apart from it,
// says the text a second time before the box's name, or "unselected" as the keyboard leaves.
void TextBox::focusInEvent(QFocusEvent* e) {
    // Back from the menu bar, the box is as the user left it, its selection too: the
    // keyboard only went to the menus.
    const std::optional<Kept> kept = std::exchange(keptForMenus_, std::nullopt);
    const bool byMouse = e->reason() == Qt::MouseFocusReason;
    {
        const auto unheard = HearNothing();
        if (e->reason() == Qt::MenuBarFocusReason) {
            if (kept && kept->text == text())
                setSelection(kept->anchor, kept->cursor - kept->anchor);
        } else if (selectOnFocus_ && !byMouse) {
            selectAll();
        }
        QLineEdit::focusInEvent(e);
    }
    if (e->reason() == Qt::MenuBarFocusReason || !selectOnFocus_) return;
    // A click places the caret as it is let go; the whole text is selected after it.
    selectOnRelease_ = byMouse;
    if (byMouse) selectAll();
}

void TextBox::focusOutEvent(QFocusEvent* e) {
    // QLineEdit drops the selection as the keyboard leaves for the menu bar.
    keptForMenus_.reset();
    if (e->reason() == Qt::MenuBarFocusReason && hasSelectedText()) {
        const int start = selectionStart();
        const int end = selectionEnd();
        const bool atStart = cursorPosition() == start;
        keptForMenus_ = Kept{text(), atStart ? end : start, atStart ? start : end};
    }
    // The selection goes as QLineEdit takes it off, unheard; its own leaving then has none to
    // take off.
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason) {
        const auto unheard = HearNothing();
        deselect();
    }
    QLineEdit::focusOutEvent(e);
}

void TextBox::mouseReleaseEvent(QMouseEvent* e) {
    QLineEdit::mouseReleaseEvent(e);
    if (selectOnRelease_) {
        selectOnRelease_ = false;
        selectAll();
    }
}

// ---- Label

Label::Label(QWidget* parent, const QString& name, const QString& caption, int l, int t, int wd,
             int h)
    : QLabel(parent) {
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    setText(caption);
    placeIfGiven(this, l, t, wd, h);
}

// ---- Button

Button::Button(QWidget* parent, const QString& name, const QString& caption, int l, int t, int wd,
               int h)
    : QPushButton(caption, parent) {
    setObjectName(name);
    setAutoDefault(false);
    placeIfGiven(this, l, t, wd, h);
    connect(this, &QPushButton::clicked, this, [this] {
        if (Click) Click();
    });
    FocusTracker::instance().watch(this, {}, [this] {
        if (LostFocus) LostFocus();
    });
}

void Button::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QPushButton::keyPressEvent(e);
}

void Button::SetWordWrap(bool wrap) {
    wordWrap_ = wrap;
    update();
}

void Button::paintEvent(QPaintEvent* e) {
    if (!wordWrap_) {
        QPushButton::paintEvent(e);
        return;
    }
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    p.drawControl(QStyle::CE_PushButton, option);
    const QRect room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    p.drawItemText(room, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, palette(),
                   isEnabled(), caption, QPalette::ButtonText);
}

Button* ButtonRow::Add(const QString& name, const QString& caption) {
    auto* b = new Button(parent_, name, caption, x_, top_, width_, height_);
    x_ += width_ + gap_;
    if (previous_) QWidget::setTabOrder(previous_, b);
    previous_ = b;
    return b;
}

// ---- CheckBox

CheckBox::CheckBox(QWidget* parent, const QString& name, const QString& caption, int l, int t,
                   int wd, int h)
    : QCheckBox(caption, parent) {
    setObjectName(name);
    placeIfGiven(this, l, t, wd, h);
    connect(this, &QCheckBox::toggled, this, [this] {
        if (Click) Click();
    });
    FocusTracker::instance().watch(this, {}, [this] {
        if (LostFocus) LostFocus();
    });
}

void CheckBox::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        toggle();
        return;
    }
    QCheckBox::keyPressEvent(e);
}

// ---- ComboBox

ComboBox::ComboBox(QWidget* parent, const QString& name, int l, int t, int wd, int h)
    : QComboBox(parent) {
    setObjectName(name);
    // Editable through a line edit of its own: setEditable would also build the list's
    // popup, which is built on the first use instead.
    auto* edit = new QLineEdit(this);
    // setLineEdit builds a completer of its own for a line edit that has none; the box
    // uses no completer, so a shared placeholder stands in until it is taken off below.
    edit->setCompleter(PlaceholderCompleter());
    setLineEdit(edit);
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    setDuplicatesEnabled(true);
    WheelOnlyWithKeyboard(this);
    placeIfGiven(this, l, t, wd, h);
    if (!testAttribute(Qt::WA_Resized)) adjustSize();
    lineEdit()->setObjectName(name + QStringLiteral("_Edit"));
    // Leaving the box with an entry's text typed selects nothing: only a pick is a Click.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    // Enter neither inserts nor selects an entry.
    lineEdit()->installEventFilter(this);
    connect(this, &QComboBox::activated, this, [this](int index) {
        // The user picked an entry from the list (the same one again included).
        QSignalBlocker block(this);
        showText(itemText(index));
        block.unblock();
        if (Click) Click();
    });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (currentIndex() >= 0 && itemText(currentIndex()) != text) {
            // The typed text is no longer the selected entry: nothing is selected.
            int cursor = lineEdit()->cursorPosition();
            QSignalBlocker block(this);
            setCurrentIndex(-1);
            setEditText(text);
            lineEdit()->setCursorPosition(cursor);
        }
        if (Change) Change();
    });
    FocusTracker::instance().watch(
        this,
        [this] {
            if (GotFocus) GotFocus();
        },
        [this] {
            if (LostFocus) LostFocus();
        });
}

QSize ComboBox::sizeHint() const {
    sizeHintTaken_ = true;
    return QComboBox::sizeHint();
}

QSize ComboBox::minimumSizeHint() const {
    sizeHintTaken_ = true;
    return QComboBox::minimumSizeHint();
}

// The list's popup is the box's one child window.
bool ComboBox::ListBuilt() const {
    for (const QObject* child : children()) {
        if (child->isWidgetType() && static_cast<const QWidget*>(child)->isWindow()) return true;
    }
    return false;
}

void ComboBox::changeEvent(QEvent* event) {
    // A font set before the box has measured itself or built its list needs no more than
    // a repaint: the list, built on first use, takes the box's font then. The combo box's
    // own handling would build the list now, which is most of the cost of a box.
    if (event->type() == QEvent::FontChange && !sizeHintTaken_ && !ListBuilt()) {
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

// The edit line selects its text as the keyboard arrives and drops it as it leaves, as a
// text box does: unheard, so a screen reader reads the selection with the focus alone.
void ComboBox::focusInEvent(QFocusEvent* e) {
    const auto unheard = HearNothing();
    QComboBox::focusInEvent(e);
}

void ComboBox::focusOutEvent(QFocusEvent* e) {
    const auto unheard = HearNothing();
    QComboBox::focusOutEvent(e);
}

bool ComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return true;
    }
    return QComboBox::eventFilter(watched, event);
}

void ComboBox::AddItem(const QString& entry) {
    QSignalBlocker block(this);
    const int index = currentIndex();
    const QString text = currentText();
    addItem(entry);
    if (currentIndex() != index) {
        setCurrentIndex(index);
        showText(text);
    }
}

void ComboBox::Clear() {
    QSignalBlocker block(this);
    clear();
    showText(QString());
}

void ComboBox::SetListIndex(int i) {
    {
        QSignalBlocker block(this);
        setCurrentIndex(i);
        showText(i >= 0 && i < count() ? itemText(i) : QString());
    }
    if (i >= 0 && i < count() && Click) Click();
}

QStringList ComboBox::Entries() const {
    QStringList entries;
    for (int i = 0; i < count(); ++i) entries << itemText(i);
    return entries;
}

void ComboBox::SelectEqualEntries(const QString& text, int entries) {
    for (int i = 0; i < entries && i < count(); ++i)
        if (itemText(i) == text) SetListIndex(i);
}

void ComboBox::SetText(const QString& t) {
    QSignalBlocker block(this);
    if (currentIndex() < 0 || itemText(currentIndex()) != t) setCurrentIndex(Entries().indexOf(t));
    showText(t);
}

void ComboBox::showText(const QString& t) {
    // The same text again would only move the caret and tell a screen reader of a change.
    if (currentText() != t) setEditText(t);
}

void ComboBox::SetEntryNames(const QStringList& names) {
    for (int i = 0; i < count(); ++i) {
        const QString name = names.value(i);
        const QVariant data = name.isEmpty() || name == itemText(i) ? QVariant() : QVariant(name);
        if (itemData(i, Qt::AccessibleTextRole) != data)
            setItemData(i, data, Qt::AccessibleTextRole);
    }
}

void ComboBox::SetMaxLength(int length) { lineEdit()->setMaxLength(length > 0 ? length : 32767); }

// ---- Line

Line::Line(QWidget* parent, const QString& name, int x1, int y1, int x2, int y2) : QFrame(parent) {
    setObjectName(name);
    const bool horizontal = std::abs(y2 - y1) < std::abs(x2 - x1);
    setFrameShape(horizontal ? QFrame::HLine : QFrame::VLine);
    setFrameShadow(QFrame::Plain);
    if (horizontal)
        PlaceTwips(this, std::min(x1, x2), y1, std::abs(x2 - x1), 15);
    else
        PlaceTwips(this, x1, std::min(y1, y2), 15, std::abs(y2 - y1));
}

}  // namespace orv
