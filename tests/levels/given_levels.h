// The six levels whose layout and solution are fixed, as the catalogue must hold them.
#pragma once

#include <array>

#include "levels/catalogue.h"

namespace brolk::testing {

// Sets only number, rows and solution and leaves every other LevelData field at its default; rows
// and solution are moved in.
inline LevelData given(int number, Rows rows, std::string solution) {
    LevelData level;
    level.number = number;
    level.rows = std::move(rows);
    level.solution = std::move(solution);
    return level;
}

// Tests pick levels by position: [0] is level 1, [2] level 3 and [4] level 59, so reordering this
// list would point them at other levels. Each move takes three characters, so level 1's
// twelve-character solution is four moves.
inline std::vector<LevelData> givenLevels() {
    return {
        given(1,
              {"xxxxxxxxxx", "xxxxxxxxxx", "xxxba  xxx", "xxxxx  xxx", "xxx    xxx", "xxxa  bxxx",
               "xxxxabxxxx", "xxxxxxxxxx"},
              "53r66l43r53r"),
        given(2,
              {"xxxxxxxxxx", "xxxxxxxxxx", "xxx  a  xx", "xxx  b  xx", "xxx ac  xx", "xxx bd  xx",
               "xxxbdc cxx", "xxxxxxxxxx"},
              "64l54l65r"),
        given(3,
              {"xxxxxxxxxx", "xxxx  xxxx", "xxx    xxx", "xxe gf exx", "xxf xx gxx", "xxxf  gxxx",
               "xxxx  xxxx", "xxxxxxxxxx"},
              "76l85l46r54l46r56r57r34r46r35r46r64r76l85l76l"),
        given(10,
              {"xxxxxxxxxx", "xx      xx", "xc    c  x", "xded  dg x", "xebc  gcbx", "xged xbefx",
               "xbgexxefdx", "xxxxxxxxxx"},
              "74l46r45r75l85l95l85l86l96l34r45r24r34r45r55r65r77r35r25r25r26r46l56l"),
        given(59,
              {"xxxxxxxxxx", "b xxxxa ax", "x xb  c dx", "x xx  e ex", "xb ed c cg", "xxxxe x ge",
               "xxxxc x xx", "xxxxxxxxxx"},
              "75l57r45r75l25r35r45r12r25r35r43r74r94l95l95l85l75l95lA5l86r"),
        given(280,
              {"xxxxxxxxxx", "xxxx cxxxx", "xxxx xxxxx", "xxxx xxxhx", "xxa  xx ex", "xxg     xx",
               "xea  hxgcx", "xxxxxxxxxx"},
              "67l57l35r46r95l86l76l36r46r56r66r76r97l95l86l76l66l56l62l56r66r76r57l67l57l47l"),
    };
}

}  // namespace brolk::testing
