// Dialogs and message boxes open over a window of the program, the frame when none is active:
// a dialog without an owner is a window of its own, which a compositor places as it places
// any other.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "inputs/fm_data_entry.h"
#include "support/app_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

// The window a dialog's window-system window stands over.
QWindow* OwnerOf(QWidget& dialog) {
    return dialog.windowHandle() ? dialog.windowHandle()->transientParent() : nullptr;
}

// Each dialog window that shows while it lives, and the window it stands over once shown;
// a dialog still open then is cancelled, so that nothing waits for a user.
class ShownDialogs : public QObject {
  public:
    ShownDialogs() { qApp->installEventFilter(this); }

    struct Shown {
        QString type;
        QPointer<QWindow> owner;
    };
    std::vector<Shown> shown;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (e->type() != QEvent::Show || !dialog || !dialog->isWindow()) return false;
        QTimer::singleShot(0, dialog, [this, dialog] {
            shown.push_back(
                {QString::fromLatin1(dialog->metaObject()->className()), OwnerOf(*dialog)});
            if (dialog->isVisible()) dialog->reject();
        });
        return false;
    }
};

// Qt's own boxes and dialogs, for as long as it lives.
class QtPlatform {
  public:
    QtPlatform() : previous_(SetBackend(MakeQtBackend())) {}
    ~QtPlatform() { SetBackend(std::move(previous_)); }

  private:
    std::unique_ptr<PlatformBackend> previous_;
};

// A scripted backend whose file dialogs are Qt's own.
class QtFileDialogs : public ScriptedBackend {
  public:
    std::optional<QString> saveFileName(const QString& title, const QString& filter,
                                        int filterIndex, const QString& fileName) override {
        ScriptedBackend::saveFileName(title, filter, filterIndex, fileName);
        return qt_->saveFileName(title, filter, filterIndex, fileName);
    }

  private:
    std::unique_ptr<PlatformBackend> qt_ = MakeQtBackend();
};

class DialogOwnerTest : public AppTest {
  protected:
    // The frame shown and none of the program's windows active.
    void nothingActive() {
        ASSERT_TRUE(main().isVisible());
        AnotherApplicationActivates();
        ASSERT_EQ(QApplication::activeWindow(), nullptr);
    }
};

// Qt's own boxes and dialogs, each shown with no window active, stand over the frame.
TEST_F(DialogOwnerTest, WithNoWindowActiveEachDialogStandsOverTheFrame) {
    QtPlatform qt;
    const struct {
        const char* what;
        std::function<void()> show;
        const char* type;
    } cases[] = {
        {"a message box", [] { MsgBox("Note", MsgStyle::OkExclamation, "REMINDER"); },
         "QMessageBox"},
        {"a question", [] { MsgBox("Save?", MsgStyle::YesNoCancelExclamation, "SAVE ??"); },
         "QMessageBox"},
        {"Open's file dialog", [] { Backend().openFileName("Open", "All Files|*.*", 1, {}); },
         "QFileDialog"},
        {"Save As's file dialog",
         [] { Backend().saveFileName("Save As", "All Files|*.*", 1, "Route 9.mdb"); },
         "QFileDialog"},
        {"the printer set-up dialog", [] { Backend().printerSetup({}, {}); },
         "orv::PrinterSetupDialog"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        nothingActive();
        ShownDialogs dialogs;
        c.show();
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].type, c.type);
        EXPECT_EQ(dialogs.shown[0].owner, main().windowHandle());
    }
}

// The compositor closes the frame, active or not: the save question and the Save As dialog
// its Yes opens both stand over the frame. The box's owner, active as it closed, is told
// active again only after Save As has opened.
TEST_F(DialogOwnerTest, SaveAsFromTheSaveQuestionOfACloseStandsOverTheFrame) {
    for (const bool frameActive : {true, false}) {
        SCOPED_TRACE(frameActive ? "the frame active" : "no window active");
        restart();
        InstalledBackend<QtFileDialogs> files;
        menu("MenuFileNew");
        main().rstVORN.Edit();
        main().rstVORN.SetField("ProjectName", "Route 9");
        main().rstVORN.Update();
        main().fmDataEntry().ResetEntries();
        if (frameActive) {
            UserActivates(&main());
            ASSERT_EQ(QApplication::activeWindow(), &main());
        } else {
            nothingActive();
        }

        QWindow* boxOwner = nullptr;
        files->boxUsers = {[&](QMessageBox& box) {
            boxOwner = OwnerOf(box);
            box.button(QMessageBox::Yes)->click();
        }};
        ShownDialogs dialogs;
        // A close from the window system, as a compositor sends it.
        main().windowHandle()->close();
        Settle();

        ASSERT_EQ(files->messages.size(), 1u);
        EXPECT_EQ(files->messages[0].title, "SAVE ??");
        EXPECT_EQ(files->boxesLeftOpen, 0);
        EXPECT_EQ(boxOwner, main().windowHandle());
        ASSERT_EQ(files->fileRequests.size(), 1u);
        EXPECT_TRUE(files->fileRequests[0].save);
        // The box, then the file dialog; cancelled, it keeps the program running.
        ASSERT_EQ(dialogs.shown.size(), 2u);
        EXPECT_EQ(dialogs.shown[1].type, "QFileDialog");
        EXPECT_EQ(dialogs.shown[1].owner, main().windowHandle());
        EXPECT_FALSE(main().ended());
        EXPECT_TRUE(main().isVisible());
    }
}

}  // namespace
