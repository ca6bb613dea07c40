#pragma once

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "platform/dialogs/dialogs.h"
#include "support/printers.h"
#include "support/scripted_backend.h"

namespace orv::test {

// Lets queued window-system events (activation, focus) arrive.
inline void Settle(int rounds = 3) {
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(1);
    }
}

// Installs a scripted backend, a `Scripted` (a ScriptedBackend), for the test's lifetime, and
// the one it replaced after.
template <class Scripted>
class InstalledBackend {
  public:
    InstalledBackend() {
        auto b = std::make_unique<Scripted>();
        backend_ = b.get();
        previous_ = SetBackend(std::move(b));
    }
    ~InstalledBackend() { SetBackend(std::move(previous_)); }
    InstalledBackend(const InstalledBackend&) = delete;
    InstalledBackend& operator=(const InstalledBackend&) = delete;
    Scripted& operator*() { return *backend_; }
    Scripted* operator->() { return backend_; }

  private:
    Scripted* backend_;
    std::unique_ptr<PlatformBackend> previous_;
};
using ScriptedPlatform = InstalledBackend<ScriptedBackend>;

// Another application takes the activation: the window system's active window is none of
// the program's widgets.
inline void AnotherApplicationActivates() {
    QWindow other;
    other.show();
    other.requestActivate();
    Settle();
}

// Makes `w` the application's active window, as a user's click on it would.
inline void UserActivates(QWidget* w) {
    // The headless platform keeps a window that was hidden as its active one and reports
    // nothing when it shows again, so the program has no active window; a click on it
    // activates it all the same.
    if (QGuiApplication::focusWindow() == w->window()->windowHandle() &&
        QApplication::activeWindow() != w->window())
        AnotherApplicationActivates();
    w->activateWindow();
    Settle();
}

// A user's key on an open message box, pressed once the box is the active window.
inline std::function<void(QMessageBox&)> KeyOnBox(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    return [key, mods](QMessageBox& box) {
        box.activateWindow();
        if (!QTest::qWaitForWindowActive(&box)) qWarning("The message box never became active");
        QTest::keyClick(&box, key, mods);
    };
}

}  // namespace orv::test

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "shell/application.h"
#include "shell/mdi_main.h"
#include "store/schema.h"

namespace orv::test {

// Places the template in `folder`, as the build places it beside the executable.
inline void PlaceTemplate(const QString& folder) {
    const QString target = folder + QStringLiteral("/VORN.mdb");
#ifdef ORVALEN_TEMPLATE_FILE
    QFile::copy(QStringLiteral(ORVALEN_TEMPLATE_FILE), target);
#else
    orv::schema::WriteTemplate(target);
#endif
}

// The whole application, started in-process as main() starts it, on a fresh temporary
// application folder and with a scripted platform backend.
class AppTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        PlaceTemplate(folder());
        configure(*platform_);
        app_ = std::make_unique<Application>(folder());
        Settle();
    }
    void TearDown() override {
        app_.reset();
        Settle();
    }
    // Runs before start-up: declare printers and the like.
    virtual void configure(ScriptedBackend&) {}
    // Ends the application and starts it afresh on the same folder. An Exit of the ended
    // run told every event loop to quit, so that a modal dialog's would end at once: the
    // application's own loop, run once, clears that, as a new process starts clear.
    void restart() {
        app_.reset();
        Settle();
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
        app_ = std::make_unique<Application>(folder());
        Settle();
    }

    QString folder() const { return tmp_.path(); }
    QString path(const QString& name) const { return tmp_.path() + QLatin1Char('/') + name; }
    MDIMain& main() { return app_->main(); }
    ScriptedBackend& backend() { return *platform_; }
    // Runs a menu command by its item's name.
    void menu(const QString& name) {
        auto* action = main().findChild<QAction*>(name);
        ASSERT_NE(action, nullptr) << name.toStdString();
        action->trigger();
        Settle();
    }
    template <class T>
    T* control(QWidget& window, const QString& name) {
        return window.findChild<T*>(name);
    }

    QTemporaryDir tmp_;
    ScriptedPlatform platform_;
    std::unique_ptr<Application> app_;
};

}  // namespace orv::test
