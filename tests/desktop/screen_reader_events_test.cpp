// What a screen reader hears over the accessibility bus while Calculate fills a results
// window: what changed, not every name and text set again to what it was.
#include <gtest/gtest.h>

#include <QMap>
#include <initializer_list>
#include <utility>

#include "analysis/custom_asphalt/fm_custom_acac.h"
#include "analysis/default/fm_default_acag.h"
#include "desktop/desktop_fixture.h"
#include "desktop/screen_reader.h"
#include "inputs/fm_data_entry.h"
#include "shell/mdi_main.h"

namespace orv::desktop {
namespace {

// The events by kind, most first, and the first of the commonest kind, for a failure.
std::string Summary(const QStringList& events) {
    QMap<QString, int> kinds;
    for (const QString& e : events) ++kinds[e.section(QLatin1Char(' '), 0, 0)];
    QList<std::pair<int, QString>> byCount;
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it) byCount.append({it.value(), it.key()});
    std::sort(byCount.begin(), byCount.end(), std::greater<>());
    QStringList lines;
    for (const auto& [count, kind] : byCount) lines << QStringLiteral("%1 %2").arg(count).arg(kind);
    if (!byCount.isEmpty()) {
        int shown = 0;
        for (const QString& e : events)
            if (e.startsWith(byCount.first().second + QLatin1Char(' ')) && shown++ < 12)
                lines << QStringLiteral("  ") + e;
    }
    return lines.join(QLatin1Char('\n')).toStdString();
}

class ScreenReaderEventsTest : public DesktopTest {};

// Calculate sends what a screen reader needs to follow the new window; with nothing changed,
// a second Calculate changes nothing a reader hears of, and sends next to nothing. A custom
// window's first opening, its nine rows of two options filled, stays within what a reader
// takes at once.
TEST_F(ScreenReaderEventsTest, CalculateSendsWhatChangedAndLittleMore) {
    closeSplash();
    FmDataEntry& entry = main().fmDataEntry();
    const struct {
        const char* maintenance;
        bool custom;
        int firstAtMost;
    } cases[] = {
        {"Moderate", false, 400},
        {"Custom", true, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maintenance);
        Recordset& record = main().rstVORN;
        record.Edit();
        for (const auto& [field, value] : std::initializer_list<std::pair<const char*, QVariant>>{
                 {"Length", 5280},
                 {"Width", 24},
                 {"Area", 126720},
                 {"SurfaceDepthOne", 4.0},
                 {"BaseCourseOne", 8.0},
                 {"SurfaceDepthTwo", 6.0},
                 {"BaseCourseTwo", 6.0},
                 {"SurfaceTwo", c.custom ? "Hot Mix Asphalt #2" : "Aggregate"},
                 {"InflationRate", 3.5},
                 {"InterestRate", 6.0},
                 {"LowMaintenance", 0},
                 {"ModMaintenance", c.custom ? 0 : 1},
                 {"HighMaintenance", 0},
                 {"CustomMaintenance", c.custom ? 1 : 0},
                 {"Maintenance", c.maintenance}})
            record.SetField(QString::fromLatin1(field), value);
        record.Update();
        entry.ResetEntries();
        Form& results = c.custom ? static_cast<Form&>(main().fmCustomACAC())
                                 : static_cast<Form&>(main().fmDefaultACAG());
        QStringList first, again;
        auto calculate = [&] {
            entry.CmdCompute->click();
            ASSERT_TRUE(eventually([&] { return results.isVisible(); }, "the results window"));
        };
        ASSERT_TRUE(ScreenReader::Instance().Listen(calculate, first, "the first Calculate"));
        // The user goes back to the data entry window and calculates again.
        entry.Show();
        ASSERT_TRUE(eventually([&] { return entry.isActiveWindow(); }, "back to data entry"));
        ASSERT_TRUE(ScreenReader::Instance().Listen(calculate, again, "Calculate again"));
        EXPECT_LE(first.size(), c.firstAtMost) << Summary(first);
        EXPECT_LT(again.size(), 50) << Summary(again);
        // The window itself is announced each time.
        for (const QStringList* heard : {&first, &again}) {
            EXPECT_TRUE(std::any_of(heard->cbegin(), heard->cend(), [](const QString& e) {
                return e.startsWith(QStringLiteral("window:activate"));
            })) << Summary(*heard);
        }
    }
}

}  // namespace
}  // namespace orv::desktop
