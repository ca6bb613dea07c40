// Which key presses the menus take: F10, and Alt with a character, with the menu it names.
#include "platform/windows/menu_keys.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Each case pairs a key, its modifiers and the text it types with the expected class: F10 is Bar
// only with no modifier, and Alt plus a printing character, Space included, is AltLetter; Alt with
// Control, AltGr, or no printing text (Left, Return, a lone Alt) is Other.
TEST(MenuKeysTest, ClassifiesKeyPresses) {
    struct Case {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        MenuKey expected;
    };
    // Kept as a flags value so rows can combine it, as in alt | Qt::ShiftModifier.
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    const Case cases[] = {
        {"F10", Qt::Key_F10, Qt::NoModifier, "", MenuKey::Bar},
        {"Shift+F10, the context menu", Qt::Key_F10, Qt::ShiftModifier, "", MenuKey::Other},
        {"Alt+F10", Qt::Key_F10, alt, "", MenuKey::Other},
        {"Alt+F", Qt::Key_F, alt, "f", MenuKey::AltLetter},
        {"Alt+Shift+E", Qt::Key_E, alt | Qt::ShiftModifier, "E", MenuKey::AltLetter},
        {"Alt+1", Qt::Key_1, alt, "1", MenuKey::AltLetter},
        {"Alt+keypad 5", Qt::Key_5, alt | Qt::KeypadModifier, "5", MenuKey::AltLetter},
        {"Alt+Space", Qt::Key_Space, alt, " ", MenuKey::AltLetter},
        {"Alt+Left, no character", Qt::Key_Left, alt, "", MenuKey::Other},
        {"Alt+Return", Qt::Key_Return, alt, "\r", MenuKey::Other},
        {"a lone Alt", Qt::Key_Alt, alt, "", MenuKey::Other},
        {"F typed", Qt::Key_F, Qt::NoModifier, "f", MenuKey::Other},
        {"AltGr+Q, ISO_Level3_Shift", Qt::Key_At, Qt::GroupSwitchModifier, "@", MenuKey::Other},
        {"Ctrl+Alt+Q, AltGr on some keyboards", Qt::Key_At, alt | Qt::ControlModifier, "@",
         MenuKey::Other},
    };
    // Streaming `what` names the failing case in the test output.
    for (const Case& c : cases) {
        EXPECT_EQ(ClassifyMenuKey(c.key, c.modifiers, c.text), c.expected) << c.what;
    }
}

// The letter matches a menu's first letter in either case, and -1 means no menu.
TEST(MenuKeysTest, ALetterNamesTheFirstMenuItStarts) {
    const QStringList frame = {"File", "Edit"};
    EXPECT_EQ(MenuNamedBy(frame, 'f'), 0);
    EXPECT_EQ(MenuNamedBy(frame, 'F'), 0);
    EXPECT_EQ(MenuNamedBy(frame, 'e'), 1);
    EXPECT_EQ(MenuNamedBy(frame, 'i'), -1) << "only the first letter names a menu";
    EXPECT_EQ(MenuNamedBy(frame, 'x'), -1);
    // The empty title is passed over, and of two titles starting with F the first, index 1, is
    // taken.
    EXPECT_EQ(MenuNamedBy({"", "Format", "File"}, 'f'), 1);
    EXPECT_EQ(MenuNamedBy({}, 'f'), -1);
}

}  // namespace
