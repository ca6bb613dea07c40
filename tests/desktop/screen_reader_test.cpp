// What a screen reader reads of Orvalen over the accessibility bus: text boxes that answer
// every query at once and announce their focus first, and windows and boxes named.
#include "desktop/screen_reader.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QChartView>
#include <QComboBox>
#include <QRegularExpression>
#include <chrono>
#include <cstring>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "analysis/custom_aggregate/fm_custom_acag.h"
#include "analysis/default/fm_default_acag.h"
#include "desktop/desktop_fixture.h"
#include "desktop/entered_project.h"
#include "inputs/fm_costs.h"
#include "inputs/fm_data_entry.h"
#include "inputs/fm_define_options.h"
#include "output/fm_plot_results.h"
#include "platform/accessible/accessible.h"
#include "platform/printing/printer_setup.h"
#include "shell/mdi_main.h"
#include "support/reading_order.h"

#undef signals
#include <atspi/atspi.h>

namespace orv::desktop {
namespace {

// How long a whole walk of the application may take: many queries, each within kAnswerMs.
constexpr int kWalkMs = 30000;

const char* const kBoundaries[] = {"char",         "word start", "word end", "sentence start",
                                   "sentence end", "line start", "line end"};

// A piece of a box's text as a reader asks for it over the bus, or the error it met.
struct Piece {
    QString text;
    int start = -1, end = -1;
    QString error;
};

Piece ToPiece(AtspiTextRange* range, GError* error) {
    Piece piece;
    if (error) {
        piece.error = QString::fromUtf8(error->message);
        g_error_free(error);
    }
    if (range) {
        piece.text = QString::fromUtf8(range->content);
        piece.start = range->start_offset;
        piece.end = range->end_offset;
        g_boxed_free(ATSPI_TYPE_TEXT_RANGE, range);
    }
    return piece;
}

// One text query as a screen reader makes it, and how it was answered.
struct Query : Piece {
    QString box;
    int offset = 0;
    int boundary = 0;
    long long ms = 0;
};

// Every query of every boundary at every offset of the text box `name`, the end included.
std::vector<Query> AskEveryOffset(AtspiAccessible* app, const QString& name) {
    std::vector<Query> queries;
    AtspiAccessible* box = FindAccessible(app, QStringLiteral("text"), name);
    if (!box) return queries;
    AtspiText* text = atspi_accessible_get_text_iface(box);
    const int count = text ? atspi_text_get_character_count(text, nullptr) : 0;
    for (int boundary = ATSPI_TEXT_BOUNDARY_CHAR; text && boundary <= ATSPI_TEXT_BOUNDARY_LINE_END;
         ++boundary) {
        for (int offset = 0; offset <= count; ++offset) {
            Query q;
            q.box = name;
            q.offset = offset;
            q.boundary = boundary;
            GError* error = nullptr;
            const auto started = std::chrono::steady_clock::now();
            AtspiTextRange* range = atspi_text_get_text_at_offset(
                text, offset, AtspiTextBoundaryType(boundary), &error);
            q.ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now() - started)
                       .count();
            static_cast<Piece&>(q) = ToPiece(range, error);
            queries.push_back(q);
        }
    }
    if (text) g_object_unref(text);
    g_object_unref(box);
    return queries;
}

class ScreenReaderTest : public DesktopTest {
  protected:
    testing::AssertionResult ask(const std::function<void(AtspiAccessible*)>& ask,
                                 const std::string& what) {
        return ScreenReader::Instance().Ask(ask, what, kWalkMs);
    }
    // A project as a user would have typed it, loaded into the data entry window, with the
    // planned maintenance `level` ("Moderate" or "Custom"), then Calculate.
    void calculate(const char* level) {
        EnterProject(main(), qstrcmp(level, "Custom") == 0);
        main().fmDataEntry().CmdCompute->click();
    }
};

// A braille display asks for the caret's line, word or sentence; after typing, the caret
// stands at the end of the text. Every query answers at once, there as anywhere.
TEST_F(ScreenReaderTest, EveryTextQueryAnswersAtOnceTheEndOfABoxIncluded) {
    closeSplash();
    FmDataEntry& entry = main().fmDataEntry();
    entry.TbxName->SetText(QStringLiteral("New Project"));
    entry.TbxLength->SetText(QStringLiteral("0"));
    entry.CbxAnalysisPeriod->SetText(QStringLiteral("20"));
    const struct {
        const char* name;
        const char* text;
    } boxes[] = {
        {"Name", "New Project"},
        {"Length ( ft )", "0"},
        {"Analysis Period ( yrs )", "20"},  // a list's edit line
    };
    for (const auto& box : boxes) {
        std::vector<Query> queries;
        ASSERT_TRUE(ask(
            [&](AtspiAccessible* app) {
                queries = AskEveryOffset(app, QString::fromLatin1(box.name));
            },
            std::string("text queries of the box ") + box.name));
        const int length = int(qstrlen(box.text));
        ASSERT_EQ(queries.size(), std::size(kBoundaries) * (length + 1)) << box.name;
        for (const Query& q : queries) {
            const std::string what = std::string(box.name) + ": " + kBoundaries[q.boundary] +
                                     " at offset " + std::to_string(q.offset);
            EXPECT_TRUE(q.error.isEmpty()) << what << ": " << q.error.toStdString();
            EXPECT_LT(q.ms, kAnswerMs) << what;
            // At the end, a line is the whole text, as anywhere in a one-line box.
            if (q.offset == length && q.boundary >= ATSPI_TEXT_BOUNDARY_LINE_START) {
                EXPECT_EQ(q.text, box.text) << what;
            }
        }
    }
}

// Windows without a caption and the first design's surface depth box are named.
TEST_F(ScreenReaderTest, WindowsAndBoxesHaveNames) {
    main().fmPlotResults().Show();
    const struct {
        QList<Step> path;
        const char* what;
    } cases[] = {
        {{{"layered pane", ""}, {"frame", "Orvalen"}}, "the splash"},
        {{{"layered pane", ""}, {"frame", "Project Data Entry"}}, "the data entry window"},
        {{{"", "Results Chart"}}, "the chart window"},
        {{{"frame", "Project Data Entry"},
          {"text", "Hot Mix Asphalt Pavement: Surface Depth ( in )"}},
         "the first design's surface depth box"},
    };
    for (const auto& c : cases) {
        std::optional<AccessibleFacts> facts;
        ASSERT_TRUE(ask([&](AtspiAccessible* app) { facts = FactsAt(app, c.path); }, c.what));
        EXPECT_TRUE(facts.has_value()) << c.what << " is not found by its name";
    }
}

// The accessibility events that reach a screen reader while one lives, as the program's handler
// decides, in order, each with its object; meanwhile none goes out on the bus.
class AccessibleEventLog {
  public:
    AccessibleEventLog() {
        events_.clear();
        previous_ = QAccessible::installUpdateHandler(&record);
    }
    ~AccessibleEventLog() { QAccessible::installUpdateHandler(previous_); }
    AccessibleEventLog(const AccessibleEventLog&) = delete;
    AccessibleEventLog& operator=(const AccessibleEventLog&) = delete;

    // The events of `object` up to its first focus event; none when it had no focus event.
    static std::optional<QList<QAccessible::Event>> UntilFocus(const QObject* object) {
        QList<QAccessible::Event> events;
        for (const auto& [from, type] : events_) {
            if (from != object) continue;
            if (type == QAccessible::Focus) return events;
            events << type;
        }
        return std::nullopt;
    }
    // Every event of `object`, in order.
    static QList<QAccessible::Event> Of(const QObject* object) {
        QList<QAccessible::Event> events;
        for (const auto& [from, type] : events_)
            if (from == object) events << type;
        return events;
    }

  private:
    static void record(QAccessibleEvent* e) {
        if (ReachesScreenReader(*e)) events_.emplace_back(e->object(), e->type());
    }
    static inline std::vector<std::pair<const QObject*, QAccessible::Event>> events_;
    QAccessible::UpdateHandler previous_ = nullptr;
};

// A screen reader takes a caret move in a box that has not announced the focus yet for the
// focus itself, silently, and drops the focus that follows as old news: the box's name is
// never said. Tabbed into, the empty boxes of a new project announce the focus before any
// caret move, as the boxes with a text do.
TEST_F(ScreenReaderTest, AnEmptyBoxTabbedIntoAnnouncesItsFocusBeforeAnyCaretMove) {
    closeSplash();
    FmDataEntry& entry = main().fmDataEntry();
    ASSERT_TRUE(QAccessible::isActive()) << "no accessibility bus";
    entry.CbxYear->setFocus();
    ASSERT_TRUE(
        eventually([&] { return entry.CbxYear->hasFocus(); }, "the year list has the keys"));
    const AccessibleEventLog log;
    for (TextBox* box : {entry.TbxLength, entry.TbxWidth}) {
        const std::string name = box->objectName().toStdString();
        ASSERT_TRUE(box->Text().isEmpty()) << name;
        x().PressKey("Tab");
        ASSERT_TRUE(eventually([&] { return box->hasFocus(); }, "Tab to " + name));
        const std::optional<QList<QAccessible::Event>> before = log.UntilFocus(box);
        ASSERT_TRUE(before.has_value()) << name << " announced no focus";
        EXPECT_FALSE(before->contains(QAccessible::TextCaretMoved))
            << name << ": a caret move before the focus";
    }
}

// "role: name" as ReadFacts gives a child, less its role.
QStringList Names(const QStringList& children) {
    QStringList names;
    for (const QString& c : children) names << c.section(QStringLiteral(": "), 1);
    return names;
}

// The whole text an accessible shows through its text interface; none without one.
std::optional<QString> ShownText(AtspiAccessible* accessible) {
    AtspiText* text = atspi_accessible_get_text_iface(accessible);
    if (!text) return std::nullopt;
    gchar* all = atspi_text_get_text(text, 0, -1, nullptr);
    const QString shown = QString::fromUtf8(all ? all : "");
    g_free(all);
    g_object_unref(text);
    return shown;
}

// A list that takes no typing, the printer list of Print Setup, gives the printer it shows
// as its value and its text, which a screen reader reads on focus, by Where Am I and in
// review, and its entries as the open list's children.
TEST_F(ScreenReaderTest, ThePrinterListGivesThePrinterShownAndItsEntries) {
    closeSplash();
    PrinterSetupDialog dialog({QStringLiteral("Office"), QStringLiteral("Plotter")},
                              QStringLiteral("Plotter"), {});
    dialog.show();
    auto* list = dialog.findChild<QComboBox*>(QStringLiteral("CbxPrinter"));
    ASSERT_TRUE(eventually([&] { return list->isVisible(); }, "Print Setup shows"));
    struct Read {
        std::optional<QString> text;
        AccessibleFacts list, entries;
    };
    auto read = [&] {
        std::optional<Read> got;
        EXPECT_TRUE(ask(
            [&](AtspiAccessible* app) {
                AtspiAccessible* box =
                    FindAccessible(app, QStringLiteral("combo box"), QStringLiteral("Name"));
                if (!box) return;
                got = Read{ShownText(box), ReadFacts(box), {}};
                if (AtspiAccessible* open = atspi_accessible_get_child_at_index(box, 0, nullptr)) {
                    got->entries = ReadFacts(open);
                    g_object_unref(open);
                }
                g_object_unref(box);
            },
            "the printer list"));
        return got;
    };
    std::optional<Read> got = read();
    ASSERT_TRUE(got.has_value()) << "no list named Name";
    EXPECT_EQ(got->text, QStringLiteral("Plotter"));
    EXPECT_EQ(got->entries.role, QStringLiteral("list"))
        << got->list.children.join(' ').toStdString();
    EXPECT_EQ(Names(got->entries.children), QStringList({"Office", "Plotter"}));

    // Another printer chosen is read as the list shows it.
    list->setCurrentIndex(0);
    got = read();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->text, QStringLiteral("Office"));
}

// After Calculate, the results window reads on the bus as in the window: its headings, each
// figure with its design, row and column, then its buttons; the chart gives its totals.
TEST_F(ScreenReaderTest, FiguresAreReadWithTheirRowAndColumnAndTheChartGivesItsTotals) {
    closeSplash();
    calculate("Moderate");
    FmDefaultACAG& results = main().fmDefaultACAG();
    ASSERT_TRUE(eventually([&] { return results.isVisible(); }, "the results window shows"));

    const QString window = QAccessible::queryAccessibleInterface(&results)->text(QAccessible::Name);
    const QStringList expected = test::ReadingOrder(&results);
    std::optional<AccessibleFacts> facts;
    ASSERT_TRUE(ask(
        [&](AtspiAccessible* app) {
            facts = FactsAt(app, {{"", window}});
        },
        "the results window's children"));
    ASSERT_TRUE(facts.has_value()) << "no window named " << window.toStdString();
    // A few groups, read a level at a time, give the window's controls in its order.
    EXPECT_LE(facts->children.size(), 4) << facts->children.join(' ').toStdString();
    const QStringList read = Names(facts->controls);
    EXPECT_EQ(read, expected);
    ASSERT_GE(read.size(), 8);
    EXPECT_EQ(read.first(), QStringLiteral("Moderate Maintenance"));
    EXPECT_EQ(read.mid(read.size() - 3), QStringList({"Plot Graph", "Print Form", "Close"}));
    EXPECT_TRUE(read.contains(QStringLiteral("Hot Mix Asphalt, Slurry Seal, Year: 7")));
    // Every figure says its design, row and column; no empty cell is met.
    static const QRegularExpression figure(QStringLiteral("^[^,]+, [^,]+, [^:]+: \\$ ?[0-9,]+$"));
    int figures = 0;
    for (const QString& name : read) {
        EXPECT_FALSE(name.trimmed().isEmpty());
        if (name.contains(QStringLiteral("$"))) {
            EXPECT_TRUE(figure.match(name).hasMatch()) << name.toStdString();
            ++figures;
        }
    }
    EXPECT_GT(figures, 20) << read.join(QStringLiteral(" | ")).toStdString();

    results.CmdPlotGraph->click();
    const QString chartName =
        QStringLiteral("Chart of the Construction Cost, Future Value and Present Worth totals");
    ASSERT_TRUE(ask(
        [&](AtspiAccessible* app) {
            facts = FactsAt(app, {{"", "Results Chart"}, {"", chartName}});
        },
        "the chart"));
    ASSERT_TRUE(facts.has_value()) << "no chart named " << chartName.toStdString();
    const QString& totals = facts->description;
    for (const char* part :
         {"Hot Mix Asphalt: Construction Cost $ ", "Aggregate Default: Construction Cost $ ",
          "Future Value $ ", "Present Worth $ "}) {
        EXPECT_TRUE(totals.contains(QString::fromLatin1(part)))
            << part << " not in " << totals.toStdString();
    }
    const QString inProcess =
        QAccessible::queryAccessibleInterface(main().fmPlotResults().MSChartCosts)
            ->text(QAccessible::Description);
    EXPECT_EQ(totals, inProcess);
}

// A screen reader says the title of the window the user is in from the window on the bus:
// each window stands there as a frame, Define Options as a dialog, named by its caption, or
// by its name where it shows none.
TEST_F(ScreenReaderTest, WindowsStandAsFramesAndDialogsNamedByTheirCaptions) {
    closeSplash();
    const struct {
        const char* what;
        std::function<void()> show;
        Form* window;
        const char* role;
        const char* name;
    } cases[] = {
        {"the results window", [&] { calculate("Moderate"); }, &main().fmDefaultACAG(), "frame",
         "Default Design Comparitive Analysis - Asphalt Cement Concrete vs Aggregate Pavement"},
        {"the chart window", [&] { main().fmDefaultACAG().CmdPlotGraph->click(); },
         &main().fmPlotResults(), "frame", "Results Chart"},
        {"the custom window", [&] { calculate("Custom"); }, &main().fmCustomACAG(), "frame",
         "Custom Design Comparitive Analysis"},
        {"the unit cost window", [&] { main().fmCosts().Show(); }, &main().fmCosts(), "frame",
         "Life Cycle Materials Costs"},
        {"Define Options", [&] { main().fmDefineOptions().Show(); }, &main().fmDefineOptions(),
         "dialog", "Define Optional Construction Or Maintenance Options"},
    };
    for (const auto& c : cases) {
        c.show();
        ASSERT_TRUE(
            eventually([&] { return c.window->isVisible(); }, std::string(c.what) + " shows"));
        std::optional<AccessibleFacts> facts;
        ASSERT_TRUE(ask([&](AtspiAccessible* app) { facts = ReadFacts(app); },
                        std::string("the windows beside ") + c.what));
        const QString expected = QString::fromLatin1(c.role) + ": " + c.name;
        EXPECT_TRUE(facts->children.contains(expected))
            << c.what << ": no " << expected.toStdString() << " among "
            << facts->children.join(QStringLiteral(" | ")).toStdString();
    }
}

// What a reader reads of the box `name` at its caret as it moves by words: the caret, the word
// at it and the word before it by their starts, and the word at it by the newer granularity
// call.
struct AtCaret {
    int caret = -1;
    Piece at, before, string;
};

AtCaret ReadAtCaret(AtspiAccessible* app, const QString& name) {
    AtCaret read;
    AtspiAccessible* box = FindAccessible(app, QStringLiteral("text"), name);
    if (!box) return read;
    if (AtspiText* text = atspi_accessible_get_text_iface(box)) {
        read.caret = atspi_text_get_caret_offset(text, nullptr);
        GError* error = nullptr;
        AtspiTextRange* range =
            atspi_text_get_text_at_offset(text, read.caret, ATSPI_TEXT_BOUNDARY_WORD_START, &error);
        read.at = ToPiece(range, error);
        error = nullptr;
        range = atspi_text_get_text_before_offset(text, read.caret, ATSPI_TEXT_BOUNDARY_WORD_START,
                                                  &error);
        read.before = ToPiece(range, error);
        error = nullptr;
        range =
            atspi_text_get_string_at_offset(text, read.caret, ATSPI_TEXT_GRANULARITY_WORD, &error);
        read.string = ToPiece(range, error);
        g_object_unref(text);
    }
    g_object_unref(box);
    return read;
}

// Ctrl+Right moves the caret to the next word's start; a reader says the word it passed, the
// piece from the word's start it stood at to the next ("Route "), then the last word ("9").
TEST_F(ScreenReaderTest, CtrlRightReadsEachWordOfABox) {
    closeSplash();
    FmDataEntry& entry = main().fmDataEntry();
    entry.TbxName->SetText(QStringLiteral("Route 9"));
    entry.TbxName->setFocus();
    ASSERT_TRUE(eventually([&] { return entry.TbxName->hasFocus(); }, "the name box has the keys"));
    x().PressKey("Home");
    ASSERT_TRUE(eventually([&] { return entry.TbxName->cursorPosition() == 0; }, "Home"));
    struct Want {
        const char* text;
        int start, end;
    };
    const struct {
        int caret;
        Want at, before;
        const char* word;
    } steps[] = {
        {0, {"Route ", 0, 6}, {"", 0, 0}, "Route"},
        {6, {"9", 6, 7}, {"Route ", 0, 6}, "9"},
        {7, {"9", 6, 7}, {"Route ", 0, 6}, "9"},
    };
    for (const auto& step : steps) {
        if (step.caret > 0) {
            x().PressKey("Right", "Control_L");
            ASSERT_TRUE(eventually([&] { return entry.TbxName->cursorPosition() == step.caret; },
                                   "Ctrl+Right to " + std::to_string(step.caret)));
        }
        AtCaret read;
        ASSERT_TRUE(
            ask([&](AtspiAccessible* app) { read = ReadAtCaret(app, QStringLiteral("Name")); },
                "the name box's words"));
        const std::string where = "caret " + std::to_string(step.caret);
        EXPECT_EQ(read.caret, step.caret) << where;
        for (const auto& [got, want, what] :
             {std::tuple(read.at, step.at, "at"), std::tuple(read.before, step.before, "before")}) {
            EXPECT_TRUE(got.error.isEmpty())
                << where << " " << what << ": " << got.error.toStdString();
            EXPECT_EQ(got.text, want.text) << where << " " << what;
            EXPECT_EQ(std::pair(got.start, got.end), std::pair(want.start, want.end))
                << where << " " << what;
        }
        // The word-granularity call is not served by the toolkit's bridge on every release (it
        // answers with an error); where it is, the bridge asks for the same boundary as a word's
        // start, so the word comes with the blanks after it.
        if (read.string.error.isEmpty()) {
            EXPECT_EQ(read.string.text.trimmed(), step.word) << where << " by granularity";
        }
    }
}

// A screen reader reads a box's selection with its focus. The selection the keyboard makes as
// it arrives, and takes off as it leaves, is not told apart from it: told before the focus, the
// text is said before the box's name and again after it; told as the keyboard leaves,
// "unselected" is said. The user sees the same selections as ever.
TEST_F(ScreenReaderTest, TheSelectionTheKeyboardMakesIsReadWithTheFocusOnly) {
    closeSplash();
    FmDataEntry& entry = main().fmDataEntry();
    ASSERT_TRUE(QAccessible::isActive()) << "no accessibility bus";
    entry.TbxLength->SetText(QStringLiteral("5280"));
    entry.TbxWidth->SetText(QStringLiteral("24"));
    entry.TbxTo->setFocus();
    ASSERT_TRUE(eventually([&] { return entry.TbxTo->hasFocus(); }, "the To box has the keys"));
    // The boxes and the lists' edit lines alike.
    auto edit = [](QWidget* control) {
        auto* list = qobject_cast<QComboBox*>(control);
        return list ? list->lineEdit() : static_cast<QLineEdit*>(control);
    };
    const AccessibleEventLog log;
    const struct {
        const char* key;
        QWidget* to;
        QWidget* from;
    } moves[] = {
        {"Tab", entry.CbxMonth, entry.TbxTo},
        {"Tab", entry.CbxYear, entry.CbxMonth},
        {"Tab", entry.TbxLength, entry.CbxYear},
        {"Tab", entry.TbxWidth, entry.TbxLength},
        {"ISO_Left_Tab", entry.TbxLength, entry.TbxWidth},
    };
    for (const auto& move : moves) {
        const std::string name = move.to->objectName().toStdString();
        x().PressKey(move.key, std::strcmp(move.key, "Tab") ? "Shift_L" : nullptr);
        ASSERT_TRUE(
            eventually([&] { return move.to->hasFocus(); }, std::string(move.key) + " to " + name));
        EXPECT_EQ(edit(move.to)->selectedText(), edit(move.to)->text()) << name;
        EXPECT_FALSE(edit(move.from)->hasSelectedText()) << name;
    }
    for (QWidget* control :
         {static_cast<QWidget*>(entry.CbxMonth), static_cast<QWidget*>(entry.CbxYear),
          static_cast<QWidget*>(entry.TbxLength), static_cast<QWidget*>(entry.TbxWidth)}) {
        const std::string name = control->objectName().toStdString();
        EXPECT_TRUE(log.Of(control).contains(QAccessible::Focus)) << name;
        EXPECT_FALSE(log.Of(edit(control)).contains(QAccessible::TextSelectionChanged))
            << name << ": its selection told apart from its focus";
    }
}

}  // namespace
}  // namespace orv::desktop
