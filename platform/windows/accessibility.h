// What the windows ask of the part of the program a screen reader meets (platform/accessible),
// which installs itself here: the window layer calls it through this alone.
#pragma once

#include <memory>

class QWidget;

namespace orv {

class WindowAccessibility {
  public:
    // What one of the calls below begins; it ends as this goes.
    class Section {
      public:
        virtual ~Section() = default;
    };
    virtual ~WindowAccessibility() = default;
    // A window is being made.
    virtual void WindowMade() = 0;
    // While it lives, no accessibility event goes out.
    virtual std::unique_ptr<Section> Unheard() = 0;
    // While it lives, the changes of `window`'s controls are held; at its end only what
    // differs is told.
    virtual std::unique_ptr<Section> Held(QWidget* window) = 0;
};

// Installs the one the windows call; kept, not owned. Without one each call does nothing.
void SetWindowAccessibility(WindowAccessibility* accessibility);

// The installed one's calls.
void AccessibleWindowMade();
[[nodiscard]] std::unique_ptr<WindowAccessibility::Section> HearNothing();
[[nodiscard]] std::unique_ptr<WindowAccessibility::Section> HoldControlChanges(QWidget* window);

}  // namespace orv
