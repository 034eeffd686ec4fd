// brolk-levels: the level designer's tool for the catalogue of Brolk-Puzzle.
#include <iostream>
#include <iterator>
#include <vector>

#include "levels/tool/commands.h"

int main(int argc, char** argv) {
    using namespace brolk::tool;
    std::vector<Command> commands(std::begin(kCommonCommands), std::end(kCommonCommands));
#ifdef BROLK_TOOL_RENDER
    commands.push_back({"render", render});
#endif
    return runCommandLine(Args(argv + 1, argv + argc), commands, std::cin, std::cout, std::cerr);
}
