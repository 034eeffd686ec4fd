// Writes the manual page of brolk-levels: a template whose @COMMANDS@, @MOVES@, @LEVEL_INPUT@,
// @EXIT_CODES@ and @VERSION@ lines are filled from the texts that --help prints.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "levels/tool/usage.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: write_manual TEMPLATE OUTPUT VERSION\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::ostringstream page;
    for (std::string line; std::getline(in, line);) {
        using namespace brolk::tool;
        if (line == "@COMMANDS@") {
            writeManCommands(page);
        } else if (line == "@MOVES@") {
            writeManText(page, movesHelp());
        } else if (line == "@LEVEL_INPUT@") {
            writeManText(page, levelInputHelp());
        } else if (line == "@EXIT_CODES@") {
            writeManText(page, exitCodesHelp());
        } else {
            for (auto at = line.find("@VERSION@"); at != std::string::npos;
                 at = line.find("@VERSION@")) {
                line.replace(at, 9, argv[3]);
            }
            page << line << "\n";
        }
    }
    std::ofstream out(argv[2]);
    if (!in.eof() || !(out << page.str())) {
        std::cerr << "write_manual: cannot read " << argv[1] << " or write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
