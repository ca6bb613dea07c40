// What a screen reader reads of a text box's text: every piece around every offset, the end
// included, answered at once, for the text boxes and the lists' edit lines alike; the edits
// it makes and where it finds each character.
#include "platform/accessible/text_accessible.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <csignal>
#include <cstring>

#include "platform/windows/controls.h"
#include "platform/windows/form.h"
#include "support/app_fixture.h"

using namespace orv;

namespace {

using B = QAccessible::TextBoundaryType;
constexpr B kBoundaries[] = {QAccessible::CharBoundary,     QAccessible::WordBoundary,
                             QAccessible::SentenceBoundary, QAccessible::ParagraphBoundary,
                             QAccessible::LineBoundary,     QAccessible::NoBoundary};

// Expected pieces, worked out by hand from the rules readers rely on: a word piece runs from a
// word's start to the next word's start, with the blanks between; a piece that runs out at
// either end of the text is empty there.
TEST(TextPieceTest, PiecesAroundAnOffset) {
    const QString r9 = QStringLiteral("Route 9");         // words start at 0 and 6
    const QString r9n = QStringLiteral("Route 9 North");  // words start at 0, 6 and 8
    constexpr B kChar = QAccessible::CharBoundary, kWord = QAccessible::WordBoundary,
                kSentence = QAccessible::SentenceBoundary, kLine = QAccessible::LineBoundary;
    constexpr TextSide kBefore = TextSide::Before, kAt = TextSide::At, kAfter = TextSide::After;
    const struct {
        QString text;
        int offset;
        B boundary;
        TextSide side;
        TextSpan want;
    } cases[] = {
        // Words: a word with the blanks after it.
        {r9, 0, kWord, kAt, {"Route ", 0, 6}},
        {r9, 3, kWord, kAt, {"Route ", 0, 6}},
        {r9, 5, kWord, kAt, {"Route ", 0, 6}},
        {r9, 6, kWord, kAt, {"9", 6, 7}},
        {r9, 7, kWord, kAt, {"9", 6, 7}},
        {r9, 0, kWord, kBefore, {"", 0, 0}},
        {r9, 3, kWord, kBefore, {"", 0, 0}},
        {r9, 6, kWord, kBefore, {"Route ", 0, 6}},
        {r9, 7, kWord, kBefore, {"Route ", 0, 6}},
        {r9, 0, kWord, kAfter, {"9", 6, 7}},
        {r9, 5, kWord, kAfter, {"9", 6, 7}},
        {r9, 6, kWord, kAfter, {"", 7, 7}},
        {r9, 7, kWord, kAfter, {"", 7, 7}},
        // A middle word keeps its blank on every side of it.
        {r9n, 6, kWord, kAt, {"9 ", 6, 8}},
        {r9n, 7, kWord, kAt, {"9 ", 6, 8}},
        {r9n, 8, kWord, kAt, {"North", 8, 13}},
        {r9n, 8, kWord, kBefore, {"9 ", 6, 8}},
        {r9n, 3, kWord, kAfter, {"9 ", 6, 8}},
        {r9n, 6, kWord, kAfter, {"North", 8, 13}},
        {"Crack Fill", 2, kWord, kAt, {"Crack ", 0, 6}},
        {"Crack Fill", 10, kWord, kBefore, {"Crack ", 0, 6}},
        {"Crack Fill ", 11, kWord, kAt, {"Fill ", 6, 11}},
        {"Slurry  Seal", 7, kWord, kAt, {"Slurry  ", 0, 8}},
        {" Seal", 0, kWord, kAt, {" ", 0, 1}},
        // Characters: none past the end.
        {r9, 0, kChar, kAt, {"R", 0, 1}},
        {r9, 7, kChar, kAt, {"", 7, 7}},
        {r9, 0, kChar, kBefore, {"", 0, 0}},
        {r9, 7, kChar, kBefore, {"9", 6, 7}},
        {r9, 0, kChar, kAfter, {"o", 1, 2}},
        {r9, 6, kChar, kAfter, {"", 7, 7}},
        // Sentences, with the blanks after them.
        {"One. Two.", 2, kSentence, kAt, {"One. ", 0, 5}},
        {"One. Two.", 6, kSentence, kAt, {"Two.", 5, 9}},
        {"One. Two.", 9, kSentence, kAt, {"Two.", 5, 9}},
        {"One. Two.", 6, kSentence, kBefore, {"One. ", 0, 5}},
        {"One. Two.", 2, kSentence, kAfter, {"Two.", 5, 9}},
        {"0", 1, kSentence, kAt, {"0", 0, 1}},
        // A box is one line, however asked for: nothing before it or after it.
        {r9, 3, kLine, kAt, {r9, 0, 7}},
        {r9, 7, QAccessible::ParagraphBoundary, kAt, {r9, 0, 7}},
        {r9, 2, QAccessible::NoBoundary, kAt, {r9, 0, 7}},
        {r9, 3, kLine, kBefore, {"", 0, 0}},
        {r9, 3, kLine, kAfter, {"", 7, 7}},
        // -1 is the end; no text is an empty piece at 0; an offset beyond the text has none.
        {r9, -1, kWord, kAt, {"9", 6, 7}},
        {"", 0, kWord, kAt, {"", 0, 0}},
        {"", 0, kChar, kBefore, {"", 0, 0}},
        {r9, 8, kLine, kAt, {}},
        {r9, -2, kWord, kAt, {}},
    };
    for (const auto& c : cases) {
        const TextSpan got = TextPiece(c.text, c.offset, c.boundary, c.side);
        EXPECT_EQ(got, c.want) << '"' << c.text.toStdString() << "\" offset " << c.offset
                               << " boundary " << int(c.boundary) << " side " << int(c.side)
                               << ": got \"" << got.text.toStdString() << "\" [" << got.start << ","
                               << got.end << ")";
    }
}

// A query that never answers ends the test at once, naming the query.
char g_query[200];
void NoAnswer(int) {
    const char prefix[] = "No answer to ";
    [[maybe_unused]] auto a = write(2, prefix, sizeof prefix - 1);
    [[maybe_unused]] auto b = write(2, g_query, strlen(g_query));
    _exit(1);
}

class TextQueryTest : public test::AppTest {};

TEST_F(TextQueryTest, EveryOffsetOfEveryBoxAnswersAtOnce) {
    Form window(QStringLiteral("FrmText"));
    auto* box = new TextBox(&window, QStringLiteral("TbxText"), 100, 100, 2000, 300);
    auto* list = new ComboBox(&window, QStringLiteral("CbxText"), 100, 600, 2000, 300);
    window.show();
    const auto previous = std::signal(SIGALRM, NoAnswer);
    for (QLineEdit* edit : {static_cast<QLineEdit*>(box), list->lineEdit()}) {
        for (const QString& text : {QString(), QStringLiteral("0"), QStringLiteral("New Project"),
                                    QStringLiteral("Crack Fill  "), QStringLiteral("A. B")}) {
            edit->setText(text);
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(edit);
            ASSERT_TRUE(a && a->textInterface()) << edit->objectName().toStdString();
            QAccessibleTextInterface* t = a->textInterface();
            ASSERT_EQ(t->characterCount(), text.size());
            for (B boundary : kBoundaries) {
                for (int offset = 0; offset <= text.size(); ++offset) {
                    for (TextSide side : {TextSide::Before, TextSide::At, TextSide::After}) {
                        snprintf(g_query, sizeof g_query,
                                 "%s \"%s\" offset %d boundary %d side %d\n",
                                 qPrintable(edit->objectName()), qPrintable(text), offset,
                                 int(boundary), int(side));
                        int start = -9, end = -9;
                        alarm(2);
                        const QString got =
                            side == TextSide::Before
                                ? t->textBeforeOffset(offset, boundary, &start, &end)
                            : side == TextSide::At
                                ? t->textAtOffset(offset, boundary, &start, &end)
                                : t->textAfterOffset(offset, boundary, &start, &end);
                        alarm(0);
                        EXPECT_EQ(TextSpan({got, start, end}),
                                  TextPiece(text, offset, boundary, side))
                            << g_query;
                    }
                }
            }
        }
    }
    std::signal(SIGALRM, previous);
}

TEST_F(TextQueryTest, CaretSelectionAndAttributeRunsAreTheBoxs) {
    Form window(QStringLiteral("FrmText"));
    auto* box = new TextBox(&window, QStringLiteral("TbxText"), 100, 100, 2000, 300);
    box->SetText(QStringLiteral("New Project"));
    box->setSelection(4, 3);
    QAccessibleTextInterface* t = QAccessible::queryAccessibleInterface(box)->textInterface();
    int start = -1, end = -1;
    ASSERT_EQ(t->selectionCount(), 1);
    t->selection(0, &start, &end);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 7);
    EXPECT_EQ(t->cursorPosition(), 7);
    EXPECT_EQ(t->text(4, 7), "Pro");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Value), "New Project");
    // The text has no attributes: at every offset, one run spans it all. A screen reader
    // reads the text run by run.
    for (int offset : {0, 5, 11}) {
        EXPECT_EQ(t->attributes(offset, &start, &end), "");
        EXPECT_EQ(start, 0) << offset;
        EXPECT_EQ(end, 11) << offset;
    }
}

TEST_F(TextQueryTest, WordsReadThroughTheBoxAsAReaderMovesByThem) {
    Form window(QStringLiteral("FrmText"));
    auto* box = new TextBox(&window, QStringLiteral("TbxText"), 100, 100, 2000, 300);
    auto* list = new ComboBox(&window, QStringLiteral("CbxText"), 100, 600, 2000, 300);
    for (QLineEdit* edit : {static_cast<QLineEdit*>(box), list->lineEdit()}) {
        edit->setText(QStringLiteral("Route 9"));
        QAccessibleTextInterface* t = QAccessible::queryAccessibleInterface(edit)->textInterface();
        int start = -1, end = -1;
        EXPECT_EQ(t->textAtOffset(0, QAccessible::WordBoundary, &start, &end), "Route ");
        EXPECT_EQ(std::pair(start, end), std::pair(0, 6));
        EXPECT_EQ(t->textAtOffset(6, QAccessible::WordBoundary, &start, &end), "9");
        EXPECT_EQ(std::pair(start, end), std::pair(6, 7));
        EXPECT_EQ(t->textBeforeOffset(7, QAccessible::WordBoundary, &start, &end), "Route ");
        EXPECT_EQ(std::pair(start, end), std::pair(0, 6));
    }
}

TEST_F(TextQueryTest, EditsAreMadeAsTypingMakesThem) {
    Form window(QStringLiteral("FrmText"));
    auto* box = new TextBox(&window, QStringLiteral("TbxText"), 100, 100, 2000, 300);
    box->SetText(QStringLiteral("Route 9"));
    int changes = 0;
    box->Change = [&] { ++changes; };
    QAccessibleEditableTextInterface* e =
        QAccessible::queryAccessibleInterface(box)->editableTextInterface();
    ASSERT_TRUE(e);
    e->insertText(7, QStringLiteral("1"));
    EXPECT_EQ(box->text(), "Route 91");
    EXPECT_EQ(box->cursorPosition(), 8);
    e->replaceText(0, 5, QStringLiteral("Road"));
    EXPECT_EQ(box->text(), "Road 91");
    e->deleteText(4, -1);
    EXPECT_EQ(box->text(), "Road");
    EXPECT_EQ(changes, 3);
    // The user's undo takes an edit back.
    box->undo();
    EXPECT_EQ(box->text(), "Road 91");

    // Ranges outside the text are refused; what goes in past the box's limit is cut off
    // there, as a paste is, and at the limit nothing more goes in.
    for (auto [start, end] : {std::pair(-1, 2), std::pair(3, 2), std::pair(2, 8)}) {
        e->replaceText(start, end, QStringLiteral("x"));
        EXPECT_EQ(box->text(), "Road 91") << start << ".." << end;
    }
    box->SetMaxLength(8);
    e->insertText(7, QStringLiteral("23"));
    EXPECT_EQ(box->text(), "Road 912");
    e->insertText(8, QStringLiteral("4"));
    EXPECT_EQ(box->text(), "Road 912");

    // A box that takes no typing takes no edits.
    box->setReadOnly(true);
    e->deleteText(0, 4);
    EXPECT_EQ(box->text(), "Road 912");

    // A list's edit line: the typed text is no longer the entry chosen.
    auto* list = new ComboBox(&window, QStringLiteral("CbxText"), 100, 600, 2000, 300);
    list->AddItem(QStringLiteral("Crack Fill"));
    list->AddItem(QStringLiteral("Slurry Seal"));
    list->SetListIndex(1);
    int edits = 0;
    list->Change = [&] { ++edits; };
    QAccessible::queryAccessibleInterface(list->lineEdit())
        ->editableTextInterface()
        ->replaceText(0, 6, QStringLiteral("Chip"));
    EXPECT_EQ(list->currentText(), "Chip Seal");
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_EQ(edits, 1);
}

TEST_F(TextQueryTest, EachCharactersBoxGivesItsOffsetBack) {
    Form window(QStringLiteral("FrmText"));
    auto* box = new TextBox(&window, QStringLiteral("TbxText"), 100, 100, 1200, 300);
    // A list that takes no typing draws its text itself.
    auto* list = new QComboBox(&window);
    list->setGeometry(10, 60, 160, 24);
    list->addItem(QStringLiteral("Route 9"));
    window.move(300, 200);  // away from the screen's corner, where a box's own place is its place
    window.show();
    QAccessibleTextInterface* listText =
        QAccessible::queryAccessibleInterface(list)->textInterface();
    ASSERT_TRUE(listText);
    const QRect listOnScreen(list->mapToGlobal(QPoint(0, 0)), list->size());
    for (int offset = 0; offset < list->currentText().size(); ++offset) {
        const QRect r = listText->characterRect(offset);
        EXPECT_TRUE(listOnScreen.contains(r)) << "the list's character " << offset;
        if (offset > 0) {
            EXPECT_EQ(r.left(), listText->characterRect(offset - 1).right() + 1) << offset;
        }
        EXPECT_EQ(listText->offsetAtPoint(r.center()), offset) << "the list's character " << offset;
    }
    // Short text, and text longer than the box, scrolled to its end as typing leaves it.
    for (const QString& text : {QStringLiteral("Route 9"),
                                QStringLiteral("Hot Mix Asphalt Overlay, Slurry Seal, year 5")}) {
        box->SetText(text);
        box->end(false);
        box->grab();  // the box scrolls its text as it draws it
        QAccessibleTextInterface* t = QAccessible::queryAccessibleInterface(box)->textInterface();
        const QRect boxOnScreen(box->mapToGlobal(QPoint(0, 0)), box->size());
        int shown = 0;
        for (int offset = 0; offset < text.size(); ++offset) {
            const QRect r = t->characterRect(offset);
            ASSERT_FALSE(r.isEmpty()) << offset;
            if (offset > 0) {
                EXPECT_EQ(r.left(), t->characterRect(offset - 1).right() + 1) << offset;
            }
            if (!boxOnScreen.contains(r.center())) continue;
            ++shown;
            EXPECT_EQ(t->offsetAtPoint(r.center()), offset) << text.toStdString() << " " << offset;
            EXPECT_EQ(t->offsetAtPoint(r.topLeft()), offset) << text.toStdString() << " " << offset;
            EXPECT_EQ(t->offsetAtPoint(r.bottomRight()), offset)
                << text.toStdString() << " " << offset;
        }
        EXPECT_GT(shown, 3) << text.toStdString();
        // The last character shows: the box is scrolled to the caret.
        EXPECT_TRUE(boxOnScreen.contains(t->characterRect(int(text.size()) - 1).center()));
        EXPECT_EQ(t->offsetAtPoint(boxOnScreen.bottomRight() + QPoint(5, 5)), -1);
        EXPECT_TRUE(t->characterRect(int(text.size())).isNull());
    }
}

}  // namespace
