#include "platform/accessible/text_accessible.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <vector>

#include "platform/accessible/accessible.h"

namespace orv {
namespace {

// Where in a text a caret may stand, and where words and sentences start and end: one mark
// per place, 0 to the text's length.
struct Marks {
    std::vector<char> caret, wordStart, wordEnd, sentenceStart, sentenceEnd;
    int last = 0;  // the text's length: the last place

    explicit Marks(const QString& text)
        : caret(text.size() + 1),
          wordStart(text.size() + 1),
          wordEnd(text.size() + 1),
          sentenceStart(text.size() + 1),
          sentenceEnd(text.size() + 1),
          last(int(text.size())) {
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
        for (int at = 0; at >= 0; at = graphemes.toNextBoundary()) caret[at] = 1;
        QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
        for (int at = 0; at >= 0; at = words.toNextBoundary()) {
            wordStart[at] = (words.boundaryReasons() & QTextBoundaryFinder::StartOfItem) != 0;
            wordEnd[at] = (words.boundaryReasons() & QTextBoundaryFinder::EndOfItem) != 0;
        }
        // A sentence starts at each boundary and ends before the blanks that close it.
        QTextBoundaryFinder sentences(QTextBoundaryFinder::Sentence, text);
        for (int at = sentences.toNextBoundary(), from = 0; at > 0;
             from = at, at = sentences.toNextBoundary()) {
            sentenceStart[from] = 1;
            int end = at;
            while (end > from && text.at(end - 1).isSpace()) --end;
            sentenceEnd[end] = 1;
        }
    }

    // `count` steps along `marks` from `at`, forwards or back, stopping at either end.
    int step(const std::vector<char>& marks, int at, int count) const {
        for (; count > 0 && at < last; --count) do
                ++at;
            while (at < last && !marks[at]);
        for (; count < 0 && at > 0; ++count) do
                --at;
            while (at > 0 && !marks[at]);
        return at;
    }
    // Whether `at` lies within an item: its last start or end at or before it is a start.
    static bool inside(const std::vector<char>& starts, const std::vector<char>& ends, int at) {
        while (at >= 0 && !starts[at] && !ends[at]) --at;
        return at >= 0 && starts[at];
    }
};

// The piece between a word's or a sentence's starts, given their starts and ends. The forward
// steps go by ends, the backward ones by starts, as the desktop's text boxes step.
TextSpan Piece(const QString& text, const Marks& m, const std::vector<char>& starts,
               const std::vector<char>& ends, int offset, TextSide side) {
    const int last = m.last;
    auto forwardToStart = [&](int at) {
        while (!starts[at] && at < last) at = m.step(m.caret, at, 1);
        return at;
    };
    // The start of the piece that holds the offset, and its end.
    auto startOfPiece = [&](int at) { return starts[at] ? at : m.step(starts, at, -1); };
    auto endOfPiece = [&](int at) {
        if (Marks::inside(starts, ends, at)) at = m.step(ends, at, 1);
        return forwardToStart(at);
    };
    int start = offset, end = offset;
    switch (side) {
        case TextSide::At:
            start = startOfPiece(offset);
            end = endOfPiece(offset);
            break;
        case TextSide::Before:
            end = startOfPiece(offset);
            start = m.step(starts, end, -1);
            break;
        case TextSide::After:
            start = end = endOfPiece(offset);
            if (end < last) end = forwardToStart(m.step(ends, end, 1));
            break;
    }
    return {text.mid(start, end - start), start, end};
}

}  // namespace

TextSpan TextPiece(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                   TextSide side) {
    const int length = int(text.size());
    if (offset == -1) offset = length;
    if (offset < 0 || offset > length) return {};
    if (text.isEmpty()) return {QString(), 0, 0};
    const Marks m(text);
    switch (boundary) {
        case QAccessible::CharBoundary: {
            int start = offset, end = offset;
            if (side == TextSide::Before) start = m.step(m.caret, offset, -1);
            if (side == TextSide::At) end = m.step(m.caret, offset, 1);
            if (side == TextSide::After) {
                start = m.step(m.caret, offset, 1);
                end = m.step(m.caret, start, 1);
            }
            return {text.mid(start, end - start), start, end};
        }
        case QAccessible::WordBoundary:
            return Piece(text, m, m.wordStart, m.wordEnd, offset, side);
        case QAccessible::SentenceBoundary:
            return Piece(text, m, m.sentenceStart, m.sentenceEnd, offset, side);
        case QAccessible::LineBoundary:
        case QAccessible::ParagraphBoundary:
        case QAccessible::NoBoundary:
            break;
    }
    // One line: nothing before it, nothing after it.
    if (side == TextSide::Before) return {QString(), 0, 0};
    if (side == TextSide::After) return {QString(), length, length};
    return {text, 0, length};
}

QRect CharacterBox(const QWidget* control, const QString& text, int offset, int left, int middle) {
    if (offset < 0 || offset >= text.size()) return QRect();
    const QFontMetrics metrics(control->font());
    const int before = metrics.horizontalAdvance(text.left(offset));
    const int width = std::max(metrics.horizontalAdvance(text.left(offset + 1)) - before, 1);
    const QRect local(left + before, middle - metrics.height() / 2, width, metrics.height());
    return QRect(control->mapToGlobal(local.topLeft()), local.size());
}

namespace {

// A line edit as a screen reader meets it: its text, caret and selection, and the pieces of
// its text from TextPiece.
class LineEditAccessible : public QAccessibleWidget,
                           public ShownTextInterface,
                           public QAccessibleEditableTextInterface {
  public:
    explicit LineEditAccessible(QLineEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {}

    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    using ShownTextInterface::text;
    QString text(QAccessible::Text t) const override {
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
        s.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
        s.selectableText = true;
        return s;
    }

    // ---- the text

    QString shownText() const override { return edit()->displayText(); }

    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }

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

    // Where a character stands on the screen: measured from the caret, which the box
    // places, so a text scrolled in the box is measured right.
    QRect characterRect(int offset) const override {
        const QString shown = edit()->displayText();
        const QFontMetrics metrics(edit()->font());
        const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int left =
            caret.center().x() - metrics.horizontalAdvance(shown.left(edit()->cursorPosition()));
        return CharacterBox(edit(), shown, offset, left, edit()->height() / 2);
    }
    void scrollToSubstring(int start, int) override { edit()->setCursorPosition(start); }

    // ---- edits, as typing makes them: the box's length limit, its checks and its undo
    // apply, and the box tells of the edit as of the user's. An edit of a box that takes no
    // typing, or of a range outside its text, is refused.

    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        QLineEdit* box = edit();
        const int length = int(box->text().size());
        if (end == -1) end = length;
        if (box->isReadOnly() || !box->isEnabled() || start < 0 || start > end || end > length)
            return;
        box->setSelection(start, end - start);
        box->insert(text);
    }
};

}  // namespace

void UseLineEditAccessible() { UseAccessible<QLineEdit, LineEditAccessible>(); }

QString ShownTextInterface::text(int start, int end) const {
    return shownText().mid(start, end - start);
}

int ShownTextInterface::characterCount() const { return int(shownText().size()); }

QString ShownTextInterface::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary,
                                             int* start, int* end) const {
    return piece(offset, boundary, TextSide::Before, start, end);
}

QString ShownTextInterface::textAtOffset(int offset, QAccessible::TextBoundaryType boundary,
                                         int* start, int* end) const {
    return piece(offset, boundary, TextSide::At, start, end);
}

QString ShownTextInterface::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary,
                                            int* start, int* end) const {
    return piece(offset, boundary, TextSide::After, start, end);
}

QString ShownTextInterface::attributes(int offset, int* start, int* end) const {
    const int length = characterCount();
    const bool within = offset >= 0 && offset <= length;
    *start = within ? 0 : offset;
    *end = within ? length : offset;
    return QString();
}

int ShownTextInterface::offsetAtPoint(const QPoint& point) const {
    for (int offset = 0, count = characterCount(); offset < count; ++offset)
        if (characterRect(offset).contains(point)) return offset;
    return -1;
}

QString ShownTextInterface::piece(int offset, QAccessible::TextBoundaryType boundary, TextSide side,
                                  int* start, int* end) const {
    const TextSpan span = TextPiece(shownText(), offset, boundary, side);
    *start = span.start;
    *end = span.end;
    return span.text;
}

}  // namespace orv
