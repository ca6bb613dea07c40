// The keyboard's way to the frame's menus, whatever the style and window system: F10 and a
// lone Alt put the keyboard on the menu bar with its first menu highlighted; Alt with a
// character never types it into a control of the application's windows, and opens the
// frame's menu whose caption starts with it where the frame's menus are at hand (the frame,
// its child windows, its open menus). Other windows (context menus, message boxes, dialogs)
// take it as any Qt program does, a mnemonic; a context menu stays open as Alt goes down.
// The menu bar then goes its own way: Left and Right, Down or Return to open, Return to run
// an item, Escape to close the menu and a second to hand the keyboard back.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <Qt>

class QMainWindow;

namespace orv {

// What a key press means to the menus.
enum class MenuKey {
    Other,      // goes its way
    Bar,        // F10: onto the menu bar, or off it
    AltLetter,  // Alt with a character: never typed; it may name a menu
};

// A key press by its key, modifiers and text. Alt with Control stands for AltGr on some
// keyboards and types; AltGr itself (ISO_Level3_Shift) carries no Alt.
MenuKey ClassifyMenuKey(int key, Qt::KeyboardModifiers modifiers, const QString& text);

// The first of `captions` that starts with `letter`, case aside; -1 when none does.
int MenuNamedBy(const QStringList& captions, QChar letter);

// Gives the keyboard its way to `frame`'s menu bar for as long as the frame lives.
void InstallMenuKeys(QMainWindow* frame);

}  // namespace orv
