// The custom-schedule money rules: construction block, row pricing, totals from shown
// amounts, the checks, the stored row and loading, at single precision.
#include <gtest/gtest.h>

#include <QHash>
#include <algorithm>
#include <cmath>

#include "analysis/custom/schedule_rules.h"
#include "common/format.h"
#include "common/number_bounds.h"
#include "support/printers.h"

using namespace orv;

namespace {

// The three user item names passed to ActivityEntries throughout. They follow the fixed entries in
// each list: the asphalt list grows to 13 entries ending in "Other Type Three", and the aggregate
// list to Blade, Blade And Gravel and these three.
const QStringList kUserNames = {"Other Type One", "Other Type Two", "Other Type Three"};

// Passing other names lets a test give a user item the same name as a fixed entry, as the "user
// item named Overlay" row and the HasUnit checks do.
QStringList asphaltEntries(const QStringList& names = kUserNames) {
    return ActivityEntries(AsphaltActivities(), names);
}

// The cost lookup answers 0 for any field not in `costs`, so a treatment whose cost field is left
// out prices at $0. The lambda captures the hash by value, so the context does not depend on the
// caller's hash after this returns.
PricingContext pricing(double area, double period, Rates rates, QHash<QString, double> costs = {}) {
    return {area, period, rates, [costs](const QString& field) { return costs.value(field, 0.0); }};
}

// Only the surface layer gets a depth and a unit cost. The expected captions below treat every
// other layer as adding nothing, for example 9000 × 2 × 1.50 / 9 = 3,000.
ConstructionInputs surfaceOnly(double area, double depth, double unitCost, const char* salvage,
                               const char* period, Rates rates) {
    ConstructionInputs in;
    in.area = area;
    in.design.surfaceDepth = depth;
    in.costs.surface = unitCost;
    in.salvagePercent = QString::fromLatin1(salvage);
    in.analysisText = QString::fromLatin1(period);
    in.rates = rates;
    return in;
}

// A salvage form that formats the salvage amount straight from its value with the pattern. The
// form marked true instead rounds it through seven-digit text, as the 123.456789 cases show ($
// 12,345,679 against $ 12,345,680).
const CaptionForm kDirect{false, "$ #,##0"};

// Worked values: 1.03^5 = 1.1592741 and 1.04^-5 = 0.8219271, each narrowed to float before
// comparison.
TEST(CustomRules, SingleFactorsAndBothFormsOfAnAmount) {
    EXPECT_EQ(Narrow(GrowthFactor(3, 5)), 1.1592741f);
    EXPECT_EQ(PlainNumberText(Narrow(DiscountFactor(4, 5))), "0.8219271");
    // When the surface name equals the user's surface name, the first cost is returned as a float.
    // 2.1 becomes 2.0999999046325684, so the comparison is exact only after narrowing.
    EXPECT_EQ(static_cast<double>(SurfaceTwoUnitCost("Gravel", "Gravel", 2.1, 9)),
              2.0999999046325684);
    // The comparison must be the user's surface name exactly.
    EXPECT_EQ(SurfaceTwoUnitCost("gravel seal", "Gravel Seal", 2.1, 1.5), 1.5f);
    // A trailing space also makes the names differ: no trimming is done, so the second cost is
    // returned.
    EXPECT_EQ(SurfaceTwoUnitCost("Gravel Seal ", "Gravel Seal", 2.1, 1.5), 1.5f);
    // The seven-digit text and the value itself differ by a dollar here.
    EXPECT_EQ(MoneyText(1234.4999f), "$ 1,235");
    // The text route shows 1234.4999f at seven digits as 1234.500, which rounds up to 1,235. The
    // direct pattern rounds the value itself down to 1,234.
    EXPECT_EQ(MoneyDirect(1234.4999f, "$ #,##0"), "$ 1,234");
    EXPECT_EQ(MoneyText(0.0f), "$ 0");
    // The "#" digit shows nothing for zero, so zero leaves only the prefix. The "0" digit in "$
    // #,##0" keeps a single 0, and a negative amount puts its sign before the dollar.
    EXPECT_EQ(MoneyDirect(0.0f, "$ #,###"), "$ ");
    EXPECT_EQ(MoneyText(-1223.99f), "-$ 1,224");
}

// Narrow accepts anything within float range (3.4e38 passes) and throws for larger magnitudes of
// either sign and for infinity.
TEST(CustomRules, AmountsBeyondSinglePrecisionAreErrors) {
    EXPECT_THROW(Narrow(3.5e38), SingleRangeError);
    EXPECT_THROW(Narrow(-3.5e38), SingleRangeError);
    EXPECT_THROW(Narrow(std::numeric_limits<double>::infinity()), SingleRangeError);
    EXPECT_EQ(Narrow(3.4e38), 3.4e38f);
    // 1e30 × 1e10 × 999 / 9 is about 1.1e42, beyond float range, so construction fails instead of
    // clamping. The Overlay row at 99 inches on an area of 1e37 fails the same way.
    EXPECT_THROW(ComputeConstruction(surfaceOnly(1e30, 1e10, 999, "10", "20", {}), kDirect),
                 SingleRangeError);
    EXPECT_THROW(PriceRow(AsphaltActivities(), asphaltEntries(), "Overlay", "5", "99", "$ 0",
                          pricing(1e37, 30, {}, {{"OverlayCost", 999}})),
                 SingleRangeError);
}

// A project holding the largest numbers Open accepts, or numbers just beyond them, prices
// every row and total at the amounts its formulas give, whatever the signs of the rates, the
// years and the salvage: no amount is clamped, lost to the money text or misread from a
// caption, however large.
TEST(CustomRules, NumbersAtAndJustBeyondTheirBoundsPriceAtTheirAmounts) {
    using namespace bounds;
    // One set of inputs at the bounds Open accepts, and one just past them: sizes grow by 1 %,
    // while rate, years and percent each grow by one.
    struct Limits {
        const char* name;
        double area, depth, unitCost, rate, years, percent;
    };
    const Limits limits[] = {{"at the bounds", kArea, kDepth, kUnitCost, kRate, kYears, kPercent},
                             {"just beyond", kArea * 1.01, kDepth * 1.01, kUnitCost * 1.01,
                              kRate + 1, kYears + 1, kPercent + 1}};
    const QStringList entries = asphaltEntries();
    for (const Limits& at : limits) {
        // The rates are tried with both positive, both negative, and mixed signs; the years and
        // the salvage percent are tried with both signs.
        for (const Rates rates :
             {Rates{at.rate, at.rate}, Rates{-at.rate, -at.rate}, Rates{at.rate, -at.rate}}) {
            for (const double years : {at.years, -at.years}) {
                for (const double salvage : {at.percent, -at.percent}) {
                    SCOPED_TRACE(testing::Message()
                                 << at.name << ": " << rates.inflation << "% " << rates.interest
                                 << "% " << years << " years " << salvage << "%");
                    ConstructionInputs in;
                    in.area = at.area;
                    // Four layers take the tested depth and two take kWhole, so the quantity
                    // summed is 4 × depth + 2 × kWhole. With every unit cost equal, that gives the
                    // construction formula below.
                    in.design = {at.depth, at.depth, at.depth, kWhole, kWhole, at.depth};
                    in.costs = {at.unitCost, at.unitCost, at.unitCost,
                                at.unitCost, at.unitCost, at.unitCost};
                    in.salvagePercent = PlainNumberText(salvage);
                    in.analysisText = PlainNumberText(years);
                    in.rates = rates;
                    const ConstructionBlock b = ComputeConstruction(in, CaptionForm{});

                    // The amounts in double precision.
                    const double growth = std::pow(1 + rates.inflation / 100, years);
                    const double discount = std::pow(1 + rates.interest / 100, -years);
                    const double construction =
                        at.area * (4 * at.depth + 2 * kWhole) * at.unitCost / 9;
                    const double salvaged = construction * salvage / 100;
                    // Every row falls in the last year of the period; before the start, none
                    // is priced.
                    const double priced = years > 0 ? 1 : 0;
                    // A Re-Construction row costs its own per-area cost plus the construction
                    // amount passed in. In the pricing test this is 90000 × 2.60 / 9 + 100,000 =
                    // 126,000.
                    const double rebuilt = priced * (at.area * at.unitCost / 9 + construction);
                    // To single precision and the seven digits of each caption, of the
                    // largest of the amounts summed.
                    auto expectAmount = [](const QString& caption, double amount,
                                           double largest = 0) {
                        const double scale = std::max(std::fabs(amount), largest);
                        EXPECT_NEAR(CaptionAmount(caption), amount, 2e-6 * scale + 1)
                            << caption.toStdString();
                    };
                    expectAmount(b.construction, construction);
                    expectAmount(b.salvageInflated, salvaged * growth);
                    expectAmount(b.salvageValue, salvaged * discount);
                    expectAmount(b.totalInflated, construction - salvaged * growth,
                                 std::max(construction, std::fabs(salvaged * growth)));
                    expectAmount(b.totalValue, construction - salvaged * discount,
                                 std::max(construction, std::fabs(salvaged * discount)));

                    // Every cost field answers the same unit cost, so each rule's amount follows
                    // from the depth alone.
                    const PricingContext c{at.area, years, rates,
                                           [&at](const QString&) { return at.unitCost; }};
                    const QString year = PlainNumberText(years);
                    const QString depth = PlainNumberText(at.depth);
                    // Every treatment, by its pricing rule.
                    const RowPrice again = PriceRow(AsphaltActivities(), entries, "Re-Construction",
                                                    year, depth, b.construction, c);
                    for (size_t k = 0; k < AsphaltActivities().size(); ++k) {
                        SCOPED_TRACE(entries[static_cast<int>(k)].toStdString());
                        const double perArea = priced * at.area * at.unitCost / 9;
                        double cost = rebuilt;
                        // PerArea rows take area × cost / 9. PercentOfArea scales that by depth /
                        // 100 and InchesOfDepth by depth. Reconstruction keeps the rebuilt amount,
                        // and `priced` zeroes every rule when the year is not positive.
                        switch (AsphaltActivities()[k].rule) {
                            case PriceRule::PerArea:
                                cost = perArea;
                                break;
                            case PriceRule::PercentOfArea:
                                cost = perArea * at.depth / 100;
                                break;
                            case PriceRule::InchesOfDepth:
                                cost = perArea * at.depth;
                                break;
                            case PriceRule::Reconstruction:
                                break;
                        }
                        const RowPrice p =
                            PriceRow(AsphaltActivities(), entries, entries[static_cast<int>(k)],
                                     year, depth, b.construction, c);
                        expectAmount(p.inflatedCaption, cost * growth);
                        expectAmount(p.valueCaption, cost * discount);
                    }

                    // Nine of the costliest rows.
                    std::array<QString, kCustomRows> inflated, value;
                    inflated.fill(again.inflatedCaption);
                    value.fill(again.valueCaption);
                    // The totals are read back from captions: the construction caption plus the
                    // nine row captions, less the salvage caption. The tolerance scale adds the
                    // magnitudes so that cancellation cannot hide an error.
                    const OptionTotals t =
                        ShownOptionTotals(b.construction, b.construction, inflated, value,
                                          b.salvageInflated, b.salvageValue);
                    const double rows = 9 * rebuilt;
                    expectAmount(t.futureCaption, construction + rows * growth - salvaged * growth,
                                 construction + rows * growth + std::fabs(salvaged * growth));
                    expectAmount(t.presentCaption,
                                 construction + rows * discount - salvaged * discount,
                                 construction + rows * discount + std::fabs(salvaged * discount));
                }
            }
        }
    }
}

// First case worked through: 9000 × 2 × 1.50 / 9 = 3,000, and 10 % salvage = 300, leaving 2,700.
// 300 × 1.03^20 ≈ 541.8 shows as 542, so 3,000 − 542 = 2,458. 300 × 1.04^-20 ≈ 136.9 shows as 137,
// so the total value is 2,863.
TEST(CustomRules, ConstructionSalvageAndTotals) {
    struct Case {
        ConstructionInputs in;
        CaptionForm salvageForm;
        QString construction, salvageCost, totalCost, salvageInflated, totalInflated, salvageValue,
            totalValue;
    };
    // A 20 % salvage over 40 years at 5 % grows to 600 × 7.04 ≈ 4,224, which exceeds the
    // construction and leaves a negative total, -$ 1,224. Zero rates keep every inflated and
    // present amount equal to the plain one. The salvage form affects only the salvage cost
    // caption: its other captions stay "$ 0" or seven-digit.
    const Case cases[] = {
        {surfaceOnly(9000, 2, 1.50, "10", "20", {3, 4}), kDirect, "$ 3,000", "$ 300", "$ 2,700",
         "$ 542", "$ 2,458", "$ 137", "$ 2,863"},
        {surfaceOnly(9000, 0, 1.50, "10", "20", {3, 4}), kDirect, "$ 0", "$ 0", "$ 0", "$ 0", "$ 0",
         "$ 0", "$ 0"},
        {surfaceOnly(9000, 2, 1.50, "0", "20", {3, 4}), kDirect, "$ 3,000", "$ 0", "$ 3,000", "$ 0",
         "$ 3,000", "$ 0", "$ 3,000"},
        {surfaceOnly(9000, 2, 1.50, "20", "40", {5, 4}), kDirect, "$ 3,000", "$ 600", "$ 2,400",
         "$ 4,224", "-$ 1,224", "$ 125", "$ 2,875"},
        {surfaceOnly(9000, 2, 1.50, "20", "30", {0, 0}), kDirect, "$ 3,000", "$ 600", "$ 2,400",
         "$ 600", "$ 2,400", "$ 600", "$ 2,400"},
        // Ten million and up: seven significant digits through the text, the salvage to the
        // dollar when shown directly, and at seven digits when shown through its text.
        {surfaceOnly(9e6, 1, 12.3456789, "20", "20", {0, 0}), kDirect, "$ 12,345,680",
         "$ 2,469,136", "$ 9,876,543", "$ 2,469,136", "$ 9,876,543", "$ 2,469,136", "$ 9,876,543"},
        {surfaceOnly(9e6, 1, 123.456789, "10", "20", {0, 0}), kDirect, "$ 123,456,800",
         "$ 12,345,679", "$ 111,111,100", "$ 12,345,680", "$ 111,111,100", "$ 12,345,680",
         "$ 111,111,100"},
        {surfaceOnly(9e6, 1, 123.456789, "10", "20", {0, 0}), CaptionForm{true, "$ #,##0"},
         "$ 123,456,800", "$ 12,345,680", "$ 111,111,100", "$ 12,345,680", "$ 111,111,100",
         "$ 12,345,680", "$ 111,111,100"},
        {surfaceOnly(9000, 2, 1.50, "0", "20", {3, 4}), CaptionForm{false, "$ #,###"}, "$ 3,000",
         "$ ", "$ 3,000", "$ 0", "$ 3,000", "$ 0", "$ 3,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.construction.toStdString() + " salvage " +
                     c.in.salvagePercent.toStdString());
        const ConstructionBlock b = ComputeConstruction(c.in, c.salvageForm);
        EXPECT_EQ(b.construction, c.construction);
        EXPECT_EQ(b.salvageYear, c.in.analysisText);
        EXPECT_EQ(b.salvageCost, c.salvageCost);
        EXPECT_EQ(b.totalCost, c.totalCost);
        EXPECT_EQ(b.salvageInflated, c.salvageInflated);
        EXPECT_EQ(b.totalInflated, c.totalInflated);
        EXPECT_EQ(b.salvageValue, c.salvageValue);
        EXPECT_EQ(b.totalValue, c.totalValue);
    }
    // Each layer with its own unit cost, added in order; the base course and the subgrade
    // costs enter both designs.
    ConstructionInputs in = surfaceOnly(9000, 2, 1.5, "0", "20", {});
    // The layers are added in order: 2×1.5 + 6×0.9 + 4×0.5 + 1×0.9 + 1×0.5 + 3×0.2 = 12.4, and
    // 9000 × 12.4 / 9 = 12,400.
    in.design = {2, 6, 4, 1, 1, 3};
    in.costs = {1.5, 0.9, 0.5, 0.9, 0.5, 0.2};
    EXPECT_EQ(ComputeConstruction(in, kDirect).construction, "$ 12,400");
    // A design of only the subgrade preparation is a design.
    EXPECT_EQ(DesignQuantitySum({0, 0, 0, 1, 0, 0}), 1.0f);
}

TEST(CustomRules, RowsArePricedByTheirActivityYearAndDepth) {
    const QStringList overlayNamed = asphaltEntries({"Overlay", "Other Type Two", "X"});
    const QHash<QString, double> costs = {{"FogSealCost", 0.50},        {"OverlayCost", 0.5},
                                          {"CrackSealCost", 0.71},      {"DemolitionCost", 2.60},
                                          {"MaintOptionOneCost", 2.85}, {"BladeCost", 0.20},
                                          {"BladeGravelCost", 2.00}};
    struct Case {
        const char* what;
        QStringList entries;
        const ActivityList* list;
        QString activity, year, depth;
        QString cost, inflated, value;
    };
    const ActivityList* asphalt = &AsphaltActivities();
    // With an area of 90000 and rates of 3 % and 4 %, fog seal costs 90000 × 0.50 / 9 = 5,000;
    // that grows to 5,796 after 5 years, discounts to 4,110, and at year 30 gives 12,136 and
    // 1,542. Year 2.5 prices as year 3 (5,464). Overlay costs 5,000 per inch and crack seal 7,100
    // per whole area, so 25 % gives 1,775. Lowercase "overlay" matches no entry and prices at $0.
    // The user item named Overlay prices as its own percent rule: 28,500 × 10 / 100 = 2,850.
    const Case cases[] = {
        {"fog seal", asphaltEntries(), asphalt, "Fog Seal", "5", "", "$ 5,000", "$ 5,796",
         "$ 4,110"},
        {"empty year", asphaltEntries(), asphalt, "Fog Seal", "", "", "$ 0", "$ 0", "$ 0"},
        {"year 0", asphaltEntries(), asphalt, "Fog Seal", "0", "", "$ 0", "$ 0", "$ 0"},
        {"negative year", asphaltEntries(), asphalt, "Fog Seal", "-3", "", "$ 0", "$ 0", "$ 0"},
        {"year at the period", asphaltEntries(), asphalt, "Fog Seal", "30", "", "$ 5,000",
         "$ 12,136", "$ 1,542"},
        {"year past the period", asphaltEntries(), asphalt, "Fog Seal", "31", "", "$ 0", "$ 0",
         "$ 0"},
        // A fractional year is priced as it is stored: whole.
        {"year 2.5", asphaltEntries(), asphalt, "Fog Seal", "2.5", "", "$ 5,000", "$ 5,464",
         "$ 4,445"},
        {"year 0.4", asphaltEntries(), asphalt, "Fog Seal", "0.4", "", "$ 0", "$ 0", "$ 0"},
        // "1,000" is the year 1000, beyond any period; "$5" is year 5.
        {"year 1,000", asphaltEntries(), asphalt, "Fog Seal", "1,000", "", "$ 0", "$ 0", "$ 0"},
        {"year $5", asphaltEntries(), asphalt, "Fog Seal", "$5", "", "$ 5,000", "$ 5,796",
         "$ 4,110"},
        {"no entry", asphaltEntries(), asphalt, "overlay", "5", "2", "$ 0", "$ 0", "$ 0"},
        {"overlay inches", asphaltEntries(), asphalt, "Overlay", "5", "2.0", "$ 10,000", "$ 11,593",
         "$ 8,219"},
        // The depth is read as it is stored: 2.26 is 2.3 inches.
        {"overlay 2.26", asphaltEntries(), asphalt, "Overlay", "5", "2.26", "$ 11,500", "$ 13,332",
         "$ 9,452"},
        {"crack seal percent", asphaltEntries(), asphalt, "Crack Seal", "5", "25", "$ 1,775",
         "$ 2,058", "$ 1,459"},
        {"percent without depth", asphaltEntries(), asphalt, "Crack Seal", "5", "", "$ 0", "$ 0",
         "$ 0"},
        {"user item named Overlay", overlayNamed, asphalt, "Overlay", "5", "10", "$ 2,850",
         "$ 3,304", "$ 2,342"},
        {"re-construction", asphaltEntries(), asphalt, "Re-Construction", "5", "", "$ 126,000",
         "$ 146,069", "$ 103,563"},
        {"blade", ActivityEntries(AggregateActivities(), kUserNames), &AggregateActivities(),
         "Blade", "5", "", "$ 2,000", "$ 2,319", "$ 1,644"},
        {"blade and gravel takes no depth", ActivityEntries(AggregateActivities(), kUserNames),
         &AggregateActivities(), "Blade And Gravel", "5", "50", "$ 20,000", "$ 23,185", "$ 16,439"},
        {"blade is no asphalt entry", asphaltEntries(), asphalt, "Blade", "5", "", "$ 0", "$ 0",
         "$ 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case prices against a construction caption of $ 100,000, which only the
        // Re-Construction row uses.
        const RowPrice p = PriceRow(*c.list, c.entries, c.activity, c.year, c.depth, "$ 100,000",
                                    pricing(90000, 30, {3, 4}, costs));
        EXPECT_EQ(p.costCaption, c.cost);
        EXPECT_EQ(p.inflatedCaption, c.inflated);
        EXPECT_EQ(p.valueCaption, c.value);
    }
    const RowPrice fog = PriceRow(*asphalt, asphaltEntries(), "Fog Seal", "5", "", "$ 0",
                                  pricing(90000, 30, {3, 4}, costs));
    // The numeric cost matches the caption exactly at 5000. For the last check, 90000 × 1234.56789
    // / 9 = 12,345,678.9, which shows as seven significant digits.
    EXPECT_EQ(fog.cost, 5000.0f);
    // Ten million and up shows seven significant digits.
    EXPECT_EQ(PriceRow(*asphalt, asphaltEntries(), "Overlay", "1", "1.0", "$ 0",
                       pricing(90000, 30, {}, {{"OverlayCost", 1234.56789}}))
                  .costCaption,
              "$ 12,345,680");
}

// The totals are computed from caption text only: 100,000 + 5,796 + 1 = 105,797 and 100,000 +
// 4,110 = 104,110.
TEST(CustomRules, TotalsComeFromTheAmountsAsShown) {
    std::array<QString, 9> inflated, value;
    inflated.fill("$ 0");
    value.fill("$ 0");
    OptionTotals t = ShownOptionTotals("$ 100,000", "$ 100,000", inflated, value, "$ 0", "$ 0");
    EXPECT_EQ(t.futureCaption, "$ 100,000");
    inflated[0] = "$ 5,796";
    value[0] = "$ 4,110";
    inflated[8] = "$ 1";  // row 8 counts
    t = ShownOptionTotals("$ 100,000", "$ 100,000", inflated, value, "$ 0", "$ 0");
    EXPECT_EQ(t.futureCaption, "$ 105,797");
    EXPECT_EQ(t.presentCaption, "$ 104,110");
    // No treatment: the construction's captions less the salvage's.
    inflated.fill("$ 0");
    // An empty caption counts as zero, so the present total is 3,000 − 137 = 2,863.
    value.fill("");
    t = ShownOptionTotals("$ 3,000", "$ 3,000", inflated, value, "$ 542", "$ 137");
    EXPECT_EQ(t.futureCaption, "$ 2,458");
    EXPECT_EQ(t.presentCaption, "$ 2,863");
}

// With a period of 30, a year past the period is emptied with a message. A negative, unreadable or
// empty year is emptied silently. Fractions are rounded half up (2.5 gives 3, 0.4 gives 0).
// "1,000" reads as 1000 and "$5" as 5. 1e40 draws the message, while -1e40 and 1e400 are emptied
// silently.
TEST(CustomRules, EntryChecks) {
    struct YearCase {
        QString text, shown;
        bool message;
    };
    const YearCase years[] = {{"31", "", true},    {"30", "30", false}, {"-3", "", false},
                              {"abc", "", false},  {"", "", false},     {"2.5", "3", false},
                              {"7.4", "7", false}, {"0.4", "0", false}, {"1,000", "", true},
                              {"$5", "5", false},  {"1e40", "", true},  {"-1e40", "", false},
                              {"1e400", "", false}};
    for (const YearCase& c : years) {
        SCOPED_TRACE(c.text.toStdString());
        const CheckResult r = CheckYear(c.text, 30);
        EXPECT_EQ(r.text, c.shown);
        EXPECT_EQ(r.message.has_value(), c.message);
        if (r.message) {
            EXPECT_EQ(*r.message, kScheduleYearMessage);
        }
    }
    // The text is rounded to a whole percent. A result of zero gives empty text.
    EXPECT_EQ(WholePercentText("12.6"), "13");
    EXPECT_EQ(WholePercentText("5."), "5");
    EXPECT_EQ(WholePercentText("0"), "");
    EXPECT_EQ(WholePercentText("100.4"), "100");
    // Above 100 draws the percent message under percent units and the depth message otherwise. A
    // negative depth draws the depth message even with no units.
    EXPECT_EQ(DepthRangeMessage("101", kPercentUnits), kSchedulePercentMessage);
    EXPECT_EQ(DepthRangeMessage("100", kPercentUnits), std::nullopt);
    EXPECT_EQ(DepthRangeMessage("100.5", kInchUnits), kScheduleDepthMessage);
    EXPECT_EQ(DepthRangeMessage("100", kInchUnits), std::nullopt);
    EXPECT_EQ(DepthRangeMessage("-1", QString()), kScheduleDepthMessage);
    // Only a depth within the largest a row can price is rounded before its range check.
    for (const char* within : {"1e9", "-1e9", "100", "0"}) EXPECT_TRUE(DepthWithinBound(within));
    for (const char* beyond : {"1000000000.1", "-2e9", "1e40", "1e400"})
        EXPECT_FALSE(DepthWithinBound(beyond)) << beyond;

    // "Overlay" and "Fog Seal" are also user item names here, so both report percent. Overlay also
    // reports inches through its fixed entry. "Seal Coat" reports neither unit.
    const QStringList entries = asphaltEntries({"Overlay", "Fog Seal", "C"});
    EXPECT_TRUE(HasUnit(AsphaltActivities(), entries, "Overlay", DepthUnit::Inches));
    EXPECT_TRUE(HasUnit(AsphaltActivities(), entries, "Overlay", DepthUnit::Percent));
    EXPECT_TRUE(HasUnit(AsphaltActivities(), entries, "Fog Seal", DepthUnit::Percent));
    EXPECT_FALSE(HasUnit(AsphaltActivities(), entries, "Seal Coat", DepthUnit::Percent));
    EXPECT_FALSE(HasUnit(AsphaltActivities(), entries, "Seal Coat", DepthUnit::Inches));
}

// The shown amounts are parsed into numbers, the years are rounded as read (7.4 to 7, 7.6 to 8),
// and depths are kept to one decimal (2.26 to 2.3).
TEST(CustomRules, StoredRowTakesTheShownAmountsAndTheYearAsRead) {
    std::array<ShownOption, 2> shown;
    for (ShownOption& o : shown) {
        o.construction = {"$ 12,345", "$ 12,345", "$ 12,345"};
        for (ShownRow& r : o.rows) r = {"Overlay", "", "", "$ 0", "$ ", ""};
        o.salvage = {"$ 300", "$ 542", "$ 137"};
        o.totals = {"$ 2,700", "-$ 1,224", "$ 2,863"};
    }
    shown[0].rows[1] = {"Overlay", "7.4", "2.26", "$ 1,234", "$ 1,300", "$ 1,100"};
    shown[0].rows[2] = {"Overlay", "7.6", "1.5", "$ 0", "$ 0", "$ 0"};
    shown[0].rows[3] = {"Overlay", "0.4", "4", "$ 0", "$ 0", "$ 0"};
    shown[1].rows[8] = {"Crack Seal", "12", "0", "$ 0", "$ 0", "$ 0"};
    const auto fields = ScheduleFields(shown);
    // 126 = 2 options × (3 construction fields + 9 rows × 6 fields + 3 salvage fields + 3 total
    // fields). Row zero's activity follows the three construction fields at index 3.
    ASSERT_EQ(fields.size(), 126u);
    EXPECT_EQ(fields.front().first, "OptOneConstCost");
    EXPECT_EQ(fields[3].first, "OptOneZero");
    EXPECT_EQ(fields.back().first, "OptTwoTotalValue");
    QHash<QString, QVariant> row;
    for (const auto& [name, value] : fields) row.insert(name, value);
    EXPECT_EQ(row["OptOneConstCost"].toDouble(), 12345);
    // A row whose stored year is 0 stores its activity as a single space, even when its depth is
    // kept, as row three's depth of 4 shows. The "$ " caption reads as 0.
    EXPECT_EQ(row["OptOneZero"].toString(), " ");
    EXPECT_EQ(row["OptOneZeroYear"].toDouble(), 0);
    EXPECT_EQ(row["OptOneZeroDepth"].toDouble(), 0);
    EXPECT_EQ(row["OptOneZeroInflated"].toDouble(), 0);
    EXPECT_EQ(row["OptOneOne"].toString(), "Overlay");
    EXPECT_EQ(row["OptOneOneYear"].toDouble(), 7);
    EXPECT_EQ(row["OptOneOneDepth"].toDouble(), 2.3);
    EXPECT_EQ(row["OptOneOneCost"].toDouble(), 1234);
    EXPECT_EQ(row["OptOneTwoYear"].toDouble(), 8);
    EXPECT_EQ(row["OptOneTwoDepth"].toDouble(), 1.5);
    EXPECT_EQ(row["OptOneThree"].toString(), " ");
    EXPECT_EQ(row["OptOneThreeDepth"].toDouble(), 4);
    EXPECT_EQ(row["OptTwoEight"].toString(), "Crack Seal");
    EXPECT_EQ(row["OptTwoEightYear"].toDouble(), 12);
    EXPECT_EQ(row["OptOneSalvageInflated"].toDouble(), 542);
    EXPECT_EQ(row["OptOneTotalInflated"].toDouble(), -1224);
}

// A year or depth is stored only when its row's check would accept the text as it stands,
// or change it only as the store reads it anyway.
TEST(CustomRules, OnlyWhatTheRowChecksAcceptIsStored) {
    struct YearCase {
        const char* text;
        bool accepted;
    };
    // "7.6" is accepted because the store reads it as 8 anyway. "1e3" and "1,000" exceed the
    // period, and "12abc" is not a number, so all three are refused.
    const YearCase years[] = {{"", true},       {"12", true},    {"30", true},   {"7.6", true},
                              {"$5", true},     {"0", true},     {"31", false},  {"1e3", false},
                              {"1,000", false}, {"-3", false},   {"abc", false}, {"12abc", false},
                              {"1e400", false}, {"-1e40", false}};
    for (const YearCase& c : years) EXPECT_EQ(YearAccepted(c.text, 30), c.accepted) << c.text;

    struct DepthCase {
        const char* text;
        QString units;
        bool wholePercent;
        bool accepted;
    };
    // With wholePercent set, 12.6 % is refused because the check would change it to 13. "0" is
    // accepted because the emptied text still reads as 0. "1e12" lies beyond the depth bound.
    const DepthCase depths[] = {
        {"", kInchUnits, true, true},
        {".0", QString(), true, true},
        {"2.26", kInchUnits, true, true},
        {"100", kPercentUnits, true, true},
        // A percentage the check rounds to another whole percent is not stored; "0" emptied
        // reads as 0 all the same.
        {"12.6", kPercentUnits, true, false},
        {"12.6", kPercentUnits, false, true},
        {"13", kPercentUnits, true, true},
        {"0", kPercentUnits, true, true},
        {"150", kPercentUnits, true, false},
        {"100.5", kInchUnits, true, false},
        {"-1", QString(), true, false},
        {"1e12", kPercentUnits, true, false},
        {"1e400", kInchUnits, false, false},
        {"x", kInchUnits, true, false},
    };
    for (const DepthCase& c : depths) {
        EXPECT_EQ(DepthAccepted(c.text, c.units, c.wholePercent), c.accepted)
            << c.text << " " << c.units.toStdString() << " " << c.wholePercent;
    }
    EXPECT_EQ(CheckDepth("12.6", kPercentUnits, true).text, "13");
    EXPECT_EQ(CheckDepth("150", kPercentUnits, true).message, kSchedulePercentMessage);
    EXPECT_EQ(CheckDepth("150", QString(), true).message, kScheduleDepthMessage);

    // A refused year or depth is not written; the stored year decides the blank activity.
    std::array<ShownOption, 2> shown;
    // Every row starts as Overlay at year 5 and 2 inches, so only the refused flags decide what is
    // left out.
    for (ShownOption& o : shown)
        for (ShownRow& r : o.rows) r = {"Overlay", "5", "2", "$ 0", "$ 0", "$ 0"};
    ShownRow& refused = shown[0].rows[2];
    refused.year = "1e3";
    refused.depth = "1e12";
    // Refusing both the year and the depth omits both fields. A stored year of 12 still keeps the
    // activity "Overlay".
    refused.yearAccepted = refused.depthAccepted = false;
    refused.storedYear = 12;
    // Refusing only the year omits only that field. A stored year of 0 blanks the activity, while
    // the depth of 2 is still written. Together with the row above, three fields are missing.
    ShownRow& none = shown[1].rows[4];
    none.yearAccepted = false;
    none.storedYear = 0;
    QHash<QString, QVariant> row;
    for (const auto& [name, value] : ScheduleFields(shown)) row.insert(name, value);
    EXPECT_EQ(row.size(), 126 - 3);
    EXPECT_FALSE(row.contains("OptOneTwoYear"));
    EXPECT_FALSE(row.contains("OptOneTwoDepth"));
    EXPECT_EQ(row["OptOneTwo"].toString(), "Overlay");
    EXPECT_FALSE(row.contains("OptTwoFourYear"));
    EXPECT_EQ(row["OptTwoFour"].toString(), " ");
    EXPECT_EQ(row["OptTwoFourDepth"].toDouble(), 2);
    EXPECT_EQ(row["OptOneThreeYear"].toDouble(), 5);
}

TEST(CustomRules, LoadingGivesUnitsAndPricesAfresh) {
    StoredOption stored;
    // The stored amounts of 7 and 1 are never shown: each loaded row is priced again from its
    // activity, year and depth.
    for (StoredRow& r : stored.rows) r = {"Fog Seal", 0, 0, 7, 7, 7};
    stored.rows[1] = {" ", 0, 12, 1, 1, 1};
    stored.rows[2] = {"Overlay", 5, 2, 1, 1, 1};
    stored.rows[3] = {"Crack Seal", 5, 25, 1, 1, 1};
    stored.rows[4] = {"Crack Seal", 5, 0, 1, 1, 1};
    stored.rows[5] = {"Old Name", 5, 10, 1, 1, 1};
    stored.rows[6] = {"Other Type One", 35, 12.4, 1, 1, 1};
    stored.rows[7] = {"Fog Seal", 4.6, 0, 1, 1, 1};
    stored.rows[8] = {"Overlay", 5, 150, 1, 1, 1};
    const QHash<QString, double> costs = {
        {"FogSealCost", 0.50}, {"OverlayCost", 0.5}, {"CrackSealCost", 0.71}};
    LoadRules rules{&AsphaltActivities(), kDirect, {}};
    const LoadedOption o =
        LoadOption(stored, asphaltEntries(), rules, surfaceOnly(90000, 2, 1.5, "10", "30", {3, 4}),
                   pricing(90000, 30, {3, 4}, costs));
    // 90000 × 2 × 1.5 / 9 = 30,000. A surface depth of 0 below gives no design and a construction
    // of $0.
    EXPECT_TRUE(o.hasDesign);
    EXPECT_EQ(o.block.construction, "$ 30,000");
    // Row 0 loads a year of 0 as empty and a depth of 0 as ".0". A blank activity loads as "Fog
    // Seal" here.
    auto row = [&](int i) { return o.rows[static_cast<size_t>(i)]; };
    EXPECT_EQ(row(0).activity, "Fog Seal");
    EXPECT_EQ(row(0).year, "");
    EXPECT_EQ(row(0).depth, ".0");
    EXPECT_EQ(row(0).unit, DepthUnit::None);
    EXPECT_EQ(row(0).price.inflatedCaption, "$ 0");
    EXPECT_EQ(row(1).activity, "Fog Seal");
    EXPECT_EQ(row(2).unit, DepthUnit::Inches);
    EXPECT_EQ(row(2).depth, "2.0");
    EXPECT_EQ(row(2).price.costCaption, "$ 10,000");
    EXPECT_EQ(row(3).unit, DepthUnit::Percent);
    EXPECT_EQ(row(3).depth, "25");
    EXPECT_EQ(row(4).depth, "");
    EXPECT_EQ(row(4).price.costCaption, "$ 0");
    // An activity missing from the entries is kept as stored, with no unit and no price.
    EXPECT_EQ(row(5).activity, "Old Name");
    EXPECT_EQ(row(5).unit, DepthUnit::None);
    EXPECT_EQ(row(5).price.costCaption, "$ 0");
    // The user item's percent depth of 12.4 loads as 12. Year 35 lies beyond the 30-year period,
    // so the row is unpriced.
    EXPECT_EQ(row(6).unit, DepthUnit::Percent);
    EXPECT_EQ(row(6).depth, "12");
    EXPECT_EQ(row(6).year, "35");
    EXPECT_EQ(row(6).price.costCaption, "$ 0");  // beyond the period
    EXPECT_EQ(row(7).year, "5");
    EXPECT_EQ(row(7).price.costCaption, "$ 5,000");
    // A 150-inch overlay depth is emptied and draws the single message, which is the depth message
    // because this row's units caption is the default. Setting the caption to percent units below
    // turns it into the percent message.
    EXPECT_EQ(row(8).depth, "");
    StoredOption fraction = stored;
    fraction.rows[3].depth = 0.4;  // a percentage typed as 0.4 comes back empty, unpriced
    const LoadedOption f = LoadOption(fraction, asphaltEntries(), rules,
                                      surfaceOnly(90000, 2, 1.5, "10", "30", {3, 4}),
                                      pricing(90000, 30, {3, 4}, costs));
    // A stored percentage of 0.4 rounds to 0 and loads empty, so the row is not priced.
    EXPECT_EQ(f.rows[3].depth, "");
    EXPECT_EQ(f.rows[3].price.costCaption, "$ 0");
    ASSERT_EQ(o.messages.size(), 1u);
    EXPECT_EQ(o.messages[0], kScheduleDepthMessage);
    // The message follows what the row's units label reads as its depth is set.
    rules.unitsCaptions[8] = kPercentUnits;
    EXPECT_EQ(
        LoadOption(stored, asphaltEntries(), rules, surfaceOnly(90000, 2, 1.5, "10", "30", {3, 4}),
                   pricing(90000, 30, {3, 4}, costs))
            .messages,
        std::vector<QString>{kSchedulePercentMessage});
    // Construction 30,000 less salvage 3,000 grown or discounted over 30 years, plus the
    // overlay (11,593 / 8,219), the crack seal (2,058 / 1,459) and the fog seal (5,796 / 4,110).
    EXPECT_EQ(o.block.salvageInflated, "$ 7,282");
    EXPECT_EQ(o.totals.futureCaption, "$ 42,165");
    EXPECT_EQ(o.block.salvageValue, "$ 925");
    EXPECT_EQ(o.totals.presentCaption, "$ 42,863");

    // Without a design, the construction and its salvage are $0, so the future total is the
    // treatments alone: 11,593 + 2,058 + 5,796 = 19,447.
    const LoadedOption none =
        LoadOption(stored, asphaltEntries(), rules, surfaceOnly(90000, 0, 1.5, "10", "30", {3, 4}),
                   pricing(90000, 30, {3, 4}, costs));
    EXPECT_FALSE(none.hasDesign);
    EXPECT_EQ(none.block.construction, "$ 0");
    EXPECT_EQ(none.totals.futureCaption, "$ 19,447");  // its priced treatments only
}

TEST(CustomRules, ActivityListsAndPeriod) {
    EXPECT_EQ(asphaltEntries().size(), 13);
    EXPECT_EQ(asphaltEntries()[9], "Re-Construction");
    EXPECT_EQ(asphaltEntries()[12], "Other Type Three");
    EXPECT_EQ(ActivityEntries(AggregateActivities(), kUserNames),
              (QStringList{"Blade", "Blade And Gravel", "Other Type One", "Other Type Two",
                           "Other Type Three"}));
    // Index 2 picks "40". Index 3 lies past the three periods and gives 0.
    EXPECT_EQ(PeriodYears({"20", "30", "40"}, 2), 40);
    EXPECT_EQ(PeriodYears({"20", "30", "40"}, 3), 0);
    // A user item is told apart by its detail; a fixed entry has none.
    EXPECT_EQ(ActivityDetails(AggregateActivities(), {"One", "Two", "Three"}),
              (QStringList{"", "", "One", "Two", "Three"}));
}

// Both texts are trimmed. A row takes its activity name only when its year is not blank; otherwise
// it is named "row N", counting from 1. A blank activity with a year gives "row N, year Y".
TEST(CustomRules, ARowIsNamedByItsActivityAndYearOnceItHasAYear) {
    const struct {
        const char *activity, *year;
        int row;
        const char* caption;
    } cases[] = {
        {"Slurry Seal", "5", 0, "Slurry Seal, year 5"},
        {" Crack Fill (Maintenance Option Two) ", " 12 ", 4,
         "Crack Fill (Maintenance Option Two), year 12"},
        {"Fog Seal", "", 2, "row 3"},  // a list always shows an entry: no year, not filled in
        {"Fog Seal", "  ", 8, "row 9"},
        {"", "7", 1, "row 2, year 7"},
        {"", "", 0, "row 1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScheduleRowCaption(c.activity, c.year, c.row), c.caption) << c.caption;
}

}  // namespace
