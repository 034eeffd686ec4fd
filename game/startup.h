// The start of the program, shared by the game and its start-up figures.
#pragma once

#include <memory>

#include "bestliste/bestliste.h"
#include "game/Ubrolk.h"
#include "platform/dialogs.h"

namespace brolk::game {

// Everything the game keeps for the whole run: the state of each module and the boxes, owned
// here and handed to the main window (and from it to the high-score window).
struct Game {
    UbrolkState state;
    bestliste::ScoreModule scores;
    platform::Dialogs dialogs;
    std::unique_ptr<Tbrolk> mainWindow;  // last, so that it goes before what it uses
};

// Before the application object exists: the window follows the desktop's device-pixel scale,
// uniformly and also at fractions such as 1.25 and 1.5 (every size of the forms is a logical
// pixel), and on X11 the window's updates go to the server directly.
void prepareDisplay();

// Names the application after the game, puts Qt's own texts into German, creates the game's
// state and its main window and shows the window, which starts the game. The window's icon
// becomes the application's.
std::unique_ptr<Game> showMainWindow();

}  // namespace brolk::game
