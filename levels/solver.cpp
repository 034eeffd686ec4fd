#include "levels/solver.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstring>
#include <new>
#include <thread>
#include <unordered_set>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "board/rules.h"
#include "board/search_move.h"

namespace brolk {

namespace {

// Cells that blocks can ever occupy: free or holding a block at the start.
bool isOpen(char code) {
    return isFree(code) || isBlock(code);
}

}  // namespace

BoardCodec::BoardCodec(const GameState& start) {
    for (int c = 1; c <= kColumns; ++c) {
        columnStart_[c] = static_cast<int>(cells_.size());
        for (int r = 1; r <= kRows; ++r) {
            if (isOpen(start.at(c, r))) cells_.push_back(cellIndex(c, r));
        }
    }
    columnStart_[kColumns + 1] = static_cast<int>(cells_.size());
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

void BoardCodec::encode(const Grid& board, std::uint64_t* key) const {
    const std::size_t cells = cells_.size();
    for (std::size_t w = 0, i = 0; w < static_cast<std::size_t>(words_); ++w) {
        std::uint64_t word = 0;
        for (int shift = 0; shift < 64 && i < cells; shift += 4, ++i) {
            word |=
                static_cast<std::uint64_t>(kNibble[static_cast<unsigned char>(board[cells_[i]])])
                << shift;
        }
        key[w] = word;
    }
}

void BoardCodec::encodeChanged(const Grid& board, const Grid& parent,
                               const std::uint64_t* parentKey, std::uint64_t* key) const {
    std::copy(parentKey, parentKey + words_, key);
    for (int c = 1; c <= kColumns; ++c) {
        // A column's eight playfield cells lie side by side in the grid.
        std::uint64_t now, before;
        std::memcpy(&now, board.data() + cellIndex(c, 1), sizeof now);
        std::memcpy(&before, parent.data() + cellIndex(c, 1), sizeof before);
        if (now == before) continue;
        for (int i = columnStart_[c]; i < columnStart_[c + 1]; ++i) {
            const int shift = 4 * (i % 16);
            const auto nibble =
                static_cast<std::uint64_t>(kNibble[static_cast<unsigned char>(board[cells_[i]])]);
            key[i / 16] = (key[i / 16] & ~(std::uint64_t{0xF} << shift)) | nibble << shift;
        }
    }
}

void BoardCodec::decode(const std::uint64_t* key, GameState& state) const {
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const auto nibble = static_cast<char>((key[i / 16] >> (4 * (i % 16))) & 0xF);
        state.Board[cells_[i]] = nibble == 0 ? kFree : static_cast<char>('a' + nibble - 1);
    }
}

DeadEnds::DeadEnds(const GameState& start, const BoardCodec& codec) : words_(codec.words()) {
    // A cell's bit is its place in the codec's list of open cells, as in a packed board.
    std::array<int, kGridCells> bit{};
    bit.fill(-1);
    const int bits = static_cast<int>(codec.cells().size());
    unsigned colours = 0;
    for (int b = 0; b < bits; ++b) {
        const int cell = codec.cells()[b];
        bit[cell] = b;
        if (isBlock(start.Board[cell])) colours |= 1u << (start.Board[cell] - 'a');
    }
    for (int colour = 0; colour < 13; ++colour) {
        if (colours >> colour & 1) colours_.push_back(colour + 1);
    }
    reach_.resize(static_cast<std::size_t>(bits));
    beside_.resize(static_cast<std::size_t>(bits));
    findReach(bit);
    findBeside(bit);
}

namespace {

void setBit(DeadEnds::Mask& mask, const std::array<int, kGridCells>& bit, int col, int row) {
    if (!onPlayfield(col, row)) return;
    const int b = bit[cellIndex(col, row)];
    if (b >= 0) (b < 64 ? mask.lo : mask.hi) |= std::uint64_t{1} << (b % 64);
}

}  // namespace

void DeadEnds::findReach(const std::array<int, kGridCells>& bit) {
    auto set = [&](Mask& mask, int col, int row) { setBit(mask, bit, col, row); };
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
}

void DeadEnds::findBeside(const std::array<int, kGridCells>& bit) {
    auto set = [&](Mask& mask, int col, int row) { setBit(mask, bit, col, row); };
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

namespace {

// Zeroed memory for the table of seen boards. Its probes land anywhere in hundreds of
// megabytes, so on Linux it is mapped on 2 MiB boundaries and asked for huge pages: one page
// table entry then covers 512 times as much, and a probe rarely waits for a page walk besides
// the cache line. Fresh pages come zeroed, so a new index needs no clearing pass.
class PageBlock {
public:
    PageBlock() = default;
    explicit PageBlock(std::size_t bytes) : bytes_(bytes) {
#if defined(__linux__)
        constexpr std::size_t kHugePage = std::size_t{2} << 20;
        const std::size_t mapped = bytes + kHugePage;
        void* raw =
            mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED) throw std::bad_alloc();
        const auto begin = reinterpret_cast<std::uintptr_t>(raw);
        const std::uintptr_t aligned = (begin + kHugePage - 1) & ~(kHugePage - 1);
        // What lies outside the aligned block goes back at once.
        if (aligned > begin) munmap(raw, aligned - begin);
        const std::uintptr_t end = (aligned + bytes + 4095) & ~std::uintptr_t{4095};
        if (begin + mapped > end) munmap(reinterpret_cast<void*>(end), begin + mapped - end);
        data_ = reinterpret_cast<std::uint64_t*>(aligned);
        if (bytes >= kHugePage) madvise(data_, bytes & ~(kHugePage - 1), MADV_HUGEPAGE);
#else
        data_ = new std::uint64_t[bytes / sizeof(std::uint64_t)]();
#endif
    }
    PageBlock(PageBlock&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), bytes_(other.bytes_) {}
    PageBlock& operator=(PageBlock&& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(bytes_, other.bytes_);
        return *this;
    }
    PageBlock(const PageBlock&) = delete;
    PageBlock& operator=(const PageBlock&) = delete;
    ~PageBlock() {
        if (!data_) return;
#if defined(__linux__)
        munmap(data_, bytes_);
#else
        delete[] data_;
#endif
    }
    std::uint64_t* data() const {
        return data_;
    }

private:
    std::uint64_t* data_ = nullptr;
    std::size_t bytes_ = 0;
};

}  // namespace

// The table of seen boards: each board's packed cells and the move that first reached it,
// stored in chunks so that growing never copies them, found through an open-addressing index
// whose slots also hold 32 bits of the board's hash, so that a probe rarely reads a board.
class LevelSearch::Table {
public:
    explicit Table(int words)
        : words_(words),
          stride_(words + 1),
          slots_(kFirstSlots * sizeof(std::uint64_t)),
          slotCount_(kFirstSlots) {}

    static constexpr std::uint32_t kNone = 0xFFFFFFFF;

    // The number of the board, and whether it is new.
    std::pair<std::uint32_t, bool> insert(const std::uint64_t* key, std::uint64_t info) {
        return insert(key, hash(key), info);
    }

    // Starts loading the board's slot, so that other work hides the wait; gives its hash.
    std::uint64_t prefetch(const std::uint64_t* key) const {
        const std::uint64_t h = hash(key);
        __builtin_prefetch(&slot(static_cast<std::size_t>(h) & (slotCount_ - 1)));
        return h;
    }

    void prefetchSlot(std::uint64_t h) const {
        __builtin_prefetch(&slot(static_cast<std::size_t>(h) & (slotCount_ - 1)));
    }

    // Once the slot is there: starts loading the board its tag points to, if any, so that the
    // comparison that follows finds it in the cache.
    void prefetchBoard(std::uint64_t h) const {
        const std::uint64_t entry = slot(static_cast<std::size_t>(h) & (slotCount_ - 1));
        if (entry != 0 && (entry & 0xFFFFFFFF00000000ULL) == tag(h))
            __builtin_prefetch(key(static_cast<std::uint32_t>(entry) - 1));
    }

    std::pair<std::uint32_t, bool> insert(const std::uint64_t* key, std::uint64_t h,
                                          std::uint64_t info) {
        if ((size_ + 1) * 2 > slotCount_) grow();
        std::size_t slot = probe(key, h);
        if (this->slot(slot) != 0) return {static_cast<std::uint32_t>(this->slot(slot)) - 1, false};
        const auto board = static_cast<std::uint32_t>(size_);
        if (size_ % kChunk == 0) {
            chunks_.emplace_back(kChunk * stride_ * sizeof(std::uint64_t));
        }
        std::uint64_t* record = chunks_.back().data() + (board % kChunk) * stride_;
        std::copy(key, key + words_, record);
        record[words_] = info;
        this->slot(slot) = tag(h) | (board + 1);
        ++size_;
        return {board, true};
    }

    std::uint32_t find(const std::uint64_t* key) const { return find(key, hash(key)); }
    std::uint32_t find(const std::uint64_t* key, std::uint64_t h) const {
        const std::size_t slot = probe(key, h);
        const std::uint64_t entry = this->slot(slot);
        return entry != 0 ? static_cast<std::uint32_t>(entry) - 1 : kNone;
    }

    const std::uint64_t* key(std::uint32_t board) const {
        return chunks_[board / kChunk].data() + (board % kChunk) * stride_;
    }
    std::uint64_t info(std::uint32_t board) const { return key(board)[words_]; }
    std::size_t size() const { return size_; }
    std::uint64_t bytes() const {
        return chunks_.size() * kChunk * stride_ * sizeof(std::uint64_t) +
               slotCount_ * sizeof(std::uint64_t);
    }
    // What the next boards may add: a new chunk, or an index four times as large while the old
    // one is copied (growing by four rehashes less often).
    std::uint64_t bytesAfterGrowth() const {
        return bytes() + kChunk * stride_ * sizeof(std::uint64_t) +
               (static_cast<std::uint64_t>(size_ + kChunk) * 2 > slotCount_
                    ? slotCount_ * 4 * sizeof(std::uint64_t)
                    : 0);
    }

private:
    static constexpr std::size_t kChunk = 1 << 16;
    static constexpr std::size_t kFirstSlots = 1 << 16;

    std::uint64_t& slot(std::size_t at) const { return slots_.data()[at]; }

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
        const std::size_t mask = slotCount_ - 1;
        for (std::size_t slot = static_cast<std::size_t>(h) & mask;; slot = (slot + 1) & mask) {
            const std::uint64_t entry = this->slot(slot);
            if (entry == 0) return slot;
            if ((entry & 0xFFFFFFFF00000000ULL) != tag(h)) continue;
            const std::uint64_t* stored = this->key(static_cast<std::uint32_t>(entry) - 1);
            bool same = true;
            for (int w = 0; w < words_ && same; ++w) same = stored[w] == key[w];
            if (same) return slot;
        }
    }

    void grow() {
        const std::size_t count = slotCount_ * 4;
        PageBlock block(count * sizeof(std::uint64_t));
        std::uint64_t* slots = block.data();
        const std::size_t mask = count - 1;
        for (std::size_t old = 0; old < slotCount_; ++old) {
            const std::uint64_t entry = slot(old);
            if (entry == 0) continue;
            const std::uint64_t h = hash(key(static_cast<std::uint32_t>(entry) - 1));
            std::size_t slot = static_cast<std::size_t>(h) & mask;
            while (slots[slot] != 0) slot = (slot + 1) & mask;
            slots[slot] = entry;
        }
        slots_ = std::move(block);
        slotCount_ = count;
    }

    int words_;
    int stride_;
    std::vector<PageBlock> chunks_;
    PageBlock slots_;  // hash tag, and board number + 1; 0 is an empty slot
    std::size_t slotCount_;
    std::size_t size_ = 0;
};

namespace {

// The word stored with each board: the board it was reached from and the move that reached it,
// the move packed as in catalogue order of its parts:
//   bits  0-31  the parent's board number (kNone for the start, which has no parent)
//   bits 32-35  the move's column, 1-10
//   bits 36-39  the move's row, 1-8
//   bit  40     1 when the move goes right, 0 when it goes left
constexpr int kMoveShift = 32;

std::uint64_t packMove(const Move& move) {
    return static_cast<std::uint64_t>(move.col) | static_cast<std::uint64_t>(move.row) << 4 |
           static_cast<std::uint64_t>(move.target > move.col) << 8;
}

Move unpackMove(std::uint64_t packed) {
    const int col = static_cast<int>(packed & 0xF);
    const int row = static_cast<int>(packed >> 4 & 0xF);
    return Move{col, row, (packed >> 8 & 1) ? col + 1 : col - 1};
}

std::uint64_t parentWord(std::uint32_t parent, const Move& move) {
    return parent | packMove(move) << kMoveShift;
}

std::uint32_t parentOf(std::uint64_t word) {
    return static_cast<std::uint32_t>(word);
}

// Boards handed to a thread at a time: enough to make the handing over cheap, few enough that
// a thread the machine holds back leaves little for the others to wait for.
constexpr std::uint32_t kBoardsPerBlock = 256;

// How often the limits are looked at: every this many boards, counted by board number.
constexpr std::uint32_t kLimitCheckInterval = 1024;

// Boards whose new boards' slots are fetched ahead of the board being taken in.
constexpr std::size_t kTakeInAhead = 4;

// Boards expanded together before the table takes in what they lead to.
constexpr std::uint32_t kBoardsPerRound = 64 * kBoardsPerBlock;

}  // namespace

int threadsFor(const SolverLimits& limits) {
    if (limits.threads > 0) return limits.threads;
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

std::uint32_t blockCount(std::uint32_t first, std::uint32_t last) {
    return (last - first + kBoardsPerBlock - 1) / kBoardsPerBlock;
}

void forEachBlock(int threads, std::uint32_t first, std::uint32_t last,
                  const std::function<void(std::uint32_t, std::uint32_t, std::uint32_t)>& work) {
    const std::uint32_t blocks = blockCount(first, last);
    std::atomic<std::uint32_t> next{0};
    auto worker = [&] {
        for (std::uint32_t block; (block = next.fetch_add(1)) < blocks;) {
            const std::uint32_t from = first + block * kBoardsPerBlock;
            work(block, from, std::min(last, from + kBoardsPerBlock));
        }
    };
    std::vector<std::jthread> helpers;
    for (std::uint32_t t = 1; t < std::min<std::uint32_t>(threads, blocks); ++t) {
        helpers.emplace_back(worker);
    }
    worker();
}

namespace {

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

bool allZero(const std::uint64_t* key, std::size_t words) {
    return std::all_of(key, key + words, [](std::uint64_t w) { return w == 0; });
}

}  // namespace

// What the moves of a run of consecutive boards lead to, before the table takes it in: for each
// board its cleared boards and dead ends, and in move order the boards that may be new (with
// their packed cells) and, when shortest paths are counted, the boards of the next depth seen
// before.
struct LevelSearch::Expansion {
    struct Outcome {
        std::uint32_t childrenEnd = 0;  // its children are those before this one
        std::uint32_t deadEnds = 0;
        std::uint32_t clearing = 0;  // moves that clear the board
        Move firstClearing;
    };
    struct Child {
        std::uint64_t hash = 0;
        std::uint32_t seen = Table::kNone;  // the board's number when seen before, else new
        std::uint32_t move = 0;             // packed as in the parent word
    };
    std::uint32_t first = 0;  // the boards first to last - 1
    std::uint32_t last = 0;
    std::vector<Outcome> boards;
    std::vector<Child> children;
    std::vector<std::uint64_t> keys;  // the packed cells of each child, `words` each
    // One board's moves while they are played: two for each open cell at the most.
    std::vector<Child> played;
    std::vector<std::uint64_t> playedKeys;
};

// The state of one run of the search.
struct LevelSearch::Run {
    SolverLimits limits;
    bool allShortest = false;
    int threads = 1;
    std::chrono::steady_clock::time_point clockStart;
    SolveResult result;
    std::uint32_t goalParent = Table::kNone;  // the board of the first clearing move
    Move goalMove;
};

LevelSearch::LevelSearch(const LevelRows& rows)
    : start_(startOf(rows)), codec_(start_), deadEnds_(start_, codec_) {}

LevelSearch::~LevelSearch() = default;

std::uint32_t LevelSearch::layerStart(int depth) const {
    return layers_[depth];
}

SolveResult LevelSearch::run(const SolverLimits& limits, bool allShortest) {
    Run run{limits,       allShortest, threadsFor(limits), std::chrono::steady_clock::now(), {},
            Table::kNone, {}};
    table_ = std::make_unique<Table>(codec_.words());
    layers_.clear();
    paths_.clear();
    goalPaths_ = 0;
    if (CountBlocks(start_) == 0) {
        goalPaths_ = 1;
        return finish(run, SolveOutcome::Proven);
    }
    run.result.lowerBound = 1;
    std::vector<std::uint64_t> key(static_cast<std::size_t>(codec_.words()));
    codec_.encode(start_, key.data());
    if (deadEnds_.dead(key.data())) return finish(run, SolveOutcome::Unsolvable);
    table_->insert(key.data(), Table::kNone);
    if (allShortest) paths_.push_back(1);
    layers_ = {0, 1};
    for (int depth = 0;; ++depth) {
        const bool limited = searchLayer(depth, run);
        if (run.goalParent != Table::kNone) {
            run.result.solution = walkBack(run.goalParent, run.goalMove);
            run.result.lowerBound = depth + 1;
            layers_.push_back(static_cast<std::uint32_t>(table_->size()));
            return finish(run, SolveOutcome::Proven);
        }
        run.result.lowerBound = depth + 1;
        if (limited) return finish(run, SolveOutcome::Limited);
        layers_.push_back(static_cast<std::uint32_t>(table_->size()));
        run.result.lowerBound = depth + 2;
        if (layers_[depth + 2] == layers_[depth + 1]) return finish(run, SolveOutcome::Unsolvable);
    }
}

SolveResult LevelSearch::finish(Run& run, SolveOutcome outcome) const {
    run.result.outcome = outcome;
    run.result.boardsStored = table_->size();
    run.result.bytes = table_->bytes() + paths_.capacity() * sizeof(double);
    run.result.seconds = secondsSince(run.clockStart);
    return run.result;
}

bool LevelSearch::limitReached(const Run& run) const {
    const SolverLimits& limits = run.limits;
    return table_->size() >= limits.maxBoards ||
           table_->bytesAfterGrowth() + paths_.capacity() * sizeof(double) > limits.maxBytes ||
           (limits.maxSeconds > 0 && secondsSince(run.clockStart) > limits.maxSeconds);
}

// The boards of one depth, a round at a time: the round's boards are expanded, then their
// outcomes are taken in board by board, in board order, exactly as if each board had been
// expanded and taken in alone. Returns whether a limit stopped the search.
bool LevelSearch::searchLayer(int depth, Run& run) {
    const std::uint32_t end = layers_[depth + 1];
    std::vector<Expansion> blocks(blockCount(0, kBoardsPerRound));
    for (std::uint32_t round = layers_[depth]; round < end;) {
        const std::uint32_t roundEnd = std::min(end, round + kBoardsPerRound);
        forEachBlock(run.threads, round, roundEnd,
                     [&](std::uint32_t block, std::uint32_t first, std::uint32_t last) {
                         expand(first, last, end, run.allShortest, blocks[block]);
                     });
        for (std::uint32_t block = 0; block < blockCount(round, roundEnd); ++block) {
            const Expansion& expansion = blocks[block];
            for (std::uint32_t board = expansion.first; board < expansion.last; ++board) {
                if (board % kLimitCheckInterval == 0 && limitReached(run)) return true;
                takeIn(board, expansion, run);
                if (run.goalParent != Table::kNone && !run.allShortest) return false;
            }
        }
        round = roundEnd;
    }
    return false;
}

// Plays every legal move of the boards first to last - 1. Reads the table, never writes it.
void LevelSearch::expand(std::uint32_t first, std::uint32_t last, std::uint32_t layerEnd,
                         bool allShortest, Expansion& out) const {
    const std::size_t mostMoves = 2 * codec_.cells().size();
    out.played.resize(mostMoves);
    out.playedKeys.resize(mostMoves * static_cast<std::size_t>(codec_.words()));
    out.first = first;
    out.last = last;
    out.boards.clear();
    out.children.clear();
    out.keys.clear();
    GameState state = start_;
    for (std::uint32_t board = first; board < last; ++board) {
        const std::uint64_t* key = table_->key(board);
        codec_.decode(key, state);
        expandBoard(state, key, layerEnd, allShortest, out);
    }
}

void LevelSearch::expandBoard(const GameState& state, const std::uint64_t* parentKey,
                              std::uint32_t layerEnd, bool allShortest, Expansion& out) const {
    const std::size_t words = static_cast<std::size_t>(codec_.words());
    Expansion::Outcome outcome;
    // First all moves are played and their boards packed, and the table's slots for them are
    // fetched; then the boards those slots point to; then the table is asked, by which time
    // both are there.
    std::size_t played = 0;
    forEachLegalMove(state, [&](const Move& move) {
        Grid child = state.Board;
        playSearchMove(child, move);
        std::uint64_t* key = &out.playedKeys[played * words];
        codec_.encodeChanged(child, state.Board, parentKey, key);
        if (allZero(key, words)) {
            if (outcome.clearing++ == 0) outcome.firstClearing = move;
            return;
        }
        out.played[played++] = {table_->prefetch(key), Table::kNone,
                                static_cast<std::uint32_t>(packMove(move))};
    });
    for (std::size_t i = 0; i < played; ++i) table_->prefetchBoard(out.played[i].hash);
    // Most boards have been seen before: look first, and test only new boards for dead ends.
    for (std::size_t i = 0; i < played; ++i) {
        Expansion::Child child = out.played[i];
        const std::uint64_t* key = &out.playedKeys[i * words];
        child.seen = table_->find(key, child.hash);
        if (child.seen != Table::kNone) {
            // Only the paths into the next depth are counted.
            if (!allShortest || child.seen < layerEnd) continue;
        } else if (deadEnds_.dead(key)) {
            ++outcome.deadEnds;
            continue;
        }
        out.children.push_back(child);
        out.keys.insert(out.keys.end(), key, key + words);
    }
    outcome.childrenEnd = static_cast<std::uint32_t>(out.children.size());
    out.boards.push_back(outcome);
}

// Takes in one expanded board: its new boards enter the table in move order, and with
// allShortest the shortest paths to it are passed on to the boards it leads to.
void LevelSearch::takeIn(std::uint32_t board, const Expansion& expansion, Run& run) {
    const std::size_t index = board - expansion.first;
    const Expansion::Outcome& outcome = expansion.boards[index];
    ++run.result.boardsExamined;
    run.result.deadBoards += outcome.deadEnds;
    if (outcome.clearing > 0 && run.goalParent == Table::kNone) {
        run.goalParent = board;
        run.goalMove = outcome.firstClearing;
    }
    const std::size_t words = static_cast<std::size_t>(codec_.words());
    const std::size_t from = index == 0 ? 0 : expansion.boards[index - 1].childrenEnd;
    for (std::uint32_t k = 0; k < outcome.clearing && run.allShortest; ++k) {
        goalPaths_ += paths_[board];
    }
    // The slots were fetched while the board was expanded, but have gone cold since: they are
    // fetched again a few boards ahead, so that they arrive while the boards before are taken in.
    const auto prefetchChildren = [&](std::size_t at) {
        if (at >= expansion.boards.size()) return;
        const std::size_t begin = at == 0 ? 0 : expansion.boards[at - 1].childrenEnd;
        for (std::size_t i = begin; i < expansion.boards[at].childrenEnd; ++i) {
            if (expansion.children[i].seen == Table::kNone)
                table_->prefetchSlot(expansion.children[i].hash);
        }
    };
    if (index == 0) {
        for (std::size_t ahead = 0; ahead < kTakeInAhead; ++ahead) prefetchChildren(ahead);
    }
    prefetchChildren(index + kTakeInAhead);
    for (std::size_t i = from; i < outcome.childrenEnd; ++i) {
        const Expansion::Child& child = expansion.children[i];
        std::uint32_t to = child.seen;
        if (to == Table::kNone) {
            const std::uint64_t word = parentWord(board, unpackMove(child.move));
            const auto [number, isNew] =
                table_->insert(&expansion.keys[i * words], child.hash, word);
            if (isNew) {
                if (run.allShortest) paths_.push_back(paths_[board]);
                continue;
            }
            to = number;
        }
        if (run.allShortest) countPaths(board, to);
    }
}

// Every shortest path to `board` continues as one to `to`, a board of the next depth. The
// counts grow with the depth as products of the choices along the way and soon pass what 64
// bits hold; a double keeps their size, which is all the rating uses (its logarithm).
void LevelSearch::countPaths(std::uint32_t board, std::uint32_t to) {
    paths_[to] += paths_[board];
}

// The solution: the clearing move and the moves that reached its board, back to the start.
// The start, board 0, is the only board without a parent.
std::string LevelSearch::walkBack(std::uint32_t parent, const Move& last) const {
    std::vector<Move> path{last};
    for (std::uint32_t b = parent; b != 0; b = parentOf(table_->info(b))) {
        path.push_back(unpackMove(table_->info(b) >> kMoveShift));
    }
    std::string solution;
    for (auto move = path.rbegin(); move != path.rend(); ++move) solution += moveText(*move);
    return solution;
}

void LevelSearch::forEachMove(std::uint32_t board,
                              const std::function<void(const Move&, std::uint32_t)>& visit) const {
    GameState state = start_;
    codec_.decode(table_->key(board), state);
    const std::size_t words = static_cast<std::size_t>(codec_.words());
    std::vector<std::uint64_t> key(words);
    forEachLegalMove(state, [&](const Move& move) {
        Grid child = state.Board;
        playSearchMove(child, move);
        codec_.encode(child, key.data());
        if (allZero(key.data(), words)) return visit(move, kCleared);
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
    std::vector<std::uint64_t> key(static_cast<std::size_t>(codec.words()));
    for (int depth = 0; depth < kMaxDepth && !beam.empty(); ++depth) {
        std::vector<Entry> next;
        for (const Entry& entry : beam) {
            std::string found;
            forEachLegalMove(entry.state, [&](const Move& move) {
                if (!found.empty()) return;
                GameState child = entry.state;
                playSearchMove(child.Board, move);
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
        result.solution = beamSearch(search.start(), search.deadEnds(), search.codec());
    }
    return result;
}

}  // namespace brolk
