#include "levels/generator.h"

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>

#include "board/pointer.h"

namespace brolk {

namespace {

// A small generator with a fixed sequence on every platform (the standard distributions are
// not fixed), seeded by splitmix64.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T>
    void shuffle(std::vector<T>& items) {
        for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
            std::swap(items[i], items[below(i + 1)]);
        }
    }

private:
    std::uint64_t state_;
};

// The playfield while it is drawn: open[c][r] for columns 1..10 and rows 1..8.
struct Sketch {
    std::array<std::array<bool, kRows + 2>, kColumns + 2> open{};
    std::array<std::array<char, kRows + 2>, kColumns + 2> block{};

    bool isOpen(int c, int r) const { return onPlayfield(c, r) && open[c][r]; }
    bool holds(int c, int r) const { return isOpen(c, r) && block[c][r] != 0; }
    // A block put here rests: on a wall or on another block.
    bool rests(int c, int r) const { return !isOpen(c, r + 1) || holds(c, r + 1); }
};

// The cavity: columns 2..9 each open from a ceiling row down to a floor row, both stepping by
// at most one row from column to column, as a hand-drawn outline would.
void drawCavity(Sketch& sketch, Random& random) {
    const int left = random.chance(30) ? 3 : 2;
    const int right = random.chance(30) ? 8 : 9;
    int floor = random.between(5, 7);
    int ceiling = random.between(2, 3);
    for (int c = left; c <= right; ++c) {
        if (random.chance(40)) floor = std::clamp(floor + random.between(-1, 1), 4, 7);
        if (random.chance(30)) ceiling = std::clamp(ceiling + random.between(-1, 1), 2, 4);
        for (int r = ceiling; r <= floor; ++r) sketch.open[c][r] = true;
    }
}

// Ledges: short horizontal walls inside the cavity with open cells above them, so that blocks
// can lie on them and must be brought down over their edge.
void drawLedges(Sketch& sketch, Random& random, int ledges) {
    for (int i = 0; i < ledges; ++i) {
        const int row = random.between(3, 6);
        const int length = random.between(1, 3);
        const int from = random.between(2, 9 - length + 1);
        for (int c = from; c < from + length; ++c) {
            if (sketch.isOpen(c, row - 1) && sketch.isOpen(c, row + 1)) sketch.open[c][row] = false;
        }
    }
}

// Pillars and shafts: a column of wall that splits the cavity, leaving a gap at one end, or a
// one-column shaft cut down through the floor.
void drawPillar(Sketch& sketch, Random& random) {
    const int c = random.between(3, 8);
    const int top = random.between(3, 5);
    const int bottom = random.between(top, 7);
    for (int r = top; r <= bottom; ++r) sketch.open[c][r] = false;
}

void drawShaft(Sketch& sketch, Random& random) {
    const int c = random.between(2, 9);
    int r = 2;
    while (r < 7 && !sketch.isOpen(c, r)) ++r;
    while (r < 7 && sketch.isOpen(c, r)) ++r;
    for (int depth = random.between(1, 2); depth > 0 && r <= 7; --depth, ++r) {
        if (sketch.isOpen(c, r - 1)) sketch.open[c][r] = true;
    }
}

// Floors: the cavity is cut into two or three storeys by rows of wall with one or two holes,
// the holes of one floor at the other end from those of the floor above, so that blocks must
// travel along each storey to get down: the long ways of a shuttle.
void drawFloors(Sketch& sketch, Random& random, int floors) {
    const int left = random.chance(30) ? 3 : 2;
    const int right = random.chance(30) ? 8 : 9;
    for (int c = left; c <= right; ++c) {
        for (int r = 2; r <= 7; ++r) sketch.open[c][r] = true;
    }
    const int first = floors == 1 ? random.between(4, 5) : 3 + random.below(2);
    bool holeLeft = random.chance(50);
    for (int floor = 0, row = first; floor < floors && row <= 6;
         ++floor, row += random.between(2, 3)) {
        for (int c = left; c <= right; ++c) sketch.open[c][row] = false;
        const int hole = holeLeft ? left + random.below(2) : right - random.below(2);
        sketch.open[hole][row] = true;
        if (random.chance(30)) sketch.open[random.between(left + 2, right - 2)][row] = true;
        holeLeft = !holeLeft;
    }
}

// Designers like symmetry: the walls of the left half copied onto the right.
void mirrorWalls(Sketch& sketch) {
    for (int c = 1; c <= kColumns / 2; ++c) {
        for (int r = 1; r <= kRows; ++r) sketch.open[kColumns + 1 - c][r] = sketch.open[c][r];
    }
}

int openCells(const Sketch& sketch) {
    int n = 0;
    for (int c = 1; c <= kColumns; ++c) {
        for (int r = 1; r <= kRows; ++r) n += sketch.isOpen(c, r);
    }
    return n;
}

// Puts blocks one by one on resting places (on a wall or on a block placed before), chosen at
// random; gives false when the playfield has too few places.
bool placeBlocks(Sketch& sketch, Random& random, int blocks) {
    for (int i = 0; i < blocks; ++i) {
        std::vector<Cell> places;
        for (int c = 2; c <= 9; ++c) {
            for (int r = 2; r <= 7; ++r) {
                if (sketch.isOpen(c, r) && !sketch.holds(c, r) && sketch.rests(c, r)) {
                    places.push_back({c, r});
                }
            }
        }
        if (places.empty()) return false;
        const Cell place = places[random.below(static_cast<int>(places.size()))];
        sketch.block[place.col][place.row] = '?';
    }
    return true;
}

LevelRows rowsOf(const Sketch& sketch) {
    LevelRows rows;
    for (int r = 1; r <= kRows; ++r) {
        rows[r - 1] = std::string(kColumns, kWall);
        for (int c = 1; c <= kColumns; ++c) {
            if (sketch.isOpen(c, r))
                rows[r - 1][c - 1] = sketch.holds(c, r) ? sketch.block[c][r] : kFree;
        }
    }
    return rows;
}

// Whether no two blocks of one colour touch in a row or column.
bool apart(const LevelRows& rows) {
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const char code = rows[r][c];
            if (!isBlock(code)) continue;
            if ((c + 1 < kColumns && rows[r][c + 1] == code) ||
                (r + 1 < kRows && rows[r + 1][c] == code)) {
                return false;
            }
        }
    }
    return true;
}

// How far apart the blocks of each colour lie: the sum over the blocks of the distance (in
// cells along rows and columns) to the nearest other block of its colour.
int spreadOf(const Sketch& sketch, const std::vector<Cell>& cells) {
    int spread = 0;
    for (const Cell& cell : cells) {
        const char colour = sketch.block[cell.col][cell.row];
        int nearest = 99;
        for (const Cell& other : cells) {
            if (other != cell && sketch.block[other.col][other.row] == colour) {
                nearest = std::min(nearest,
                                   std::abs(other.col - cell.col) + std::abs(other.row - cell.row));
            }
        }
        spread += nearest;
    }
    return spread;
}

// Colours the placed blocks: every colour at least twice, no two of one colour side by side in
// a row or column. Of a few tries it keeps the one whose blocks of a colour lie furthest apart,
// since colours that must be brought together across the board make longer puzzles.
bool colourBlocks(Sketch& sketch, Random& random, const std::string& letters) {
    std::vector<Cell> cells;
    for (int c = 1; c <= kColumns; ++c) {
        for (int r = 1; r <= kRows; ++r) {
            if (sketch.holds(c, r)) cells.push_back({c, r});
        }
    }
    const int k = static_cast<int>(letters.size());
    if (static_cast<int>(cells.size()) < 2 * k) return false;
    int bestSpread = -1;
    Sketch best = sketch;
    for (int attempt = 0; attempt < 24; ++attempt) {
        std::vector<char> colours;
        for (std::size_t i = 0; i < cells.size(); ++i) colours.push_back(letters[i % k]);
        random.shuffle(colours);
        Sketch tried = sketch;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            tried.block[cells[i].col][cells[i].row] = colours[i];
        }
        if (!apart(rowsOf(tried))) continue;
        const int spread = spreadOf(tried, cells);
        if (spread > bestSpread) {
            bestSpread = spread;
            best = tried;
        }
    }
    if (bestSpread < 0) return false;
    sketch = best;
    return true;
}

// One of three outlines: a cavity with ledges, pillars and shafts; storeys; or storeys with
// ledges. Some are made symmetric.
void drawOutline(Sketch& sketch, Random& random) {
    const int style = random.below(3);
    if (style == 0) {
        drawCavity(sketch, random);
    } else {
        drawFloors(sketch, random, random.between(1, 2));
    }
    if (style != 1) drawLedges(sketch, random, random.between(0, 3));
    if (style == 0) {
        for (int n = random.between(0, 2); n > 0; --n) drawPillar(sketch, random);
        if (random.chance(40)) drawShaft(sketch, random);
    }
    if (random.chance(35)) mirrorWalls(sketch);
}

// Every level has at least six blocks.
int leastBlocks(const GeneratorSettings& settings) {
    return std::max(6, settings.minBlocks > 0 ? settings.minBlocks : 2 * settings.colours);
}

// Outlines drawn for one candidate before it is given up: far more than any settings that
// pass settingsProblem ever need.
constexpr int kMostOutlines = 10000;

std::uint64_t candidateSeed(std::uint64_t seed, int attempt) {
    Random mix(seed * 0x100000001B3ULL + static_cast<std::uint64_t>(attempt));
    return mix.next();
}

// The cell's code in rows drawn top row first.
char& codeAt(LevelRows& rows, const Cell& cell) {
    return rows[cell.row - 1][cell.col - 1];
}

// A candidate with its search. The search counts every shortest solution (it finishes the
// depth of the first one, which it finds all the same), so that a kept candidate is rated from
// the search that decided to keep it instead of being searched again.
struct Candidate {
    LevelRows rows;
    std::unique_ptr<LevelSearch> search;
    SolveResult result;

    bool proven() const { return result.outcome == SolveOutcome::Proven; }
    int moves() const { return stepCount(result.solution); }
};

Candidate searchCandidate(const LevelRows& rows, const SolverLimits& limits) {
    Candidate candidate{rows, std::make_unique<LevelSearch>(rows), {}};
    candidate.result = candidate.search->run(limits, true);
    return candidate;
}

// Lengthens a proven candidate by swapping the colours of two blocks at a time, keeping each
// swap that leaves the shortest solution no shorter; stops once it reaches minMoves. The
// candidate's rows and search follow the kept swaps.
void climb(Candidate& candidate, const GeneratorSettings& settings, Random& random) {
    std::vector<Cell> blocks;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (isBlock(candidate.rows[r][c])) blocks.push_back({c + 1, r + 1});
        }
    }
    const int n = static_cast<int>(blocks.size());
    int moves = candidate.moves();
    for (int step = 0; step < settings.climbSteps && moves < settings.minMoves; ++step) {
        const Cell first = blocks[random.below(n)];
        const Cell second = blocks[random.below(n)];
        if (codeAt(candidate.rows, first) == codeAt(candidate.rows, second)) continue;
        LevelRows tried = candidate.rows;
        std::swap(codeAt(tried, first), codeAt(tried, second));
        if (!apart(tried)) continue;
        // The rows so far fall short of minMoves, so they are kept only through a later swap,
        // which brings its own search: theirs is let go before the next table is built.
        candidate.search.reset();
        Candidate swapped = searchCandidate(tried, settings.limits);
        if (!swapped.proven()) continue;
        const int length = swapped.moves();
        if (length < moves || length > settings.maxMoves) continue;
        candidate = std::move(swapped);
        moves = length;
    }
}

}  // namespace

std::optional<std::string> settingsProblem(const GeneratorSettings& settings) {
    if (leastBlocks(settings) > kMostBlocks) {
        return "--blocks: at most " + std::to_string(kMostBlocks) +
               " blocks fit into a playfield with room to move";
    }
    return std::nullopt;
}

std::optional<LevelRows> drawCandidate(const GeneratorSettings& settings, int attempt) {
    Random random(candidateSeed(settings.seed, attempt));
    const int minBlocks = leastBlocks(settings);
    const int maxBlocks =
        std::min(32, settings.maxBlocks > 0 ? settings.maxBlocks : 3 * settings.colours);
    std::string letters = "abcdefgh";
    std::vector<char> pool(letters.begin(), letters.end());
    random.shuffle(pool);
    letters.assign(pool.begin(), pool.begin() + settings.colours);
    std::sort(letters.begin(), letters.end());
    for (int outline = 0; outline < kMostOutlines; ++outline) {
        Sketch sketch;
        drawOutline(sketch, random);
        const int blocks = random.between(minBlocks, std::max(minBlocks, maxBlocks));
        // Room to move: at least as many free cells as blocks.
        if (openCells(sketch) < 2 * blocks + 4) continue;
        if (!placeBlocks(sketch, random, blocks)) continue;
        if (!colourBlocks(sketch, random, letters)) continue;
        return rowsOf(sketch);
    }
    return std::nullopt;
}

std::vector<GeneratedLevel> generateLevels(
    const GeneratorSettings& settings, const std::function<void(const GeneratedLevel&)>& progress) {
    std::vector<GeneratedLevel> kept;
    for (int attempt = 0;
         attempt < settings.attempts && static_cast<int>(kept.size()) < settings.count; ++attempt) {
        const auto drawn = drawCandidate(settings, attempt);
        if (!drawn) continue;
        // Most candidates are too short, too long or too wide to keep.
        Candidate candidate = searchCandidate(*drawn, settings.limits);
        if (!candidate.proven()) continue;
        const int moves = candidate.moves();
        if (settings.climbSteps > 0 && moves < settings.minMoves &&
            moves + 12 >= settings.minMoves) {
            Random random(candidateSeed(~settings.seed, attempt));
            climb(candidate, settings, random);
        }
        if (candidate.moves() < settings.minMoves || candidate.moves() > settings.maxMoves)
            continue;
        const RatedLevel rated = rateLevel(*candidate.search, candidate.result, settings.limits);
        if (!rated.rating) continue;
        GeneratedLevel level{candidate.rows, rated.search.solution, *rated.rating, attempt,
                             rated.search.seconds};
        kept.push_back(level);
        if (progress) progress(level);
    }
    return kept;
}

std::string canonicalForm(const LevelRows& rows) {
    auto renamed = [](const LevelRows& level) {
        std::string text;
        std::array<char, 256> name{};
        char nextName = 'a';
        // Column by column, so that the naming does not depend on the order of rows alone.
        for (int c = 0; c < kColumns; ++c) {
            for (int r = 0; r < kRows; ++r) {
                const auto code = static_cast<unsigned char>(level[r][c]);
                if (isBlock(static_cast<char>(code)) && name[code] == 0) name[code] = nextName++;
                text += isBlock(static_cast<char>(code)) ? name[code] : static_cast<char>(code);
            }
        }
        return text;
    };
    LevelRows mirrored = rows;
    for (std::string& row : mirrored) std::reverse(row.begin(), row.end());
    return std::min(renamed(rows), renamed(mirrored));
}

}  // namespace brolk
