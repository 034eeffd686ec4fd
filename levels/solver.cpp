#include "levels/solver.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstring>
#include <new>
#include <optional>
#include <span>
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
        int lastRow = 0;
        for (int r = 1; r <= kRows; ++r) {
            if (!isOpen(start.at(c, r))) continue;
            if (lastRow == 0) runs_[c].firstRow = r;
            lastRow = r;
            cells_.push_back(cellIndex(c, r));
        }
        runs_[c].rows = columnStart_[c] == static_cast<int>(cells_.size())
                            ? 0
                            : static_cast<int>(cells_.size()) - columnStart_[c];
        runs_[c].oneRun = runs_[c].rows == 0 || lastRow - runs_[c].firstRow + 1 == runs_[c].rows;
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

namespace {

static_assert(std::endian::native == std::endian::little,
              "a column's cells are read as one word, row 1 in its lowest byte");

constexpr std::uint64_t kEachByte = 0x0101010101010101ULL;

// The nibbles of a column's eight playfield cells, which lie side by side in the grid, row 1
// in the lowest four bits. A free cell (" ") has bit 0x40 clear and gives 0; a block ("a" to
// "m") has it set and gives its low four bits, 1 to 13. Other codes give something, but only
// walls hold them, and walls are never packed.
std::uint32_t columnNibbles(const char* column) {
    std::uint64_t x;
    std::memcpy(&x, column, sizeof x);
    x &= (x >> 6 & kEachByte) * 0xF;
    x = (x | x >> 4) & 0x00FF00FF00FF00FFULL;
    x = (x | x >> 8) & 0x0000FFFF0000FFFFULL;
    return static_cast<std::uint32_t>(x | x >> 16);
}

// The inverse for the rows in `keep` (a byte of ones for each): the cells' codes written into
// the column, the other rows left as they are.
void writeColumn(std::uint32_t nibbles, std::uint64_t keep, char* column) {
    std::uint64_t x = nibbles;
    x = (x | x << 16) & 0x0000FFFF0000FFFFULL;
    x = (x | x << 8) & 0x00FF00FF00FF00FFULL;
    x = (x | x << 4) & 0x0F0F0F0F0F0F0F0FULL;
    // 1 in each byte whose nibble is not 0: a block, "a" - 1 + nibble; else a free cell.
    const std::uint64_t block = ((x + 0x7F * kEachByte) & 0x80 * kEachByte) >> 7;
    const std::uint64_t codes = x + block * ('a' - 1) + (block ^ kEachByte) * kFree;
    std::uint64_t old;
    std::memcpy(&old, column, sizeof old);
    old = (old & ~keep) | (codes & keep);
    std::memcpy(column, &old, sizeof old);
}

std::uint64_t lowBits(int width) {
    return width >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
}

// Puts `width` bits (at most 32) at bit `at` of a packed board, which may span two words.
void putBits(std::uint64_t* key, int at, int width, std::uint64_t value) {
    const int w = at / 64, shift = at % 64;
    const std::uint64_t mask = lowBits(width);
    key[w] = (key[w] & ~(mask << shift)) | value << shift;
    if (shift + width > 64) {
        key[w + 1] = (key[w + 1] & ~(mask >> (64 - shift))) | value >> (64 - shift);
    }
}

std::uint64_t getBits(const std::uint64_t* key, int at, int width) {
    const int w = at / 64, shift = at % 64;
    std::uint64_t value = key[w] >> shift;
    if (shift + width > 64) value |= key[w + 1] << (64 - shift);
    return value & lowBits(width);
}

}  // namespace

void BoardCodec::packColumn(const Grid& board, int c, std::uint64_t* key) const {
    const Run& run = runs_[c];
    if (run.rows == 0) return;
    if (run.oneRun) {
        const std::uint32_t nibbles = columnNibbles(board.data() + cellIndex(c, 1));
        putBits(key, 4 * columnStart_[c], 4 * run.rows,
                nibbles >> 4 * (run.firstRow - 1) & lowBits(4 * run.rows));
        return;
    }
    for (int i = columnStart_[c]; i < columnStart_[c + 1]; ++i) {
        const auto nibble =
            static_cast<std::uint64_t>(kNibble[static_cast<unsigned char>(board[cells_[i]])]);
        putBits(key, 4 * i, 4, nibble);
    }
}

void BoardCodec::encode(const Grid& board, std::uint64_t* key) const {
    std::fill(key, key + words_, 0);
    for (int c = 1; c <= kColumns; ++c) packColumn(board, c, key);
}

void BoardCodec::encodeChanged(const Grid& board, const Grid& parent,
                               const std::uint64_t* parentKey, std::uint64_t* key) const {
    std::copy(parentKey, parentKey + words_, key);
    for (int c = 1; c <= kColumns; ++c) {
        std::uint64_t now, before;
        std::memcpy(&now, board.data() + cellIndex(c, 1), sizeof now);
        std::memcpy(&before, parent.data() + cellIndex(c, 1), sizeof before);
        if (now != before) packColumn(board, c, key);
    }
}

void BoardCodec::decode(const std::uint64_t* key, GameState& state) const {
    for (int c = 1; c <= kColumns; ++c) {
        const Run& run = runs_[c];
        if (run.rows == 0) continue;
        if (run.oneRun) {
            const auto nibbles = static_cast<std::uint32_t>(
                getBits(key, 4 * columnStart_[c], 4 * run.rows) << 4 * (run.firstRow - 1));
            const std::uint64_t keep = lowBits(8 * run.rows) << 8 * (run.firstRow - 1);
            writeColumn(nibbles, keep, state.Board.data() + cellIndex(c, 1));
            continue;
        }
        for (int i = columnStart_[c]; i < columnStart_[c + 1]; ++i) {
            const auto nibble = static_cast<char>(getBits(key, 4 * i, 4));
            state.Board[cells_[i]] = nibble == 0 ? kFree : static_cast<char>('a' + nibble - 1);
        }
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

namespace {

constexpr std::uint64_t kLowBits = 0x1111111111111111ULL;

}  // namespace

bool DeadEnds::dead(const std::uint64_t* key) const {
    for (const int colour : colours_) {
        if (colourLost(key, colour)) return true;
    }
    return false;
}

bool DeadEnds::deadAfter(const std::uint64_t* parentKey, const std::uint64_t* key) const {
    // The colours of the cells that changed, before and after.
    unsigned changed = 0;
    for (int w = 0; w < words_; ++w) {
        const std::uint64_t diff = parentKey[w] ^ key[w];
        std::uint64_t cells = (diff | diff >> 1 | diff >> 2 | diff >> 3) & kLowBits;
        for (; cells != 0; cells &= cells - 1) {
            const int shift = std::countr_zero(cells);
            changed |= 1u << (parentKey[w] >> shift & 0xF) | 1u << (key[w] >> shift & 0xF);
        }
    }
    for (const int colour : colours_) {
        if ((changed >> colour & 1) && colourLost(key, colour)) return true;
    }
    return false;
}

bool DeadEnds::colourLost(const std::uint64_t* key, int colour) const {
    constexpr int kMostPerColour = 32;
    std::array<std::uint8_t, kMostPerColour> at;
    // The cells holding this colour, found sixteen at a time: a nibble equals the colour when
    // all four bits of its difference are zero.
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
    if (n > kMostPerColour) return false;
    // What the blocks of the colour reach, and what two or more of them reach: the cells some
    // other block than block i reaches are the latter and the former less i's own.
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
    return false;
}

namespace {

// Whether two packed boards are the same: a plain loop, as a board is a few words long and a
// call to the library's comparison costs more than the comparing.
bool sameKey(const std::uint64_t* a, const std::uint64_t* b, std::size_t words) {
    std::uint64_t differ = 0;
    for (std::size_t w = 0; w < words; ++w) differ |= a[w] ^ b[w];
    return differ == 0;
}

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

// The table of seen boards: each board's packed cells and the board it was first reached from
// (the move itself is found again when a solution is walked back), stored in chunks so that growing
// never copies them, found through an open-addressing index. The index is split into shards by the
// top bits of a board's hash, so that threads can fill different shards at once; each slot holds
// the top 32 bits of the hash as a tag beside the board's number, so that a probe rarely reads a
// board. A board's place in its shard comes from the tag's lower bits, so a shard grows without
// reading a single board again.
class LevelSearch::Table {
public:
    static constexpr int kShardBits = 4;
    static constexpr std::uint32_t kShards = 1u << kShardBits;
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;

    explicit Table(int words) : words_(words) {
        for (Shard& shard : shards_) shard = Shard(kFirstSlots);
    }

    std::uint64_t hash(const std::uint64_t* key) const {
        std::uint64_t h = 0;
        for (int w = 0; w < words_; ++w) {
            h = (h ^ key[w]) * 0x9E3779B97F4A7C15ULL;
            h ^= h >> 29;
        }
        return h ^ (h >> 32);
    }
    static std::uint32_t shardOf(std::uint64_t h) {
        return static_cast<std::uint32_t>(h >> (64 - kShardBits));
    }

    // Starts loading the board's slot, so that other work hides the wait.
    void prefetchSlot(std::uint64_t h) const {
        const Shard& shard = shards_[shardOf(h)];
        __builtin_prefetch(&shard.slot(shard.home(h)));
    }

    // Once the slot is there: starts loading the board its tag points to, if any, so that the
    // comparison that follows finds it in the cache.
    void prefetchBoard(std::uint64_t h) const {
        const Shard& shard = shards_[shardOf(h)];
        const std::uint64_t entry = shard.slot(shard.home(h));
        if (entry != 0 && (entry & kTagBits) == tag(h))
            __builtin_prefetch(key(static_cast<std::uint32_t>(entry) - 1));
    }

    std::uint32_t find(const std::uint64_t* key, std::uint64_t h) const {
        const Shard& shard = shards_[shardOf(h)];
        for (std::size_t at = shard.home(h);; at = (at + 1) & shard.mask) {
            const std::uint64_t entry = shard.slot(at);
            if (entry == 0) return kNone;
            if ((entry & kTagBits) != tag(h)) continue;
            const auto board = static_cast<std::uint32_t>(entry) - 1;
            if (sameKey(key, this->key(board), words_)) return board;
        }
    }

    // Stores the boards up to `count`, their cells and words still to be written.
    void resize(std::size_t count) {
        while (chunks_.size() * kChunk < count) {
            chunks_.emplace_back(chunkBytes());
        }
        size_ = count;
    }
    // Makes room in a shard for `more` boards: the index is kept at most two thirds full.
    void reserve(std::uint32_t shard, std::size_t more) {
        Shard& s = shards_[shard];
        std::size_t slots = s.mask + 1;
        while ((s.count + more) * 3 > slots * 2) slots *= 2;
        if (slots > s.mask + 1) s.grow(slots);
    }
    // Enters a board known to be new into its shard's index (reserved for).
    void place(std::uint64_t h, std::uint32_t board) {
        Shard& shard = shards_[shardOf(h)];
        std::size_t at = shard.home(h);
        while (shard.slot(at) != 0) at = (at + 1) & shard.mask;
        shard.slot(at) = tag(h) | (board + 1);
        ++shard.count;
    }

    std::uint64_t* key(std::uint32_t board) {
        return chunks_[board / kChunk].data() + (board % kChunk) * words_;
    }
    const std::uint64_t* key(std::uint32_t board) const {
        return chunks_[board / kChunk].data() + (board % kChunk) * words_;
    }
    // The board each board was first reached from; kNone for the start.
    std::uint32_t& parent(std::uint32_t board) { return parents(board / kChunk)[board % kChunk]; }
    std::uint32_t parent(std::uint32_t board) const {
        return parents(board / kChunk)[board % kChunk];
    }
    std::size_t size() const { return size_; }
    // The memory in use: a chunk's pages are only taken as its boards are written.
    std::uint64_t bytes() const { return size_ * boardBytes() + indexBytes(); }
    // What the table may need once it holds `count` boards and the next ones are coming: room
    // for kComing more boards, and the index twice as large when it may grow meanwhile.
    std::uint64_t bytesAfterGrowth(std::size_t count) const {
        const std::size_t slots = indexBytes() / sizeof(std::uint64_t);
        return (count + kComing) * boardBytes() + indexBytes() +
               ((count + kComing) * 3 > slots * 2 ? indexBytes() : 0);
    }

private:
    // Boards per chunk: a chunk then spans a whole number of 2 MiB pages whatever a board's
    // size, 2^19 boards times 8 bytes a word and 4 bytes a parent being 2^21 times (2 words + 1).
    static constexpr std::size_t kChunk = 1 << 19;
    static constexpr std::size_t kComing = 1 << 16;
    static constexpr std::size_t kFirstSlots = (1 << 16) / kShards;
    static constexpr std::uint64_t kTagBits = 0xFFFFFFFF00000000ULL;

    static std::uint64_t tag(std::uint64_t h) { return h & kTagBits; }

    // One shard of the index: slots of tag and board number + 1; 0 is an empty slot.
    struct Shard {
        PageBlock slots;
        std::size_t mask = 0;
        std::size_t count = 0;

        Shard() = default;
        explicit Shard(std::size_t size) : slots(size * sizeof(std::uint64_t)), mask(size - 1) {}
        std::uint64_t& slot(std::size_t at) const { return slots.data()[at]; }
        // The tag's bits below the shard's give the place; a shard never has more slots
        // than those bits can number.
        std::size_t home(std::uint64_t h) const { return static_cast<std::size_t>(h >> 32) & mask; }
        void grow(std::size_t size) {
            Shard larger(size);
            for (std::size_t at = 0; at <= mask; ++at) {
                const std::uint64_t entry = slot(at);
                if (entry == 0) continue;
                std::size_t to = larger.home(entry);
                while (larger.slot(to) != 0) to = (to + 1) & larger.mask;
                larger.slot(to) = entry;
            }
            larger.count = count;
            *this = std::move(larger);
        }
    };

    // A chunk holds the packed cells of kChunk boards, then their parents.
    std::uint64_t boardBytes() const {
        return words_ * sizeof(std::uint64_t) + sizeof(std::uint32_t);
    }
    std::uint64_t chunkBytes() const { return kChunk * boardBytes(); }
    std::uint32_t* parents(std::size_t chunk) const {
        return reinterpret_cast<std::uint32_t*>(chunks_[chunk].data() + kChunk * words_);
    }
    std::uint64_t indexBytes() const {
        std::uint64_t bytes = 0;
        for (const Shard& shard : shards_) bytes += (shard.mask + 1) * sizeof(std::uint64_t);
        return bytes;
    }

    int words_;
    std::vector<PageBlock> chunks_;
    std::array<Shard, kShards> shards_;
    std::size_t size_ = 0;
};

namespace {

// Boards handed to a thread at a time: enough to make the handing over cheap, few enough that
// a thread the machine holds back leaves little for the others to wait for.
constexpr std::uint32_t kBoardsPerBlock = 256;

// How often the limits are looked at: every this many boards, counted by board number.
constexpr std::uint32_t kLimitCheckInterval = 1024;

// Boards expanded together before the table takes in what they lead to.
constexpr std::uint32_t kBlocksPerRound = 64;
constexpr std::uint32_t kBoardsPerRound = kBlocksPerRound * kBoardsPerBlock;

// A child of a round, as its block and its place among the block's children: a block has at
// most two moves for each of 80 cells per board.
constexpr int kChildBits = 16;
static_assert(kBoardsPerBlock * 2 * kColumns * kRows <= (1u << kChildBits));

// Children a round needs before its taking in is shared among threads.
constexpr std::size_t kChildrenPerThread = 4096;

// Slots fetched ahead of the one a board is entered into.
constexpr std::size_t kPlaceAhead = 8;

// The most boards a search numbers: board numbers and 1 + number fit 31 bits.
constexpr std::uint64_t kMostBoards = 0x7FFFFFFF;

}  // namespace

int threadsFor(const SolverLimits& limits) {
    if (limits.threads > 0) return limits.threads;
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

std::uint32_t blockCount(std::uint32_t first, std::uint32_t last) {
    return (last - first + kBoardsPerBlock - 1) / kBoardsPerBlock;
}

namespace {

// Runs work(task) for the tasks 0 to count - 1 on up to `threads` threads, each thread taking
// the next task not yet taken, and returns when all are done.
template <typename Work>
void forEachTask(int threads, std::uint32_t count, const Work& work) {
    std::atomic<std::uint32_t> next{0};
    auto worker = [&] {
        for (std::uint32_t task; (task = next.fetch_add(1)) < count;) work(task);
    };
    std::vector<std::jthread> helpers;
    for (std::uint32_t t = 1; t < std::min<std::uint32_t>(threads, count); ++t) {
        helpers.emplace_back(worker);
    }
    worker();
}

}  // namespace

void forEachBlock(int threads, std::uint32_t first, std::uint32_t last,
                  const std::function<void(std::uint32_t, std::uint32_t, std::uint32_t)>& work) {
    forEachTask(threads, blockCount(first, last), [&](std::uint32_t block) {
        const std::uint32_t from = first + block * kBoardsPerBlock;
        work(block, from, std::min(last, from + kBoardsPerBlock));
    });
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
// before. Then, while the round is taken in, what became of each of those children.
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
        std::uint32_t parent = 0;           // the board it comes from, counted from `first`
    };
    std::uint32_t first = 0;  // the boards first to last - 1
    std::uint32_t last = 0;
    std::vector<Outcome> boards;
    std::vector<Child> children;
    std::vector<std::uint64_t> keys;  // the packed cells of each child, `words` each
    // The children in each shard of the table's index, in order.
    std::array<std::vector<std::uint32_t>, Table::kShards> byShard;
    // For each child not seen before: the first child of the round with the same board.
    std::vector<std::uint32_t> firstSame;
    // The number of the board each child leads to, once taken in.
    std::vector<std::uint32_t> number;
    std::uint32_t taken = 0;  // the children of the boards that were taken in
    // Once numbered: whether a child is the first to reach a board not seen before.
    bool isNew(std::uint32_t i) const {
        return children[i].seen == Table::kNone && firstSame[i] == Table::kNone;
    }
    // The moves of one board while they are played and looked up: two for each open cell at
    // the most. Three boards are under way at a time (see expand).
    struct Played {
        const std::uint64_t* parentKey = nullptr;
        Outcome outcome;
        std::size_t count = 0;
        std::vector<Child> children;
        std::vector<std::uint64_t> keys;
    };
    std::array<Played, 3> played;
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
    // For each shard, the round's new boards in it, and a scratch index of them.
    std::array<std::size_t, Table::kShards> fresh{};
    std::array<std::vector<std::uint32_t>, Table::kShards> sameIndex;
    std::vector<Expansion> blocks;  // the round's blocks, kept for their buffers
};

LevelSearch::LevelSearch(const LevelRows& rows)
    : start_(startOf(rows)), codec_(start_), deadEnds_(start_, codec_) {}

LevelSearch::~LevelSearch() = default;

std::uint32_t LevelSearch::layerStart(int depth) const {
    return layers_[depth];
}

SolveResult LevelSearch::run(const SolverLimits& limits, bool allShortest) {
    Run run;
    run.limits = limits;
    run.allShortest = allShortest;
    run.threads = threadsFor(limits);
    run.clockStart = std::chrono::steady_clock::now();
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
    table_->resize(1);
    std::copy(key.begin(), key.end(), table_->key(0));
    table_->parent(0) = Table::kNone;
    const std::uint64_t h = table_->hash(key.data());
    table_->reserve(Table::shardOf(h), 1);
    table_->place(h, 0);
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

bool LevelSearch::limitReached(const Run& run, std::size_t stored) const {
    const SolverLimits& limits = run.limits;
    const std::size_t paths = run.allShortest ? std::max(paths_.capacity(), stored) : 0;
    return stored >= std::min(limits.maxBoards, kMostBoards) ||
           table_->bytesAfterGrowth(stored) + paths * sizeof(double) > limits.maxBytes ||
           (limits.maxSeconds > 0 && secondsSince(run.clockStart) > limits.maxSeconds);
}

// The boards of one depth, a round at a time: the round's boards are expanded, then their
// outcomes are taken in board by board, in board order, exactly as if each board had been
// expanded and taken in alone. Taking in is split so that threads share most of it: the
// children of the round are first matched with each other shard by shard; then one pass in
// board order numbers the new boards and looks at the limits and the goal; then the shards'
// indexes and the stored boards are written shard by shard and block by block. Returns
// whether a limit stopped the search.
bool LevelSearch::searchLayer(int depth, Run& run) {
    const std::uint32_t end = layers_[depth + 1];
    run.blocks.resize(kBlocksPerRound);
    for (std::uint32_t round = layers_[depth]; round < end;) {
        const std::uint32_t roundEnd = std::min(end, round + kBoardsPerRound);
        const std::span<Expansion> blocks(run.blocks.data(), blockCount(round, roundEnd));
        forEachBlock(run.threads, round, roundEnd,
                     [&](std::uint32_t block, std::uint32_t first, std::uint32_t last) {
                         expand(first, last, end, run.allShortest, blocks[block]);
                     });
        // A small round is taken in on one thread: starting threads would cost more.
        std::size_t children = 0;
        for (const Expansion& block : blocks) children += block.children.size();
        const int threads = children < kChildrenPerThread ? 1 : run.threads;
        forEachTask(threads, Table::kShards,
                    [&](std::uint32_t shard) { matchSame(shard, blocks, run); });
        const bool limited = numberNew(blocks, run);
        forEachTask(threads, Table::kShards + static_cast<std::uint32_t>(blocks.size()),
                    [&](std::uint32_t task) {
                        if (task < Table::kShards) {
                            enterShard(task, blocks, run);
                        } else {
                            storeBoards(blocks[task - Table::kShards]);
                        }
                    });
        if (limited) return true;
        if (run.goalParent != Table::kNone && !run.allShortest) return false;
        round = roundEnd;
    }
    return false;
}

// Plays every legal move of the boards first to last - 1. Reads the table, never writes it.
// The boards are expanded in three steps, each a board behind the one before, so that what a
// step fetches from memory has come by the time the next step reads it: the moves of a board
// are played and packed and the table's slots for them fetched; a board later, the boards those
// slots point to are fetched; a board later still, the table is asked.
void LevelSearch::expand(std::uint32_t first, std::uint32_t last, std::uint32_t layerEnd,
                         bool allShortest, Expansion& out) const {
    const std::size_t mostMoves = 2 * codec_.cells().size();
    for (Expansion::Played& played : out.played) {
        played.children.resize(mostMoves);
        played.keys.resize(mostMoves * static_cast<std::size_t>(codec_.words()));
    }
    out.first = first;
    out.last = last;
    out.boards.clear();
    out.children.clear();
    out.keys.clear();
    for (auto& shard : out.byShard) shard.clear();
    GameState state = start_;
    for (std::uint32_t board = first; board < last + 2; ++board) {
        const std::uint32_t k = board - first;
        if (board < last) {
            const std::uint64_t* key = table_->key(board);
            codec_.decode(key, state);
            playMoves(state, key, k, k % 3, out);
        }
        if (k >= 1 && board - 1 < last) {
            const Expansion::Played& played = out.played[(k - 1) % 3];
            for (std::size_t i = 0; i < played.count; ++i) {
                table_->prefetchBoard(played.children[i].hash);
            }
        }
        if (k >= 2) lookUp((k - 2) % 3, layerEnd, allShortest, out);
    }
    out.firstSame.resize(out.children.size());
    out.number.resize(out.children.size());
}

void LevelSearch::playMoves(const GameState& state, const std::uint64_t* parentKey,
                            std::uint32_t parent, std::size_t step, Expansion& expansion) const {
    const std::size_t words = static_cast<std::size_t>(codec_.words());
    Expansion::Played& out = expansion.played[step];
    out.parentKey = parentKey;
    out.outcome = {};
    out.count = 0;
    forEachLegalMove(state, [&](const Move& move) {
        Grid child = state.Board;
        playSearchMove(child, move);
        std::uint64_t* key = &out.keys[out.count * words];
        codec_.encodeChanged(child, state.Board, parentKey, key);
        if (allZero(key, words)) {
            if (out.outcome.clearing++ == 0) out.outcome.firstClearing = move;
            return;
        }
        const std::uint64_t h = table_->hash(key);
        table_->prefetchSlot(h);
        out.children[out.count++] = {h, Table::kNone, static_cast<std::uint32_t>(parent)};
    });
}

// Asks the table for a board's children and keeps those not seen before (and with allShortest
// those of the next depth) that are no dead ends. Most boards have been seen before: look
// first, and test only new boards for dead ends.
void LevelSearch::lookUp(std::size_t step, std::uint32_t layerEnd, bool allShortest,
                         Expansion& out) const {
    const Expansion::Played& played = out.played[step];
    const std::size_t words = static_cast<std::size_t>(codec_.words());
    Expansion::Outcome outcome = played.outcome;
    for (std::size_t i = 0; i < played.count; ++i) {
        Expansion::Child child = played.children[i];
        const std::uint64_t* key = &played.keys[i * words];
        child.seen = table_->find(key, child.hash);
        if (child.seen != Table::kNone) {
            // Only the paths into the next depth are counted.
            if (!allShortest || child.seen < layerEnd) continue;
        } else if (deadEnds_.deadAfter(played.parentKey, key)) {
            ++outcome.deadEnds;
            continue;
        }
        out.byShard[Table::shardOf(child.hash)].push_back(
            static_cast<std::uint32_t>(out.children.size()));
        out.children.push_back(child);
        out.keys.insert(out.keys.end(), key, key + words);
    }
    outcome.childrenEnd = static_cast<std::uint32_t>(out.children.size());
    out.boards.push_back(outcome);
}

namespace {

std::uint32_t childRef(std::uint32_t block, std::uint32_t child) {
    return block << kChildBits | child;
}

}  // namespace

// Finds, for each child of the round in one shard not seen before, the first child of the
// round that leads to the same board, through a small index of the round's new boards.
void LevelSearch::matchSame(std::uint32_t shard, std::span<Expansion> round, Run& run) const {
    const std::size_t words = static_cast<std::size_t>(codec_.words());
    std::size_t children = 0;
    for (const Expansion& block : round) children += block.byShard[shard].size();
    std::size_t slots = 64;
    while (slots < 2 * children) slots *= 2;
    std::vector<std::uint32_t>& index = run.sameIndex[shard];
    index.assign(slots, Table::kNone);
    const std::size_t mask = slots - 1;
    for (std::uint32_t b = 0; b < round.size(); ++b) {
        Expansion& block = round[b];
        for (const std::uint32_t i : block.byShard[shard]) {
            const Expansion::Child& child = block.children[i];
            if (child.seen != Table::kNone) continue;
            const std::uint64_t* key = &block.keys[i * words];
            std::size_t at = static_cast<std::size_t>(child.hash) & mask;
            for (;; at = (at + 1) & mask) {
                const std::uint32_t ref = index[at];
                if (ref == Table::kNone) {
                    index[at] = block.firstSame[i] = childRef(b, i);
                    break;
                }
                const Expansion& other = round[ref >> kChildBits];
                const std::uint32_t j = ref & ((1u << kChildBits) - 1);
                if (other.children[j].hash == child.hash &&
                    sameKey(key, &other.keys[j * words], words)) {
                    block.firstSame[i] = ref;
                    break;
                }
            }
        }
    }
}

// Goes through the round's boards in board order as a board-by-board search takes them in:
// looks at the limits every kLimitCheckInterval boards, counts, notes the first clearing move,
// and numbers the new boards in the order they are first reached. Stops after the board of the
// first clearing move unless every shortest path is counted. Returns whether a limit stopped
// the search; the boards before are taken in.
bool LevelSearch::numberNew(std::span<Expansion> round, Run& run) {
    std::size_t stored = table_->size();
    run.fresh.fill(0);
    bool limited = false, done = false;
    for (Expansion& block : round) block.taken = 0;
    for (Expansion& block : round) {
        for (std::uint32_t board = block.first; board < block.last && !done; ++board) {
            if (board % kLimitCheckInterval == 0 && limitReached(run, stored)) {
                limited = done = true;
                break;
            }
            const Expansion::Outcome& outcome = block.boards[board - block.first];
            ++run.result.boardsExamined;
            run.result.deadBoards += outcome.deadEnds;
            if (outcome.clearing > 0 && run.goalParent == Table::kNone) {
                run.goalParent = board;
                run.goalMove = outcome.firstClearing;
                done = !run.allShortest;
            }
            for (std::uint32_t k = 0; k < outcome.clearing && run.allShortest; ++k) {
                goalPaths_ += paths_[board];
            }
            for (std::uint32_t i = block.taken; i < outcome.childrenEnd; ++i) {
                const Expansion::Child& child = block.children[i];
                if (child.seen != Table::kNone) {
                    block.number[i] = child.seen;
                } else if (const std::uint32_t same = block.firstSame[i];
                           same != childRef(static_cast<std::uint32_t>(&block - round.data()), i)) {
                    block.number[i] =
                        round[same >> kChildBits].number[same & ((1u << kChildBits) - 1)];
                } else {
                    block.number[i] = static_cast<std::uint32_t>(stored++);
                    block.firstSame[i] = Table::kNone;  // from here on: a new board
                    ++run.fresh[Table::shardOf(child.hash)];
                }
            }
            block.taken = outcome.childrenEnd;
        }
        if (done) break;
    }
    table_->resize(stored);
    if (run.allShortest) paths_.resize(stored);
    return limited;
}

// Enters the round's new boards of one shard into its index, and passes the shortest paths on
// along the children in that shard, in board order: every shortest path to a board continues
// as one to each board of the next depth it leads to.
void LevelSearch::enterShard(std::uint32_t shard, std::span<Expansion> round, Run& run) {
    table_->reserve(shard, run.fresh[shard]);
    for (Expansion& block : round) {
        const std::vector<std::uint32_t>& children = block.byShard[shard];
        for (std::size_t k = 0; k < children.size(); ++k) {
            if (k + kPlaceAhead < children.size())
                table_->prefetchSlot(block.children[children[k + kPlaceAhead]].hash);
            const std::uint32_t i = children[k];
            if (i >= block.taken) break;
            const Expansion::Child& child = block.children[i];
            const std::uint32_t to = block.number[i];
            const bool isNew = block.isNew(i);
            if (isNew) table_->place(child.hash, to);
            if (!run.allShortest) continue;
            const double paths = paths_[block.first + child.parent];
            // The counts grow with the depth as products of the choices along the way and soon
            // pass what 64 bits hold; a double keeps their size, which is all the rating uses.
            paths_[to] = isNew ? paths : paths_[to] + paths;
        }
    }
}

// Stores the cells of a block's new boards and the board each was first reached from.
void LevelSearch::storeBoards(const Expansion& block) {
    const std::size_t words = static_cast<std::size_t>(codec_.words());
    for (std::uint32_t i = 0; i < block.taken; ++i) {
        if (!block.isNew(i)) continue;
        const Expansion::Child& child = block.children[i];
        std::copy_n(&block.keys[i * words], words, table_->key(block.number[i]));
        table_->parent(block.number[i]) = block.first + child.parent;
    }
}

// The solution: the clearing move and the moves that reached its board, back to the start.
// The start, board 0, is the only board without a parent.
std::string LevelSearch::walkBack(std::uint32_t parent, const Move& last) const {
    std::vector<Move> path{last};
    for (std::uint32_t b = parent; b != 0; b = table_->parent(b)) {
        path.push_back(moveBetween(table_->parent(b), b));
    }
    std::string solution;
    for (auto move = path.rbegin(); move != path.rend(); ++move) solution += moveText(*move);
    return solution;
}

// The move that first reached a board from its parent: the first of the parent's moves, in the
// order they are played, that leads to it, as that is the one the search took it in by.
Move LevelSearch::moveBetween(std::uint32_t parent, std::uint32_t board) const {
    GameState state = start_;
    codec_.decode(table_->key(parent), state);
    const std::size_t words = static_cast<std::size_t>(codec_.words());
    std::vector<std::uint64_t> key(words);
    std::optional<Move> found;
    forEachLegalMove(state, [&](const Move& move) {
        if (found) return;
        Grid child = state.Board;
        playSearchMove(child, move);
        codec_.encode(child, key.data());
        if (sameKey(key.data(), table_->key(board), words)) found = move;
    });
    return *found;
}

void LevelSearch::forEachMove(std::uint32_t board,
                              const std::function<void(const Move&, std::uint32_t)>& visit) const {
    GameState state = start_;
    const std::uint64_t* parentKey = table_->key(board);
    codec_.decode(parentKey, state);
    const std::size_t words = static_cast<std::size_t>(codec_.words());
    // All moves are played and their slots fetched before the table is asked about any, so
    // that the waits for memory overlap.
    struct Reached {
        Move move;
        bool clears = false;
        std::uint64_t hash = 0;
    };
    constexpr std::size_t kMostMoves = 2 * kColumns * kRows;
    std::array<Reached, kMostMoves> reached;
    std::array<std::uint64_t, kMostMoves * BoardCodec::kMostWords> keys;
    std::size_t count = 0;
    forEachLegalMove(state, [&](const Move& move) {
        Grid child = state.Board;
        playSearchMove(child, move);
        std::uint64_t* key = &keys[count * words];
        codec_.encodeChanged(child, state.Board, parentKey, key);
        const bool clears = allZero(key, words);
        const std::uint64_t h = clears ? 0 : table_->hash(key);
        if (!clears) table_->prefetchSlot(h);
        reached[count++] = {move, clears, h};
    });
    for (std::size_t i = 0; i < count; ++i) {
        if (!reached[i].clears) table_->prefetchBoard(reached[i].hash);
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (reached[i].clears) {
            visit(reached[i].move, kCleared);
            continue;
        }
        const std::uint32_t found = table_->find(&keys[i * words], reached[i].hash);
        visit(reached[i].move, found == Table::kNone ? kNotStored : found);
    }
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
