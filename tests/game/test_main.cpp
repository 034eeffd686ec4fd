// Runs the window tests in an application prepared as the game prepares it.
#include "game/startup.h"
#include "support/application.h"

int main(int argc, char** argv) {
    return brolk::testing::runTestsInApplication(argc, argv, &brolk::game::prepareDisplay);
}
