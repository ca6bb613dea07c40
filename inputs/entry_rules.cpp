/*
 * Input-window rules kept as free functions: reading numbers from box text, range and cost checks,
 * list entries, the maintenance-level tick rules, choosing what Calculate shows, and converting
 * between shown and stored text. A check returns an empty FieldCheck to accept the text. Otherwise
 * it returns a message, replacement text, or both, and Accepts turns that into a yes or no. The
 * level rules act only through the LevelBoxes they are given. CalculatePlan runs each
 * CalculateTest index in order and keeps the actions that match.
 */
#include "inputs/entry_rules.h"

#include <algorithm>
#include <cmath>

#include "common/format.h"
#include "common/number_bounds.h"

namespace orv {

double BoxNumber(const QString& text) {
    // Text that reads as a whole number gives that value; anything else falls back to its leading
    // number.
    if (auto v = NumberTextValue(text)) return *v;
    return LeadingNumber(text);
}

// ---- Field checks

bool Accepts(const FieldCheck& check, const QString& text) {
    // A check that only asks for the text the box already holds still accepts. For example, a
    // reset to "0" when the box already reads "0" passes.
    return !check.message && (!check.newText || *check.newText == text);
}

FieldCheck CheckApostrophe(const QString& text, const QString& message) {
    // Any apostrophe rejects the text with the message and asks for the box to be emptied.
    if (!text.contains(QLatin1Char('\''))) return {};
    return {false, message, QString()};
}

const RangeRule& RangeRuleOf(RangeBox box) {
    // The rules are function-local statics, so the references returned stay valid for the life of
    // the program.
    static const QString kZero = QStringLiteral("0");
    static const QString kEmpty;
    static const QString kConstMessage =
        QStringLiteral("Construction Option must be greater than or equal to $0");
    static const RangeRule kLength{
        kZero, 500000, QStringLiteral("Length Must Be Between 0 and 500,000 ft"), kEmpty};
    static const RangeRule kWidth{kZero, 100000,
                                  QStringLiteral("Width Must Be Between 0 and 100,000 ft"), kEmpty};
    // One rule serves five depth boxes; SubgradeTwo alone allows up to 100.
    static const RangeRule kDepth{kZero, 99, kDepthMessage, kZero};
    static const RangeRule kSubgradeTwo{kZero, 100, kDepthMessage, kZero};
    static const RangeRule kConstOne{kZero, bounds::kDepth, kConstMessage, kZero};
    // This rule shares its bound and message with ConstOptionOne but uses empty texts where that
    // rule uses "0".
    static const RangeRule kConstTwo{kEmpty, bounds::kDepth, kConstMessage, kEmpty};
    static const RangeRule kInflation{
        kEmpty, 20, QStringLiteral("Inflation Rate must be between 0 and 20 %"), kEmpty};
    static const RangeRule kInterest{
        kEmpty, 20, QStringLiteral("Interest Rate must be between 0 and 20 %"), kEmpty};
    switch (box) {
        case RangeBox::Length:
            return kLength;
        case RangeBox::Width:
            return kWidth;
        case RangeBox::SurfaceDepthOne:
        case RangeBox::BaseOne:
        case RangeBox::SubgradeOne:
        case RangeBox::SurfaceDepthTwo:
        case RangeBox::BaseTwo:
            return kDepth;
        case RangeBox::SubgradeTwo:
            return kSubgradeTwo;
        case RangeBox::ConstOptionOne:
            return kConstOne;
        case RangeBox::ConstOptionTwo:
            return kConstTwo;
        case RangeBox::InflationRate:
            return kInflation;
        case RangeBox::InterestRate:
            return kInterest;
    }
    // Reached only for a value outside the listed enumerators, which falls back to the depth rule.
    return kDepth;
}

FieldCheck CheckRange(RangeBox box, const QString& text) {
    const RangeRule& rule = RangeRuleOf(box);
    const auto value = NumberTextValue(text);
    // Text that is no number gets no message, only the rule's replacement text.
    if (!value) return {false, std::nullopt, rule.notANumber};
    // The lower bound is 0 for every box. For example, a Length of "600000" is above 500000 and
    // draws the length message.
    if (*value < 0 || *value > rule.upper) return {false, rule.message, rule.rejected};
    return {};
}

std::optional<QString> AreaCaption(const QString& lengthText, const QString& widthText) {
    const double length = BoxNumber(lengthText);
    const double width = BoxNumber(widthText);
    // Written as a negation so that NaN also gives no caption.
    if (!(length > 0)) return std::nullopt;
    try {
        // Width is rounded half to even. A width of 0.5 rounds to 0 and gives no caption, while
        // 1.5 rounds to 2 and gives one.
        if (RoundHalfEven32(width) <= 0) return std::nullopt;
    } catch (const ConversionError&) {
        return std::nullopt;  // a width beyond any the check lets pass
    }
    return FormatByPattern(width * length, QStringLiteral("###,###"));
}

int EntryIndex(const QStringList& entries, const QString& text) {
    // This is an exact, case-sensitive comparison; the first match wins and -1 means no match.
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i) == text) return i;
    return -1;
}

std::optional<int> ListFallback(const QStringList& entries, const QString& text) {
    if (EntryIndex(entries, text) >= 0) return std::nullopt;
    // Text not in the list falls back to index 0; an empty list also gives 0.
    return 0;
}

bool ListAccepts(const QStringList& entries, const QString& text) {
    return !ListFallback(entries, text);
}

FieldCheck CheckCost(const QString& text) {
    static const QString kZeroCost = QStringLiteral("0.00");
    const auto value = NumberTextValue(text);
    if (!value) return {false, std::nullopt, kZeroCost};
    // The upper bound is fixed at 999.99 while the lower bound comes from bounds::kUnitCost. Both
    // non-numbers and out-of-range values are reset to "0.00".
    if (*value > 999.99 || *value < -bounds::kUnitCost) return {false, kCostMessage, kZeroCost};
    return {};
}

// ---- Lists

QStringList MonthEntries() {
    return {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
}

QStringList YearEntries(int currentYear) {
    QStringList years;
    // Never shorter than the years of the first release, whatever the clock says.
    const int last = std::max(currentYear + 20, 2020);
    // The list is inclusive from 2001 to `last`. Whenever currentYear + 20 is below 2020, the list
    // still ends at 2020.
    for (int y = 2001; y <= last; ++y) years << QString::number(y);
    return years;
}

QStringList AnalysisPeriodEntries() { return {"20", "30", "40"}; }
QStringList SalvageEntries() { return {"0", "5", "10", "20"}; }

// ---- Maintenance level

namespace {

void ClearTicked(LevelBoxes& boxes, std::initializer_list<Level> order) {
    // Only boxes holding exactly 1 are set, so boxes already clear get no SetValue call.
    for (Level l : order)
        if (boxes.Value(l) == 1) boxes.SetValue(l, 0);
}

}  // namespace

void RunLevelRule(Level changed, LevelBoxes& boxes) {
    switch (changed) {
        case Level::Low:
            ClearTicked(boxes, {Level::Moderate, Level::High, Level::Custom});
            break;
        case Level::Moderate:
            ClearTicked(boxes, {Level::Low, Level::High, Level::Custom});
            break;
        case Level::High:
            ClearTicked(boxes, {Level::Moderate, Level::Low, Level::Custom});
            break;
        case Level::Custom:
            ClearTicked(boxes, {Level::Low, Level::Moderate, Level::High});
            // Ticking Custom only clears the other levels; the reminder below never applies to it.
            return;
    }
    // With a user surface chosen, the fixed levels are not allowed to stay ticked. The box just
    // ticked is swapped for Custom after the reminder.
    if (boxes.UserSurfaceChosen() && boxes.Value(changed) == 1) {
        boxes.Reminder();
        // The value is read again because Reminder goes through LevelBoxes before this check.
        if (boxes.Value(changed) == 1) boxes.SetValue(changed, 0);
        boxes.SetValue(Level::Custom, 1);
    }
}

void RunSelectionRule(LevelBoxes& boxes) {
    if (!boxes.UserSurfaceChosen()) return;
    // With a user surface chosen, Custom is left as the only ticked level.
    ClearTicked(boxes, {Level::Low, Level::Moderate, Level::High});
    boxes.SetValue(Level::Custom, 1);
}

QString MaintenanceText(const std::array<int, 4>& flags, const QString& previous) {
    static const std::array<QString, 4> kNames = {"Low", "Moderate", "High", "Custom"};
    QString text = previous;
    // The last ticked flag wins: {1,0,1,0} gives "High", and no ticked flag keeps `previous`.
    for (size_t i = 0; i < flags.size(); ++i)
        if (flags[i] == 1) text = kNames[i];
    return text;
}

// ---- Calculate

QString AsphaltWindowHeading(const QString& comparison, const QString& userSurface) {
    return comparison == userSurface ? userSurface : kAsphaltTwo;
}

std::optional<CalculateAction> CalculateTest(int test, const QString& surface, bool custom,
                                             const QString& userSurface) {
    using K = CalculateAction::Kind;
    // Tests 3 and 4 both match when the surface is kAsphaltTwo, it equals the user surface and
    // custom is set. In that case the plan holds CustomACAC twice.
    switch (test) {
        case 0:
            if (surface == kAggregate && !custom)
                return CalculateAction{K::Show, ResultsWindow::DefaultACAG, {}};
            break;
        case 1:
            if (surface == kAggregate && custom)
                return CalculateAction{K::Show, ResultsWindow::CustomACAG, {}};
            break;
        case 2:
            if (surface == kAsphaltTwo && !custom)
                return CalculateAction{K::Show, ResultsWindow::DefaultACAC, {}};
            break;
        case 3:
            if (surface == kAsphaltTwo && custom)
                return CalculateAction{K::Show, ResultsWindow::CustomACAC,
                                       AsphaltWindowHeading(surface, userSurface)};
            break;
        case 4:
            if (surface == userSurface) {
                if (custom)
                    return CalculateAction{K::Show, ResultsWindow::CustomACAC,
                                           AsphaltWindowHeading(surface, userSurface)};
                // When the surface matches but custom is not set, the result is a reminder rather
                // than a window.
                return CalculateAction{K::Reminder, ResultsWindow::CustomACAC, {}};
            }
            break;
        default:
            break;
    }
    return std::nullopt;
}

std::vector<CalculateAction> CalculatePlan(const QString& surface, bool custom,
                                           const QString& userSurface) {
    std::vector<CalculateAction> plan;
    // Actions keep test order, and the plan is empty when no test matches. Indices past 4 never
    // match.
    for (int t = 0; t < kCalculateTests; ++t)
        if (auto a = CalculateTest(t, surface, custom, userSurface)) plan.push_back(*a);
    return plan;
}

// ---- Conversions

double StoredWhole(const QString& text) {
    // The leading number is read from the pattern-formatted text, not from the raw text.
    return LeadingNumber(FormatByPattern(text, QStringLiteral("###")));
}

double StoredOneDecimal(const QString& text) {
    return LeadingNumber(FormatByPattern(text, QStringLiteral("##.#")));
}

QString ShownLength(double value) { return FormatByPattern(value, QStringLiteral("###,###")); }
QString ShownArea(double value) { return FormatByPattern(value, QStringLiteral("###,###,###")); }

QString ProjectDateText(const QString& month, const QString& year) {
    return month + QLatin1Char('-') + year;
}

MonthYearTexts ShownProjectDate(const QString& stored) {
    if (ReadDateText(stored) || IsNumberText(stored))
        return {FormatByPattern(stored, QStringLiteral("mmm")),
                FormatByPattern(stored, QStringLiteral("yyyy"))};
    const int dash = stored.indexOf(QLatin1Char('-'));
    // With no dash, the whole text is taken as the month and the year is empty. Otherwise the text
    // splits at the first dash.
    if (dash < 0) return {stored, QString()};
    return {stored.left(dash), stored.mid(dash + 1)};
}

int AnalysisPeriodIndex(const QStringList& entries, const QString& text, int listIndex) {
    const int matching = EntryIndex(entries, text);
    if (matching >= 0) return matching;
    // Matching text wins, then a nonnegative listIndex, then 0. For example, "25" with listIndex
    // -1 against {"20","30","40"} gives 0.
    return listIndex >= 0 ? listIndex : 0;
}

QString ShownCost(double value) {
    // The value passes through plain number text before the cost pattern is applied.
    return FormatByPattern(LeadingNumber(PlainNumberText(value)), QStringLiteral("0.#0"));
}

// A cost is read the same way as any other box.
double StoredCost(const QString& text) { return BoxNumber(text); }

}  // namespace orv
