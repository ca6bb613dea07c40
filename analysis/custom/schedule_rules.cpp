/*
 * Turns the custom schedule's entries into priced rows and stored record fields, and checks those
 * entries. Every amount is computed in double and passed through Narrow into a float, so an
 * out-of-range result throws instead of showing as infinity. An activity list gives each combo
 * entry, by position, a depth unit, a price rule and a unit-cost field. PriceRow and
 * ComputeConstruction build the money captions, and ShownOptionTotals reads captions back to sum
 * them. ScheduleFields and ReadStoredOption share the column names made by ScheduleColumn, and
 * LoadOption runs stored values through the same checks and pricing as live entries.
 */
#include "analysis/custom/schedule_rules.h"

#include <cfloat>
#include <cmath>

#include "common/format.h"
#include "common/number_bounds.h"

namespace orv {

// Throws SingleRangeError, with `what` naming the quantity, for NaN, infinity or any magnitude
// above FLT_MAX; otherwise returns the value as a float.
float Narrow(double value, const char* what) {
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(FLT_MAX))
        throw SingleRangeError(what);
    return static_cast<float>(value);
}

// Formats the amount through its signed number text; MoneyDirect below formats the float itself,
// widened to double, and ShowSingle chooses between them by the form's viaText flag.
QString MoneyText(float amount, const QString& pattern) {
    return FormatByPattern(SignedNumberText(amount), pattern);
}

QString MoneyDirect(float amount, const QString& pattern) {
    return FormatByPattern(static_cast<double>(amount), pattern);
}

QString ShowSingle(float amount, const CaptionForm& form) {
    return form.viaText ? MoneyText(amount, form.pattern) : MoneyDirect(amount, form.pattern);
}

// Reads a shown money caption back as a number, so totals and stored amounts carry the captions'
// rounding rather than the unrounded floats.
double CaptionAmount(const QString& caption) {
    return LeadingNumber(FormatByPattern(caption, QString::fromLatin1(kCaptionReadPattern)));
}

double ReadYear(const QString& text) {
    return LeadingNumber(FormatByPattern(text, QString::fromLatin1(kYearStorePattern)));
}

double ReadDepth(const QString& text) {
    return LeadingNumber(FormatByPattern(text, QString::fromLatin1(kDepthStorePattern)));
}

// ---- Activity lists

Activity FixedActivity(const char* name, DepthUnit unit, PriceRule rule, const char* costField) {
    // A fixed activity has userItem 0, and its name is its entry text.
    return {QString::fromLatin1(name), 0, unit, rule, QString::fromLatin1(costField)};
}

// `item` is 1-based and indexes costFields at item - 1, so only 1 to 3 are in range; a user item
// has no name of its own, and its entry text comes from the user names.
Activity UserActivity(int item, const std::array<const char*, 3>& costFields) {
    return {QString(), item, DepthUnit::Percent, PriceRule::PercentOfArea,
            QString::fromLatin1(costFields[static_cast<size_t>(item - 1)])};
}

namespace {

constexpr std::array<const char*, 3> kMaintCosts = {"MaintOptionOneCost", "MaintOptionTwoCost",
                                                    "MaintOptionThreeCost"};
Activity user(int item) { return UserActivity(item, kMaintCosts); }

}  // namespace

// The order here is the order of the combo entries: HasUnit and PriceRow pair list position k with
// entry k.
const ActivityList& AsphaltActivities() {
    using U = DepthUnit;
    using R = PriceRule;
    static const ActivityList list = {
        FixedActivity("Fog Seal", U::None, R::PerArea, "FogSealCost"),
        FixedActivity("Chip Seal", U::None, R::PerArea, "ChipSealCost"),
        FixedActivity("Slurry Seal", U::None, R::PerArea, "SlurrySealCost"),
        FixedActivity("Crack Seal", U::Percent, R::PercentOfArea, "CrackSealCost"),
        FixedActivity("Seal Coat", U::None, R::PerArea, "SealCoatCost"),
        FixedActivity("Asphalt Patch", U::Percent, R::PercentOfArea, "PatchingCost"),
        FixedActivity("Infared Patch", U::Percent, R::PercentOfArea, "InfaredCost"),
        FixedActivity("Overlay", U::Inches, R::InchesOfDepth, "OverlayCost"),
        FixedActivity("Rotomill", U::Inches, R::InchesOfDepth, "RotomillCost"),
        FixedActivity("Re-Construction", U::None, R::Reconstruction, "DemolitionCost"),
        user(1),
        user(2),
        user(3)};
    return list;
}

const ActivityList& AggregateActivities() {
    static const ActivityList list = {
        FixedActivity("Blade", DepthUnit::None, PriceRule::PerArea, "BladeCost"),
        FixedActivity("Blade And Gravel", DepthUnit::None, PriceRule::PerArea, "BladeGravelCost"),
        user(1), user(2), user(3)};
    return list;
}

// A user item takes userNames[item - 1], and QStringList::value gives an empty string when that
// name is missing.
QStringList ActivityEntries(const ActivityList& list, const QStringList& userNames) {
    QStringList entries;
    for (const Activity& a : list)
        entries << (a.userItem > 0 ? userNames.value(a.userItem - 1) : a.name);
    return entries;
}

QStringList ActivityDetails(const ActivityList& list, const QStringList& userDetails) {
    QStringList details;
    for (const Activity& a : list)
        details << (a.userItem > 0 ? userDetails.value(a.userItem - 1) : QString());
    return details;
}

// For example, activity "Overlay", year " 5 " and row 2 give "Overlay, year 5"; a blank year gives
// "row 3"; a blank activity with a year gives "row 3, year 5".
QString ScheduleRowCaption(const QString& activity, const QString& year, int row) {
    const QString number = QStringLiteral("row %1").arg(row + 1);
    if (year.trimmed().isEmpty()) return number;
    const QString what = activity.trimmed().isEmpty() ? number : activity.trimmed();
    return what + QStringLiteral(", year ") + year.trimmed();
}

bool HasUnit(const ActivityList& list, const QStringList& entries, const QString& text,
             DepthUnit unit) {
    // Only positions present in both the list and the entries are compared.
    for (size_t k = 0; k < list.size() && static_cast<int>(k) < entries.size(); ++k) {
        if (list[k].unit == unit && entries.at(static_cast<int>(k)) == text) return true;
    }
    return false;
}

// The second unit is tested after the first, so it wins when the text matches entries of both
// units; the result is None when neither unit matches.
DepthUnit UnitInOrder(const ActivityList& list, const QStringList& entries, const QString& activity,
                      DepthUnit first, DepthUnit second) {
    DepthUnit unit = DepthUnit::None;
    if (HasUnit(list, entries, activity, first)) unit = first;
    if (HasUnit(list, entries, activity, second)) unit = second;
    return unit;
}

// ---- Pricing

double PeriodYears(const QStringList& periodEntries, double index) {
    // The index is rounded first, so 1.6 reads entry 2; a negative or past-the-end index gives 0
    // years.
    const double whole = std::round(index);
    if (whole < 0 || whole >= periodEntries.size()) return 0;
    return LeadingNumber(periodEntries.at(static_cast<int>(whole)));
}

// A year outside (0, period] prices the row at 0, yet the inflated and present-worth captions are
// still built from that zero.
RowPrice PriceRow(const ActivityList& list, const QStringList& entries, const QString& activity,
                  const QString& yearText, const QString& depthText,
                  const QString& constructionCaption, const PricingContext& c) {
    const double year = ReadYear(yearText);
    const double depth = ReadDepth(depthText);
    const double a = c.area;
    float cost = 0;
    if (year <= c.period && year > 0) {
        // The loop does not stop at a match, so when several positions carry the same entry text,
        // the last one's price stands.
        for (size_t k = 0; k < list.size(); ++k) {
            if (static_cast<int>(k) >= entries.size() ||
                entries.at(static_cast<int>(k)) != activity)
                continue;
            const Activity& rule = list[k];
            const double u = c.unitCost(rule.costField);
            switch (rule.rule) {
                case PriceRule::PerArea:
                    // Worked numbers: area 900 and unit cost 2 give 200 per area; with depth 10,
                    // percent of area gives 20; with depth 2, inches of depth give 400.
                    cost = Narrow(a * u / 9, "A treatment's cost");
                    break;
                case PriceRule::PercentOfArea:
                    cost = Narrow(a * u * depth / 9 / 100, "A treatment's cost");
                    break;
                case PriceRule::InchesOfDepth:
                    cost = Narrow(a * u * depth / 9, "A treatment's cost");
                    break;
                case PriceRule::Reconstruction: {
                    // Re-construction is the demolition cost plus the construction amount read
                    // from the option's construction caption.
                    const float demolition = Narrow(a * u / 9, "A demolition cost");
                    cost =
                        Narrow(static_cast<double>(demolition) + CaptionAmount(constructionCaption),
                               "A re-construction cost");
                    break;
                }
            }
        }
    }
    RowPrice p;
    p.cost = cost;
    p.costCaption = MoneyText(cost);
    // Both factors are taken at the row's year and multiply the already narrowed float cost.
    const float growth = Narrow(GrowthFactor(c.rates.inflation, year), "An inflation factor");
    p.inflatedCaption =
        MoneyText(Narrow(static_cast<double>(growth) * static_cast<double>(cost), "A future cost"));
    const float discount = Narrow(DiscountFactor(c.rates.interest, year), "A present-worth factor");
    p.valueCaption = MoneyText(
        Narrow(static_cast<double>(discount) * static_cast<double>(cost), "A present worth"));
    return p;
}

OptionTotals ShownOptionTotals(const QString& constInflated, const QString& constValue,
                               std::span<const QString> rowsInflated,
                               std::span<const QString> rowsValue, const QString& salvageInflated,
                               const QString& salvageValue) {
    // Sums the construction and row captions, then subtracts the salvage captions; rows are paired
    // only up to the shorter span.
    float future = Narrow(CaptionAmount(constInflated), "A future-cost total");
    float present = Narrow(CaptionAmount(constValue), "A present-worth total");
    for (size_t i = 0; i < rowsInflated.size() && i < rowsValue.size(); ++i) {
        future = Narrow(static_cast<double>(future) + CaptionAmount(rowsInflated[i]),
                        "A future-cost total");
        present = Narrow(static_cast<double>(present) + CaptionAmount(rowsValue[i]),
                         "A present-worth total");
    }
    future =
        Narrow(static_cast<double>(future) - CaptionAmount(salvageInflated), "A future-cost total");
    present =
        Narrow(static_cast<double>(present) - CaptionAmount(salvageValue), "A present-worth total");
    return {future, present, MoneyText(future), MoneyText(present)};
}

// ---- Construction, salvage and totals

ConstructionBlock ComputeConstruction(const ConstructionInputs& in,
                                      const CaptionForm& salvageForm) {
    // Worked numbers: cost 10000 and salvage percent "20" give salvage 2000 and a total cost of
    // 8000; with growth factor 1.5, the future total is 10000 - 3000 = 7000. Construction counts
    // at face value, while salvage is taken at its future or present worth.
    ConstructionBlock b;
    b.salvageYear = in.analysisText;
    b.cost = Narrow(ConstructionCost(in.area, in.design, in.costs), "A construction cost");
    b.construction = MoneyText(b.cost);
    const double cost = b.cost;
    b.salvage = Narrow((cost * LeadingNumber(in.salvagePercent)) / 100, "A salvage value");
    b.salvageCost = ShowSingle(b.salvage, salvageForm);
    const double salvage = b.salvage;
    b.totalCost = MoneyText(Narrow(cost - salvage, "A cost total"));
    // The analysis text gives both the salvage row's year caption and the years used for the
    // growth and discount factors.
    const double years = LeadingNumber(in.analysisText);
    b.growth = Narrow(GrowthFactor(in.rates.inflation, years), "An inflation factor");
    b.salvageInflated = MoneyText(Narrow(b.growth * salvage, "A salvage future value"));
    b.totalInflated =
        MoneyText(Narrow(cost - static_cast<double>(b.growth) * salvage, "A future-cost total"));
    b.discount = Narrow(DiscountFactor(in.rates.interest, years), "A present-worth factor");
    b.salvageValue = MoneyText(Narrow(b.discount * salvage, "A salvage present worth"));
    b.totalValue = MoneyText(
        Narrow(cost - static_cast<double>(b.discount) * salvage, "A present-worth total"));
    return b;
}

float SurfaceTwoUnitCost(const QString& surfaceTwo, const QString& surfaceName, double userCost,
                         double asphaltTwoCost) {
    // The user's unit cost is used only when surface Two's text equals the surface name exactly;
    // otherwise the asphalt cost is used.
    return Narrow(surfaceTwo == surfaceName ? userCost : asphaltTwoCost, "A surface unit cost");
}

// ---- Entry checks

CheckResult CheckYear(const QString& text, double period) {
    // Non-number text and negative years give empty text with no message; a year above the period
    // gives only the message; any other year comes back reformatted by the year store pattern.
    if (!IsNumberText(text)) return {QString(), std::nullopt};
    const double year = ReadYear(text);
    if (year > period) return {QString(), kScheduleYearMessage};
    if (year < 0) return {QString(), std::nullopt};
    return {FormatByPattern(year + 0.0, QString::fromLatin1(kYearStorePattern)), std::nullopt};
}

QString WholePercentText(const QString& text) {
    // Rounds through the whole-percent pattern; Narrow throws if the read value is beyond float
    // range.
    const float whole = Narrow(
        LeadingNumber(FormatByPattern(text, QString::fromLatin1(kWholePercentPattern))), "A depth");
    return FormatByPattern(static_cast<double>(whole), QString::fromLatin1(kWholePercentPattern));
}

std::optional<QString> DepthRangeMessage(const QString& text, const QString& unitsCaption) {
    const double depth = ReadDepth(text);
    // Depths from 0 to 100 inclusive pass; otherwise the message depends on whether the units
    // caption is the percent caption.
    if (depth >= 0 && depth <= 100) return std::nullopt;
    return unitsCaption == kPercentUnits ? kSchedulePercentMessage : kScheduleDepthMessage;
}

bool DepthWithinBound(const QString& text) {
    return bounds::Within(ReadDepth(text), bounds::kDepth);
}

CheckResult CheckDepth(const QString& text, const QString& unitsCaption, bool wholePercent) {
    if (!IsNumberText(text)) return {QString(), std::nullopt};
    QString checked = text;
    // Rounding to a whole percent applies only with wholePercent, a percent units caption and a
    // depth within bounds::kDepth; the range check then judges the rounded text.
    if (wholePercent && unitsCaption == kPercentUnits && DepthWithinBound(checked)) {
        checked = WholePercentText(checked);
        if (!IsNumberText(checked)) return {QString(), std::nullopt};
    }
    if (auto message = DepthRangeMessage(checked, unitsCaption)) return {QString(), message};
    return {checked, std::nullopt};
}

namespace {

// Whether a row check leaves `text` to be stored: no message, and the text kept as it
// stands, or changed only where `read` reads both alike, as the check rounding a year "7.6"
// to "8".
bool RowCheckAccepts(const CheckResult& check, const QString& text,
                     double (*read)(const QString&)) {
    // For example, empty text gives an empty check text and is accepted, while "abc" also gives
    // empty check text but is not a number, so it is rejected.
    if (check.message) return false;
    if (check.text == text) return true;
    return IsNumberText(text) && read(check.text) == read(text);
}

}  // namespace

bool YearAccepted(const QString& text, double period) {
    return RowCheckAccepts(CheckYear(text, period), text, ReadYear);
}

bool DepthAccepted(const QString& text, const QString& unitsCaption, bool wholePercent) {
    return RowCheckAccepts(CheckDepth(text, unitsCaption, wholePercent), text, ReadDepth);
}

// ---- The stored row

QString ScheduleColumn(int option, const QString& item, const QString& kind) {
    // An empty kind names the row's activity column; "Cost", "Inflated", "Value", "Year" and
    // "Depth" name the others.
    return QStringLiteral("Opt") + kOptionWords.at(option) + item + kind;
}

// Order per option: the Const amounts, then per row its activity, its year and depth when
// accepted, and its three amounts, then Salvage and Total.
std::vector<std::pair<QString, QVariant>> ScheduleFields(const std::array<ShownOption, 2>& shown) {
    static const QStringList kKinds = {QStringLiteral("Cost"), QStringLiteral("Inflated"),
                                       QStringLiteral("Value")};
    std::vector<std::pair<QString, QVariant>> fields;
    for (int o = 0; o < 2; ++o) {
        const ShownOption& s = shown[static_cast<size_t>(o)];
        auto amounts = [&](const QString& item, const std::array<QString, 3>& captions) {
            for (int k = 0; k < 3; ++k)
                fields.emplace_back(ScheduleColumn(o, item, kKinds[k]),
                                    CaptionAmount(captions[static_cast<size_t>(k)]));
        };
        amounts(QStringLiteral("Const"), s.construction);
        for (int i = 0; i < kCustomRows; ++i) {
            const ShownRow& r = s.rows[static_cast<size_t>(i)];
            const QString& word = kRowWords[i];
            // A rejected year falls back to storedYear; a year of 0 stores " " in place of the
            // activity, and LoadOption turns " " back into the first entry.
            const double year = r.yearAccepted ? ReadYear(r.year) : r.storedYear;
            fields.emplace_back(ScheduleColumn(o, word, QString()),
                                year == 0 ? QStringLiteral(" ") : r.activity);
            // Year and depth fields are left out of the list when their entries were not accepted.
            if (r.yearAccepted)
                fields.emplace_back(ScheduleColumn(o, word, QStringLiteral("Year")), year);
            if (r.depthAccepted) {
                fields.emplace_back(ScheduleColumn(o, word, QStringLiteral("Depth")),
                                    ReadDepth(r.depth));
            }
            amounts(word, {r.cost, r.inflated, r.value});
        }
        amounts(QStringLiteral("Salvage"), s.salvage);
        amounts(QStringLiteral("Total"), s.totals);
    }
    return fields;
}

StoredOption ReadStoredOption(int option, const std::function<QVariant(const QString&)>& field) {
    auto number = [&](const QString& item, const char* kind) {
        return field(ScheduleColumn(option, item, QString::fromLatin1(kind))).toDouble();
    };
    StoredOption s;
    const QString constItem = QStringLiteral("Const");
    s.construction = {number(constItem, "Cost"), number(constItem, "Inflated"),
                      number(constItem, "Value")};
    for (int i = 0; i < kCustomRows; ++i) {
        StoredRow& r = s.rows[static_cast<size_t>(i)];
        const QString& word = kRowWords[i];
        r.activity = field(ScheduleColumn(option, word, QString())).toString();
        r.year = number(word, "Year");
        r.depth = number(word, "Depth");
        r.cost = number(word, "Cost");
        r.inflated = number(word, "Inflated");
        r.value = number(word, "Value");
    }
    const QString salvage = QStringLiteral("Salvage");
    s.salvage = {number(salvage, "Cost"), number(salvage, "Inflated"), number(salvage, "Value")};
    const QString total = QStringLiteral("Total");
    s.totals = {number(total, "Cost"), number(total, "Inflated"), number(total, "Value")};
    return s;
}

// ---- Loading

LoadedOption LoadOption(const StoredOption& stored, const QStringList& entries,
                        const LoadRules& rules, const ConstructionInputs& construction,
                        const PricingContext& pricing) {
    LoadedOption out;
    out.block = ComputeConstruction(construction, rules.salvageForm);
    // A design counts only when its quantities sum to more than zero.
    out.hasDesign = DesignQuantitySum(construction.design) > 0;
    std::array<QString, kCustomRows> inflated, value;
    for (int i = 0; i < kCustomRows; ++i) {
        const StoredRow& s = stored.rows[static_cast<size_t>(i)];
        LoadedRow& r = out.rows[static_cast<size_t>(i)];
        r.activity = s.activity == QStringLiteral(" ") ? entries.value(0) : s.activity;
        r.year = FormatByPattern(s.year, QString::fromLatin1(kYearShowPattern));
        r.depth = FormatByPattern(s.depth, QString::fromLatin1(kDepthStorePattern));
        // Text the depth pattern does not render as a number is emptied before the range check.
        if (!IsNumberText(r.depth)) r.depth.clear();
        // An out-of-range stored depth is cleared, and its message is collected rather than shown,
        // so loading continues.
        if (auto message =
                DepthRangeMessage(r.depth, rules.unitsCaptions[static_cast<size_t>(i)])) {
            out.messages.push_back(*message);
            r.depth.clear();
        }
        // Inches are tested first and percent second, so percent decides an activity text found
        // under both units.
        r.unit = UnitInOrder(*rules.activities, entries, r.activity, DepthUnit::Inches,
                             DepthUnit::Percent);
        // Percent rows are shown as whole percents, as the live entry rule does.
        if (r.unit == DepthUnit::Percent) {
            r.depth =
                FormatByPattern(LeadingNumber(r.depth), QString::fromLatin1(kWholePercentPattern));
        }
        // Each row is priced with the freshly computed construction caption, which re-construction
        // rows add to their demolition cost.
        r.price = PriceRow(*rules.activities, entries, r.activity, r.year, r.depth,
                           out.block.construction, pricing);
        inflated[static_cast<size_t>(i)] = r.price.inflatedCaption;
        value[static_cast<size_t>(i)] = r.price.valueCaption;
    }
    out.totals = ShownOptionTotals(out.block.construction, out.block.construction, inflated, value,
                                   out.block.salvageInflated, out.block.salvageValue);
    return out;
}

}  // namespace orv
