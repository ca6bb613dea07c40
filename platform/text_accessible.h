// What a screen reader reads of a text box: its text by character, word, sentence or line
// around any offset from the start to the end of the text, answered at once.
#pragma once

#include <QAccessible>
#include <QString>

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

// The piece of `text` of the kind `boundary` on `side` of `offset` (-1: the end). The text
// is cut into pieces at every boundary of the kind (a word and the blank after it are two
// pieces; a line, a paragraph or no boundary is the whole text). At the end, the piece at the
// offset is the last one, as a caret standing after the last character reads it; a character
// there is none, an empty text at the end.
TextSpan TextAroundOffset(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                          TextSide side);

// Every line edit, the text boxes and the lists' edit lines alike, reads its text through
// TextAroundOffset. Called by the controls as they are made.
void UseLineEditAccessible();

}  // namespace orv
