// The start of the program, shared by the game and its start-up figures.
#pragma once

#include <memory>

#include "game/Ubrolk.h"

namespace brolk::game {

// Before the application object exists: one logical pixel is one pixel of the screen (the window
// is laid out in pixels, with no scaling to the screen's density), and on X11 the window's
// updates go to the server directly.
void prepareDisplay();

// Names the application after the game, creates the main window and shows it, which starts the
// game. The window's icon becomes the application's.
std::unique_ptr<Tbrolk> showMainWindow();

}  // namespace brolk::game
