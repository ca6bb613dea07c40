/*
 * Builds and runs the dialog that names the six user-defined items, all driven by the kItems
 * table, which pairs each text box with its caption, record field and built-in name. The
 * constructor lays out one row per table entry and wires each box's focus loss and the four
 * buttons. Boxes() rereads the same table, so every handler walks the same six boxes in the same
 * order. Reset and Save move the names between the boxes and the project record rstVORN, and each
 * then calls main_.ResetOptionLabels(). When the window stops being active it reloads from the
 * record, so typing that was not saved is dropped.
 */
#include "inputs/fm_define_options.h"

#include <QPalette>

#include "shell/mdi_main.h"

namespace orv {
namespace {

// Layout, in twips.
constexpr int kLabelX = 240, kLabelW = 4080;
constexpr int kBoxX = 4440, kBoxW = 3360;
constexpr int kTop = 240, kStep = 420, kRowH = 315;
constexpr int kButtonW = 1800, kButtonH = 375, kButtonGap = 120;
// The client width leaves 240 twips past the boxes: 4440 + 3360 + 240 = 8040.
constexpr int kClientW = kBoxX + kBoxW + 240;
// The buttons sit below one row per item: 240 + 6 * 420 + 120 = 2880, and six is the count of
// kItems.
constexpr int kButtonTop = kTop + 6 * kStep + 120;
constexpr int kClientH = kButtonTop + kButtonH + 240;

// The six items in the window's order: the box, the caption beside it, the record's name
// field, and the name "Reset Defaults" gives.
struct Item {
    // A pointer to member, so the constructor can store each new box in its named field and
    // Boxes() can read it back.
    TextBox* FmDefineOptions::*box;
    const char* boxName;
    const char* labelName;
    const char* caption;
    const char* field;
    const char* builtIn;
};
const Item kItems[] = {
    {&FmDefineOptions::TbxSurfaceOptionTwo, "TbxSurfaceOptionTwo", "Label1",
     "Comparison Surface Option", "SurfaceOptionTwoLabel", "Undefined"},
    {&FmDefineOptions::TbxConstOptionOne, "TbxConstOptionOne", "Label5",
     "HMA  Construction/Replacement Option", "ConstOptionOneLabel", "HMA Other"},
    {&FmDefineOptions::TbxConstOptionTwo, "TbxConstOptionTwo", "Label6",
     "Comparison Construction/Replacement Option", "ConstOptionTwoLabel", "Comparison Other"},
    {&FmDefineOptions::TbxMaintOptionOne, "TbxMaintOptionOne", "Label2", "Maintenance Option One",
     "MaintOptionOneLabel", "Maintenance One"},
    {&FmDefineOptions::TbxMaintOptionTwo, "TbxMaintOptionTwo", "Label3", "Maintenance Option Two",
     "MaintOptionTwoLabel", "Maintenance Two"},
    {&FmDefineOptions::TbxMaintOptionThree, "TbxMaintOptionThree", "Label4",
     "Maintenance Option Three", "MaintOptionThreeLabel", "Maintenance Three"},
};

}  // namespace

// A linear search of the table, where an unknown field gives an empty string. simplified()
// collapses the double space, so the HMA entry reads "HMA Construction/Replacement Option".
QString FmDefineOptions::ItemCaption(const QString& field) {
    for (const Item& item : kItems)
        if (field == QLatin1String(item.field))
            return QString::fromLatin1(item.caption).simplified();
    return QString();
}

FmDefineOptions::FmDefineOptions(MDIMain& main)
    : Form(QStringLiteral("FmDefineOptions")), main_(main) {
    SetFixedSizeFrame(Qt::Dialog);
    SetOwner(&main);
    SetCaption(QStringLiteral("Define Optional Construction Or Maintenance Options"));
    SetClientSizeTwips(kClientW, kClientH);
    SetFont(this, QStringLiteral("Arial"), 9);

    QWidget* previous = nullptr;
    int top = kTop;
    for (const Item& item : kItems) {
        // The caption starts 30 twips lower and is 30 twips shorter than its box, so both rows end
        // at the same line.
        auto* caption =
            new Label(this, QString::fromLatin1(item.labelName), QString::fromLatin1(item.caption),
                      kLabelX, top + 30, kLabelW, kRowH - 30);
        auto* box = new TextBox(this, QString::fromLatin1(item.boxName), kBoxX, top, kBoxW, kRowH);
        NameControl(box, caption);
        this->*item.box = box;
        // Tab order follows the table order by chaining each box after the one before it.
        if (previous) QWidget::setTabOrder(previous, box);
        previous = box;
        top += kStep;
    }

    // The row is right-aligned: 8040 - 240 - 7200 - 360 = 240, so it keeps the same 240-twip
    // margins as the labels.
    ButtonRow buttons(this, previous, kClientW - 240 - 4 * kButtonW - 3 * kButtonGap, kButtonTop,
                      kButtonW, kButtonH, kButtonGap);
    CmdDefault = buttons.Add(QStringLiteral("CmdDefault"), QStringLiteral("Reset Defaults"));
    CmdReset = buttons.Add(QStringLiteral("CmdReset"), QStringLiteral("Reset To Saved"));
    CmdSave = buttons.Add(QStringLiteral("CmdSave"), QStringLiteral("Save"));
    CmdExit = buttons.Add(QStringLiteral("CmdExit"), QStringLiteral("Exit"));

    // Each lambda copies its NameBox, so it still holds the box and field after Boxes()'s vector
    // is gone.
    for (const NameBox& n : Boxes()) n.box->LostFocus = [this, n] { Box_LostFocus(n); };
    CmdDefault->Click = [this] { CmdDefault_Click(); };
    CmdReset->Click = [this] { Reset(); };
    CmdSave->Click = [this] { CmdSave_Click(); };
    CmdExit->Click = [this] { Hide(); };
}

std::vector<FmDefineOptions::NameBox> FmDefineOptions::Boxes() const {
    std::vector<NameBox> boxes;
    for (const Item& item : kItems)
        boxes.push_back(
            {this->*item.box, QString::fromLatin1(item.field), QString::fromLatin1(item.builtIn)});
    return boxes;
}

void FmDefineOptions::Reset() {
    for (const NameBox& n : Boxes()) n.box->SetText(main_.rstVORN.Text(n.field));
    main_.ResetOptionLabels();
}

void FmDefineOptions::Form_Activate() { CmdExit->setFocus(Qt::OtherFocusReason); }

void FmDefineOptions::Form_Deactivate() {
    // Reloading before hiding discards unsaved edits, so the boxes match the record the next time
    // the window is shown.
    Reset();
    Hide();
}

void FmDefineOptions::CmdDefault_Click() {
    for (const NameBox& n : Boxes()) n.box->SetText(n.builtIn);
}

void FmDefineOptions::CmdSave_Click() {
    Recordset& r = main_.rstVORN;
    // The six fields are set between Edit and Update, and ResetOptionLabels runs only after
    // Update, once the record holds the new names.
    r.Edit();
    for (const NameBox& n : Boxes()) r.SetField(n.field, n.box->Text());
    r.Update();
    main_.ResetOptionLabels();
    Hide();
}

void FmDefineOptions::Box_LostFocus(const NameBox& name) {
    // A box left empty gets back the record's stored name, not the built-in one.
    if (name.box->Text().isEmpty()) name.box->SetText(main_.rstVORN.Text(name.field));
}

}  // namespace orv
