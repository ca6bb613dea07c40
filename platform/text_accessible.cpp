/*
 * Gives line edits an accessible object that reports the text as shown (masked in a password box),
 * the caret, the selection and the state, and that cuts the text into characters, words or
 * sentences for screen readers. TextAroundOffset is the core: Cuts finds the piece boundaries with
 * QTextBoundaryFinder, and the piece holding, before or after an offset is picked from them. The
 * three textXOffset queries go through answer, which calls TextAroundOffset on the display text.
 * Edits through the interface all go through replaceText. UseLineEditAccessible installs the class
 * for QLineEdit through UseAccessible.
 */
#include "platform/text_accessible.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <vector>

#include "platform/accessible.h"

namespace orv {
namespace {

// The offsets at which `text` is cut into pieces of the kind `boundary`, 0 and the end
// included, in order.
std::vector<int> Cuts(const QString& text, QAccessible::TextBoundaryType boundary) {
    // Starting with 0 makes the first piece begin at the start of the text.
    std::vector<int> cuts{0};
    QTextBoundaryFinder::BoundaryType kind;
    switch (boundary) {
        case QAccessible::CharBoundary:
            kind = QTextBoundaryFinder::Grapheme;
            break;
        case QAccessible::WordBoundary:
            kind = QTextBoundaryFinder::Word;
            break;
        case QAccessible::SentenceBoundary:
            kind = QTextBoundaryFinder::Sentence;
            break;
        default:
            // Any other boundary, such as a line or paragraph, makes the whole text one piece: the
            // cuts are {0, length}.
            cuts.push_back(int(text.size()));
            return cuts;
    }
    QTextBoundaryFinder finder(kind, text);
    // toNextBoundary gives -1 once no boundary is left, which ends the loop. For example, the
    // words of "ab cd" give cuts {0, 2, 3, 5}: the pieces "ab", " " and "cd".
    for (int at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) {
        // A word's cuts are where a word starts or ends; between two blanks there is none.
        if (kind == QTextBoundaryFinder::Word &&
            !(finder.boundaryReasons() &
              (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem)))
            continue;
        cuts.push_back(at);
    }
    // Adds the end when the last boundary found is not the end, as when blanks close the text, so
    // the pieces always cover the whole text.
    if (cuts.back() != text.size()) cuts.push_back(int(text.size()));
    return cuts;
}

}  // namespace

// An offset of -1 means the end. Empty text and offsets outside 0..length give an empty span.
TextSpan TextAroundOffset(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                          TextSide side) {
    const int length = int(text.size());
    if (offset == -1) offset = length;
    if (text.isEmpty() || offset < 0 || offset > length) return {};
    const std::vector<int> cuts = Cuts(text, boundary);
    // The piece [cuts[i], cuts[i + 1]) that holds the offset; at the end, the last piece.
    const int last = int(cuts.size()) - 2;
    // The last cut not above the offset starts its piece. With cuts {0, 2, 3, 5} and offset 2,
    // upper_bound lands on 3, so i is 1 and the piece is " ". At the end it lands past all the
    // cuts, so i is then set to the last piece.
    int i = int(std::upper_bound(cuts.begin(), cuts.end(), offset) - cuts.begin()) - 1;
    const bool atEnd = offset == length;
    if (atEnd) i = last;
    auto piece = [&](int k) -> TextSpan {
        if (k < 0 || k > last) return {};
        return {text.mid(cuts[k], cuts[k + 1] - cuts[k]), cuts[k], cuts[k + 1]};
    };
    // A character at the end is none; the one before it is the last.
    if (atEnd && boundary == QAccessible::CharBoundary) {
        // For example, "abc" at offset 3: At gives an empty span at 3..3, Before gives "c" at
        // 2..3, and After gives nothing.
        if (side == TextSide::At) return {QString(), length, length};
        if (side == TextSide::Before) return piece(last);
        return {};
    }
    switch (side) {
        case TextSide::Before:
            // At the end, i is already the last piece, so Before gives that piece itself: for the
            // words of "ab cd" at offset 5, that is "cd".
            return piece(atEnd ? i : i - 1);
        case TextSide::At:
            return piece(i);
        case TextSide::After:
            return atEnd ? TextSpan{} : piece(i + 1);
    }
    // Reached only for a side outside the three.
    return {};
}

namespace {

// A line edit as a screen reader meets it: its text, caret and selection, and the pieces of
// its text from TextAroundOffset.
class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
  public:
    explicit LineEditAccessible(QLineEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {}

    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }

    // Hands screen readers the text and editable-text interfaces this class implements. Any other
    // interface comes from the widget's own.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        // displayText makes a password box report its mask characters, not the text typed.
        if (t == QAccessible::Value) return edit()->displayText();
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value)
            edit()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (edit()->isReadOnly())
            s.readOnly = true;
        else
            s.editable = true;
        // Every echo mode but Normal hides the text, so each of them counts as a password box.
        s.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
        s.selectableText = true;
        return s;
    }

    // ---- the text

    QString text(int start, int end) const override {
        // mid clips a range that runs past the end of the text.
        return edit()->displayText().mid(start, end - start);
    }
    int characterCount() const override { return int(edit()->displayText().size()); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override {
        return answer(offset, boundary, TextSide::Before, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        return answer(offset, boundary, TextSide::At, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override {
        return answer(offset, boundary, TextSide::After, start, end);
    }

    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }

    // A line edit has at most one selection, index 0. Any other index, or no selection, reports -1
    // for both ends.
    void selection(int index, int* start, int* end) const override {
        *start = *end = -1;
        if (index != 0 || !edit()->hasSelectedText()) return;
        *start = edit()->selectionStart();
        *end = edit()->selectionEnd();
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) edit()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) edit()->setSelection(start, end - start);
    }

    // The box's text has no attributes: one run without any spans the whole text. A run
    // of no characters makes a screen reader read the text one character short.
    QString attributes(int offset, int* start, int* end) const override {
        // An offset from 0 to length, the end included, gets the one run [0, length). Any other
        // offset gets an empty run at that offset. For example, with length 5 and offset 5, the
        // run is 0..5.
        const int length = characterCount();
        const bool within = offset >= 0 && offset <= length;
        *start = within ? 0 : offset;
        *end = within ? length : offset;
        return QString();
    }

    // Where a character stands on the screen: measured from the caret, which the box
    // places, so a text scrolled in the box is measured right.
    QRect characterRect(int offset) const override {
        // Offsets outside the text, the end included, give an empty rectangle.
        const QString shown = edit()->displayText();
        if (offset < 0 || offset >= shown.size()) return QRect();
        const QFontMetrics metrics(edit()->font());
        const int caret = edit()->cursorPosition();
        const QRect caretRect = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // The x of a character is the caret's centre moved by the difference in text advances. For
        // example, a caret at 4 with centre 40, asked for offset 1 with advance("a") = 7 and
        // advance("abcd") = 28, gives x = 19.
        const int x = caretRect.center().x() + metrics.horizontalAdvance(shown.left(offset)) -
                      metrics.horizontalAdvance(shown.left(caret));
        // The width is at least 1, so a character of no advance still gets a rectangle. The height
        // is the font's, centred in the box.
        const int width = std::max(metrics.horizontalAdvance(shown.mid(offset, 1)), 1);
        const QRect local(x, (edit()->height() - metrics.height()) / 2, width, metrics.height());
        return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = edit()->mapFromGlobal(point);
        // A point outside the box gives -1.
        return edit()->rect().contains(local) ? edit()->cursorPositionAt(local) : -1;
    }
    // Moving the caret to `start` makes the box scroll to show it. The end of the range plays no
    // part.
    void scrollToSubstring(int start, int) override { edit()->setCursorPosition(start); }

    // ---- edits, as typing makes them

    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        // A read-only box takes no edits.
        if (edit()->isReadOnly()) return;
        // The whole text is rebuilt and set again, and the caret is placed after the inserted
        // text. For example, "hello" with 1..3 replaced by "EY" becomes "hEYlo", with the caret at
        // 3.
        edit()->setText(edit()->text().replace(start, end - start, text));
        edit()->setCursorPosition(start + int(text.size()));
    }

  private:
    QString answer(int offset, QAccessible::TextBoundaryType boundary, TextSide side, int* start,
                   int* end) const {
        // Copies the span's bounds into the out-parameters and returns its text.
        const TextSpan span = TextAroundOffset(edit()->displayText(), offset, boundary, side);
        *start = span.start;
        *end = span.end;
        return span.text;
    }
};

}  // namespace

void UseLineEditAccessible() { UseAccessible<QLineEdit, LineEditAccessible>(); }

}  // namespace orv
