// The start of the program, shared by the game and its start-up figures.
#pragma once

#include <memory>

#include "game/Ubrolk.h"

namespace brolk::game {

// Before the application object exists: the window follows the desktop's device-pixel scale,
// uniformly and also at fractions such as 1.25 and 1.5 (every size of the forms is a logical
// pixel), and on X11 the window's updates go to the server directly.
void prepareDisplay();

// Names the application after the game, puts Qt's own texts into German, creates the main
// window and shows it, which starts the game. The window's icon becomes the application's.
std::unique_ptr<Tbrolk> showMainWindow();

}  // namespace brolk::game
