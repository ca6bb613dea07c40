/*
 * Implements the two-option custom maintenance schedule window that a traits set configures. build
 * creates every control from the traits' layout, registers it with the accessible grid and wires
 * its handlers. Form_Activate saves the input windows, refills each row's activity list and calls
 * LoadSchedule, which computes everything before showOption writes it into the controls. Entry
 * handlers check edits and reprice one row through ComputeRow, which also refreshes the option
 * totals. SaveSchedule writes the shown captions back only while canSave_ holds and the project
 * generation still matches the one loaded.
 */
#include "analysis/custom/custom_window.h"

#include "common/format.h"
#include "inputs/fm_costs.h"
#include "inputs/fm_data_entry.h"
#include "inputs/fm_define_options.h"
#include "output/fm_plot_results.h"
#include "platform/accessible/accessible_cells.h"
#include "platform/database/database.h"
#include "platform/dialogs/dialogs.h"
#include "platform/windows/twips.h"
#include "shell/mdi_main.h"

namespace orv {
namespace {

const QString kFont = QStringLiteral("Arial");
const QColor kBlue(0, 0, 192);
const QColor kDarkRed(128, 0, 0);
const QColor kGrey(192, 192, 192);
// Every money cell starts with this caption and returns to it on Clear Entries.
const QString kZero = QStringLiteral("$ 0");
const QString kFailureTitle = QStringLiteral("System Status");

// Columns in twips.
constexpr int kListWidth = 2088;
// These columns are shared by both options; per-option positions come from the traits' layout.
constexpr int kYearLeft = 3495, kYearWidth = 444;
constexpr int kDepthLeft = 4080, kDepthWidth = 585;
constexpr int kUnitsWidth = 885;
constexpr int kMoneyLeft[] = {5715, 7590, 9450};
constexpr int kMoneyWidth = 1200;
constexpr int kLabelHeight = 225;

// Fills %1 in a control-name pattern with the word for option 0 or 1. kOptionWords.at throws for
// any other index. For example, "LblOpt%1Cost" with option 0 becomes "LblOpt", then
// kOptionWords[0], then "Cost".
QString optName(const char* pattern, int option) {
    return QString::fromLatin1(pattern).arg(kOptionWords.at(option));
}

}  // namespace

// Form is built first and reads traits.name from the parameter, so the name is taken before traits
// is moved into traits_.
CustomScheduleWindow::CustomScheduleWindow(MDIMain& main, CustomWindowTraits traits)
    : Form(traits.name), main_(main), traits_(std::move(traits)) {
    build();
}

CustomScheduleWindow::~CustomScheduleWindow() {
    // The controls outlive this window's members while the window is torn down, and hiding
    // them then moves the focus: no handler may run by then.
    for (ComboBox* c : findChildren<ComboBox*>())
        c->Click = c->Change = c->LostFocus = c->GotFocus = nullptr;
    for (TextBox* t : findChildren<TextBox*>()) t->Change = t->LostFocus = t->GotFocus = nullptr;
    for (Button* b : findChildren<Button*>()) b->Click = b->LostFocus = nullptr;
}

// Each label gets Arial at the given size on the window's grey, so it blends into the form.
Label* CustomScheduleWindow::label(const QString& name, const QString& text, int left, int top,
                                   int width, int height, bool bold, const QColor& color,
                                   double points) {
    auto* l = new Label(this, name, text, left, top, width, height);
    SetFont(l, kFont, points, bold);
    SetColors(l, color, kGrey);
    return l;
}

// Runs once, from the constructor. Every control pointer in options_ and every button member is
// set here, and the later methods use them without null checks.
void CustomScheduleWindow::build() {
    SetCaption(traits_.caption);
    SetFixedSizeFrame();
    SetColors(this, Qt::black, kGrey);
    SetClientSizeTwips(11115, 7980);
    // The buttons take the window's font.
    SetFont(this, kFont, 8);
    const CustomWindowLayout& at = traits_.layout;

    // Headings stand at the top of their boxes, so the heading row's texts share one top.
    auto heading = [this](const char* name, const char* text, const TwipsBox& box,
                          Qt::Alignment horizontal = Qt::AlignLeft) {
        Label* l = label(QString::fromLatin1(name), QString::fromLatin1(text), box.left, box.top,
                         box.width, box.height, true, kBlue, 9);
        l->setAlignment(horizontal | Qt::AlignTop);
        return l;
    };
    // LblConstructionType stays in the same heading row as the column heads.
    LblConstructionType =
        heading("LblConstructionType", "CUSTOM MAINTENANCE", {468, 165, 2700, 255});
    Label* yearHead = heading("Label41", "YEAR", at.columnHeads[0], Qt::AlignHCenter);
    Label* constructionHead = heading("Label34", "CONSTRUCTION  COST", at.columnHeads[1]);
    const Qt::Alignment valueHeads = at.valueHeadsRight ? Qt::AlignRight : Qt::AlignLeft;
    Label* futureHead = heading("Label7", "FUTURE VALUE", at.columnHeads[2], valueHeads);
    Label* presentHead = heading("Label6", "PRESENT WORTH", at.columnHeads[3], valueHeads);
    AccessibleGrid& grid = AccessibleGrid::Of(this);
    // The heading row is registered before any design or row, so the cells added below can be read
    // under these heads.
    for (Label* h : {LblConstructionType, yearHead, constructionHead, futureHead, presentHead})
        grid.AddHeading(h);
    // A right-aligned head's box may reach under the caption at its left.
    constructionHead->raise();
    Label* headingOne = heading("Label2", "Hot Mix Asphalt", at.headingOne);
    headingOne->setWordWrap(true);
    HeadingTwo =
        label(traits_.headingTwoName, traits_.headingTwoText, at.headingTwo.left, at.headingTwo.top,
              at.headingTwo.width, at.headingTwo.height, true, kBlue, 9);
    HeadingTwo->setWordWrap(true);
    HeadingTwo->setAlignment((at.headingTwoCentred ? Qt::AlignHCenter : Qt::AlignLeft) |
                             Qt::AlignTop);
    auto* line1 = new Line(this, QStringLiteral("Line1"), at.lineLeft, at.greyLineTop, at.lineRight,
                           at.greyLineTop);
    SetColors(line1, QColor(128, 128, 128));
    auto* line2 = new Line(this, QStringLiteral("Line2"), at.lineLeft, at.whiteLineTop,
                           at.lineRight, at.whiteLineTop);
    SetColors(line2, Qt::white);

    QWidget* previous = nullptr;
    auto chain = [&previous](QWidget* w) {
        if (previous) setTabOrder(previous, w);
        previous = w;
    };
    // Both options are built the same way from their own layout block. Option 0 is grouped under
    // headingOne and option 1 under HeadingTwo.
    for (int o = 0; o < 2; ++o) {
        Option& opt = options_[static_cast<size_t>(o)];
        const CustomWindowLayout::Block& b = at.blocks[static_cast<size_t>(o)];
        auto rowTop = [&b](int i) { return b.rows[static_cast<size_t>(i)]; };
        // A row's controls are named within their option's heading and the row.
        auto rowGroup = [&](int i) {
            return NamePart(o == 0 ? headingOne : HeadingTwo,
                            QStringLiteral(", row %1").arg(i + 1));
        };
        // Labels stand at `top`; a schedule row's labels 30 below its boxes.
        auto money = [&](const QString& name, int column, int top, bool emphasis) {
            Label* l = label(name, kZero, kMoneyLeft[column], top, kMoneyWidth, kLabelHeight,
                             emphasis, emphasis ? kDarkRed : QColor(Qt::black), 7.5);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            return l;
        };
        auto tag = [&](const QString& name, const QString& text, int top, bool emphasis,
                       int width) {
            return label(name, text, at.listLeft, top, width, kLabelHeight, emphasis,
                         emphasis ? kDarkRed : QColor(Qt::black), 7.5);
        };
        // Sits on the block's construction line beside the three construction money cells.
        Label* constructionTag =
            tag(traits_.constructionTagNames[static_cast<size_t>(o)],
                traits_.constructionTags[static_cast<size_t>(o)], b.construction, false,
                at.constructionTagWidth[static_cast<size_t>(o)]);
        opt.ConstCost = money(optName("LblOpt%1ConstCost", o), 0, b.construction, false);
        opt.ConstInflated = money(optName("LblOpt%1ConstInflated", o), 1, b.construction, false);
        opt.ConstValue = money(optName("LblOpt%1ConstValue", o), 2, b.construction, false);

        // One list per schedule row, placed at that row's top from the block.
        opt.Activity.create(kCustomRows, [&](int i) {
            auto* c = new ComboBox(this, ElementName(optName("CbxOpt%1Option", o), i), at.listLeft,
                                   rowTop(i), kListWidth, at.listHeight[static_cast<size_t>(o)]);
            SetFont(c, kFont, 7.5);
            SetColors(c, Qt::black, Qt::white);
            NameControl(c, "Activity", rowGroup(i));
            return c;
        });
        opt.Year.create(kCustomRows, [&](int i) {
            auto* t = new TextBox(this, ElementName(optName("TbxOpt%1Year", o), i), kYearLeft,
                                  rowTop(i), kYearWidth, at.boxHeight);
            SetFont(t, kFont, 7.5);
            SetColors(t, Qt::black, Qt::white);
            NameControl(t, "Year", rowGroup(i));
            return t;
        });
        // A depth is named with the unit beside it, which the row's activity sets.
        opt.Units.create(kCustomRows, [&](int i) {
            // Each units label starts as inches and hidden; activityClicked or a load shows it
            // only when the row's activity takes a depth.
            Label* l = label(ElementName(optName("LblOpt%1Units", o), i), kInchUnits, at.unitsLeft,
                             rowTop(i) + 30, kUnitsWidth, kLabelHeight, false, Qt::black, 7.5);
            l->hide();
            return l;
        });
        opt.Depth.create(kCustomRows, [&](int i) {
            auto* t = new TextBox(this, ElementName(optName("TbxOpt%1Depth", o), i), kDepthLeft,
                                  rowTop(i), kDepthWidth, at.boxHeight);
            SetFont(t, kFont, 7.5);
            SetColors(t, Qt::black, Qt::white);
            // At most five characters, for example "12.50".
            t->SetMaxLength(5);
            NameControl(t, "Depth", rowGroup(i), opt.Units[i]);
            return t;
        });
        // pattern and column are captured by value because the returned lambda runs later, after
        // moneyArray's own parameters are gone. The other captures refer to locals that live
        // through this loop body.
        auto moneyArray = [&](const char* pattern, int column) {
            return [&, pattern, column](int i) {
                return money(ElementName(optName(pattern, o), i), column, rowTop(i) + 30, false);
            };
        };
        opt.Cost.create(kCustomRows, moneyArray("LblOpt%1Cost", 0));
        // Row cost labels are always created, even when hidden, so ComputeRow, showOption and
        // SaveSchedule can still set and read their captions.
        for (Label* l : opt.Cost) l->setVisible(traits_.showRowCosts);
        opt.Inflated.create(kCustomRows, moneyArray("LblOpt%1Inflated", 1));
        opt.Value.create(kCustomRows, moneyArray("LblOpt%1Value", 2));

        Label* salvageTag = tag(traits_.salvageTagNames[static_cast<size_t>(o)],
                                QStringLiteral("Salvage Value"), b.salvage, true, at.tagWidth);
        opt.SalvageYear = label(optName("LblOpt%1SalvageYear", o), QString(),
                                at.salvageYearLeft[static_cast<size_t>(o)], b.salvage,
                                at.salvageYearWidth, kLabelHeight, true, kDarkRed, 7.5);
        opt.SalvageYear->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        opt.SalvageCost = money(optName("LblOpt%1SalvageCost", o), 0, b.salvage, true);
        opt.SalvageInflated = money(optName("LblOpt%1SalvageInflated", o), 1, b.salvage, true);
        opt.SalvageValue = money(optName("LblOpt%1SalvageValue", o), 2, b.salvage, true);
        Label* totalTag = tag(traits_.totalTagNames[static_cast<size_t>(o)],
                              QStringLiteral("Total Life Cycle Costs"), b.total, true, at.tagWidth);
        opt.TotalCost = money(optName("LblTotalOpt%1Cost", o), 0, b.total, true);
        opt.TotalInflated = money(optName("LblTotalOpt%1Inflated", o), 1, b.total, true);
        opt.TotalValue = money(optName("LblTotalOpt%1Value", o), 2, b.total, true);

        // A row's figures are read under the column heads; the schedule rows by number.
        auto figures = [&](Label* cost, Label* inflated, Label* value) {
            grid.AddCell(cost, constructionHead);
            grid.AddCell(inflated, futureHead);
            grid.AddCell(value, presentHead);
        };
        grid.AddDesign(o == 0 ? headingOne : HeadingTwo);
        grid.AddRow(NamePart(constructionTag));
        figures(opt.ConstCost, opt.ConstInflated, opt.ConstValue);
        for (int i = 0; i < kCustomRows; ++i) {
            // Named by the activity and year the row holds, as the user changes them.
            const QPointer<ComboBox> list = opt.Activity[i];
            const QPointer<TextBox> year = opt.Year[i];
            grid.AddRow([list, year, i] {
                return list && year ? ScheduleRowCaption(ListValueName(list), year->Text(), i)
                                    : QString();
            });
            // The grid is held through a QPointer too, so a rename signal arriving after the grid
            // is gone does nothing.
            auto rename = [g = QPointer<AccessibleGrid>(&grid)] {
                if (g) g->RowsChanged();
            };
            // Typing in the year box, typing into the list's edit field and picking from the
            // drop-down all rename the row.
            connect(year, &QLineEdit::textChanged, this, rename);
            connect(list->lineEdit(), &QLineEdit::textChanged, this, rename);
            connect(list, &QComboBox::currentIndexChanged, this, rename);
            for (QWidget* input :
                 {static_cast<QWidget*>(opt.Activity[i]), static_cast<QWidget*>(opt.Year[i]),
                  static_cast<QWidget*>(opt.Depth[i]), static_cast<QWidget*>(opt.Units[i])})
                grid.AddCell(input);
            figures(opt.Cost[i], opt.Inflated[i], opt.Value[i]);
        }
        grid.AddRow(NamePart(salvageTag));
        grid.AddCell(opt.SalvageYear, yearHead);
        figures(opt.SalvageCost, opt.SalvageInflated, opt.SalvageValue);
        grid.AddRow(NamePart(totalTag));
        figures(opt.TotalCost, opt.TotalInflated, opt.TotalValue);

        // Handlers are attached in a second pass, once the grid is complete. The tab chain runs
        // activity, year, depth for each row, option 0 then option 1, and then the four buttons.
        for (int i = 0; i < kCustomRows; ++i) {
            ComboBox* list = opt.Activity[i];
            TextBox* year = opt.Year[i];
            TextBox* depth = opt.Depth[i];
            list->Click = [this, o, i] { activityClicked(o, i); };
            // edited_ marks an activity whose text changed while its list held focus. GotFocus
            // clears the mark, and activityLeft uses it to decide whether to re-select a typed
            // entry.
            list->Change = [this, o, i] {
                edited_[static_cast<size_t>(o)][static_cast<size_t>(i)] = true;
            };
            list->GotFocus = [this, o, i] {
                edited_[static_cast<size_t>(o)][static_cast<size_t>(i)] = false;
            };
            list->LostFocus = [this, o, i] { activityLeft(o, i); };
            year->LostFocus = [this, o, i] { yearLeft(o, i); };
            depth->Change = [this, o, i] { depthChanged(o, i); };
            depth->LostFocus = [this, o, i] { depthLeft(o, i); };
            chain(list);
            chain(year);
            chain(depth);
        }
    }

    auto button = [&](const char* name, const char* caption, int k) {
        auto* b = new Button(this, QString::fromLatin1(name), QString::fromLatin1(caption),
                             at.buttonLeft, at.buttonTops[static_cast<size_t>(k)], at.buttonWidth,
                             at.buttonHeights[static_cast<size_t>(k)]);
        // A layout with buttonPoints of 0 or less leaves the buttons on the window's 8-point font.
        if (at.buttonPoints > 0) SetFont(b, kFont, at.buttonPoints);
        b->SetWordWrap(true);
        chain(b);
        return b;
    };
    CmdClearFields = button("CmdClearFields", "Clear Entries", 0);
    CmdPlotGraph = button("CmdPlotGraph", "Plot Graph", 1);
    CmdPrintForm = button("CmdPrintForm", "Print Form", 2);
    CmdClose = button("CmdClose", "Close", 3);
    for (Button* b : {CmdClearFields, CmdPlotGraph, CmdPrintForm, CmdClose}) grid.AddButton(b);
    CmdClearFields->Click = [this] { CmdClearFields_Click(); };
    CmdPlotGraph->Click = [this] { CmdPlotGraph_Click(); };
    CmdPrintForm->Click = [this] { CmdPrintForm_Click(); };
    CmdClose->Click = [this] { CmdClose_Click(); };
    // Called after every heading, row, cell and button is added.
    grid.Group();
}

// ---- Project inputs

double CustomScheduleWindow::period() {
    // The analysis period is the years for the stored AnalysisPeriod value, resolved against the
    // Data Entry window's period list.
    return PeriodYears(main_.fmDataEntry().CbxAnalysisPeriod->Entries(),
                       main_.rstVORN.Number(QStringLiteral("AnalysisPeriod")));
}

PricingContext CustomScheduleWindow::pricingContext() {
    Recordset& vorn = main_.rstVORN;
    PricingContext c;
    c.area = vorn.Number(QStringLiteral("Area"));
    c.period = period();
    c.rates = {vorn.Number(QStringLiteral("InflationRate")),
               vorn.Number(QStringLiteral("InterestRate"))};
    // The lambda captures vorn by reference; vorn is main_.rstVORN, so it outlives the context.
    // With a traits reader, a concrete cost column the record lacks prices at its fallback 0.0.
    c.unitCost = [this, &vorn](const QString& field) {
        return traits_.recordField ? traits_.recordField(vorn, field).toDouble()
                                   : vorn.Number(field);
    };
    return c;
}

QVariant CustomScheduleWindow::recordField(const QString& field) {
    // Without a traits reader, the field's text is returned wrapped in a QVariant.
    return traits_.recordField ? traits_.recordField(main_.rstVORN, field)
                               : QVariant(main_.rstVORN.Text(field));
}

ConstructionInputs CustomScheduleWindow::constructionInputs(int option) {
    Recordset& vorn = main_.rstVORN;
    // A traits construction reader replaces all of the default reads below.
    if (traits_.construction) return traits_.construction(vorn, option);
    auto n = [&](const char* pattern) { return vorn.Number(optName(pattern, option)); };
    ConstructionInputs in;
    in.area = vorn.Number(QStringLiteral("Area"));
    // Each design field takes the option's word, for example "SurfaceDepth" plus kOptionWords[1]
    // for option 1.
    in.design = {n("SurfaceDepth%1"), n("BaseCourse%1"),     n("Subgrade%1"),
                 n("SubgradePrep%1"), n("PavementFabric%1"), n("ConstOption%1")};
    // Option 0's surface is always priced as asphalt. Option 1 calls traits_.surfaceTwoCost, so
    // that function must be set when no construction reader is given.
    in.costs.surface = option == 0 ? vorn.Number(QStringLiteral("AsphaltCementCost"))
                                   : traits_.surfaceTwoCost(vorn);
    in.costs.baseCourse = vorn.Number(QStringLiteral("AggBaseCourseCost"));
    in.costs.subgrade = vorn.Number(QStringLiteral("StablizedSubgradeCost"));
    in.costs.subgradePrep = vorn.Number(QStringLiteral("SubgradePrepCost"));
    in.costs.pavementFabric = vorn.Number(QStringLiteral("PavementFabricCost"));
    in.costs.constOption = n("ConstOption%1Cost");
    in.salvagePercent = vorn.Text(optName("Salvage%1", option));
    in.analysisText = vorn.Text(QStringLiteral("AnalysisText"));
    in.rates = {vorn.Number(QStringLiteral("InflationRate")),
                vorn.Number(QStringLiteral("InterestRate"))};
    return in;
}

bool CustomScheduleWindow::optionShown(int option, const ConstructionInputs& design) const {
    // Without a traits test, an option is shown when its design quantities sum above zero; all
    // zeros hide it.
    return traits_.optionShown ? traits_.optionShown(option, design)
                               : DesignQuantitySum(design.design) > 0;
}

void CustomScheduleWindow::reportFailure(const QString& what, const std::exception& e) {
    // Every failure blocks saving until the next successful LoadSchedule sets canSave_ again, so a
    // half-filled window is never written back.
    canSave_ = false;
    MsgBox(what + QStringLiteral(": ") + QString::fromStdString(e.what()), MsgStyle::OkExclamation,
           kFailureTitle);
}

// ---- Activation, buttons

void CustomScheduleWindow::Form_Activate() {
    // The rows' figures are named once the lists and the schedule are in.
    const AccessibleGrid::Filling filling(AccessibleGrid::Of(this));
    try {
        // The input windows save first, so the fields read below carry their current entries.
        main_.fmDataEntry().SaveEntries();
        main_.fmCosts().SaveEntries();
        QStringList userNames, userDetails;
        for (const QString& field : traits_.userLabelFields) {
            userNames << recordField(field).toString();
            // Each user label pairs its stored name with the caption Define Options gives that
            // field, in the same order.
            userDetails << FmDefineOptions::ItemCaption(field);
        }
        for (int o = 0; o < 2; ++o) {
            const ActivityList& activities = *traits_.activities[static_cast<size_t>(o)];
            const QStringList entries = ActivityEntries(activities, userNames);
            // Entries the user named alike are told apart by what Define Options calls them.
            const QStringList names = NamesApart(entries, ActivityDetails(activities, userDetails));
            for (int i = 0; i < kCustomRows; ++i) {
                ComboBox* list = Opt(o).Activity[i];
                // Each activation refills every list from scratch, then selects fillIndex.
                list->Clear();
                for (const QString& entry : entries) list->AddItem(entry);
                list->SetEntryNames(names);
                list->SetListIndex(traits_.fillIndex);
            }
        }
    } catch (const std::exception& e) {
        reportFailure(QStringLiteral(" Cannot Read The Project"), e);
        // A read failure ends activation before LoadSchedule, leaving the controls as they were.
        return;
    }
    LoadSchedule();
    // An entry's name may have changed where its text has not.
    AccessibleGrid::Of(this).RowsChanged();
    if (!shownBefore_) {
        shownBefore_ = true;
        // Only the first activation moves focus, to option 0's first activity.
        Opt(0).Activity[0]->setFocus();
    }
}

void CustomScheduleWindow::HandOverEntries() {
    // The focused control's leave handler runs first, so its pending text is checked and priced
    // before the save.
    commitFocusedEntry();
    SaveSchedule();
}

void CustomScheduleWindow::CmdClearFields_Click() { ClearSchedule(); }

void CustomScheduleWindow::CmdPlotGraph_Click() {
    if (traits_.saveBeforePlot) HandOverEntries();
    main_.fmPlotResults().Show();
}

void CustomScheduleWindow::CmdPrintForm_Click() {
    if (main_.PrinterOK) PrintWindowImage(this);
}

void CustomScheduleWindow::CmdClose_Click() {
    HandOverEntries();
    Hide();
}

void CustomScheduleWindow::closeEvent(QCloseEvent* e) {
    // Closing only hides the window: the close is refused and handled as the Close button, which
    // saves first.
    e->ignore();
    CmdClose_Click();
}

// ---- Loading, saving, clearing

void CustomScheduleWindow::LoadSchedule() {
    // Everything is read and computed before any control changes, so a failure leaves the
    // window as it was.
    std::array<LoadedOption, 2> loaded;
    try {
        Recordset& rst = traits_.recordset(main_);
        const PricingContext pricing = pricingContext();
        for (int o = 0; o < 2; ++o) {
            const StoredOption stored =
                ReadStoredOption(o, [&rst](const QString& f) { return rst.Field(f); });
            LoadRules rules{
                traits_.activities[static_cast<size_t>(o)], traits_.loadSalvageForm, {}};
            for (int i = 0; i < kCustomRows; ++i)
                rules.unitsCaptions[static_cast<size_t>(i)] = Opt(o).Units[i]->Caption();
            const ConstructionInputs design = constructionInputs(o);
            LoadedOption& l = loaded[static_cast<size_t>(o)];
            // Every row is matched against row 0's entries; Form_Activate fills all rows of an
            // option with the same list.
            l = LoadOption(stored, Opt(o).Activity[0]->Entries(), rules, design, pricing);
            l.hasDesign = optionShown(o, design);
        }
    } catch (const std::exception& e) {
        reportFailure(QStringLiteral(" Cannot Load The Custom Schedule"), e);
        return;
    }
    // Controls change only after both options have loaded without error.
    for (int o = 0; o < 2; ++o) showOption(o, loaded[static_cast<size_t>(o)]);
    canSave_ = true;
    // The generation stamp lets SaveSchedule detect a project replaced after this load.
    loadedGeneration_ = main_.projectGeneration();
    for (int o = 0; o < 2; ++o) {
        // Messages appear only after both options are on screen.
        for (const QString& message : loaded[static_cast<size_t>(o)].messages)
            MsgBox(message, MsgStyle::Ok, kEntryErrorTitle);
    }
}

void CustomScheduleWindow::showOption(int o, const LoadedOption& l) {
    Option& opt = Opt(o);
    // applying_ makes ComputeRow and depthChanged return at once, so any change handler fired by
    // the text and caption sets below does nothing.
    applying_ = true;
    for (Label* c : {opt.ConstCost, opt.ConstInflated, opt.ConstValue})
        c->SetCaption(l.block.construction);
    opt.SalvageYear->SetCaption(l.block.salvageYear);
    opt.SalvageCost->SetCaption(l.block.salvageCost);
    opt.SalvageInflated->SetCaption(l.block.salvageInflated);
    opt.SalvageValue->SetCaption(l.block.salvageValue);
    opt.TotalCost->SetCaption(l.block.totalCost);
    opt.TotalInflated->SetCaption(l.totals.futureCaption);
    opt.TotalValue->SetCaption(l.totals.presentCaption);
    std::array<DepthUnit, kCustomRows> units{};
    for (int i = 0; i < kCustomRows; ++i) {
        const LoadedRow& r = l.rows[static_cast<size_t>(i)];
        opt.Activity[i]->SetText(r.activity);
        opt.Year[i]->SetText(r.year);
        opt.Depth[i]->SetText(r.depth);
        // A row whose unit is None keeps whatever units caption it had; the label is hidden by
        // setColumnShown.
        if (r.unit == DepthUnit::Inches) opt.Units[i]->SetCaption(kInchUnits);
        if (r.unit == DepthUnit::Percent) opt.Units[i]->SetCaption(kPercentUnits);
        opt.Cost[i]->SetCaption(r.price.costCaption);
        opt.Inflated[i]->SetCaption(r.price.inflatedCaption);
        opt.Value[i]->SetCaption(r.price.valueCaption);
        units[static_cast<size_t>(i)] = r.unit;
        // Freshly loaded text counts as unedited, so leaving the list does not re-select it.
        edited_[static_cast<size_t>(o)][static_cast<size_t>(i)] = false;
    }
    setColumnShown(o, units, l.hasDesign);
    applying_ = false;
}

void CustomScheduleWindow::setColumnShown(int o, const std::array<DepthUnit, kCustomRows>& units,
                                          bool shown) {
    // An option without a design is hidden, but for its salvage row; one with a design is
    // shown, also when an earlier activation hid it.
    Option& opt = Opt(o);
    for (Label* c : {opt.ConstCost, opt.ConstInflated, opt.ConstValue, opt.TotalCost,
                     opt.TotalInflated, opt.TotalValue})
        c->setVisible(shown);
    if (traits_.hideSalvageWithOption) {
        for (Label* c : {opt.SalvageYear, opt.SalvageCost, opt.SalvageInflated, opt.SalvageValue})
            c->setVisible(shown);
    }
    for (int i = 0; i < kCustomRows; ++i) {
        // A row's depth box and units label show only when its activity has a unit.
        const bool unit = units[static_cast<size_t>(i)] != DepthUnit::None;
        opt.Activity[i]->setVisible(shown);
        opt.Year[i]->setVisible(shown);
        opt.Units[i]->setVisible(shown && unit);
        opt.Depth[i]->setVisible(shown && unit);
        // A row cost also needs showRowCosts, matching build.
        opt.Cost[i]->setVisible(shown && traits_.showRowCosts);
        opt.Inflated[i]->setVisible(shown);
        opt.Value[i]->setVisible(shown);
    }
}

void CustomScheduleWindow::SaveSchedule() {
    // Nothing is saved over a row the window has not loaded: after a failure, or after New
    // or Open replaced the tables.
    if (!canSave_ || loadedGeneration_ != main_.projectGeneration()) return;
    Recordset& rst = traits_.recordset(main_);
    try {
        // A year or depth is written only as its row's check would accept it, whether its
        // box is shown or hidden and however its text got there; otherwise the column keeps
        // its stored value.
        const double n = period();
        std::array<ShownOption, 2> shown;
        for (int o = 0; o < 2; ++o) {
            Option& opt = Opt(o);
            ShownOption& s = shown[static_cast<size_t>(o)];
            s.construction = {opt.ConstCost->Caption(), opt.ConstInflated->Caption(),
                              opt.ConstValue->Caption()};
            for (int i = 0; i < kCustomRows; ++i) {
                ShownRow& r = s.rows[static_cast<size_t>(i)];
                r = {opt.Activity[i]->Text(), opt.Year[i]->Text(),        opt.Depth[i]->Text(),
                     opt.Cost[i]->Caption(),  opt.Inflated[i]->Caption(), opt.Value[i]->Caption()};
                // A year outside what YearAccepted allows for period n keeps the stored year
                // instead.
                r.yearAccepted = YearAccepted(r.year, n);
                r.depthAccepted =
                    DepthAccepted(r.depth, opt.Units[i]->Caption(), traits_.wholePercent);
                if (!r.yearAccepted) {
                    r.storedYear =
                        rst.Field(ScheduleColumn(o, kRowWords[i], QStringLiteral("Year")))
                            .toDouble();
                }
            }
            s.salvage = {opt.SalvageCost->Caption(), opt.SalvageInflated->Caption(),
                         opt.SalvageValue->Caption()};
            s.totals = {opt.TotalCost->Caption(), opt.TotalInflated->Caption(),
                        opt.TotalValue->Caption()};
        }
        // All fields are set in one edit, then committed with Update.
        rst.Edit();
        for (const auto& [column, value] : ScheduleFields(shown)) rst.SetField(column, value);
        rst.Update();
    } catch (const std::exception& e) {
        // A failure mid-edit cancels the pending changes so the recordset is not left editing.
        if (rst.IsEditing()) rst.CancelUpdate();
        reportFailure(QStringLiteral(" Cannot Save The Custom Schedule"), e);
    }
}

void CustomScheduleWindow::ClearSchedule() {
    const AccessibleGrid::Filling filling(AccessibleGrid::Of(this));
    std::array<ConstructionBlock, 2> blocks;
    // Both start false and are only read after the try succeeds.
    std::array<bool, 2> shown{};
    try {
        for (int o = 0; o < 2; ++o) {
            const ConstructionInputs design = constructionInputs(o);
            // The construction block is computed with clearSalvageForm, so Clear Entries shows
            // salvage in that form.
            blocks[static_cast<size_t>(o)] = ComputeConstruction(design, traits_.clearSalvageForm);
            shown[static_cast<size_t>(o)] = optionShown(o, design);
        }
    } catch (const std::exception& e) {
        reportFailure(QStringLiteral(" Cannot Clear The Custom Schedule"), e);
        return;
    }
    for (int o = 0; o < 2; ++o) {
        Option& opt = Opt(o);
        const ConstructionBlock& b = blocks[static_cast<size_t>(o)];
        std::array<DepthUnit, kCustomRows> units{};
        for (int i = 0; i < kCustomRows; ++i) {
            // Every row returns to entry 0 with an empty year and a zero depth.
            opt.Activity[i]->SetListIndex(0);
            opt.Year[i]->SetText(QString());
            opt.Depth[i]->SetText(QStringLiteral("0"));
            if (traits_.clearSetsColumnsAndUnits) {
                // The unit is picked from the reset entry 0, and setColumnShown then shows or
                // hides the depth per row.
                units[static_cast<size_t>(i)] = pickedUnit(o, i);
            } else {
                // Without clearSetsColumnsAndUnits, depth and units are hidden on every row
                // whatever entry 0 needs.
                opt.Depth[i]->hide();
                opt.Units[i]->hide();
            }
            opt.Cost[i]->SetCaption(kZero);
            opt.Inflated[i]->SetCaption(kZero);
            opt.Value[i]->SetCaption(kZero);
        }
        if (traits_.clearSetsColumnsAndUnits)
            setColumnShown(o, units, shown[static_cast<size_t>(o)]);
        // The block's captions stand at the end, whatever the rows' resets repriced.
        for (Label* c : {opt.ConstCost, opt.ConstInflated, opt.ConstValue})
            c->SetCaption(b.construction);
        opt.SalvageYear->SetCaption(b.salvageYear);
        opt.SalvageCost->SetCaption(b.salvageCost);
        opt.TotalCost->SetCaption(b.totalCost);
        opt.SalvageInflated->SetCaption(b.salvageInflated);
        opt.TotalInflated->SetCaption(b.totalInflated);
        opt.SalvageValue->SetCaption(b.salvageValue);
        opt.TotalValue->SetCaption(b.totalValue);
    }
    // The cleared schedule is saved at once.
    SaveSchedule();
}

void CustomScheduleWindow::ComputeRow(int o, int i) {
    if (applying_) return;
    Option& opt = Opt(o);
    try {
        // The row is priced against the option's construction cost as currently shown.
        const RowPrice p =
            PriceRow(*traits_.activities[static_cast<size_t>(o)], opt.Activity[i]->Entries(),
                     opt.Activity[i]->Text(), opt.Year[i]->Text(), opt.Depth[i]->Text(),
                     opt.ConstCost->Caption(), pricingContext());
        // Totals are summed from the captions as shown, with row i's new prices in place of its
        // old ones. For example, if row 1 is repriced, rows 0 and 2 keep their shown captions.
        std::array<QString, kCustomRows> inflated, value;
        for (int k = 0; k < kCustomRows; ++k) {
            inflated[static_cast<size_t>(k)] =
                k == i ? p.inflatedCaption : opt.Inflated[k]->Caption();
            value[static_cast<size_t>(k)] = k == i ? p.valueCaption : opt.Value[k]->Caption();
        }
        const OptionTotals t =
            ShownOptionTotals(opt.ConstInflated->Caption(), opt.ConstValue->Caption(), inflated,
                              value, opt.SalvageInflated->Caption(), opt.SalvageValue->Caption());
        // Captions are set only after pricing and totals both succeed, so a failure changes
        // nothing.
        opt.Cost[i]->SetCaption(p.costCaption);
        opt.Inflated[i]->SetCaption(p.inflatedCaption);
        opt.Value[i]->SetCaption(p.valueCaption);
        opt.TotalInflated->SetCaption(t.futureCaption);
        opt.TotalValue->SetCaption(t.presentCaption);
    } catch (const std::exception& e) {
        reportFailure(QStringLiteral(" Cannot Price The Schedule Row"), e);
    }
}

// ---- Entry handlers

void CustomScheduleWindow::yearLeft(int o, int i) {
    TextBox* box = Opt(o).Year[i];
    double n = 0;
    try {
        // Without a period the year cannot be checked, so the box and row stay unchanged.
        n = period();
    } catch (const std::exception& e) {
        reportFailure(QStringLiteral(" Cannot Read The Analysis Period"), e);
        return;
    }
    const CheckResult r = CheckYear(box->Text(), n);
    if (r.message) MsgBox(traits_.yearMessage, MsgStyle::Ok, kEntryErrorTitle);
    // The checked text replaces the box's text even when a message was shown.
    box->SetText(r.text);
    ComputeRow(o, i);
}

void CustomScheduleWindow::depthChanged(int o, int i) {
    if (applying_) return;
    TextBox* box = Opt(o).Depth[i];
    Label* units = Opt(o).Units[i];
    const bool reprice = traits_.repriceOnDepthChange[static_cast<size_t>(o)];
    // A whole percent that the user types is rounded and checked when the box is left; a
    // depth beyond any a row can price goes to its range check at once.
    const bool checkWhenLeft = !box->ProgramChange() || !traits_.roundPercentWrites;
    if (checkWhenLeft && traits_.wholePercent && units->Caption() == kPercentUnits &&
        IsNumberText(box->Text()) && DepthWithinBound(box->Text())) {
        // A numeric whole percent within bound skips the check here; depthLeft rounds and checks
        // it later.
        if (reprice) ComputeRow(o, i);
        return;
    }
    const CheckResult r = CheckDepth(box->Text(), units->Caption(), traits_.wholePercent);
    if (r.message) MsgBox(*r.message, MsgStyle::Ok, kEntryErrorTitle);
    box->SetText(r.text);
    if (reprice) ComputeRow(o, i);
}

void CustomScheduleWindow::depthLeft(int o, int i) {
    TextBox* box = Opt(o).Depth[i];
    Label* units = Opt(o).Units[i];
    // On leaving, only a numeric whole percent is checked and rounded; other depths were already
    // checked as they changed.
    if (traits_.wholePercent && units->Caption() == kPercentUnits && IsNumberText(box->Text())) {
        const CheckResult r = CheckDepth(box->Text(), units->Caption(), true);
        if (r.message) MsgBox(*r.message, MsgStyle::Ok, kEntryErrorTitle);
        box->SetText(r.text);
    }
    ComputeRow(o, i);
}

void CustomScheduleWindow::activityClicked(int o, int i) {
    TextBox* depth = Opt(o).Depth[i];
    Label* units = Opt(o).Units[i];
    edited_[static_cast<size_t>(o)][static_cast<size_t>(i)] = false;
    // The depth and units are hidden first and shown again only if the picked activity has a unit.
    depth->hide();
    if (traits_.pickEmptiesUnits) units->SetCaption(QString());
    units->hide();
    const DepthUnit unit = pickedUnit(o, i);
    if (unit == DepthUnit::None) return;
    units->SetCaption(unit == DepthUnit::Percent ? kPercentUnits : kInchUnits);
    units->show();
    depth->show();
    // A percent depth restarts at "0" and an inch depth at "0.0".
    depth->SetText(unit == DepthUnit::Percent ? QStringLiteral("0") : QStringLiteral("0.0"));
}

DepthUnit CustomScheduleWindow::pickedUnit(int o, int i) {
    ComboBox* list = Opt(o).Activity[i];
    const ActivityList& activities = *traits_.activities[static_cast<size_t>(o)];
    const bool percentLast = traits_.pickPercentLast[static_cast<size_t>(o)];
    // With percentLast true, Inches is searched first and Percent second; otherwise the order
    // reverses.
    const DepthUnit first = percentLast ? DepthUnit::Inches : DepthUnit::Percent;
    const DepthUnit second = percentLast ? DepthUnit::Percent : DepthUnit::Inches;
    return UnitInOrder(activities, list->Entries(), list->Text(), first, second);
}

void CustomScheduleWindow::activityLeft(int o, int i) {
    ComboBox* list = Opt(o).Activity[i];
    // Text matching no entry gives k = -1 and resets the list to entry 0.
    const int k = list->Entries().indexOf(list->Text());
    if (k < 0)
        list->SetListIndex(0);
    else if (edited_[static_cast<size_t>(o)][static_cast<size_t>(i)])
        list->SetListIndex(k);  // a typed entry takes its units as a pick does
    edited_[static_cast<size_t>(o)][static_cast<size_t>(i)] = false;
    ComputeRow(o, i);
}

void CustomScheduleWindow::commitFocusedEntry() {
    // Only the focused control's handler runs, and the search returns at the first match.
    QWidget* control = activeControl();
    if (!control) return;
    for (int o = 0; o < 2; ++o) {
        for (int i = 0; i < kCustomRows; ++i) {
            if (control == Opt(o).Activity[i]) return activityLeft(o, i);
            if (control == Opt(o).Year[i]) return yearLeft(o, i);
            if (control == Opt(o).Depth[i]) return depthLeft(o, i);
        }
    }
}

}  // namespace orv
