// A screen reader's review reads each list as the window shows it: by the text the list shows,
// as it reads a text box by its text, and by the list's name only where it shows nothing.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QRegularExpression>

#include "analysis/custom_aggregate/fm_custom_acag.h"
#include "custom_window_fixture.h"
#include "platform/windows/form.h"

using namespace orv;
using namespace orv::test;

namespace {

// What review reads of a control on its line: the line of its text where it has a text with a
// word in it, read only where the text stands within the control; else its name.
QString Reviewed(QWidget* control) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control);
    QAccessibleTextInterface* text = a->textInterface();
    static const QRegularExpression word(QStringLiteral("\\w"));
    if (!text || !text->text(0, text->characterCount()).contains(word))
        return a->text(QAccessible::Name);
    int start = -1, end = -1;
    const QString line = text->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
    const QRect shown(control->mapToGlobal(QPoint()), control->size());
    for (int i = start; i < end; ++i)
        if (!shown.contains(text->characterRect(i).center()))
            return QStringLiteral("<character %1 of \"%2\" outside the control>").arg(i).arg(line);
    return line;
}

class ListReviewTest : public CustomWindowTest {};

TEST_F(ListReviewTest, TheDataEntryListsAreReadByTheirValues) {
    enterProject("Aggregate");
    FmDataEntry& w = entry();
    pick(w.CbxMonth, 5);
    type(w.CbxYear, "2039");
    const struct {
        ComboBox* list;
        const char* read;
    } cases[] = {
        {w.CbxMonth, "Jun"},     {w.CbxYear, "2039"},     {w.CbxAnalysisPeriod, "30"},
        {w.CbxSalvageOne, "10"}, {w.CbxSalvageTwo, "20"}, {w.CbxSurfaceTwo, "Aggregate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list->objectName().toStdString());
        EXPECT_EQ(Reviewed(c.list), c.read);
    }
    // Emptied, a list is read by its name.
    type(w.CbxYear, "");
    EXPECT_EQ(Reviewed(w.CbxYear), "Project Date: Year");
}

TEST_F(ListReviewTest, TheActivitiesOfACustomScheduleAreReadAsPickedOrTyped) {
    enterProject("Aggregate");
    calculate();
    FmCustomACAG& w = main().fmCustomACAG();
    ASSERT_TRUE(w.Visible());
    layRow(w, 0, 0, 0, "5");
    layRow(w, 0, 1, QString("Overlay"), "10", "1.5");
    EXPECT_EQ(Reviewed(w.Opt(0).Activity[0]), "Fog Seal");
    EXPECT_EQ(Reviewed(w.Opt(0).Activity[1]), "Overlay");
    EXPECT_EQ(Reviewed(w.Opt(1).Activity[4]), "Blade") << "a row not laid shows the first entry";
    // A list the user emptied is read by its name.
    ComboBox* emptied = w.Opt(0).Activity[2];
    type(emptied, "");
    EXPECT_EQ(Reviewed(emptied), "Hot Mix Asphalt, row 3: Activity");
}

// Every list of every window, shown with its window, is read by the text it shows.
TEST_F(ListReviewTest, EveryListIsReadByTheTextItShows) {
    int lists = 0;
    for (Form* window : main().AllWindows()) {
        for (ComboBox* list : window->findChildren<ComboBox*>()) {
            if (!list->isVisibleTo(window)) continue;
            ++lists;
            const QString shown = QStringLiteral("Entry %1").arg(lists);
            list->SetText(shown);
            EXPECT_EQ(Reviewed(list), shown)
                << window->objectName().toStdString() << "." << list->objectName().toStdString();
        }
    }
    EXPECT_GT(lists, 20);
}

}  // namespace
