// How the program asks the platform to show its window; to be called before the application
// object exists.
#pragma once

namespace brolk::game {

// One logical pixel is one pixel of the screen: the window is laid out in pixels, with no
// scaling to the screen's density. On X11 the window's updates go to the server directly.
void prepareDisplay();

}  // namespace brolk::game
