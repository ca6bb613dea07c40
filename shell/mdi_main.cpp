#include "shell/mdi_main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>
#include <iostream>

#include "analysis/concrete/fm_custom_acpc.h"
#include "analysis/concrete/fm_default_acpc.h"
#include "analysis/custom_aggregate/fm_custom_acag.h"
#include "analysis/custom_asphalt/fm_custom_acac.h"
#include "analysis/default/fm_default_acac.h"
#include "analysis/default/fm_default_acag.h"
#include "inputs/entry_rules.h"
#include "inputs/fm_costs.h"
#include "inputs/fm_data_entry.h"
#include "inputs/fm_define_options.h"
#include "output/fm_plot_results.h"
#include "output/print_report.h"
#include "platform/windows/activation.h"
#include "platform/windows/menu_keys.h"
#include "shell/fm_logo.h"
#include "shell/work_folder.h"
#include "store/project_store.h"

namespace orv {
namespace {

const QString kSavePrompt = QStringLiteral(" Save Existing Analysis Information To File ?? ");
const QString kSpecialCharacters = QStringLiteral(
    " Please Select A Filename That Does Not Contain Apostrophies Or Other Special Characters");
const QString kReserved =
    QStringLiteral(" Is Reserved For VORN, Please Select A Different Filename");
const QString kOpenFilter = QStringLiteral("All Files (*.*)|*.*|VORN Files(*.mdb)|*.mdb");
const QString kSaveFilter = QStringLiteral("All Files (*.*)|*.*|VORN Database Files(*.mdb)|*.mdb");

// The reason of a failed file command in the user's words; the technical detail goes to
// the standard error stream for a bug report.
QString UserReason(const std::exception& e, const QString& otherwise) {
    std::cerr << "Orvalen: " << e.what() << std::endl;
    if (const auto* file = dynamic_cast<const ProjectFileError*>(&e)) return file->Reason();
    return otherwise;
}

// The working copy as start-up opens it, and its seven table recordsets.
struct OpenedWorkingCopy {
    Database db;
    Recordset vorn, defaultACAG, customACAG, defaultACAC, customACAC, defaultACPC, customACPC;
};

// Loads a window on its first use.
template <class T>
T& use(std::unique_ptr<T>& slot, MDIMain& main) {
    if (!slot) {
        slot = std::make_unique<T>(main);
        slot->Load();
    }
    return *slot;
}

}  // namespace

MDIMain::MDIMain(const QString& appFolder) : appFolder_(QDir::fromNativeSeparators(appFolder)) {
    setObjectName(QStringLiteral("MDIMain"));
    setWindowTitle(QStringLiteral("Orvalen"));
    area_ = new QMdiArea(this);
    area_->setObjectName(QStringLiteral("MDIClient"));
    setCentralWidget(area_);
    ActivationTracker::instance().watchMdiArea(area_);
    resize(1024, 768);
    buildMenus();
    InstallMenuKeys(this);
}

MDIMain::~MDIMain() {
    // Windows go before the frame that holds the child windows.
    customACPC_.reset();
    defaultACPC_.reset();
    customACAC_.reset();
    customACAG_.reset();
    defaultACAC_.reset();
    defaultACAG_.reset();
    plotResults_.reset();
    logo_.reset();
    defineOptions_.reset();
    costs_.reset();
    dataEntry_.reset();
}

FmDataEntry& MDIMain::fmDataEntry() { return use(dataEntry_, *this); }
FmCosts& MDIMain::fmCosts() { return use(costs_, *this); }
FmDefineOptions& MDIMain::fmDefineOptions() { return use(defineOptions_, *this); }
FmLogo& MDIMain::fmLogo() { return use(logo_, *this); }
FmPlotResults& MDIMain::fmPlotResults() { return use(plotResults_, *this); }
FmDefaultACAG& MDIMain::fmDefaultACAG() { return use(defaultACAG_, *this); }
FmDefaultACAC& MDIMain::fmDefaultACAC() { return use(defaultACAC_, *this); }
FmCustomACAG& MDIMain::fmCustomACAG() { return use(customACAG_, *this); }
FmCustomACAC& MDIMain::fmCustomACAC() { return use(customACAC_, *this); }
FmDefaultACPC& MDIMain::fmDefaultACPC() { return use(defaultACPC_, *this); }
FmCustomACPC& MDIMain::fmCustomACPC() { return use(customACPC_, *this); }

QImage MDIMain::TakeSplashPicture() { return splash_.valid() ? splash_.get() : SplashPicture(); }

template <class F>
void MDIMain::forEachWindowSlot(F f) {
    f(dataEntry_);
    f(costs_);
    f(defineOptions_);
    f(logo_);
    f(plotResults_);
    f(defaultACAG_);
    f(defaultACAC_);
    f(customACAG_);
    f(customACAC_);
    f(defaultACPC_);
    f(customACPC_);
}

std::vector<Form*> MDIMain::AllWindows() {
    std::vector<Form*> windows;
    forEachWindowSlot([&](auto& slot) { windows.push_back(&use(slot, *this)); });
    return windows;
}

void MDIMain::HandOverShownEntries() {
    // A window not loaded yet holds nothing.
    forEachWindowSlot([](auto& slot) {
        if (slot && slot->Visible()) slot->HandOverEntries();
    });
}

QAction* MDIMain::addItem(QMenu* menu, const QString& name, const QString& caption,
                          void (MDIMain::*handler)()) {
    auto* action = menu->addAction(caption);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return action;
}

void MDIMain::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("MenuFile"));
    addItem(file, QStringLiteral("MenuFileNew"), QStringLiteral("New"),
            &MDIMain::MenuFileNew_Click);
    addItem(file, QStringLiteral("MenuFileOpen"), QStringLiteral("Open"),
            &MDIMain::MenuFileOpen_Click);
    addItem(file, QStringLiteral("MenuFileSave"), QStringLiteral("Save"),
            &MDIMain::MenuFileSave_Click);
    addItem(file, QStringLiteral("MenuFileSaveAs"), QStringLiteral("Save As"),
            &MDIMain::MenuFileSaveAs_Click);
    addItem(file, QStringLiteral("MenuFilePrintSetup"), QStringLiteral("Print Setup"),
            &MDIMain::MenuFilePrintSetup_Click);
    addItem(file, QStringLiteral("MenuFilePrint"), QStringLiteral("Print Report"),
            &MDIMain::MenuFilePrint_Click);
    addItem(file, QStringLiteral("MenuFileExit"), QStringLiteral("Exit"),
            &MDIMain::MenuFileExit_Click);
    QMenu* edit = menuBar()->addMenu(QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("Edit"));
    addItem(edit, QStringLiteral("MenuEditDefineOptions"), QStringLiteral("Define Options"),
            &MDIMain::MenuEditDefineOptions_Click);
    addItem(edit, QStringLiteral("MenuEditSetCosts"), QStringLiteral("Set Cost Coefficients"),
            &MDIMain::MenuEditSetCosts_Click);
    addItem(edit, QStringLiteral("MenuEditPlotResults"), QStringLiteral("Plot Results"),
            &MDIMain::MenuEditPlotResults_Click);
}

// ---- Start-up

void MDIMain::MDIForm_Load() {
    strTemplateFile = appFolder_ + QStringLiteral("/") + kTemplateFileName;
    // The working copy stays beside the template unless Orvalen is installed or this user
    // cannot write there.
    const QString dataFolder =
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    const std::optional<QString> workFolder = WorkingCopyFolder(appFolder_, dataFolder);
    if (!workFolder) throw StartupError(NoWorkingCopyFolderMessage(appFolder_, dataFolder));
    strWorkFile = *workFolder + QStringLiteral("/") + kWorkFileName;
    DataEnv.Connection1.ConnectionString = WorkingFileConnectionText(strWorkFile);

    // A second running copy must not touch the first one's working file, and a missing
    // or damaged template must be said, not crashed on.
    lock_ = std::make_unique<WorkingCopyLock>();
    if (!lock_->Acquire(strWorkFile)) {
        throw StartupError(QStringLiteral("Orvalen is already running from ") + appFolder_ +
                           QStringLiteral(". Only one copy can run at a time. (") +
                           lock_->ErrorText() + QStringLiteral(")"));
    }
    // The template is checked and copied, and the working copy opened with its seven
    // recordsets and its project tables reset, on a worker thread while the first windows
    // are built; a failure is taken up where the working copy is first used. The splash
    // picture is painted on another one meanwhile.
    splash_ = std::async(std::launch::async, SplashPicture);
    std::future<OpenedWorkingCopy> copying =
        std::async(std::launch::async, [from = strTemplateFile, to = strWorkFile] {
            MakeWorkingCopy(from, to);
            OpenedWorkingCopy opened;
            opened.db = OpenWorkingCopy(to);
            opened.vorn = Recordset(opened.db, QStringLiteral("VORN"));
            opened.defaultACAG = Recordset(opened.db, QStringLiteral("DefaultACAG"));
            opened.customACAG = Recordset(opened.db, QStringLiteral("CustomACAG"));
            opened.defaultACAC = Recordset(opened.db, QStringLiteral("DefaultACAC"));
            opened.customACAC = Recordset(opened.db, QStringLiteral("CustomACAC"));
            opened.defaultACPC = Recordset(opened.db, QStringLiteral("DefaultACPC"));
            opened.customACPC = Recordset(opened.db, QStringLiteral("CustomACPC"));
            orv::ResetProjectTables(opened.db);
            return opened;
        });

    fmDataEntry().Move(0, 0);
    fmPlotResults().Move(0, 0);
    PrinterOK = !Backend().installedPrinters().isEmpty();
    try {
        // The template is checked first; a missing or damaged one is named in the reason.
        OpenedWorkingCopy opened = copying.get();
        dbVORN = opened.db;
        rstVORN = std::move(opened.vorn);
        rstDefaultACAG = std::move(opened.defaultACAG);
        rstCustomACAG = std::move(opened.customACAG);
        rstDefaultACAC = std::move(opened.defaultACAC);
        rstCustomACAC = std::move(opened.customACAC);
        rstDefaultACPC = std::move(opened.defaultACPC);
        rstCustomACPC = std::move(opened.customACPC);
        BeginNewProject();
    } catch (const DbError& e) {
        throw StartupError(e.Message());
    }

    fmCosts().ShowAndHide();
    fmPlotResults().ShowAndHide();
    fmLogo().Move(0, 0);
    fmLogo().Show();
    // The data entry window reloads when it is first activated; until then a save must
    // not write its empty fields over the new project.
    fmDataEntry().ResetEntries();
    bStateChanged = false;
    KeepAsSaved();
}

void MDIMain::MoveAllFirst() {
    rstVORN.MoveFirst();
    rstDefaultACAG.MoveFirst();
    rstDefaultACAC.MoveFirst();
    rstDefaultACPC.MoveFirst();
    rstCustomACAG.MoveFirst();
    rstCustomACAC.MoveFirst();
    rstCustomACPC.MoveFirst();
}

void MDIMain::ResetProjectTables() {
    orv::ResetProjectTables(dbVORN);
    BeginNewProject();
}

void MDIMain::BeginNewProject() {
    ++projectGeneration_;
    MoveAllFirst();
    strProjectFile.clear();
    ResetOptionLabels();
}

void MDIMain::ResetOptionLabels() {
    auto text = [this](const char* field) { return rstVORN.Text(QString::fromLatin1(field)); };
    FmDataEntry& entry = fmDataEntry();
    entry.CbxSurfaceTwo->Clear();
    entry.CbxSurfaceTwo->AddItem(QStringLiteral("Aggregate"));
    entry.CbxSurfaceTwo->AddItem(QStringLiteral("Hot Mix Asphalt #2"));
    entry.CbxSurfaceTwo->AddItem(text("SurfaceOptionTwoLabel"));
    entry.CbxSurfaceTwo->SelectEqualEntries(text("SurfaceTwo"), 3);
    entry.LblConstOptionOne->SetCaption(text("ConstOptionOneLabel"));
    entry.LblConstOptionTwo->SetCaption(text("ConstOptionTwoLabel"));

    FmCosts& costs = fmCosts();
    costs.LblSurfaceOptionTwo->SetCaption(text("SurfaceOptionTwoLabel"));
    costs.LblMaintOptionOneLabel->SetCaption(text("MaintOptionOneLabel"));
    costs.LblMaintOptionTwoLabel->SetCaption(text("MaintOptionTwoLabel"));
    costs.LblMaintOptionThreeLabel->SetCaption(text("MaintOptionThreeLabel"));

    FmDefineOptions& names = fmDefineOptions();
    names.TbxSurfaceOptionTwo->SetText(text("SurfaceOptionTwoLabel"));
    names.TbxConstOptionOne->SetText(text("ConstOptionOneLabel"));
    names.TbxConstOptionTwo->SetText(text("ConstOptionTwoLabel"));
    names.TbxMaintOptionOne->SetText(text("MaintOptionOneLabel"));
    names.TbxMaintOptionTwo->SetText(text("MaintOptionTwoLabel"));
    names.TbxMaintOptionThree->SetText(text("MaintOptionThreeLabel"));

    fmCustomACAC().LblOption->SetCaption(
        AsphaltWindowHeading(entry.CbxSurfaceTwo->Text(), text("SurfaceOptionTwoLabel")));
}

void MDIMain::StoreLeftEntries(int loadedProject, const std::function<void()>& saveEntries) {
    if (loadedProject != projectGeneration_) return;
    try {
        saveEntries();
    } catch (const std::exception& e) {
        std::cerr << "Orvalen: the entries of a window that was left were not stored: " << e.what()
                  << std::endl;
    }
}

// ---- Edit menu and Exit

void MDIMain::MenuEditDefineOptions_Click() {
    // Every window is read, in this order, which loads the ones not loaded yet.
    const bool costs = fmCosts().Visible();
    const bool customACAC = fmCustomACAC().Visible();
    const bool customACAG = fmCustomACAG().Visible();
    const bool defaultACAC = fmDefaultACAC().Visible();
    const bool defaultACAG = fmDefaultACAG().Visible();
    if (costs || customACAC || customACAG || defaultACAC || defaultACAG) {
        MsgBox(QStringLiteral(
                   "Option Definitions Cannot Be Updated While Cost or Analysis Screens Are Open"),
               MsgStyle::OkExclamation, QStringLiteral("System Status"));
        return;
    }
    fmDefineOptions().Show();
}

void MDIMain::MenuEditSetCosts_Click() {
    FmCosts& costs = fmCosts();
    costs.Move(0, 0);
    costs.Show();
    costs.TbxAsphaltCost->setFocus();
}

void MDIMain::MenuEditPlotResults_Click() { fmPlotResults().Show(); }

void MDIMain::MenuFileExit_Click() {
    // A changed project is offered for saving first; a save that does not complete keeps
    // the program running with the project as it was.
    if (!OfferSave(MsgStyle::YesNoCancelExclamation)) return;
    EndRun();
}

void MDIMain::EndRun() {
    ActivationTracker::instance().setEnabled(false);
    ended_ = true;
    QCoreApplication::exit(0);
}

void MDIMain::closeEvent(QCloseEvent* e) {
    // A close while the save question is up asks nothing more: the answer given there ends
    // the run or keeps it.
    if (!ended_ && !offering_) MenuFileExit_Click();
    e->setAccepted(ended_);
}

void MDIMain::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Installed once: a filter installed again replaces itself.
    if (QWindow* window = windowHandle()) window->installEventFilter(this);
}

bool MDIMain::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Close && offering_ && watched == windowHandle()) {
        e->ignore();
        return true;
    }
    return QMainWindow::eventFilter(watched, e);
}

bool MDIMain::AnswerLogout(const std::function<bool()>& mayAsk) {
    logoutLetGo_ = false;
    logoutProject_.reset();
    if (ended_) return true;
    if (offering_) {
        // The question is up: its box is the modal window. Once the save it led to is under
        // way, that save decides the command; the logout is not held for it.
        QPointer<QMessageBox> box =
            asking_ ? qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) : nullptr;
        if (!box) return true;
        std::optional<MsgAnswer> answer;
        QEventLoop answered;
        connect(box, &QDialog::finished, &answered, [&] {
            answer = AnswerOf(*box);
            answered.quit();
        });
        connect(box, &QObject::destroyed, &answered, &QEventLoop::quit);
        // Asked for before the wait: the user may answer while the session decides.
        const bool may = mayAsk();
        if (!answer && may && box && box->isVisible()) answered.exec();
        if (!answer) return true;
        settled_ = ActOn(*answer);
        if (*settled_) {
            // The project is taken as the command that asked leaves it; till then the answer
            // holds as it is.
            logoutLetGo_ = true;
            QTimer::singleShot(0, this, [this] {
                if (logoutLetGo_ && !logoutProject_) KeepLogoutsAnswer();
            });
        }
        return *settled_;
    }
    HandOverShownEntries();
    // With nothing that may be asked, the logout goes on and the run ends with it: what was
    // not saved is given up.
    if (!ProjectChanged() || !mayAsk()) {
        KeepLogoutsAnswer();
        return true;
    }
    // Whatever the user began while the session decided has ended: an Exit may have ended the
    // run, a save may have saved the project (OfferSave looks again).
    if (ended_) return true;
    if (!OfferSave(MsgStyle::YesNoCancelExclamation)) return false;
    KeepLogoutsAnswer();
    return true;
}

void MDIMain::KeepLogoutsAnswer() {
    logoutLetGo_ = true;
    try {
        logoutProject_ = ContentToSave();
    } catch (const std::exception& e) {
        // Unknown: the session's end asks again.
        logoutLetGo_ = false;
        std::cerr << "Orvalen: the project at the logout's answer could not be read: " << e.what()
                  << std::endl;
    }
}

bool MDIMain::EndForSession() {
    // The answer holds for the project as it stood then: a logout cancelled by the session,
    // and work done since, is asked for again.
    bool answered = logoutLetGo_ && !logoutProject_;
    if (logoutLetGo_ && logoutProject_) {
        HandOverShownEntries();
        try {
            answered = ContentToSave() == *logoutProject_;
        } catch (const std::exception&) {
        }
    }
    // A close while the save question is up changes nothing (eventFilter).
    if (answered)
        EndRun();
    else
        close();
    return ended_;
}

// ---- File menu

bool MDIMain::OfferSave(MsgStyle question) {
    HandOverShownEntries();
    if (!ProjectChanged()) return true;
    const QScopedValueRollback offering(offering_, true);
    MsgAnswer answer;
    {
        const QScopedValueRollback asking(asking_, true);
        answer = MsgBox(kSavePrompt, question, QStringLiteral("SAVE ??"));
    }
    // A logout that came while the question was up took the answer and acted on it.
    if (settled_) return *std::exchange(settled_, std::nullopt);
    return ActOn(answer);
}

bool MDIMain::ActOn(MsgAnswer answer) {
    switch (answer) {
        case MsgAnswer::Yes:
            return Save();
        case MsgAnswer::No:
            return true;
        case MsgAnswer::Ok:
        case MsgAnswer::Cancel:
            break;
    }
    // Cancel, Escape or the box's close: nothing is given up.
    return false;
}

ProjectTables MDIMain::ContentToSave() {
    if (!storedTables_ || storedTables_->first != dbVORN.ChangeCount()) {
        storedTables_.reset();
        ProjectTables read = ReadProjectTables(dbVORN);
        // Counted after the read, whose own transaction counts as an event.
        storedTables_.emplace(dbVORN.ChangeCount(), std::move(read));
    }
    ProjectTables tables = storedTables_->second;
    // The project record as a save stores it: with what the input windows show.
    rstVORN.Edit();
    try {
        fmDataEntry().PutEntries(rstVORN);
        fmCosts().PutEntries(rstVORN);
        QueryResult& record = tables[rstVORN.Table()];
        record.rows.resize(1);
        record.rows[0].clear();
        for (const QString& column : record.columns) record.rows[0] << rstVORN.Field(column);
    } catch (...) {
        rstVORN.CancelUpdate();
        throw;
    }
    rstVORN.CancelUpdate();
    return tables;
}

void MDIMain::KeepAsSaved() {
    try {
        savedContent_ = ContentToSave();
    } catch (const std::exception& e) {
        // Unknown: the project counts as changed.
        savedContent_.reset();
        std::cerr << "Orvalen: the project as saved could not be read: " << e.what() << std::endl;
    }
}

bool MDIMain::ProjectChanged() {
    if (bStateChanged || !savedContent_) return true;
    try {
        return ContentToSave() != *savedContent_;
    } catch (const std::exception& e) {
        std::cerr << "Orvalen: the project could not be compared with its saved state: " << e.what()
                  << std::endl;
        return true;
    }
}

void MDIMain::MenuFileNew_Click() {
    if (!OfferSave(MsgStyle::YesNoExclamation)) return;
    try {
        ResetProjectTables();
        fmCosts().ResetEntries();
        fmDataEntry().ResetEntries();
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral(" Cannot Start A New Project: ") +
                   UserReason(e, QStringLiteral("the new project could not be loaded")),
               MsgStyle::OkExclamation, QStringLiteral("New File Error"));
        return;
    }
    // A new project counts as changed until it is saved.
    bStateChanged = true;
}

std::optional<QString> MDIMain::ReservedPath(const QString& path) const {
    switch (ReservedProjectFile(path, strTemplateFile, strWorkFile)) {
        case ReservedFile::Template:
            return strTemplateFile;
        case ReservedFile::WorkingCopy:
            return strWorkFile;
        case ReservedFile::None:
            break;
    }
    return std::nullopt;
}

std::optional<QString> MDIMain::ChooseFile(const QString& filter, bool (CommonDialog::*show)()) {
    // A cancel is a failure that ends the command; so is an empty name.
    CommonFileDialog.CancelError = true;
    CommonFileDialog.Flags = CommonDialog::OFNHideReadOnly;
    CommonFileDialog.Filter = filter;
    CommonFileDialog.FilterIndex = 2;
    if (!(CommonFileDialog.*show)() || CommonFileDialog.FileName.isEmpty()) return std::nullopt;
    return CommonFileDialog.FileName;
}

void MDIMain::MenuFileOpen_Click() {
    if (!OfferSave(MsgStyle::YesNoExclamation)) return;
    const std::optional<QString> chosen = ChooseFile(kOpenFilter, &CommonDialog::ShowOpen);
    if (!chosen) return;
    const QString& name = *chosen;
    if (name.contains(QLatin1Char('\''))) {
        MsgBox(QStringLiteral(" Cannot Open File Name ") + name + kSpecialCharacters,
               MsgStyle::OkExclamation, QStringLiteral("Open File Error"));
        return;
    }
    // A refused file never becomes the current one: a later Save does what it would have
    // done before the Open.
    if (auto reserved = ReservedPath(name)) {
        MsgBox(*reserved + kReserved, MsgStyle::OkExclamation, QStringLiteral("Open File Error"));
        return;
    }
    // The file is checked and copied in one transaction before anything of the working
    // project is given up.
    try {
        CopyProjectIn(dbVORN, name);
        ++projectGeneration_;
    } catch (const DbError& e) {
        MsgBox(QStringLiteral(" Cannot Open File ") + name +
                   QStringLiteral(" As A VORN Project: ") +
                   UserReason(e, QStringLiteral("it could not be read")),
               MsgStyle::OkExclamation, QStringLiteral("Open File Error"));
        MoveAllFirst();
        return;
    }
    strProjectFile = name;
    bStateChanged = false;
    try {
        MoveAllFirst();
        fmCosts().ResetEntries();
        fmDataEntry().ResetEntries();
        fmDefineOptions().Reset();
    } catch (const std::exception&) {
        // As the command's other failures after the dialog: it ends here.
    }
    KeepAsSaved();
}

void MDIMain::MenuFileSave_Click() {
    HandOverShownEntries();
    Save();
}

void MDIMain::MenuFileSaveAs_Click() {
    HandOverShownEntries();
    SaveAs();
}

bool MDIMain::Save() { return strProjectFile.isEmpty() ? SaveAs() : SaveProjectFile(); }

bool MDIMain::SaveAs() {
    const std::optional<QString> chosen = ChooseFile(kSaveFilter, &CommonDialog::ShowSave);
    if (!chosen) return false;
    const QString& name = *chosen;
    if (name.contains(QLatin1Char('\''))) {
        MsgBox(QStringLiteral(" Cannot Save File Name ") + name + kSpecialCharacters, MsgStyle::Ok,
               QStringLiteral("Save File Error"));
        return false;
    }
    // A save that writes nothing leaves no current file that a later Save would replace
    // without asking.
    auto declined = [&] {
        if (!strProjectFile.isEmpty() &&
            QFileInfo(strProjectFile)
                    .absoluteFilePath()
                    .compare(QFileInfo(name).absoluteFilePath(), Qt::CaseInsensitive) == 0)
            strProjectFile.clear();
    };
    if (name.size() <= 4) {
        declined();
        return false;
    }
    if (QFileInfo::exists(name)) {
        if (MsgBox(name + QStringLiteral(" Already Exists. Overwrite ?? "),
                   MsgStyle::YesNoExclamation, QStringLiteral("Save As")) != MsgAnswer::Yes) {
            declined();
            return false;
        }
    }
    strProjectFile = name;
    return SaveProjectFile();
}

bool MDIMain::SaveProjectFile() {
    if (auto reserved = ReservedPath(strProjectFile)) {
        MsgBox(*reserved + kReserved, MsgStyle::OkExclamation, QStringLiteral("New File Error"));
        return false;
    }
    try {
        try {
            // The input windows' boxes, as ContentToSave reads them: the one store of theirs
            // that every save makes.
            fmDataEntry().SaveEntries();
            fmCosts().SaveEntries();
        } catch (const DbError& e) {
            // Only the working copy was written so far: the target file is not the cause.
            throw WorkingCopyWriteError(e, strWorkFile);
        }
        WriteProjectFile(dbVORN, strProjectFile, writeOptions);
    } catch (const std::exception& e) {
        // The old file stays as it was; the project stays marked as changed.
        MsgBox(QStringLiteral(" Cannot Save File ") + strProjectFile + QStringLiteral(": ") +
                   UserReason(e, QStringLiteral("it could not be written")),
               MsgStyle::OkExclamation, QStringLiteral("Save File Error"));
        return false;
    }
    bStateChanged = false;
    KeepAsSaved();
    return true;
}

void MDIMain::MenuFilePrintSetup_Click() {
    if (!PrinterOK) {
        MsgBox(QStringLiteral("Cannot Find An Installed Printer"), MsgStyle::Ok,
               QStringLiteral("Printer Setup"));
        return;
    }
    // A cancelled printer dialog ends the command.
    CommonFileDialog.ShowPrinter();
}

void MDIMain::MenuFilePrint_Click() { PrintReport(*this); }

}  // namespace orv
