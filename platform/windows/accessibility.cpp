/*
 * Forwards the window layer's calls to the last installed WindowAccessibility; with none
 * installed, each call does nothing and the calls returning a Section give null.
 */
#include "platform/windows/accessibility.h"

namespace orv {
namespace {

// Not owned; setting nullptr uninstalls it.
WindowAccessibility* installed = nullptr;

}  // namespace

void SetWindowAccessibility(WindowAccessibility* accessibility) { installed = accessibility; }

void AccessibleWindowMade() {
    if (installed) installed->WindowMade();
}

std::unique_ptr<WindowAccessibility::Section> HearNothing() {
    return installed ? installed->Unheard() : nullptr;
}

std::unique_ptr<WindowAccessibility::Section> HoldControlChanges(QWidget* window) {
    return installed ? installed->Held(window) : nullptr;
}

}  // namespace orv
