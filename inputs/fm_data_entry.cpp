/*
 * Builds and runs the project data entry window, an MDI child with three bands: the project
 * description, the two pavement designs side by side, and the life cycle parameters with the
 * maintenance level boxes. The constructor builds the controls and then wires their handlers.
 * Form_Load fills the fixed lists, and ResetEntries loads every control from main_.rstVORN.
 * Lost-focus handlers correct boxes through the entry_rules checks, and PutEntries writes back
 * only values those checks accept. Level boxes reach RunLevelRule and RunSelectionRule through the
 * Levels adapter, and Calculate runs the five CalculateTest tests, showing a results window or a
 * reminder for each one that applies.
 */
#include "inputs/fm_data_entry.h"

#include <QMdiArea>
#include <QPalette>

#include "analysis/custom_aggregate/fm_custom_acag.h"
#include "analysis/custom_asphalt/fm_custom_acac.h"
#include "analysis/default/fm_default_acac.h"
#include "analysis/default/fm_default_acag.h"
#include "common/format.h"
#include "inputs/fm_define_options.h"
#include "platform/clock/clock.h"
#include "shell/mdi_main.h"

namespace orv {
namespace {

const QColor kGrey(192, 192, 192);
// Background of the dash between the month and year lists.
const QColor kLightGrey(224, 224, 224);
const QColor kHeadingBlue(0, 0, 192);
const QColor kBrown(128, 64, 0);
const QString kArial = QStringLiteral("Arial");
const QString kSansSerif = QStringLiteral("MS Sans Serif");

// Qt paints the palette's Window colour only when autofill is on, so both are set together.
void SetBackground(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Bold Arial 10.5 heading, blue unless a colour is given; the two design headings pass brown.
Label* Heading(QWidget* parent, const char* name, const char* caption, int l, int t, int w, int h,
               const QColor& color = kHeadingBlue) {
    auto* label =
        new Label(parent, QString::fromLatin1(name), QString::fromLatin1(caption), l, t, w, h);
    SetFont(label, kArial, 10.5, true);
    SetColors(label, color);
    return label;
}

Label* Caption(QWidget* parent, const char* name, const char* caption, int l, int t, int w,
               int h = 255) {
    return new Label(parent, QString::fromLatin1(name), QString::fromLatin1(caption), l, t, w, h);
}

// A design check box: its caption at the left, the tick box at the right; named within its
// design.
CheckBox* DesignBox(QWidget* parent, const char* name, const char* caption, int l, int t, int w,
                    const Label* design) {
    auto* box =
        new CheckBox(parent, QString::fromLatin1(name), QString::fromLatin1(caption), l, t, w, 255);
    // Right-to-left layout puts the caption at the left and the tick box at the right end, under
    // the depth boxes of its design.
    box->setLayoutDirection(Qt::RightToLeft);
    NameControl(box, box->text(), design);
    return box;
}

// Layout, in twips.
constexpr int kRowH = 285;
// Band 1.
constexpr int kDescLabelX = 240, kDescFieldX = 1680;
constexpr int kSizeLabelX = 6000, kSizeFieldX = 8520;
// Band 1 rows are 405 apart, so the project date row, Band1Row(3), is at 600 + 3 × 405 = 1815.
constexpr int kBand1Top = 600, kBand1Step = 405;
// Band 2: the rows of both designs.
constexpr int kDesignTop = 3240, kDesignStep = 360;
constexpr int kOneCaptionX = 360, kOneBoxX = 3120;
constexpr int kTwoCaptionX = 5880, kTwoBoxX = 8640;
constexpr int kDepthW = 600, kUnitGap = 120, kUnitW = 600;
// Band 3.
constexpr int kBand3Top = 5880;
// The units shown beside the boxes.
constexpr char kInches[] = "( in )";
constexpr char kPercent[] = "%";

// Boxes and lists go 30 twips above their row: a 315-high box from t − 30 and a 255-high caption
// from t share the centre t + 127.5.
int Band1Row(int i) { return kBand1Top + i * kBand1Step; }
// Design rows are 360 apart, so the salvage row, DesignRow(6), is at 3240 + 6 × 360 = 5400.
int DesignRow(int i) { return kDesignTop + i * kDesignStep; }

}  // namespace

// The level boxes and the comparison list as the level rules see them.
class FmDataEntry::Levels : public LevelBoxes {
  public:
    // Holds a reference to the window, which owns it through levels_.
    explicit Levels(FmDataEntry& w) : w_(w) {}
    int Value(Level level) const override { return w_.LevelBox(level)->Value(); }
    // The box's click handling runs the rule of a box that becomes ticked.
    void SetValue(Level level, int value) override { w_.LevelBox(level)->SetValue(value); }
    // Compares the list's current text with the record's SurfaceOptionTwoLabel, which UserSurface
    // reads afresh at each call.
    bool UserSurfaceChosen() const override { return w_.CbxSurfaceTwo->Text() == w_.UserSurface(); }
    // Goes through ShowMessage, the same message path as the window's own checks.
    void Reminder() override { w_.ShowMessage(kUserSurfaceMessage, MsgStyle::Ok, kReminderTitle); }

  private:
    FmDataEntry& w_;
};

// levels_ is built in the initializer list, before BuildControls; the handlers are wired only
// after every control they capture exists.
FmDataEntry::FmDataEntry(MDIMain& main)
    : Form(QStringLiteral("FmDataEntry"), Kind::MdiChild, main.area()),
      main_(main),
      levels_(std::make_unique<Levels>(*this)) {
    SetClientSizeTwips(11025, 7560);
    SetAccessibleCaption(QStringLiteral("Project Data Entry"));
    SetFont(this, kArial, 9);
    SetBackground(this, kGrey);
    BuildControls();
    WireHandlers();
}

// Defined here, where Levels is a complete type, so std::unique_ptr can destroy it.
FmDataEntry::~FmDataEntry() = default;

void FmDataEntry::BuildControls() {
    // Band 1: project description.
    Heading(this, "Label8", "PAVEMENT PROJECT DESCRIPTION", 240, 150, 4800, 300);
    auto* title =
        new Label(this, QStringLiteral("Label3"), QStringLiteral("ORVALEN"), 8280, 120, 2520, 330);
    SetFont(title, kArial, 11.25, true, true);
    SetColors(title, kHeadingBlue);
    title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* nameCaption = Caption(this, "Label10", "Name ", kDescLabelX, Band1Row(0), 1380);
    TbxName =
        new TextBox(this, QStringLiteral("TbxName"), kDescFieldX, Band1Row(0) - 30, 3960, 315);
    NameControl(TbxName, nameCaption);
    auto* fromCaption = Caption(this, "Label11", "From ", kDescLabelX, Band1Row(1), 1380);
    TbxFrom =
        new TextBox(this, QStringLiteral("TbxFrom"), kDescFieldX, Band1Row(1) - 30, 3960, 315);
    NameControl(TbxFrom, fromCaption);
    auto* toCaption = Caption(this, "Label12", "To ", kDescLabelX, Band1Row(2), 1380);
    TbxTo = new TextBox(this, QStringLiteral("TbxTo"), kDescFieldX, Band1Row(2) - 30, 3960, 315);
    NameControl(TbxTo, toCaption);
    auto* dateCaption = Caption(this, "Label28", "Project Date ", kDescLabelX, Band1Row(3), 1380);
    CbxMonth =
        new ComboBox(this, QStringLiteral("CbxMonth"), kDescFieldX, Band1Row(3) - 30, 960, 315);
    NameControl(CbxMonth, "Month", dateCaption);
    // The month list spans 1680 to 2640; the dash sits 60 twips after it, from 2700 to 2880, and
    // the year list starts 60 later, at 2940.
    auto* dash = new Label(this, QStringLiteral("Label16"), QStringLiteral("-"), kDescFieldX + 1020,
                           Band1Row(3), 180, kRowH);
    SetFont(dash, kArial, 9, true);
    SetColors(dash, Qt::black, kLightGrey);
    dash->setAlignment(Qt::AlignCenter);
    CbxYear = new ComboBox(this, QStringLiteral("CbxYear"), kDescFieldX + 1260, Band1Row(3) - 30,
                           1080, 315);
    NameControl(CbxYear, "Year", dateCaption);

    auto* lengthCaption = Caption(this, "Label13", "Length ( ft )", kSizeLabelX, Band1Row(0), 2400);
    TbxLength =
        new TextBox(this, QStringLiteral("TbxLength"), kSizeFieldX, Band1Row(0) - 30, 1560, 315);
    NameControl(TbxLength, lengthCaption);
    auto* widthCaption = Caption(this, "Label14", "Width ( ft )", kSizeLabelX, Band1Row(1), 2400);
    TbxWidth =
        new TextBox(this, QStringLiteral("TbxWidth"), kSizeFieldX, Band1Row(1) - 30, 1560, 315);
    NameControl(TbxWidth, widthCaption);
    Caption(this, "Label15", "Area  ( sq ft )", kSizeLabelX, Band1Row(2), 2400);
    // The area is shown, not typed: a white label set by the length and width checks and by
    // ResetEntries.
    LblArea = new Label(this, QStringLiteral("LblArea"), QString(), kSizeFieldX, Band1Row(2) - 15,
                        1560, kRowH);
    SetColors(LblArea, Qt::black, Qt::white);
    LblArea->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* periodCaption =
        Caption(this, "Label17", "Analysis Period ( yrs )", kSizeLabelX, Band1Row(3), 2400);
    CbxAnalysisPeriod = new ComboBox(this, QStringLiteral("CbxAnalysisPeriod"), kSizeFieldX,
                                     Band1Row(3) - 30, 960, 315);
    NameControl(CbxAnalysisPeriod, periodCaption);

    // Band 2: pavement designs.
    Heading(this, "Label1", "PAVEMENT DESIGNS ( Enter Hot Mix Asphalt and One Selected Option)",
            240, 2400, 9000, 300);
    Label* designOne =
        Heading(this, "Label9", "Hot Mix Asphalt Pavement", kOneCaptionX, 2820, 4200, 300, kBrown);
    Label* designTwo = Heading(this, "Label29", "Comparison Pavement Option", kTwoCaptionX, 2820,
                               4200, 300, kBrown);

    // Each design's controls are named within the design's heading, a depth with its unit.
    auto depthBox = [this](const char* name, int x, int row, const NamePart& caption,
                           Label* design) {
        // Depth boxes take at most four characters and are named with their design and the inches
        // unit.
        auto* box =
            new TextBox(this, QString::fromLatin1(name), x, DesignRow(row) - 15, kDepthW, kRowH);
        SetFont(box, kSansSerif, 8.25);
        box->SetMaxLength(4);
        NameControl(box, caption, design, kInches);
        return box;
    };
    // The unit caption starts 120 twips right of the depth box: 3120 + 600 + 120 = 3840 for design
    // one.
    auto unit = [this](const char* name, int boxX, int row) {
        Caption(this, name, kInches, boxX + kDepthW + kUnitGap, DesignRow(row), kUnitW);
    };
    // captionW = 3120 − 360 − 120 = 2640; checkW = 3120 + 600 − 360 = 3360, so a tick box ends at
    // the right edge of the depth boxes, at 3720.
    const int captionW = kOneBoxX - kOneCaptionX - 120;
    const int checkW = kOneBoxX + kDepthW - kOneCaptionX;

    // Design one.
    // The surface's caption is the design's own; the box is named as the second design's.
    Caption(this, "lbl", "Hot Mix Asphalt Pavement", kOneCaptionX, DesignRow(0), captionW);
    TbxSurfaceDepthOne = depthBox("TbxSurfaceDepthOne", kOneBoxX, 0, "Surface Depth", designOne);
    unit("Label20", kOneBoxX, 0);
    Label* caption =
        Caption(this, "Label4", "Aggregate Base Course", kOneCaptionX, DesignRow(1), captionW);
    TbxBaseOne = depthBox("TbxBaseOne", kOneBoxX, 1, caption, designOne);
    unit("Label22", kOneBoxX, 1);
    caption = Caption(this, "Label6", "Stabilized Subgrade", kOneCaptionX, DesignRow(2), captionW);
    TbxSubgradeOne = depthBox("TbxSubgradeOne", kOneBoxX, 2, caption, designOne);
    unit("Label23", kOneBoxX, 2);
    ChkSubgradePrepOne = DesignBox(this, "ChkSubgradePrepOne", "Subgrade Prep             ",
                                   kOneCaptionX, DesignRow(3), checkW, designOne);
    ChkPavementFabricOne = DesignBox(this, "ChkPavementFabricOne", "Paving Fabric         ",
                                     kOneCaptionX, DesignRow(4), checkW, designOne);
    // Created with no caption; ResetEntries sets it from the record's ConstOptionOneLabel, so the
    // box below takes its name apart, from that field's item caption.
    LblConstOptionOne = new Label(this, QStringLiteral("LblConstOptionOne"), QString(),
                                  kOneCaptionX, DesignRow(5), captionW, kRowH - 30);
    TbxConstOptionOne = depthBox("TbxConstOptionOne", kOneBoxX, 5, LblConstOptionOne, designOne);
    unit("Label33", kOneBoxX, 5);
    NameApart(TbxConstOptionOne,
              FmDefineOptions::ItemCaption(QStringLiteral("ConstOptionOneLabel")));
    caption = Caption(this, "Label2", "Salvage Value", kOneCaptionX, DesignRow(6), captionW);
    CbxSalvageOne =
        new ComboBox(this, QStringLiteral("CbxSalvageOne"), kOneBoxX, DesignRow(6) - 30, 720, 315);
    NameControl(CbxSalvageOne, caption, designOne, kPercent);
    Caption(this, "Label35", kPercent, kOneBoxX + 780, DesignRow(6), 240);

    // Design two: its surface is chosen from a list, which stands in for a caption.
    CbxSurfaceTwo = new ComboBox(this, QStringLiteral("CbxSurfaceTwo"), kTwoCaptionX,
                                 DesignRow(0) - 45, captionW, 315);
    NameControl(CbxSurfaceTwo, "Surface", designTwo);
    TbxSurfaceDepthTwo = depthBox("TbxSurfaceDepthTwo", kTwoBoxX, 0, "Surface Depth", designTwo);
    unit("Label24", kTwoBoxX, 0);
    caption =
        Caption(this, "Label5", "Aggregate Base Course", kTwoCaptionX, DesignRow(1), captionW);
    TbxBaseTwo = depthBox("TbxBaseTwo", kTwoBoxX, 1, caption, designTwo);
    unit("Label25", kTwoBoxX, 1);
    caption = Caption(this, "Label7", "Stabilized Subgrade", kTwoCaptionX, DesignRow(2), captionW);
    TbxSubgradeTwo = depthBox("TbxSubgradeTwo", kTwoBoxX, 2, caption, designTwo);
    unit("Label26", kTwoBoxX, 2);
    ChkSubgradePrepTwo = DesignBox(this, "ChkSubgradePrepTwo", "Subgrade Prep    ", kTwoCaptionX,
                                   DesignRow(3), checkW, designTwo);
    ChkPavementFabricTwo = DesignBox(this, "ChkPavementFabricTwo", "Paving Fabric", kTwoCaptionX,
                                     DesignRow(4), checkW, designTwo);
    LblConstOptionTwo = new Label(this, QStringLiteral("LblConstOptionTwo"), QString(),
                                  kTwoCaptionX, DesignRow(5), captionW, kRowH - 30);
    TbxConstOptionTwo = depthBox("TbxConstOptionTwo", kTwoBoxX, 5, LblConstOptionTwo, designTwo);
    unit("Label32", kTwoBoxX, 5);
    NameApart(TbxConstOptionTwo,
              FmDefineOptions::ItemCaption(QStringLiteral("ConstOptionTwoLabel")));
    caption = Caption(this, "Label30", "Salvage Value", kTwoCaptionX, DesignRow(6), captionW);
    CbxSalvageTwo =
        new ComboBox(this, QStringLiteral("CbxSalvageTwo"), kTwoBoxX, DesignRow(6) - 30, 720, 315);
    NameControl(CbxSalvageTwo, caption, designTwo, kPercent);
    Caption(this, "Label36", kPercent, kTwoBoxX + 780, DesignRow(6), 240);

    // Band 3: life cycle parameters.
    Heading(this, "Label27", "PAVEMENT LIFE CYCLE PARAMETERS", 240, kBand3Top, 4080, 300);
    auto* rule =
        new Line(this, QStringLiteral("Line1"), 4440, kBand3Top + 150, 10800, kBand3Top + 150);
    SetColors(rule, QColor(128, 128, 128));
    auto* light =
        new Line(this, QStringLiteral("Line2"), 4440, kBand3Top + 165, 10800, kBand3Top + 165);
    SetColors(light, Qt::white);

    // Level boxes stand 300 apart from 6300: the Custom box sits at 6300 + 900 − 15 = 7185 and
    // ends at 7470, inside the 7560 client height.
    constexpr int levelTop = kBand3Top + 420;
    // The level boxes are named within the caption at their left.
    Label* levels = Caption(this, "Label19", "Planned Maintenance ", 360, levelTop, 2040);
    auto level = [this, levels](const char* name, const char* caption, int i) {
        auto* box = new CheckBox(this, QString::fromLatin1(name), QString::fromLatin1(caption),
                                 2460, levelTop + i * 300 - 15, 2160, kRowH);
        NameControl(box, box->text(), levels);
        return box;
    };
    ChkLowMaintenance = level("ChkLowMaintenance", "Low ( none )     ", 0);
    ChkModerateMaintenance = level("ChkModerateMaintenance", "Moderate ( 10yr ) ", 1);
    ChkHighMaintenance = level("ChkHighMaintenance", "High ( 5 yr )", 2);
    ChkCustomMaintenance = level("ChkCustomMaintenance", "Custom ", 3);

    auto* inflationCaption =
        Caption(this, "Label18", "Inflation Rate %", 5160, levelTop + 120, 1680);
    TbxInflationRate =
        new TextBox(this, QStringLiteral("TbxInflationRate"), 6900, levelTop + 90, 720, 315);
    TbxInflationRate->SetMaxLength(4);
    NameControl(TbxInflationRate, inflationCaption);
    auto* interestCaption = Caption(this, "Label21", "Interest Rate %", 5160, levelTop + 600, 1680);
    TbxInterestRate =
        new TextBox(this, QStringLiteral("TbxInterestRate"), 6900, levelTop + 570, 720, 315);
    NameControl(TbxInterestRate, interestCaption);
    TbxInterestRate->SetMaxLength(4);

    // The three buttons stand 450 apart from 6180 and end at 9240 + 1575 = 10815, 210 twips inside
    // the client width.
    const int buttonX = 9240, buttonW = 1575, buttonH = 375;
    CmdReset = new Button(this, QStringLiteral("CmdReset"), QStringLiteral("Reset Entries"),
                          buttonX, kBand3Top + 300, buttonW, buttonH);
    CmdCompute = new Button(this, QStringLiteral("CmdCompute"), QStringLiteral("Calculate"),
                            buttonX, kBand3Top + 750, buttonW, buttonH);
    CmdPrintForm = new Button(this, QStringLiteral("CmdPrintForm"), QStringLiteral("Print Form"),
                              buttonX, kBand3Top + 1200, buttonW, buttonH);

    // Tab order over every input and button, band by band, with design one before design two.
    QWidget* order[] = {TbxName,
                        TbxFrom,
                        TbxTo,
                        CbxMonth,
                        CbxYear,
                        TbxLength,
                        TbxWidth,
                        CbxAnalysisPeriod,
                        TbxSurfaceDepthOne,
                        TbxBaseOne,
                        TbxSubgradeOne,
                        ChkSubgradePrepOne,
                        ChkPavementFabricOne,
                        TbxConstOptionOne,
                        CbxSalvageOne,
                        CbxSurfaceTwo,
                        TbxSurfaceDepthTwo,
                        TbxBaseTwo,
                        TbxSubgradeTwo,
                        ChkSubgradePrepTwo,
                        ChkPavementFabricTwo,
                        TbxConstOptionTwo,
                        CbxSalvageTwo,
                        ChkLowMaintenance,
                        ChkModerateMaintenance,
                        ChkHighMaintenance,
                        ChkCustomMaintenance,
                        TbxInflationRate,
                        TbxInterestRate,
                        CmdReset,
                        CmdCompute,
                        CmdPrintForm};
    // Starting at 1, each control is linked after the one before it.
    for (size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void FmDataEntry::WireHandlers() {
    // Each of the three description boxes rejects apostrophes with its own message.
    TbxName->LostFocus = [this] {
        CheckText(TbxName, QStringLiteral("Name Field Cannot Contain Apostrophies"));
    };
    TbxFrom->LostFocus = [this] {
        CheckText(TbxFrom, QStringLiteral("From Field Cannot Contain Apostrophies"));
    };
    TbxTo->LostFocus = [this] {
        CheckText(TbxTo, QStringLiteral("To Field Cannot Contain Apostrophies"));
    };
    // Length and width also refresh the area once their own check passes.
    TbxLength->LostFocus = [this] { CheckLengthOrWidth(TbxLength, RangeBox::Length); };
    TbxWidth->LostFocus = [this] { CheckLengthOrWidth(TbxWidth, RangeBox::Width); };
    const std::pair<TextBox*, RangeBox> ranges[] = {
        {TbxSurfaceDepthOne, RangeBox::SurfaceDepthOne},
        {TbxBaseOne, RangeBox::BaseOne},
        {TbxSubgradeOne, RangeBox::SubgradeOne},
        {TbxSurfaceDepthTwo, RangeBox::SurfaceDepthTwo},
        {TbxBaseTwo, RangeBox::BaseTwo},
        {TbxSubgradeTwo, RangeBox::SubgradeTwo},
        {TbxConstOptionOne, RangeBox::ConstOptionOne},
        {TbxConstOptionTwo, RangeBox::ConstOptionTwo},
        {TbxInflationRate, RangeBox::InflationRate},
        {TbxInterestRate, RangeBox::InterestRate},
    };
    // Copied into named captures, because a lambda cannot capture a structured binding before
    // C++20.
    for (auto [box, rule] : ranges)
        box->LostFocus = [this, box = box, rule = rule] { CheckRangeBox(box, rule); };
    // These lists are checked only when they lose focus; the comparison list is checked at every
    // change instead.
    for (ComboBox* list : {CbxMonth, CbxYear, CbxSalvageOne, CbxSalvageTwo, CbxAnalysisPeriod})
        list->LostFocus = [this, list] { CheckList(list); };
    CbxSurfaceTwo->Change = [this] { CbxSurfaceTwo_Change(); };
    CbxSurfaceTwo->Click = [this] { CbxSurfaceTwo_Click(); };
    // Each level box's click handler carries its own level.
    for (Level l : kLevels) LevelBox(l)->Click = [this, l] { LevelBox_Click(l); };
    CmdReset->Click = [this] { CmdReset_Click(); };
    CmdCompute->Click = [this] { CmdCompute_Click(); };
    CmdPrintForm->Click = [this] { CmdPrintForm_Click(); };
}

// Maps a level to its box. The return after the switch is reached only for a value outside the
// four enumerators, and gives the Custom box.
CheckBox* FmDataEntry::LevelBox(Level level) const {
    switch (level) {
        case Level::Low:
            return ChkLowMaintenance;
        case Level::Moderate:
            return ChkModerateMaintenance;
        case Level::High:
            return ChkHighMaintenance;
        case Level::Custom:
            return ChkCustomMaintenance;
    }
    return ChkCustomMaintenance;
}

// Fills the five fixed lists and selects each list's first entry. The year list is built from
// today's year, so in 2024 it runs from "2001" to "2044".
void FmDataEntry::Form_Load() {
    const std::pair<ComboBox*, QStringList> lists[] = {
        {CbxMonth, MonthEntries()},
        {CbxYear, YearEntries(Today().year())},
        {CbxAnalysisPeriod, AnalysisPeriodEntries()},
        {CbxSalvageOne, SalvageEntries()},
        {CbxSalvageTwo, SalvageEntries()},
    };
    for (const auto& [list, entries] : lists) {
        for (const QString& e : entries) list->AddItem(e);
        list->SetListIndex(0);
    }
    // The copy shown for every depth message, read by CheckRangeBox.
    strDepthMessage = kDepthMessage;
}

// Read from the record at each call, so it follows the current project's user surface name.
QString FmDataEntry::UserSurface() const {
    return main_.rstVORN.Text(QStringLiteral("SurfaceOptionTwoLabel"));
}

// ---- Loading and storing

void FmDataEntry::ShowListText(ComboBox* list, const QString& text) {
    // The shown entry is also the selected one, so the list opens on it.
    const int index = EntryIndex(list->Entries(), text);
    // A stored text that is no entry is shown as it stands. For example, "Foo-2010" splits into
    // "Foo" and "2010"; "Foo" stays in the month list, and CheckList falls back to entry 0 when
    // the list loses focus.
    if (index >= 0)
        list->SetListIndex(index);
    else
        list->SetText(text);
}

void FmDataEntry::ResetEntries() {
    // loadedProject_ stays −1 until every control holds the record's value.
    loadedProject_ = -1;
    main_.ResetOptionLabels();
    Recordset& r = main_.rstVORN;
    auto text = [&r](const char* field) { return r.Text(QString::fromLatin1(field)); };
    auto number = [&r](const char* field) { return r.Number(QString::fromLatin1(field)); };
    auto plain = [&](const char* field) { return PlainNumberText(number(field)); };
    // Flags are stored as numbers and cut to int for the check boxes.
    auto flag = [&](const char* field) { return static_cast<int>(number(field)); };

    TbxName->SetText(text("ProjectName"));
    TbxFrom->SetText(text("From"));
    TbxTo->SetText(text("To"));
    const MonthYearTexts date = ShownProjectDate(text("ProjectDate"));
    ShowListText(CbxMonth, date.month);
    ShowListText(CbxYear, date.year);
    // The stored analysis period is the list index itself.
    CbxAnalysisPeriod->SetListIndex(static_cast<int>(number("AnalysisPeriod")));
    TbxLength->SetText(ShownLength(number("Length")));
    TbxWidth->SetText(ShownLength(number("Width")));
    // The area shows the stored value; it is not recomputed from length and width here.
    LblArea->SetCaption(ShownArea(number("Area")));
    TbxSurfaceDepthOne->SetText(plain("SurfaceDepthOne"));
    TbxBaseOne->SetText(plain("BaseCourseOne"));
    TbxSubgradeOne->SetText(plain("SubgradeOne"));
    ChkSubgradePrepOne->SetValue(flag("SubgradePrepOne"));
    ChkPavementFabricOne->SetValue(flag("PavementFabricOne"));
    CbxSalvageOne->SelectEqualEntries(text("SalvageOne"), 4);
    LblConstOptionOne->SetCaption(text("ConstOptionOneLabel"));
    TbxConstOptionOne->SetText(plain("ConstOptionOne"));
    // The comparison list is set before the level boxes, whose rules can read it through
    // Levels::UserSurfaceChosen.
    CbxSurfaceTwo->SelectEqualEntries(text("SurfaceTwo"), 3);
    TbxSurfaceDepthTwo->SetText(plain("SurfaceDepthTwo"));
    TbxBaseTwo->SetText(plain("BaseCourseTwo"));
    TbxSubgradeTwo->SetText(plain("SubgradeTwo"));
    ChkSubgradePrepTwo->SetValue(flag("SubgradePrepTwo"));
    ChkPavementFabricTwo->SetValue(flag("PavementFabricTwo"));
    CbxSalvageTwo->SelectEqualEntries(text("SalvageTwo"), 4);
    LblConstOptionTwo->SetCaption(text("ConstOptionTwoLabel"));
    TbxConstOptionTwo->SetText(plain("ConstOptionTwo"));
    TbxInflationRate->SetText(plain("InflationRate"));
    TbxInterestRate->SetText(plain("InterestRate"));
    // Each box this ticks runs its level rule.
    ChkLowMaintenance->SetValue(flag("LowMaintenance"));
    ChkModerateMaintenance->SetValue(flag("ModMaintenance"));
    ChkHighMaintenance->SetValue(flag("HighMaintenance"));
    ChkCustomMaintenance->SetValue(flag("CustomMaintenance"));
    loadedProject_ = main_.projectGeneration();
}

// Hands StoreLeftEntries the loaded generation, which is −1 during a reload, together with the
// save, when another window becomes active.
void FmDataEntry::Form_Deactivate() {
    main_.StoreLeftEntries(loadedProject_, [this] { SaveEntries(); });
}

// PutEntries runs between Edit and Update, so every accepted field goes into one update.
void FmDataEntry::SaveEntries() {
    Recordset& r = main_.rstVORN;
    r.Edit();
    PutEntries(r);
    r.Update();
}

void FmDataEntry::PutEntries(Recordset& r) {
    auto set = [&r](const char* field, const QVariant& v) {
        r.SetField(QString::fromLatin1(field), v);
    };
    // A box or list is stored only when its check accepts what it shows; the comparison
    // list is checked at every change, so what it shows has passed.
    auto text = [&](const char* field, TextBox* box) {
        // The apostrophe check runs with an empty message only to decide acceptance: a text
        // holding "'" is not stored, and the field keeps its value.
        if (Accepts(CheckApostrophe(box->Text(), QString()), box->Text())) set(field, box->Text());
    };
    auto range = [&](const char* field, TextBox* box, RangeBox rule,
                     double (*stored)(const QString&)) {
        // A number outside the box's range brings a message and the rejected text, so Accepts is
        // false and the stored value stays.
        if (Accepts(CheckRange(rule, box->Text()), box->Text())) set(field, stored(box->Text()));
    };
    // A list value is accepted only when its text equals an entry exactly.
    auto accepted = [](const ComboBox* list) { return ListAccepts(list->Entries(), list->Text()); };
    text("ProjectName", TbxName);
    text("From", TbxFrom);
    text("To", TbxTo);
    // A month or year the check would correct leaves that part of the stored date.
    if (accepted(CbxMonth) || accepted(CbxYear)) {
        // With the month accepted and the year not, the stored year is kept: record "Jan-2001",
        // month "Mar" and year "abcd" give "Mar-2001".
        const MonthYearTexts stored = ShownProjectDate(r.Text(QStringLiteral("ProjectDate")));
        set("ProjectDate", ProjectDateText(accepted(CbxMonth) ? CbxMonth->Text() : stored.month,
                                           accepted(CbxYear) ? CbxYear->Text() : stored.year));
    }
    // The period is stored both as its index and as the text shown.
    if (accepted(CbxAnalysisPeriod)) {
        set("AnalysisPeriod",
            AnalysisPeriodIndex(AnalysisPeriodEntries(), CbxAnalysisPeriod->Text(),
                                CbxAnalysisPeriod->ListIndex()));
        set("AnalysisText", CbxAnalysisPeriod->Text());
    }
    // Length and width go through their range checks; the area after them is stored from its
    // caption at every save, with no check of its own.
    range("Length", TbxLength, RangeBox::Length, StoredWhole);
    range("Width", TbxWidth, RangeBox::Width, StoredWhole);
    set("Area", StoredWhole(LblArea->Caption()));
    range("SurfaceDepthOne", TbxSurfaceDepthOne, RangeBox::SurfaceDepthOne, StoredOneDecimal);
    range("BaseCourseOne", TbxBaseOne, RangeBox::BaseOne, StoredOneDecimal);
    range("SubgradeOne", TbxSubgradeOne, RangeBox::SubgradeOne, StoredOneDecimal);
    set("SubgradePrepOne", ChkSubgradePrepOne->Value());
    set("PavementFabricOne", ChkPavementFabricOne->Value());
    range("ConstOptionOne", TbxConstOptionOne, RangeBox::ConstOptionOne, StoredOneDecimal);
    if (accepted(CbxSalvageOne)) set("SalvageOne", CbxSalvageOne->Text());
    set("SurfaceTwo", CbxSurfaceTwo->Text());
    range("SurfaceDepthTwo", TbxSurfaceDepthTwo, RangeBox::SurfaceDepthTwo, StoredOneDecimal);
    range("BaseCourseTwo", TbxBaseTwo, RangeBox::BaseTwo, StoredOneDecimal);
    range("SubgradeTwo", TbxSubgradeTwo, RangeBox::SubgradeTwo, StoredOneDecimal);
    set("SubgradePrepTwo", ChkSubgradePrepTwo->Value());
    set("PavementFabricTwo", ChkPavementFabricTwo->Value());
    range("ConstOptionTwo", TbxConstOptionTwo, RangeBox::ConstOptionTwo, StoredOneDecimal);
    if (accepted(CbxSalvageTwo)) set("SalvageTwo", CbxSalvageTwo->Text());
    range("InflationRate", TbxInflationRate, RangeBox::InflationRate, StoredOneDecimal);
    range("InterestRate", TbxInterestRate, RangeBox::InterestRate, StoredOneDecimal);
    // All four flags are stored; the Maintenance text keeps its previous value when no flag is 1.
    const std::array<int, 4> flags = {ChkLowMaintenance->Value(), ChkModerateMaintenance->Value(),
                                      ChkHighMaintenance->Value(), ChkCustomMaintenance->Value()};
    set("LowMaintenance", flags[0]);
    set("ModMaintenance", flags[1]);
    set("HighMaintenance", flags[2]);
    set("CustomMaintenance", flags[3]);
    set("Maintenance", MaintenanceText(flags, r.Text(QStringLiteral("Maintenance"))));
}

// ---- Field checks

void FmDataEntry::ShowMessage(const QString& text, MsgStyle style, const QString& title) {
    // Every message of the window, the Levels reminder included, goes through this one call.
    MsgBox(text, style, title);
}

void FmDataEntry::CheckText(TextBox* box, const QString& message) {
    const FieldCheck r = CheckApostrophe(box->Text(), message);
    if (r.message) {
        // strMessage keeps the last message shown.
        strMessage = *r.message;
        ShowMessage(strMessage, MsgStyle::OkExclamation, kDataEntryErrorTitle);
    }
    if (r.newText) box->SetText(*r.newText);
}

bool FmDataEntry::CheckRangeBox(TextBox* box, RangeBox rule) {
    const FieldCheck r = CheckRange(rule, box->Text());
    if (r.message) {
        // A depth message is shown from the copy Form_Load made; any other message goes through
        // strMessage.
        const bool depth = *r.message == kDepthMessage;
        if (!depth) strMessage = *r.message;
        ShowMessage(depth ? strDepthMessage : strMessage, MsgStyle::Ok, kDataEntryErrorTitle);
    }
    if (r.newText) box->SetText(*r.newText);
    // The result tells CheckLengthOrWidth whether the area may be refreshed.
    return r.passed;
}

void FmDataEntry::CheckLengthOrWidth(TextBox* box, RangeBox rule) {
    if (!CheckRangeBox(box, rule)) return;
    // For example, length "100" and width "12" give the caption "1,200"; when AreaCaption gives
    // none, the caption stays as it was.
    if (auto caption = AreaCaption(TbxLength->Text(), TbxWidth->Text()))
        LblArea->SetCaption(*caption);
}

void FmDataEntry::CheckList(ComboBox* list) {
    const QStringList entries = list->Entries();
    // A text that equals no entry selects the fallback entry and stops.
    if (auto fallback = ListFallback(entries, list->Text())) {
        list->SetListIndex(*fallback);
        return;
    }
    // A typed text equal to an entry selects that entry, so the index and text agree.
    const int index = EntryIndex(entries, list->Text());
    if (list->ListIndex() != index) list->SetListIndex(index);
}

void FmDataEntry::CbxSurfaceTwo_Change() {
    // Runs at every change, so a typed text that equals no entry is replaced at once by the
    // fallback entry before the heading follows it.
    if (auto fallback = ListFallback(CbxSurfaceTwo->Entries(), CbxSurfaceTwo->Text()))
        CbxSurfaceTwo->SetListIndex(*fallback);
    ShowAsphaltHeading();
}

// The custom asphalt window prices the comparison that the list shows at its next
// activation: its option Two heading follows the list.
void FmDataEntry::ShowAsphaltHeading() {
    main_.fmCustomACAC().LblOption->SetCaption(
        AsphaltWindowHeading(CbxSurfaceTwo->Text(), UserSurface()));
}

// ---- Level rules and Calculate

void FmDataEntry::CbxSurfaceTwo_Click() {
    // The heading follows the selection first; the selection rule then runs on the level boxes.
    ShowAsphaltHeading();
    RunSelectionRule(*levels_);
}

void FmDataEntry::LevelBox_Click(Level level) {
    // A box that code or the user clears runs no rule: with at most one level ticked the
    // rule of a cleared box has nothing to do.
    if (LevelBox(level)->Value() == 1) RunLevelRule(level, *levels_);
}

void FmDataEntry::CmdReset_Click() { ResetEntries(); }

void FmDataEntry::CmdCompute_Click() {
    // bStateChanged is set before the level check, so it is true even when Calculate stops at the
    // message.
    main_.bStateChanged = true;
    bool none = true;
    // none stays true only when all four level boxes are 0.
    for (Level l : kLevels) none = none && LevelBox(l)->Value() == 0;
    if (none) {
        strMessage = kNoLevelMessage;
        ShowMessage(strMessage, MsgStyle::Ok, kDataEntryErrorTitle);
        return;
    }
    // All five tests run in order, and each one that applies acts, so one click can show more than
    // one window or a reminder.
    for (int test = 0; test < kCalculateTests; ++test) {
        const auto action = CalculateTest(test, CbxSurfaceTwo->Text(),
                                          ChkCustomMaintenance->Value() == 1, UserSurface());
        if (action) ShowResults(*action);
    }
}

void FmDataEntry::ShowResults(const CalculateAction& action) {
    // A reminder shows the message and opens no window.
    if (action.kind == CalculateAction::Kind::Reminder) {
        strMessage = kUserSurfaceMessage;
        ShowMessage(strMessage, MsgStyle::Ok, kReminderTitle);
        return;
    }
    Form* window = nullptr;
    switch (action.window) {
        case ResultsWindow::DefaultACAG:
            window = &main_.fmDefaultACAG();
            break;
        case ResultsWindow::CustomACAG:
            window = &main_.fmCustomACAG();
            break;
        case ResultsWindow::DefaultACAC:
            window = &main_.fmDefaultACAC();
            break;
        case ResultsWindow::CustomACAC:
            window = &main_.fmCustomACAC();
            // The heading is set before Show, so the custom asphalt window opens with it.
            if (action.heading) main_.fmCustomACAC().LblOption->SetCaption(*action.heading);
            break;
    }
    // Each of the four cases sets window, so it is not null here; every results window is moved to
    // 0,0 before it is shown.
    window->Move(0, 0);
    window->Show();
}

void FmDataEntry::CmdPrintForm_Click() {
    // Prints only when MDIMain reports a usable printer.
    if (main_.PrinterOK) PrintWindowImage(this);
}

}  // namespace orv
