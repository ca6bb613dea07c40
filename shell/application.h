// Starting the application: main() and the tests start it the same way.
#pragma once

#include <QApplication>
#include <QIcon>
#include <QString>
#include <memory>

namespace orv {

class MDIMain;

// The program's Qt application object, as main() and the tests make it. The end of the run
// asked from outside (a session manager's Die, the platform's termination: a Quit sent to the
// application) is put to the running frame (MDIMain::EndForSession): after a logout's answer
// it ends the run, else it closes the frame, which asks as Exit does; it is granted only when
// the run ended. Left to QApplication, a Quit would close the windows in turn: the open save
// question first, as its Cancel, and a custom schedule window, whose close only hides it,
// would stop it before the frame asks. With no frame running, or once its run has ended,
// QApplication takes the Quit as it would.
class OrvalenApplication : public QApplication {
  public:
    OrvalenApplication(int& argc, char** argv) : QApplication(argc, argv) {}

  protected:
    bool event(QEvent* e) override;
};

class Application {
  public:
    // Starts on `appFolder`, the folder of the template (and of the working file when it
    // can be written), and shows the frame, which answers the session's logouts
    // (MDIMain::AnswerLogout). Throws StartupError when start-up cannot go on.
    explicit Application(const QString& appFolder);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    const QString& folder() const { return folder_; }
    MDIMain& main() { return *main_; }

  private:
    QString folder_;
    std::unique_ptr<MDIMain> main_;
};

// Makes the application Orvalen, right after it is made and before any window is built: names
// it and its desktop entry (the data folder follows from the name, and a desktop ties the
// windows to the menu entry by it), and installs the accessible interfaces of our own, by
// which a screen reader meets every control and window.
void SetApplicationIdentity();

// Orvalen's own icon, at the sizes the desktop asks for.
QIcon OrvalenIcon();

// The executable's folder, with "/" as separator.
QString ExecutableFolder();

// Runs the application until it ends; the exit status. A start-up that cannot go on is
// told in a message box and on the standard error stream, and gives status 1.
int RunOrvalen();

}  // namespace orv
