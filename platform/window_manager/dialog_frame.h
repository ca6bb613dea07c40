// The frame a window manager draws round a dialog or a message box: a title and a close
// button, neither minimize nor maximize. A minimized modal box takes its owner with it, and
// a desktop without a task bar has no way to bring either back.
#pragma once

#include <QIcon>

class QWidget;

namespace orv {

// The largest size of a dialog's icon, in pixels.
inline constexpr int kLargestDialogIcon = 64;

// The application's icon at the sizes a title bar and a window list show, up to
// kLargestDialogIcon: the larger ones are a desktop launcher's, and would be sent to the
// window manager with every dialog and message box.
QIcon DialogIcon();

// Gives `dialog`, each time it is shown, a frame with a close button alone. Qt's dialog hints
// (the dialog type, transient for its owner, Motif hints without minimize and maximize, a
// fixed size) serve the window managers that read them. openbox reads of the Motif hints only
// whether a window has a title at all, and draws iconify on every normal, dialog and utility
// window whatever its hints; only its toolbar and menu windows go without iconify and
// maximize. So under openbox the dialog is given the toolbar type before its own; other
// managers, which may frame a toolbar differently, keep the types Qt gives.
// It also takes DialogIcon().
void UseDialogFrame(QWidget& dialog);

// The window a dialog or message box opens over: the active window, else the application's
// frame (its main window) while it is shown. Where the window system tells activation late,
// as Wayland does, none may be active as a dialog opens: right after a box closed, the
// activation of the window under it is still on its way, and a close the compositor sent
// may come while none of the program's windows is active. A dialog without an owner would
// open as a window of its own.
QWidget* DialogOwner();

}  // namespace orv
