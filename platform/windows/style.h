// The application's style: the one the application would have, keeping the standard icons
// it makes. Each file dialog and message box asks for its icons anew, and the style would
// decode each from its image files again: two fifths of the time a file dialog takes.
#pragma once

#include <QString>

namespace orv {

// Makes the application's style keep its standard icons. Call once the application object
// exists and before any window is built; again, it changes nothing.
void UseIconKeepingStyle();

// The name of the style the application's is made on, for a style that adds to it.
QString BaseStyleName();

}  // namespace orv
