// A window of the application: loaded on first use, shown modeless, with load,
// activation and deactivation handlers.
#pragma once

#include <QAccessible>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

class QMdiArea;
class QMdiSubWindow;

namespace orv {

class Form : public QWidget {
    Q_OBJECT
  public:
    enum class Kind { TopLevel, MdiChild };

    // A top-level window has no parent; an MDI child lives in `area`, borderless.
    Form(const QString& name, Kind kind = Kind::TopLevel, QMdiArea* area = nullptr);
    ~Form() override;

    Kind kind() const { return kind_; }
    // The widget that is moved, shown and hidden: the sub-window of an MDI child, else this.
    QWidget* outer() const;

    // Runs the load handler once. An MDI child shows with its frame as it loads.
    void Load();
    bool IsLoaded() const { return loaded_; }

    // Puts the window's top left corner, a top-level window's frame, at (left, top) twips of the
    // frame's client area (an MDI child) or of the screen (a top-level window); the size stays.
    void Move(int leftTwips, int topTwips);
    // Modeless: visible and active; the activation handler runs before Show returns.
    void Show();
    void Hide();
    // Show and at once Hide, their handlers run as for the two. It serves windows not yet
    // shown at start-up: a top-level window that was hidden never reaches the screen, so the
    // window manager neither frames nor focuses it. Its window-system window is dropped after
    // and the window moved back to its place: moved without one, a window's frame is placed
    // there at its first showing. Only a real window manager shows either; the desktop tests
    // guard both.
    void ShowAndHide();
    bool Visible() const;

    void SetCaption(const QString& caption);
    // The name a screen reader gives the window, where its caption is empty; the caption
    // stays as it is.
    void SetAccessibleCaption(const QString& name);
    // The frame of a top-level window of fixed size: a title and a Close button, the
    // `buttons` asked for besides (a minimize button), never a maximize; `type` Qt::Dialog for
    // a dialog's frame, which has the Close button alone (UseDialogFrame).
    void SetFixedSizeFrame(Qt::WindowType type = Qt::Window, Qt::WindowFlags buttons = {});
    // A top-level window opens over `owner`'s window, as a dialog opens over its owner:
    // transient for it, and centred on it unless Move placed it.
    void SetOwner(QWidget* owner) { owner_ = owner; }
    // The client area's size in twips.
    void SetClientSizeTwips(int width, int height);

    // Whether this is the window the activation tracker holds as active.
    bool IsActiveForm() const;

    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    // Stores what the window shows for the project as leaving it for another window does,
    // the entry that holds the focus included; a window without such entries, or whose
    // entries a save reads itself, stores nothing.
    // The frame's file commands call it for each shown window before they read the project.
    virtual void HandOverEntries() {}

    // The control that last held the focus within this window.
    QWidget* activeControl() const { return activeControl_; }

  protected:
    // The window's close box hides it, as "Close" does.
    void closeEvent(QCloseEvent* e) override;

  private:
    friend class FocusTracker;
    Kind kind_;
    QPointer<QMdiArea> area_;
    QPointer<QMdiSubWindow> sub_;
    bool loaded_ = false;
    QPointer<QWidget> activeControl_;
    // Where Move last put a top-level window's frame, in screen pixels.
    std::optional<QPoint> placedAt_;
    QPointer<QWidget> owner_;
    void openOverOwner();
};

// The Form a widget belongs to, if any (walks up the parents within one window).
Form* FormOf(QWidget* w);

// A window as a screen reader meets it. Its role: a dialog's frame stands as a dialog, any
// other window as a window; a widget inside a window (an MDI child within its sub-window)
// stands as a client area. Its name: the caption, or, where the caption is empty, the name
// the window was given.
QAccessible::Role WindowRole(const QWidget* w);
QString WindowName(const QWidget* window);

}  // namespace orv
