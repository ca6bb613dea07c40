/*
 * Turns a project record and its results tables into the numbers and captions for a cost chart
 * with three categories and two designs. BuildChartModel reads the record's texts and rates, then
 * picks a results table from the custom-maintenance flag and the comparison surface text. It
 * copies that table's six totals, decides whether each legend shows, and finally scales all six
 * values to dollars, thousands or millions. ValueAxisRange and ChartDescription only read the
 * finished model, and ChartDescription multiplies the divisor back in to show full amounts.
 * TotalField and TableName supply the field and table names that the lookups use.
 */
#include "output/chart_model.h"

#include <algorithm>

#include "analysis/common/money.h"
#include "common/format.h"
#include "inputs/entry_rules.h"

namespace orv {
namespace {

// A number held by a field; none for null or a text that is no number.
std::optional<double> NumberOf(const QVariant& v) {
    // Null and invalid values both give none rather than zero, so a missing total stays distinct
    // from a zero one.
    if (v.isNull() || !v.isValid()) return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) return std::nullopt;
    return d;
}

QString TextOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// A rate with one decimal and no leading zero, then " %": 3.5 gives "3.5 %", 0 ".0 %".
QString RateText(const QVariant& v) {
    QString shown;
    // A null rate still gets the suffix and shows as " %".
    if (v.isNull()) {
        shown = QString();
    } else if (v.typeId() == QMetaType::QString) {
        shown = FormatByPattern(v.toString(), QStringLiteral("#.0"));
    } else {
        shown = FormatByPattern(v.toDouble(), QStringLiteral("#.0"));
    }
    return shown + QStringLiteral(" %");
}

}  // namespace

// A value outside the four enumerators falls through to an empty name.
QString TableName(ResultsTable table) {
    switch (table) {
        case ResultsTable::DefaultACAG:
            return QStringLiteral("DefaultACAG");
        case ResultsTable::DefaultACAC:
            return QStringLiteral("DefaultACAC");
        case ResultsTable::CustomACAG:
            return QStringLiteral("CustomACAG");
        case ResultsTable::CustomACAC:
            return QStringLiteral("CustomACAC");
    }
    return QString();
}

const QStringList& ChartCategories() {
    static const QStringList categories{QStringLiteral("Construction Cost"),
                                        QStringLiteral("Future Value"),
                                        QStringLiteral("Present Worth")};
    return categories;
}

// row must lie in 0..2 to pick Cost, Inflated or Value, and option 0 picks the first design, any
// other the second. For example, row 2 with option 1 gives "OptTwoTotalValue".
QString TotalField(int row, int option) {
    static const char* const kKinds[] = {"Cost", "Inflated", "Value"};
    return QString::fromLatin1(option == 0 ? "OptOneTotal" : "OptTwoTotal") +
           QString::fromLatin1(kKinds[row]);
}

ChartModel BuildChartModel(const ChartInputs& in) {
    ChartModel m;
    // A null AnalysisText still gives " years".
    m.analysisPeriod = TextOf(in.record(QStringLiteral("AnalysisText"))) + QStringLiteral(" years");
    m.maintenance = TextOf(in.record(QStringLiteral("Maintenance")));
    m.inflation = RateText(in.record(QStringLiteral("InflationRate")));
    m.interest = RateText(in.record(QStringLiteral("InterestRate")));

    // Five tests, each on its own: a later one runs whether or not an earlier one matched,
    // and a later match replaces the grid and the caption. A null flag matches none.
    struct Test {
        bool custom;
        const QString* text;  // none: the user-named surface
        ResultsTable table;
        const char* caption;
    };
    // The fifth test compares against the user's own surface name from SurfaceOptionTwoLabel,
    // takes its caption from the same field, and reads the CustomACAC table like the fourth test.
    const Test tests[] = {
        {false, &kAggregate, ResultsTable::DefaultACAG, "Aggregate Default"},
        {false, &kAsphaltTwo, ResultsTable::DefaultACAC, "HMA #2 Default"},
        {true, &kAggregate, ResultsTable::CustomACAG, "Aggregate Custom"},
        {true, &kAsphaltTwo, ResultsTable::CustomACAC, "HMA #2 Custom"},
        {true, nullptr, ResultsTable::CustomACAC, nullptr},
    };
    const std::optional<double> flag = NumberOf(in.record(QStringLiteral("CustomMaintenance")));
    for (const Test& t : tests) {
        // A flag of exactly 1 selects the custom tests, and any other number selects the default
        // ones. For example, flag 0 with comparisonText equal to kAggregate matches only the first
        // test.
        if (!flag || (*flag == 1) != t.custom) continue;
        if (t.text) {
            if (in.comparisonText != *t.text) continue;
        } else {
            const QVariant label = in.record(QStringLiteral("SurfaceOptionTwoLabel"));
            // A null label matches nothing, even an empty comparison text.
            if (label.isNull() || in.comparisonText != label.toString()) continue;
        }

        // Any total the table lacks becomes none for that cell rather than zero.
        for (int row = 0; row < 3; ++row)
            for (int option = 0; option < 2; ++option)
                m.values[row][option] = NumberOf(in.results(t.table, TotalField(row, option)));
        m.table = t.table;
        m.comparisonCaption = t.caption
                                  ? QString::fromLatin1(t.caption)
                                  : TextOf(in.record(QStringLiteral("SurfaceOptionTwoLabel")));
        // Only the total cost hides a legend, and a legend once hidden stays hidden.
        auto positive = [&](int option) {
            const std::optional<double> cost = NumberOf(in.results(t.table, TotalField(0, option)));
            // A missing or positive cost keeps the legend, while zero or a negative cost hides it.
            return !cost || *cost > 0;
        };
        m.optionOneLegend = m.optionOneLegend && positive(0);
        m.optionTwoLegend = m.optionTwoLegend && positive(1);
    }

    // Any value above a million shows all six in millions, else any above a hundred
    // thousand in thousands.
    auto any = [&](double above) {
        for (const auto& row : m.values)
            for (const auto& v : row)
                if (v && *v > above) return true;
        return false;
    };
    // The tests are strictly above. A largest value of 2,500,000 gives divisor 1,000,000 and shows
    // 2.5. A largest of 250,000 gives divisor 1,000 and shows 250. Exactly 1,000,000 falls to
    // thousands, and 100,000 or less stays in dollars with the units unchanged.
    if (any(1000000)) {
        m.divisor = 1000000;
        m.units = QStringLiteral("$ x 1,000,000 ");
    } else if (any(100000)) {
        m.divisor = 1000;
        m.units = QStringLiteral("$ x 1,000 ");
    }
    if (m.divisor != 1) {
        for (auto& row : m.values)
            for (auto& v : row)
                if (v) *v /= m.divisor;
    }
    return m;
}

AxisRange ValueAxisRange(const ChartModel& model) {
    // Starting both ends at zero keeps zero inside the range: values 2 and 5 give 0..5, and a lone
    // -3 gives -3..0.
    double lo = 0, hi = 0;
    for (const auto& row : model.values)
        for (const auto& v : row)
            if (v) {
                lo = std::min(lo, *v);
                hi = std::max(hi, *v);
            }
    // Because zero is always inside the range, equal ends mean both are 0 (no values, or all
    // zeros), and the range becomes 0..1.
    if (lo == hi) hi = 1;
    return {lo, hi};
}

QString ChartDescription(const ChartModel& model, const std::array<QString, 2>& designs) {
    QStringList parts;
    for (int option = 0; option < 2; ++option) {
        QStringList totals;
        for (int row = 0; row < 3; ++row) {
            const std::optional<double>& v = model.values[row][option];
            totals << ChartCategories().at(row) + QLatin1Char(' ') +
                          (v ? FormatByPattern(*v * model.divisor,
                                               QString::fromLatin1(kMoneyZeroPattern))
                             : QStringLiteral("none"));
        }
        parts << designs[option].simplified() + QStringLiteral(": ") +
                     totals.join(QStringLiteral(", "));
    }
    return parts.join(QStringLiteral("; "));
}

}  // namespace orv
