// The application's frame: the MDI frame with its menus, the state that every window
// shares, start-up and the project file commands.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QString>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "output/data_env.h"
#include "platform/database/database.h"
#include "platform/dialogs/dialogs.h"
#include "store/project_store.h"

class QAction;
class QMdiArea;
class QMenu;

namespace orv {

class FmDataEntry;
class FmCosts;
class FmDefineOptions;
class FmLogo;
class FmPlotResults;
class FmDefaultACAG;
class FmDefaultACAC;
class FmCustomACAG;
class FmCustomACAC;
class FmDefaultACPC;
class FmCustomACPC;
class Form;

// Start-up cannot go on: the message says why.
class StartupError : public std::runtime_error {
  public:
    explicit StartupError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

  private:
    QString message_;
};

class MDIMain : public QMainWindow {
    Q_OBJECT
  public:
    // Builds the frame on `appFolder`, where the template lies; the working file lies there
    // too when this user can write into it, else in the user's data folder.
    explicit MDIMain(const QString& appFolder);
    ~MDIMain() override;

    QMdiArea* area() const { return area_; }

    // Start-up; throws StartupError when the template is missing or damaged, no folder can
    // take the working file, or another running copy holds it.
    void MDIForm_Load();

    // Shared state, public to every window.
    Database dbVORN;
    Recordset rstVORN;
    Recordset rstDefaultACPC;
    Recordset rstCustomACPC;
    Recordset rstDefaultACAC;
    Recordset rstCustomACAC;
    Recordset rstDefaultACAG;
    Recordset rstCustomACAG;
    bool bStateChanged = false;
    bool PrinterOK = false;
    // The data source of the printed reports.
    DataEnvironment DataEnv;

    // Copies the six user-defined item names of the project record into the windows
    // that show them.
    void ResetOptionLabels();

    // Stores an input window's entries as it is left for another window, so the reload at
    // its next activation gives them back; `loadedProject` is projectGeneration() as of the
    // window's last complete reload (-1 for none). Fields of another project or of an
    // unfinished reload are not stored. Checks nothing, shows nothing, and leaves
    // bStateChanged; a failure is written to the standard error stream.
    void StoreLeftEntries(int loadedProject, const std::function<void()>& saveEntries);

    // The windows, each loaded on its first use.
    FmDataEntry& fmDataEntry();
    FmCosts& fmCosts();
    FmDefineOptions& fmDefineOptions();
    FmLogo& fmLogo();
    FmPlotResults& fmPlotResults();
    FmDefaultACAG& fmDefaultACAG();
    FmDefaultACAC& fmDefaultACAC();
    FmCustomACAG& fmCustomACAG();
    FmCustomACAC& fmCustomACAC();
    // The concrete comparison windows; no command of the system shows them.
    FmDefaultACPC& fmDefaultACPC();
    FmCustomACPC& fmCustomACPC();
    // Every window of the application, each loaded (hidden) if it was not yet. A new window
    // belongs in this list, so the checks that walk every window cover it.
    std::vector<Form*> AllWindows();

    CommonDialog CommonFileDialog;

    // Menu commands.
    void MenuFileNew_Click();
    void MenuFileOpen_Click();
    void MenuFileSave_Click();
    void MenuFileSaveAs_Click();
    void MenuFilePrintSetup_Click();
    void MenuFilePrint_Click();
    void MenuFileExit_Click();
    void MenuEditDefineOptions_Click();
    void MenuEditSetCosts_Click();
    void MenuEditPlotResults_Click();

    const QString& templateFile() const { return strTemplateFile; }
    const QString& workFile() const { return strWorkFile; }
    const QString& projectFile() const { return strProjectFile; }
    // Counts the replacements of the project's tables (start-up, New, Open): fields
    // loaded at an earlier count show another project.
    int projectGeneration() const { return projectGeneration_; }
    // Whether giving the project up loses work: bStateChanged (Calculate, New), or a save
    // would write other values than the project last opened or saved held, as after the
    // user's typing, picking or ticking in an input window, a custom schedule entry or the
    // names saved in Define Options; or the project as last opened or saved could not be
    // read. Values written back as loaded count not. A custom schedule counts as its window
    // last stored it: HandOverShownEntries stores what the shown windows hold.
    bool ProjectChanged();
    // Has every shown window store its entries as leaving it would (Form::HandOverEntries),
    // so the change check and the save see them; Exit, the frame's close, New, Open, Save
    // and Save As run it first, as none of them counts as leaving the active window. The data
    // entry and unit cost windows' boxes are read by the check and the save themselves.
    void HandOverShownEntries();
    // Exit or the closing of the frame has ended the run.
    bool ended() const { return ended_; }
    // A session's logout asks whether it may go on (its save request): false cancels it.
    // Unsaved work is offered for saving as Exit offers it, once `mayAsk` (which asks the
    // session for the user) allows; with nothing unsaved, or nothing that may be asked, the
    // answer is given at once. While the save question is up already, its answer, and the
    // save it leads to, serve both: the command that asked it takes the outcome.
    bool AnswerLogout(const std::function<bool()>& mayAsk);
    // The session ends the run (a Quit): after a logout's answer that let it go on, the run
    // ends unasked while the project stands as it did then; otherwise the frame closes as Exit
    // does, which, while the save question is up, leaves the question's answer to decide. Whether
    // the run ended.
    bool EndForSession();
    // The splash picture; start-up paints it on a worker thread.
    QImage TakeSplashPicture();

    // How project files are written (tests simulate a full disk through it).
    WriteProjectOptions writeOptions;

  protected:
    // Exit, unless the run has ended or the save question is up: its answer decides.
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // Refuses a close of the frame's window while the save question is up, before Qt's window
    // takes it: a frame whose close is asking already would count as closed, and its window
    // would be destroyed with the program still running.
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    // Calls `f` with each window's slot, loaded or not, in the order of AllWindows.
    template <class F>
    void forEachWindowSlot(F f);
    void buildMenus();
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption,
                     void (MDIMain::*handler)());
    void ResetProjectTables();
    // After the project tables were reset: a new project, on the first rows, with its labels.
    void BeginNewProject();
    void MoveAllFirst();
    // Writes the working copy to strProjectFile; false when it was refused or failed.
    bool SaveProjectFile();
    // The save offered by New, Open and Exit when the project has changed, as a `question`
    // with Yes and No (and Cancel): whether the command may go on (No, or a save that
    // completed). Cancel, Escape and the box's close stop it.
    bool OfferSave(MsgStyle question);
    // What an answer to the save question does: whether the command may go on.
    bool ActOn(MsgAnswer answer);
    // Ends the run: no other window's handler runs; the working file stays on disk.
    void EndRun();
    // Keeps the project as it stands, for which a logout was let go on.
    void KeepLogoutsAnswer();
    // What a save would write now: the project's tables, the project record with the input
    // windows' entries as a save stores them. Writes nothing.
    ProjectTables ContentToSave();
    // Takes the project as it stands for the one last opened or saved.
    void KeepAsSaved();
    // Save and Save As: whether the project was written.
    bool Save();
    bool SaveAs();
    // Sets up the common dialog for a project file and shows it; none on a cancel.
    std::optional<QString> ChooseFile(const QString& filter, bool (CommonDialog::*show)());
    // The stored path of the reserved file that `path` names, if any.
    std::optional<QString> ReservedPath(const QString& path) const;

    std::future<QImage> splash_;
    QMdiArea* area_;
    QString appFolder_;
    QString strTemplateFile;
    QString strWorkFile;
    QString strProjectFile;
    std::unique_ptr<WorkingCopyLock> lock_;
    bool ended_ = false;
    // While OfferSave runs: the question, and the save it leads to, are up.
    bool offering_ = false;
    // While the question itself is up, before its answer.
    bool asking_ = false;
    // The outcome of the question that is up, where a logout took its answer and acted on it.
    std::optional<bool> settled_;
    // The last logout was let go on, for the project as it stood then (as the command whose
    // question it took left it; none while that command runs): the session's end of the run
    // asks nothing more while it stands so.
    bool logoutLetGo_ = false;
    std::optional<ProjectTables> logoutProject_;
    int projectGeneration_ = 0;
    // What a save would have written when the project was last opened or saved; none when
    // it could not be read.
    std::optional<ProjectTables> savedContent_;
    // The working file's tables as last read, and its change count then: a file not
    // written since is not read again.
    std::optional<std::pair<int64_t, ProjectTables>> storedTables_;

    std::unique_ptr<FmDataEntry> dataEntry_;
    std::unique_ptr<FmCosts> costs_;
    std::unique_ptr<FmDefineOptions> defineOptions_;
    std::unique_ptr<FmLogo> logo_;
    std::unique_ptr<FmPlotResults> plotResults_;
    std::unique_ptr<FmDefaultACAG> defaultACAG_;
    std::unique_ptr<FmDefaultACAC> defaultACAC_;
    std::unique_ptr<FmCustomACAG> customACAG_;
    std::unique_ptr<FmCustomACAC> customACAC_;
    std::unique_ptr<FmDefaultACPC> defaultACPC_;
    std::unique_ptr<FmCustomACPC> customACPC_;
};

}  // namespace orv
