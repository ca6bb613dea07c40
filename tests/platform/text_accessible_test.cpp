// What a screen reader reads of a text box's text: every piece around every offset, the end
// included, answered at once, for the text boxes and the lists' edit lines alike.
#include "platform/text_accessible.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAccessible>
#include <QLineEdit>
#include <csignal>
#include <cstring>

#include "platform/controls.h"
#include "platform/form.h"
#include "support/app_fixture.h"

using namespace orv;

namespace {

using B = QAccessible::TextBoundaryType;
// The six boundary kinds the query test walks through; NoBoundary is among them, so each query is
// also made with no boundary at all.
constexpr B kBoundaries[] = {QAccessible::CharBoundary,     QAccessible::WordBoundary,
                             QAccessible::SentenceBoundary, QAccessible::ParagraphBoundary,
                             QAccessible::LineBoundary,     QAccessible::NoBoundary};

// Checks TextAroundOffset against a table of text, offset, boundary and side, each row with the
// span it must return. For example, "New Project" at offset 5 by character gives "P" over [4,5)
// before and "o" over [6,7) after. Offset 11 is the text's length: At gives the empty span [11,11)
// and Before gives "t". Offset -1 reads as that end, while -2 gives nothing.
TEST(TextAroundOffsetTest, PiecesAroundAnOffset) {
    const QString np = QStringLiteral("New Project");
    const struct {
        QString text;
        int offset;
        B boundary;
        TextSide side;
        // The expected span as text, start and end, end excluded; an empty {} is what the rows for
        // no text or an offset out of range expect.
        TextSpan want;
    } cases[] = {
        // Within the text.
        {np, 0, QAccessible::CharBoundary, TextSide::At, {"N", 0, 1}},
        {np, 5, QAccessible::CharBoundary, TextSide::Before, {"P", 4, 5}},
        {np, 5, QAccessible::CharBoundary, TextSide::After, {"o", 6, 7}},
        {np, 2, QAccessible::WordBoundary, TextSide::At, {"New", 0, 3}},
        {np, 3, QAccessible::WordBoundary, TextSide::At, {" ", 3, 4}},
        {np, 2, QAccessible::WordBoundary, TextSide::After, {" ", 3, 4}},
        {np, 5, QAccessible::WordBoundary, TextSide::Before, {" ", 3, 4}},
        {np, 5, QAccessible::LineBoundary, TextSide::At, {np, 0, 11}},
        {np, 5, QAccessible::LineBoundary, TextSide::Before, {}},
        {"One. Two.", 6, QAccessible::SentenceBoundary, TextSide::At, {"Two.", 5, 9}},
        {"One. Two.", 1, QAccessible::SentenceBoundary, TextSide::After, {"Two.", 5, 9}},
        // At the end, where a caret stands after typing: the last piece.
        {np, 11, QAccessible::CharBoundary, TextSide::At, {"", 11, 11}},
        {np, 11, QAccessible::CharBoundary, TextSide::Before, {"t", 10, 11}},
        {np, 11, QAccessible::WordBoundary, TextSide::At, {"Project", 4, 11}},
        {np, 11, QAccessible::WordBoundary, TextSide::Before, {"Project", 4, 11}},
        {np, 11, QAccessible::WordBoundary, TextSide::After, {}},
        {np, 11, QAccessible::SentenceBoundary, TextSide::At, {np, 0, 11}},
        {np, 11, QAccessible::LineBoundary, TextSide::At, {np, 0, 11}},
        {np, -1, QAccessible::WordBoundary, TextSide::At, {"Project", 4, 11}},
        {"0", 1, QAccessible::WordBoundary, TextSide::At, {"0", 0, 1}},
        {"0", 1, QAccessible::SentenceBoundary, TextSide::At, {"0", 0, 1}},
        {"Crack Fill ", 11, QAccessible::WordBoundary, TextSide::At, {" ", 10, 11}},
        // No text, or an offset beyond it: nothing.
        {"", 0, QAccessible::WordBoundary, TextSide::At, {}},
        {"", 0, QAccessible::CharBoundary, TextSide::At, {}},
        {np, 12, QAccessible::LineBoundary, TextSide::At, {}},
        {np, -2, QAccessible::WordBoundary, TextSide::At, {}},
    };
    // The failure message names the row and spells out the span that came back, so a wrong row can
    // be found among the rest.
    for (const auto& c : cases) {
        const TextSpan got = TextAroundOffset(c.text, c.offset, c.boundary, c.side);
        EXPECT_EQ(got, c.want) << '"' << c.text.toStdString() << "\" offset " << c.offset
                               << " boundary " << int(c.boundary) << " side " << int(c.side)
                               << ": got \"" << got.text.toStdString() << "\" [" << got.start << ","
                               << got.end << ")";
    }
}

// A query that never answers ends the test at once, naming the query.
char g_query[200];
// SIGALRM handler for a text query that hangs. It calls only write and _exit, not stdio or Qt,
// because it runs inside a signal. It names the query from g_query, which the loop fills before
// each call. The "- 1" leaves the prefix's closing NUL unwritten.
void NoAnswer(int) {
    const char prefix[] = "No answer to ";
    [[maybe_unused]] auto a = write(2, prefix, sizeof prefix - 1);
    [[maybe_unused]] auto b = write(2, g_query, strlen(g_query));
    _exit(1);
}

// No members of its own; its tests run under test::AppTest's set-up and tear-down.
class TextQueryTest : public test::AppTest {};

// Compares Qt's accessible text interface, for a TextBox and for a ComboBox's edit line, with
// TextAroundOffset. It covers every boundary, every offset from 0 up to and including the length,
// and every side. The texts include an empty one, one character, trailing blanks and two
// sentences.
TEST_F(TextQueryTest, EveryOffsetOfEveryBoxAnswersAtOnce) {
    Form window(QStringLiteral("FrmText"));
    auto* box = new TextBox(&window, QStringLiteral("TbxText"), 100, 100, 2000, 300);
    auto* list = new ComboBox(&window, QStringLiteral("CbxText"), 100, 600, 2000, 300);
    window.show();
    // The previous handler is kept so it can be put back after the loops.
    const auto previous = std::signal(SIGALRM, NoAnswer);
    for (QLineEdit* edit : {static_cast<QLineEdit*>(box), list->lineEdit()}) {
        for (const QString& text : {QString(), QStringLiteral("0"), QStringLiteral("New Project"),
                                    QStringLiteral("Crack Fill  "), QStringLiteral("A. B")}) {
            edit->setText(text);
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(edit);
            ASSERT_TRUE(a && a->textInterface()) << edit->objectName().toStdString();
            QAccessibleTextInterface* t = a->textInterface();
            // The offset loop runs up to text.size(), so the interface must count the same
            // characters as the string.
            ASSERT_EQ(t->characterCount(), text.size());
            for (B boundary : kBoundaries) {
                for (int offset = 0; offset <= text.size(); ++offset) {
                    for (TextSide side : {TextSide::Before, TextSide::At, TextSide::After}) {
                        // Filled before the alarm is armed, so that a query that hangs is the one
                        // the handler names. snprintf cuts the line to fit g_query's 200 bytes.
                        snprintf(g_query, sizeof g_query,
                                 "%s \"%s\" offset %d boundary %d side %d\n",
                                 qPrintable(edit->objectName()), qPrintable(text), offset,
                                 int(boundary), int(side));
                        // -9 stands where the interface left start or end unwritten, and then
                        // fails the comparison.
                        int start = -9, end = -9;
                        // If the query has not returned within 2 seconds, SIGALRM runs NoAnswer
                        // and the process exits with status 1.
                        alarm(2);
                        const QString got =
                            side == TextSide::Before
                                ? t->textBeforeOffset(offset, boundary, &start, &end)
                            : side == TextSide::At
                                ? t->textAtOffset(offset, boundary, &start, &end)
                                : t->textAfterOffset(offset, boundary, &start, &end);
                        // Cancelled before the comparison, so that a failure report cannot be cut
                        // off by a late alarm.
                        alarm(0);
                        EXPECT_EQ(TextSpan({got, start, end}),
                                  TextAroundOffset(text, offset, boundary, side))
                            << g_query;
                    }
                }
            }
        }
    }
    // Put back only once the loops have run to the end.
    std::signal(SIGALRM, previous);
}

TEST_F(TextQueryTest, CaretSelectionAndAttributeRunsAreTheBoxs) {
    Form window(QStringLiteral("FrmText"));
    auto* box = new TextBox(&window, QStringLiteral("TbxText"), 100, 100, 2000, 300);
    box->SetText(QStringLiteral("New Project"));
    // Selects 3 characters from offset 4, "Pro" over [4,7). The interface is then expected to
    // report the caret at the selection's end, 7.
    box->setSelection(4, 3);
    QAccessibleTextInterface* t = QAccessible::queryAccessibleInterface(box)->textInterface();
    int start = -1, end = -1;
    ASSERT_EQ(t->selectionCount(), 1);
    t->selection(0, &start, &end);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 7);
    EXPECT_EQ(t->cursorPosition(), 7);
    EXPECT_EQ(t->text(4, 7), "Pro");
    // The Value text is the whole text, not the selection.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Value), "New Project");
    // The text has no attributes: at every offset, one run spans it all. A screen reader
    // reads the text run by run.
    for (int offset : {0, 5, 11}) {
        EXPECT_EQ(t->attributes(offset, &start, &end), "");
        EXPECT_EQ(start, 0) << offset;
        EXPECT_EQ(end, 11) << offset;
    }
}

}  // namespace
