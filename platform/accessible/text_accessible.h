// What a screen reader reads of a text box: its text by character, word, sentence or line
// around any offset from the start to the end of the text, answered at once.
#pragma once

#include <QAccessible>
#include <QRect>
#include <QString>

class QWidget;

namespace orv {

// Which piece a query asks for: the one before the offset's, the offset's own, the one after.
enum class TextSide { Before, At, After };

// A piece of a text and where it stands; none is an empty text at -1.
struct TextSpan {
    QString text;
    int start = -1;
    int end = -1;
    bool operator==(const TextSpan&) const = default;
};

// The piece of `text` by `boundary` on `side` of `offset` (-1: the end), as the desktop's own
// text boxes answer it. A word or a sentence runs from its start to the next one's, so holds
// the blanks after it ("Route " of "Route 9"): the toolkit's bridge asks for a word's start and
// end kinds by one boundary, and readers move by starts. A box is one line, which a line, a
// paragraph or no boundary gives whole. A piece that runs out at either end of the text is an
// empty one there (before the first word: "" at 0; after the last: "" at the end). An offset
// beyond the text has none.
TextSpan TextPiece(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                   TextSide side);

// Where the character at `offset` of `text` stands on the screen, as `control` draws the text in
// its font from `left` (where the first character begins) on a line centred on `middle`, both in
// the control's own coordinates; none outside the text. Each character's box begins where the
// one before it ends.
QRect CharacterBox(const QWidget* control, const QString& text, int offset, int left, int middle);

// The reading half of a text interface, over the text a control shows: the text, its pieces
// around an offset from TextPiece, and one run without attributes over it all.
class ShownTextInterface : public QAccessibleTextInterface {
  public:
    QString text(int start, int end) const override;
    int characterCount() const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override;
    // The text has no attributes: one run without any spans the whole text. A run of no
    // characters makes a screen reader read the text one character short.
    QString attributes(int offset, int* start, int* end) const override;
    // The character whose box (characterRect) holds the point; none between or beside them.
    int offsetAtPoint(const QPoint& point) const override;

  protected:
    virtual QString shownText() const = 0;

  private:
    QString piece(int offset, QAccessible::TextBoundaryType boundary, TextSide side, int* start,
                  int* end) const;
};

}  // namespace orv
