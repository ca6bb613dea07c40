// The chart's model: which table, caption and legend the five comparison tests choose,
// the unit, the scaled values and the side panel.
#include "output/chart_model.h"

#include <gtest/gtest.h>

#include <QHash>
#include <map>
#include <vector>

#include "support/printers.h"

namespace orv {
namespace {

// Six totals in grid order: OptOneTotalCost, OptTwoTotalCost, OptOneTotalInflated,
// OptTwoTotalInflated, OptOneTotalValue, OptTwoTotalValue.
using Totals = std::array<QVariant, 6>;
using Cells = std::array<std::optional<double>, 6>;

// A default QVariant is null. It stands for an empty results cell or a null record field in the
// cases below.
const QVariant kNull;

// Table k holds k011, k012, k021, k022, k031, k032: the plotted table shows in the values.
Totals Marked(int k) {
    // Each value encodes its table and its cell. For example, Marked(3) gives 3011, 3012, 3021,
    // 3022, 3031, 3032: the thousands digit is the table, the tens digit is the row (i / 2 + 1)
    // and the units digit is the option (i % 2 + 1). So a wrong table or a swapped cell shows up
    // in the numbers.
    return {k * 1000 + 11, k * 1000 + 12, k * 1000 + 21,
            k * 1000 + 22, k * 1000 + 31, k * 1000 + 32};
}
// Gives the cells expected when table k is charted unchanged and unscaled. Every cell is present.
Cells MarkedCells(int k) {
    Cells c;
    const Totals t = Marked(k);
    for (int i = 0; i < 6; ++i) c[i] = t[i].toDouble();
    return c;
}
// Null totals stay empty cells, and the rest are divided by the unit's divisor. For example,
// Same(big1e6, 1000) gives 1000, 0.05, 0.006, 0.007, 0.008, 0.009.
Cells Same(const Totals& t, double divisor = 1) {
    Cells c;
    for (int i = 0; i < 6; ++i)
        if (!t[i].isNull()) c[i] = t[i].toDouble() / divisor;
    return c;
}

// A record and all four results tables, fed to BuildChartModel through the ChartInputs callbacks.
struct Store {
    // With flag 0 and label "Undefined", only the default schedules can match, unless a case
    // overrides these two fields.
    QHash<QString, QVariant> record{
        {"AnalysisText", "30"}, {"Maintenance", "Low"},   {"InflationRate", 3.5},
        {"InterestRate", 6.0},  {"CustomMaintenance", 0}, {"SurfaceOptionTwoLabel", "Undefined"}};
    // Table k of the enumeration is marked with Marked(k), so the expected cells name the table
    // that was read.
    std::map<ResultsTable, Totals> tables{{ResultsTable::DefaultACAG, Marked(1)},
                                          {ResultsTable::DefaultACAC, Marked(2)},
                                          {ResultsTable::CustomACAG, Marked(3)},
                                          {ResultsTable::CustomACAC, Marked(4)}};

    // The callbacks read this store's maps, so overrides made before build are what the model
    // sees.
    ChartModel build(const QString& list) const {
        ChartInputs in;
        in.record = [this](const QString& f) { return record.value(f); };
        // Finds the cell by matching the field name against TotalField(i / 2, i % 2). For example,
        // i = 3 matches TotalField(1, 1), option two's inflated total. A name outside the six
        // fails the test and yields null.
        in.results = [this](ResultsTable t, const QString& f) {
            for (int i = 0; i < 6; ++i)
                if (TotalField(i / 2, i % 2) == f) return tables.at(t)[i];
            ADD_FAILURE() << "read " << f.toStdString();
            return QVariant();
        };
        in.comparisonText = list;
        return BuildChartModel(in);
    }
};

// One comparison case. An empty table and caption mean that no comparison test matched; the cells
// are then all empty.
struct Case {
    const char* what;
    QVariant flag;   // CustomMaintenance
    QVariant label;  // SurfaceOptionTwoLabel
    const char* list;
    // Each pair replaces the marked totals of that table before build.
    std::vector<std::pair<ResultsTable, Totals>> tables;  // replacing the marked ones
    std::optional<ResultsTable> table;
    std::optional<QString> caption;
    bool legendOne, legendTwo;
    const char* units;
    Cells values;
};

// Each case starts from a fresh Store, so one case's overrides never reach the next.
TEST(ChartModel, ComparisonTestsUnitAndLegend) {
    using T = ResultsTable;
    const Totals zeros{0, 0, 0, 0, 0, 0};
    // The largest cell is exactly 100000, which is not above the limit, so dollars stay. The -9 is
    // charted unscaled.
    const Totals big1e5{100000, 5, 6, 7, 8, -9};
    // 100000.01 is above 100000, so every cell is divided by 1000: 50 becomes 0.05.
    const Totals big1e5c{100000.01, 50, 6, 7, 8, 9};
    // Exactly 1000000 still gives thousands. Millions need a cell above it.
    const Totals big1e6{1000000, 50, 6, 7, 8, 9};
    // The large value sits in the last cell, showing that every cell is checked for the unit, not
    // only the first.
    const Totals big1e6c{3, 50, 6, 7, 8, 1000000.5};
    // -2000000 has the largest size, but the unit stays dollars, so a negative total does not pick
    // the unit.
    const Totals negative{-5000, 1200, -2000000, 1300, -150000, 1400};
    // Option two's construction cost is 0, which hides its legend. Its present worth of 40 is
    // still charted.
    const Totals twoFree{900, 0, 950, 0, 990, 40};
    // Null cells must come back empty, not as 0, and a null cost leaves its legend shown.
    const Totals gaps{kNull, 10, 20, kNull, 30, 40};
    const Totals named{500, 600, 700, 800, 900, 1000};
    const std::vector<Case> cases = {
        {"new project: Aggregate, default, every total 0",
         0,
         "Undefined",
         "Aggregate",
         {{T::DefaultACAG, zeros}},
         T::DefaultACAG,
         "Aggregate Default",
         false,
         false,
         "$ ",
         Same(zeros)},
        {"test 1",
         0,
         "Undefined",
         "Aggregate",
         {},
         T::DefaultACAG,
         "Aggregate Default",
         true,
         true,
         "$ ",
         MarkedCells(1)},
        {"test 2",
         0,
         "Undefined",
         "Hot Mix Asphalt #2",
         {},
         T::DefaultACAC,
         "HMA #2 Default",
         true,
         true,
         "$ ",
         MarkedCells(2)},
        {"test 3",
         1,
         "Undefined",
         "Aggregate",
         {},
         T::CustomACAG,
         "Aggregate Custom",
         true,
         true,
         "$ ",
         MarkedCells(3)},
        {"test 4",
         1,
         "Undefined",
         "Hot Mix Asphalt #2",
         {},
         T::CustomACAC,
         "HMA #2 Custom",
         true,
         true,
         "$ ",
         MarkedCells(4)},
        {"test 5: the user's surface under Custom",
         1,
         "Gravel Road",
         "Gravel Road",
         {},
         T::CustomACAC,
         "Gravel Road",
         true,
         true,
         "$ ",
         MarkedCells(4)},
        {"the user's surface under a default schedule matches nothing",
         0,
         "Gravel Road",
         "Gravel Road",
         {{T::DefaultACAG, big1e6}},
         std::nullopt,
         std::nullopt,
         true,
         true,
         "$ ",
         Cells{}},
        {"an empty list text matches nothing",
         1,
         "Undefined",
         "",
         {},
         std::nullopt,
         std::nullopt,
         true,
         true,
         "$ ",
         Cells{}},
        {"texts compare case-sensitively",
         0,
         "Undefined",
         "aggregate",
         {},
         std::nullopt,
         std::nullopt,
         true,
         true,
         "$ ",
         Cells{}},
        {"a flag of 2 is not 1 but no custom either",
         2,
         "Undefined",
         "Aggregate",
         {},
         T::DefaultACAG,
         "Aggregate Default",
         true,
         true,
         "$ ",
         MarkedCells(1)},
        {"a null flag matches nothing",
         kNull,
         "Undefined",
         "Aggregate",
         {},
         std::nullopt,
         std::nullopt,
         true,
         true,
         "$ ",
         Cells{}},
        {"a null name matches nothing",
         1,
         kNull,
         "",
         {},
         std::nullopt,
         std::nullopt,
         true,
         true,
         "$ ",
         Cells{}},
        {"a name spelled Aggregate: tests 3 and 5, the hidden legend stays hidden",
         1,
         "Aggregate",
         "Aggregate",
         {{T::CustomACAG, zeros}, {T::CustomACAC, named}},
         T::CustomACAC,
         "Aggregate",
         false,
         false,
         "$ ",
         Same(named)},
        {"exactly 100000 keeps dollars; a negative never scales",
         0,
         "Undefined",
         "Aggregate",
         {{T::DefaultACAG, big1e5}},
         T::DefaultACAG,
         "Aggregate Default",
         true,
         true,
         "$ ",
         Same(big1e5)},
        {"100000.01 gives thousands, and 50 is 0.05",
         0,
         "Undefined",
         "Aggregate",
         {{T::DefaultACAG, big1e5c}},
         T::DefaultACAG,
         "Aggregate Default",
         true,
         true,
         "$ x 1,000 ",
         Cells{100.00001, 0.05, 0.006, 0.007, 0.008, 0.009}},
        {"exactly 1000000 gives thousands",
         0,
         "Undefined",
         "Aggregate",
         {{T::DefaultACAG, big1e6}},
         T::DefaultACAG,
         "Aggregate Default",
         true,
         true,
         "$ x 1,000 ",
         Same(big1e6, 1000)},
        {"1000000.5 in any cell gives millions",
         0,
         "Undefined",
         "Aggregate",
         {{T::DefaultACAG, big1e6c}},
         T::DefaultACAG,
         "Aggregate Default",
         true,
         true,
         "$ x 1,000,000 ",
         Cells{3e-6, 5e-5, 6e-6, 7e-6, 8e-6, 1.0000005}},
        {"a negative total cost hides option one; negatives are charted",
         0,
         "Undefined",
         "Aggregate",
         {{T::DefaultACAG, negative}},
         T::DefaultACAG,
         "Aggregate Default",
         false,
         true,
         "$ ",
         Same(negative)},
        {"option two's cost 0 hides its legend, its present worth is charted",
         1,
         "Undefined",
         "Hot Mix Asphalt #2",
         {{T::CustomACAC, twoFree}},
         T::CustomACAC,
         "HMA #2 Custom",
         true,
         false,
         "$ ",
         Same(twoFree)},
        {"empty cells stay empty; an empty cost hides nothing",
         0,
         "Undefined",
         "Hot Mix Asphalt #2",
         {{T::DefaultACAC, gaps}},
         T::DefaultACAC,
         "HMA #2 Default",
         true,
         true,
         "$ ",
         Same(gaps)},
    };
    // Overrides the two deciding record fields and any tables, then builds from the list text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store s;
        s.record["CustomMaintenance"] = c.flag;
        s.record["SurfaceOptionTwoLabel"] = c.label;
        for (const auto& [t, totals] : c.tables) s.tables[t] = totals;
        const ChartModel m = s.build(QString::fromUtf8(c.list));
        EXPECT_EQ(m.table, c.table);
        EXPECT_EQ(m.comparisonCaption, c.caption);
        EXPECT_EQ(m.optionOneLegend, c.legendOne);
        EXPECT_EQ(m.optionTwoLegend, c.legendTwo);
        EXPECT_EQ(m.units, c.units);
        for (int i = 0; i < 6; ++i) {
            // values is indexed [row][option]: row i / 2 is cost, inflated or present worth, and
            // option is i % 2. For example, cell 5 is values[2][1].
            const std::optional<double>& got = m.values[i / 2][i % 2];
            // Presence is compared first, so a value is read only when both sides hold one. An
            // ASSERT failure here ends the whole test, not just this case.
            ASSERT_EQ(got.has_value(), c.values[i].has_value()) << "cell " << i;
            if (got) {
                // A tolerance of a few units in the last place is needed because scaled cells such
                // as 100000.01 / 1000 are not exact.
                EXPECT_DOUBLE_EQ(*got, *c.values[i]) << "cell " << i;
            }
        }
    }
}

// Rates are shown with one decimal and no leading zero: 0 gives ".0 %", and null gives just " %".
// Text fields come through unchanged.
TEST(ChartModel, SidePanelShowsTheRecordAsStored) {
    struct RateCase {
        QVariant rate;
        const char* shown;
    };
    // Both rates read the same value, so one table checks the inflation and the interest
    // formatting.
    const RateCase rates[] = {{3.5, "3.5 %"}, {10, "10.0 %"}, {0, ".0 %"}, {kNull, " %"}};
    for (const RateCase& r : rates) {
        Store s;
        s.record["InflationRate"] = r.rate;
        s.record["InterestRate"] = r.rate;
        const ChartModel m = s.build("Aggregate");
        EXPECT_EQ(m.inflation, r.shown);
        EXPECT_EQ(m.interest, r.shown);
    }
    Store s;
    s.record["Maintenance"] = " ";
    // AnalysisText is a text field; the panel adds " years" to it as stored.
    s.record["AnalysisText"] = "40";
    const ChartModel m = s.build("Aggregate");
    EXPECT_EQ(m.analysisPeriod, "40 years");
    EXPECT_EQ(m.maintenance, " ");
}

// The range always takes in zero. An empty model gives 0 to 1, and all-negative cells give a
// maximum of 0.
TEST(ChartModel, ValueAxisHoldsZeroAndNegativeTotals) {
    ChartModel m;
    EXPECT_EQ(ValueAxisRange(m).min, 0);
    EXPECT_EQ(ValueAxisRange(m).max, 1);
    m.values[0][0] = -5;
    m.values[2][1] = 1.5;
    EXPECT_EQ(ValueAxisRange(m).min, -5);
    EXPECT_EQ(ValueAxisRange(m).max, 1.5);
    // With both set cells negative, the maximum is 0 rather than -5 or -7.
    m.values[2][1] = -7;
    EXPECT_EQ(ValueAxisRange(m).max, 0);
}

// The description reads each cell in whole dollars with thousands separators, whatever unit the
// chart uses, and gives "none" for an empty cell. Rounding turns 7000.4 into 7,000 and 8000.5 into
// 8,001.
TEST(ChartModel, DescriptionGivesEachDesignsTotalsInDollars) {
    const struct {
        const char* what;
        Totals totals;  // grid order, as Marked
        const char* description;
    } cases[] = {
        {"dollars",
         {6400, 1000, 12000, 9000, 7000.4, 8000.5},
         "Hot Mix Asphalt: Construction Cost $ 6,400, Future Value $ 12,000, Present Worth "
         "$ 7,000; Aggregate Default: Construction Cost $ 1,000, Future Value $ 9,000, Present "
         "Worth $ 8,001"},
        // Shown in millions on the chart, read in dollars.
        {"millions",
         {1234567, 0, 2345678, 1, 345678, 2},
         "Hot Mix Asphalt: Construction Cost $ 1,234,567, Future Value $ 2,345,678, Present "
         "Worth $ 345,678; Aggregate Default: Construction Cost $ 0, Future Value $ 1, Present "
         "Worth $ 2"},
        {"empty cells",
         {kNull, 5, kNull, 6, kNull, 7},
         "Hot Mix Asphalt: Construction Cost none, Future Value none, Present Worth none; "
         "Aggregate Default: Construction Cost $ 5, Future Value $ 6, Present Worth $ 7"},
    };
    for (const auto& c : cases) {
        Store s;
        // Only DefaultACAG is replaced, because flag 0 with the list "Aggregate" charts that
        // table.
        s.tables[ResultsTable::DefaultACAG] = c.totals;
        const ChartModel m = s.build("Aggregate");
        // Column 0 takes the first name and column 1 takes the caption "Aggregate Default". The
        // leading space of " Hot Mix Asphalt" does not appear in the expected text.
        EXPECT_EQ(ChartDescription(m, {" Hot Mix Asphalt", *m.comparisonCaption}), c.description)
            << c.what;
    }
}

}  // namespace
}  // namespace orv
