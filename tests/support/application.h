// The main of every test program with windows: one application object, prepared as the game
// prepares it, for all of the program's tests.
#pragma once

#include <functional>

namespace brolk::testing {

// Runs the program's tests in a QApplication: with TMPDIR at a fresh folder, so that no test
// ever reads or writes the user's own score file; on the offscreen platform unless another is
// named (also when CTest lists the tests, which it does without their environment); with Qt's
// own texts in German; and only when the font the windows draw with is there. Runs
// `beforeApplication` just before the application object is created. Returns the exit code.
int runTestsInApplication(int argc, char** argv,
                          const std::function<void()>& beforeApplication = {});

}  // namespace brolk::testing
