#include "levels/solver.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <unordered_set>

#include "board/rules.h"

namespace brolk {

namespace {

// Cells that blocks can ever occupy: free or holding a block at the start.
bool isOpen(char code) {
    return isFree(code) || isBlock(code);
}

}  // namespace

BoardCodec::BoardCodec(const GameState& start) {
    for (int c = 1; c <= kColumns; ++c) {
        for (int r = 1; r <= kRows; ++r) {
            if (isOpen(start.at(c, r))) cells_.push_back(cellIndex(c, r));
        }
    }
    words_ = std::max<int>(1, (static_cast<int>(cells_.size()) * 4 + 63) / 64);
}

namespace {

// The nibble of each cell code: 0 for a free cell, 1 to 13 for the blocks "a" to "m".
constexpr std::array<std::uint8_t, 256> kNibble = [] {
    std::array<std::uint8_t, 256> nibble{};
    for (int code = 'a'; code <= 'm'; ++code)
        nibble[code] = static_cast<std::uint8_t>(code - 'a' + 1);
    return nibble;
}();

}  // namespace

void BoardCodec::encode(const GameState& state, std::uint64_t* key) const {
    const std::size_t cells = cells_.size();
    for (std::size_t w = 0, i = 0; w < static_cast<std::size_t>(words_); ++w) {
        std::uint64_t word = 0;
        for (int shift = 0; shift < 64 && i < cells; shift += 4, ++i) {
            word |= static_cast<std::uint64_t>(
                        kNibble[static_cast<unsigned char>(state.Board[cells_[i]])])
                    << shift;
        }
        key[w] = word;
    }
}

void BoardCodec::decode(const std::uint64_t* key, GameState& state) const {
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const auto nibble = static_cast<char>((key[i / 16] >> (4 * (i % 16))) & 0xF);
        state.Board[cells_[i]] = nibble == 0 ? kFree : static_cast<char>('a' + nibble - 1);
    }
}

DeadEnds::DeadEnds(const GameState& start) {
    std::array<int, kGridCells> bit{};
    bit.fill(-1);
    int bits = 0;
    unsigned colours = 0;
    for (int c = 1; c <= kColumns; ++c) {
        for (int r = 1; r <= kRows; ++r) {
            const char code = start.at(c, r);
            if (!isOpen(code)) continue;
            bit[cellIndex(c, r)] = bits++;
            if (isBlock(code)) colours |= 1u << (code - 'a');
        }
    }
    for (int colour = 0; colour < 13; ++colour) {
        if (colours >> colour & 1) colours_.push_back(colour + 1);
    }
    words_ = std::max(1, (bits * 4 + 63) / 64);
    reach_.resize(static_cast<std::size_t>(bits));
    beside_.resize(static_cast<std::size_t>(bits));
    auto set = [&](Mask& mask, int col, int row) {
        if (!onPlayfield(col, row)) return;
        const int b = bit[cellIndex(col, row)];
        if (b >= 0) (b < 64 ? mask.lo : mask.hi) |= std::uint64_t{1} << (b % 64);
    };
    // Reach grows from the bottom row up: a block goes one column sideways in its own row or
    // falls one row, so a cell reaches its row's open run and whatever the cells below that
    // run reach.
    for (int r = kRows; r >= 1; --r) {
        for (int c = 1; c <= kColumns; ++c) {
            if (bit[cellIndex(c, r)] < 0) continue;
            int left = c, right = c;
            while (left > 1 && bit[cellIndex(left - 1, r)] >= 0) --left;
            while (right < kColumns && bit[cellIndex(right + 1, r)] >= 0) ++right;
            Mask& mask = reach_[bit[cellIndex(c, r)]];
            for (int k = left; k <= right; ++k) {
                set(mask, k, r);
                const int below = r < kRows ? bit[cellIndex(k, r + 1)] : -1;
                if (below < 0) continue;
                mask.lo |= reach_[below].lo;
                mask.hi |= reach_[below].hi;
            }
        }
    }
    for (int c = 1; c <= kColumns; ++c) {
        for (int r = 1; r <= kRows; ++r) {
            const int from = bit[cellIndex(c, r)];
            if (from < 0) continue;
            for (int k = 1; k <= kColumns; ++k) {
                for (int q = 1; q <= kRows; ++q) {
                    const int b = bit[cellIndex(k, q)];
                    const Mask& reach = reach_[from];
                    if (b < 0 || !((b < 64 ? reach.lo : reach.hi) >> (b % 64) & 1)) continue;
                    set(beside_[from], k - 1, q);
                    set(beside_[from], k + 1, q);
                    set(beside_[from], k, q - 1);
                    set(beside_[from], k, q + 1);
                }
            }
        }
    }
}

bool DeadEnds::dead(const std::uint64_t* key) const {
    constexpr std::uint64_t kLowBits = 0x1111111111111111ULL;
    constexpr int kMostPerColour = 32;
    std::array<std::uint8_t, kMostPerColour> at;
    for (const int colour : colours_) {
        // The cells holding this colour, found sixteen at a time: a nibble equals the colour
        // when all four bits of its difference are zero.
        int n = 0;
        for (int w = 0; w < words_; ++w) {
            const std::uint64_t same = ~(key[w] ^ (kLowBits * static_cast<std::uint64_t>(colour)));
            std::uint64_t hits = same & (same >> 1) & (same >> 2) & (same >> 3) & kLowBits;
            for (; hits != 0; hits &= hits - 1) {
                // More blocks of a colour than fit here only weaken the check.
                if (n < kMostPerColour)
                    at[n] = static_cast<std::uint8_t>(w * 16 + std::countr_zero(hits) / 4);
                ++n;
            }
        }
        if (n == 1) return true;
        if (n > kMostPerColour) continue;
        // What the blocks of the colour reach, and what two or more of them reach: the cells
        // some other block than block i reaches are the latter and the former less i's own.
        Mask any, twice;
        for (int i = 0; i < n; ++i) {
            const Mask& reach = reach_[at[i]];
            twice.lo |= any.lo & reach.lo;
            twice.hi |= any.hi & reach.hi;
            any.lo |= reach.lo;
            any.hi |= reach.hi;
        }
        for (int i = 0; i < n; ++i) {
            const Mask& own = reach_[at[i]];
            const Mask others{twice.lo | (any.lo & ~own.lo), twice.hi | (any.hi & ~own.hi)};
            if (!beside_[at[i]].meets(others)) return true;
        }
    }
    return false;
}

// The table of seen boards: each board's packed cells and the move that first reached it,
// stored in chunks so that growing never copies them, found through an open-addressing index
// whose slots also hold 32 bits of the board's hash, so that a probe rarely reads a board.
class LevelSearch::Table {
public:
    explicit Table(int words) : words_(words), stride_(words + 1) { slots_.assign(1 << 16, 0); }

    static constexpr std::uint32_t kNone = 0xFFFFFFFF;

    // The number of the board, and whether it is new.
    std::pair<std::uint32_t, bool> insert(const std::uint64_t* key, std::uint64_t info) {
        return insert(key, hash(key), info);
    }

    // Starts loading the board's slot, so that other work hides the wait; gives its hash.
    std::uint64_t prefetch(const std::uint64_t* key) const {
        const std::uint64_t h = hash(key);
        __builtin_prefetch(&slots_[static_cast<std::size_t>(h) & (slots_.size() - 1)]);
        return h;
    }

    std::pair<std::uint32_t, bool> insert(const std::uint64_t* key, std::uint64_t h,
                                          std::uint64_t info) {
        if ((size_ + 1) * 2 > slots_.size()) grow();
        std::size_t slot = probe(key, h);
        if (slots_[slot] != 0) return {static_cast<std::uint32_t>(slots_[slot]) - 1, false};
        const auto board = static_cast<std::uint32_t>(size_);
        if (size_ % kChunk == 0) {
            chunks_.push_back(std::make_unique<std::uint64_t[]>(kChunk * stride_));
        }
        std::uint64_t* record = chunks_.back().get() + (board % kChunk) * stride_;
        std::copy(key, key + words_, record);
        record[words_] = info;
        slots_[slot] = tag(h) | (board + 1);
        ++size_;
        return {board, true};
    }

    std::uint32_t find(const std::uint64_t* key) const { return find(key, hash(key)); }
    std::uint32_t find(const std::uint64_t* key, std::uint64_t h) const {
        const std::size_t slot = probe(key, h);
        return slots_[slot] != 0 ? static_cast<std::uint32_t>(slots_[slot]) - 1 : kNone;
    }

    const std::uint64_t* key(std::uint32_t board) const {
        return chunks_[board / kChunk].get() + (board % kChunk) * stride_;
    }
    std::uint64_t info(std::uint32_t board) const { return key(board)[words_]; }
    std::size_t size() const { return size_; }
    std::uint64_t bytes() const {
        return chunks_.size() * kChunk * stride_ * sizeof(std::uint64_t) +
               slots_.size() * sizeof(std::uint64_t);
    }
    // What the next boards may add: a new chunk, or an index four times as large while the old
    // one is copied (growing by four rehashes less often).
    std::uint64_t bytesAfterGrowth() const {
        return bytes() + kChunk * stride_ * sizeof(std::uint64_t) +
               (static_cast<std::uint64_t>(size_ + kChunk) * 2 > slots_.size()
                    ? slots_.size() * 4 * sizeof(std::uint64_t)
                    : 0);
    }

private:
    static constexpr std::size_t kChunk = 1 << 16;

    std::uint64_t hash(const std::uint64_t* key) const {
        std::uint64_t h = 0;
        for (int w = 0; w < words_; ++w) {
            h = (h ^ key[w]) * 0x9E3779B97F4A7C15ULL;
            h ^= h >> 29;
        }
        return h ^ (h >> 32);
    }
    static std::uint64_t tag(std::uint64_t h) { return h & 0xFFFFFFFF00000000ULL; }

    // The slot that holds the board, or the empty slot where it belongs.
    std::size_t probe(const std::uint64_t* key, std::uint64_t h) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = static_cast<std::size_t>(h) & mask;; slot = (slot + 1) & mask) {
            const std::uint64_t entry = slots_[slot];
            if (entry == 0) return slot;
            if ((entry & 0xFFFFFFFF00000000ULL) != tag(h)) continue;
            const std::uint64_t* stored = this->key(static_cast<std::uint32_t>(entry) - 1);
            bool same = true;
            for (int w = 0; w < words_ && same; ++w) same = stored[w] == key[w];
            if (same) return slot;
        }
    }

    void grow() {
        std::vector<std::uint64_t> slots(slots_.size() * 4, 0);
        const std::size_t mask = slots.size() - 1;
        for (const std::uint64_t entry : slots_) {
            if (entry == 0) continue;
            const std::uint64_t h = hash(key(static_cast<std::uint32_t>(entry) - 1));
            std::size_t slot = static_cast<std::size_t>(h) & mask;
            while (slots[slot] != 0) slot = (slot + 1) & mask;
            slots[slot] = entry;
        }
        slots_.swap(slots);
    }

    int words_;
    int stride_;
    std::vector<std::unique_ptr<std::uint64_t[]>> chunks_;
    std::vector<std::uint64_t> slots_;  // hash tag, and board number + 1; 0 is an empty slot
    std::size_t size_ = 0;
};

namespace {

// The move that first reached a board and the board it was played on, in one word.
std::uint64_t packInfo(std::uint32_t parent, const Move& move) {
    const std::uint64_t packed = static_cast<std::uint64_t>(move.col) |
                                 static_cast<std::uint64_t>(move.row) << 4 |
                                 static_cast<std::uint64_t>(move.target > move.col) << 8;
    return parent | packed << 32;
}

Move unpackMove(std::uint64_t info) {
    const int col = static_cast<int>(info >> 32 & 0xF);
    const int row = static_cast<int>(info >> 36 & 0xF);
    return Move{col, row, (info >> 40 & 1) ? col + 1 : col - 1};
}

GameState startOf(const LevelRows& rows) {
    LevelData level;
    level.rows = rows;
    GameState state;
    placeLevel(state, level);
    return state;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

LevelSearch::LevelSearch(const LevelRows& rows)
    : start_(startOf(rows)), codec_(start_), deadEnds_(start_) {}

LevelSearch::~LevelSearch() = default;

int LevelSearch::depthsSearched() const {
    return static_cast<int>(layers_.size()) - 1;
}

std::uint32_t LevelSearch::layerStart(int depth) const {
    return layers_[depth];
}

double LevelSearch::pathsTo(std::uint32_t board) const {
    return board < paths_.size() ? paths_[board] : 0;
}

SolveResult LevelSearch::run(const SolverLimits& limits, bool allShortest) {
    const auto clockStart = std::chrono::steady_clock::now();
    table_ = std::make_unique<Table>(codec_.words());
    layers_.clear();
    paths_.clear();
    goalPaths_ = 0;
    SolveResult result;
    auto finish = [&](SolveOutcome outcome) {
        result.outcome = outcome;
        result.boardsStored = table_->size();
        result.bytes = table_->bytes() + paths_.capacity() * sizeof(double);
        result.seconds = secondsSince(clockStart);
        return result;
    };
    if (CountBlocks(start_) == 0) {
        goalPaths_ = 1;
        return finish(SolveOutcome::Proven);
    }
    result.lowerBound = 1;
    std::vector<std::uint64_t> key(static_cast<std::size_t>(codec_.words()));
    codec_.encode(start_, key.data());
    if (deadEnds_.dead(key.data())) return finish(SolveOutcome::Unsolvable);
    table_->insert(key.data(), Table::kNone);
    if (allShortest) paths_.push_back(1);
    layers_ = {0, 1};

    SilentView view;
    GameState state = start_;
    // Two moves for each open cell at the most.
    const std::size_t words = key.size();
    const std::size_t mostMoves = 2 * codec_.cells().size();
    std::vector<std::uint64_t> keys(mostMoves * words);
    std::vector<std::uint64_t> hashes(mostMoves);
    std::vector<Move> moves(mostMoves);
    std::uint32_t goalParent = Table::kNone;
    Move goalMove;
    bool limited = false;
    for (int depth = 0;; ++depth) {
        const std::uint32_t begin = layers_[depth];
        const std::uint32_t end = layers_[depth + 1];
        for (std::uint32_t board = begin; board < end; ++board) {
            if ((board & 1023) == 0 &&
                (table_->size() >= limits.maxBoards ||
                 table_->bytesAfterGrowth() + paths_.capacity() * sizeof(double) >
                     limits.maxBytes ||
                 (limits.maxSeconds > 0 && secondsSince(clockStart) > limits.maxSeconds))) {
                limited = true;
                break;
            }
            codec_.decode(table_->key(board), state);
            ++result.boardsExamined;
            // First all moves are played and their boards packed, and the table's slots for
            // them are fetched; then the table is asked, by which time the slots are there.
            std::size_t children = 0;
            forEachLegalMove(state, [&](const Move& move) {
                GameState child = state;
                playStoredMove(child, view, move);
                std::uint64_t* childKey = &keys[children * words];
                codec_.encode(child, childKey);
                if (std::all_of(childKey, childKey + words,
                                [](std::uint64_t w) { return w == 0; })) {
                    if (goalParent == Table::kNone) {
                        goalParent = board;
                        goalMove = move;
                    }
                    if (allShortest) goalPaths_ += paths_[board];
                    return;
                }
                moves[children] = move;
                hashes[children] = table_->prefetch(childKey);
                ++children;
            });
            for (std::size_t i = 0; i < children; ++i) {
                const std::uint64_t* childKey = &keys[i * words];
                // Most boards have been seen before: look first, and test only new boards for
                // dead ends.
                const std::uint32_t seen = table_->find(childKey, hashes[i]);
                if (seen != Table::kNone) {
                    if (allShortest && seen >= end) paths_[seen] += paths_[board];
                    continue;
                }
                if (deadEnds_.dead(childKey)) {
                    ++result.deadBoards;
                    continue;
                }
                table_->insert(childKey, hashes[i], packInfo(board, moves[i]));
                if (allShortest) paths_.push_back(paths_[board]);
            }
            if (goalParent != Table::kNone && !allShortest) break;
        }
        if (goalParent != Table::kNone) {
            std::vector<Move> path{goalMove};
            for (std::uint32_t b = goalParent; b != 0;
                 b = static_cast<std::uint32_t>(table_->info(b))) {
                path.push_back(unpackMove(table_->info(b)));
            }
            for (auto move = path.rbegin(); move != path.rend(); ++move) {
                result.solution += moveText(*move);
            }
            result.lowerBound = depth + 1;
            layers_.push_back(static_cast<std::uint32_t>(table_->size()));
            return finish(SolveOutcome::Proven);
        }
        if (limited) {
            result.lowerBound = depth + 1;
            return finish(SolveOutcome::Limited);
        }
        layers_.push_back(static_cast<std::uint32_t>(table_->size()));
        result.lowerBound = depth + 2;
        if (layers_[depth + 2] == end) return finish(SolveOutcome::Unsolvable);
    }
}

void LevelSearch::forEachMove(std::uint32_t board,
                              const std::function<void(const Move&, std::uint32_t)>& visit) const {
    GameState state = start_;
    codec_.decode(table_->key(board), state);
    SilentView view;
    std::vector<std::uint64_t> key(static_cast<std::size_t>(codec_.words()));
    forEachLegalMove(state, [&](const Move& move) {
        GameState child = state;
        playStoredMove(child, view, move);
        if (CountBlocks(child) == 0) return visit(move, kCleared);
        codec_.encode(child, key.data());
        const std::uint32_t found = table_->find(key.data());
        visit(move, found == Table::kNone ? kNotStored : found);
    });
}

namespace {

// Some solution when the exhaustive search had to stop: keeps the boards with the fewest blocks
// left at each depth, drops dead ends and boards seen before.
std::string beamSearch(const GameState& start, const DeadEnds& deadEnds, const BoardCodec& codec) {
    constexpr std::size_t kWidth = 4000;
    constexpr int kMaxDepth = 120;
    struct Entry {
        GameState state;
        std::string moves;
        int blocks;
    };
    std::vector<Entry> beam{{start, "", CountBlocks(start)}};
    std::unordered_set<std::string> seen;
    SilentView view;
    std::vector<std::uint64_t> key(static_cast<std::size_t>(codec.words()));
    for (int depth = 0; depth < kMaxDepth && !beam.empty(); ++depth) {
        std::vector<Entry> next;
        for (const Entry& entry : beam) {
            std::string found;
            forEachLegalMove(entry.state, [&](const Move& move) {
                if (!found.empty()) return;
                GameState child = entry.state;
                playStoredMove(child, view, move);
                const int blocks = CountBlocks(child);
                if (blocks == 0) {
                    found = entry.moves + moveText(move);
                    return;
                }
                codec.encode(child, key.data());
                if (deadEnds.dead(key.data())) return;
                std::string packed(reinterpret_cast<const char*>(key.data()), key.size() * 8);
                if (!seen.insert(std::move(packed)).second) return;
                next.push_back({child, entry.moves + moveText(move), blocks});
            });
            if (!found.empty()) return found;
        }
        std::stable_sort(next.begin(), next.end(),
                         [](const Entry& a, const Entry& b) { return a.blocks < b.blocks; });
        if (next.size() > kWidth) next.resize(kWidth);
        beam.swap(next);
    }
    return "";
}

}  // namespace

SolveResult solveLevel(const LevelRows& rows, const SolverLimits& limits) {
    LevelSearch search(rows);
    SolveResult result = search.run(limits);
    if (result.outcome == SolveOutcome::Limited) {
        const BoardCodec codec(search.start());
        result.solution = beamSearch(search.start(), DeadEnds(search.start()), codec);
    }
    return result;
}

}  // namespace brolk
