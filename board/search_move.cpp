#include "board/search_move.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace brolk {

namespace {

// Neighbours in the grid: cell (c, r) is element c * 10 + r.
constexpr int kNextColumn = cellIndex(1, 0);
constexpr int kNextRow = cellIndex(0, 1);

int rowOf(int cell) {
    return cell % kNextColumn;
}

// ClearGroup at `cell` with no excluded cell: the unbroken runs of its colour along its row and
// its column. The border holds free cells, which never match a block, so the runs stop at the
// playfield's edge without a test.
void clearCross(char* board, int cell, std::vector<int>* cleared) {
    const char colour = board[cell];
    int top = cell, bottom = cell, left = cell, right = cell;
    while (board[top - kNextRow] == colour) top -= kNextRow;
    while (board[bottom + kNextRow] == colour) bottom += kNextRow;
    while (board[left - kNextColumn] == colour) left -= kNextColumn;
    while (board[right + kNextColumn] == colour) right += kNextColumn;
    if (top == bottom && left == right) return;
    // Column by column, and down each column, as the rules clear the marked cells.
    for (int at = left; at < cell; at += kNextColumn) board[at] = kFree;
    for (int at = top; at <= bottom; at += kNextRow) board[at] = kFree;
    for (int at = cell + kNextColumn; at <= right; at += kNextColumn) board[at] = kFree;
    if (!cleared) return;
    for (int at = left; at < cell; at += kNextColumn) cleared->push_back(at);
    for (int at = top; at <= bottom; at += kNextRow) cleared->push_back(at);
    for (int at = cell + kNextColumn; at <= right; at += kNextColumn) cleared->push_back(at);
}

// Byte-wise tests on eight cells at once; each gives the high bit of every byte for which the
// test holds, exactly, whatever the bytes.
constexpr std::uint64_t kEachByte = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x80 * kEachByte;
constexpr std::uint64_t kLowSeven = 0x7F * kEachByte;

std::uint64_t zeroBytes(std::uint64_t x) {
    // Bit 7 of (x & 0x7F) + 0x7F is set when one of the low seven bits is; no byte carries over.
    return ~(((x & kLowSeven) + kLowSeven) | x | kLowSeven);
}

// "a" to "m": 0x61 to 0x6D, a high nibble of 6 and a low one of 1 to 13.
std::uint64_t blockBytes(std::uint64_t x) {
    const std::uint64_t low = x & (0x0F * kEachByte);
    const std::uint64_t lowFits = (low + 0x7F * kEachByte) & ~(low + 0x72 * kEachByte);
    return zeroBytes((x & (0xF0 * kEachByte)) ^ (0x60 * kEachByte)) & lowFits & kHighBits;
}

// Whether a block in rows 1..7 of the column has a free cell below it: rows 1 to 8 are read as
// one word, row 1 in its lowest byte.
bool hasLooseBlock(const char* column) {
    static_assert(std::endian::native == std::endian::little);
    std::uint64_t rows;
    std::memcpy(&rows, column + 1, sizeof rows);
    const std::uint64_t free = zeroBytes(rows ^ (static_cast<std::uint64_t>(kFree) * kEachByte));
    return (blockBytes(rows) & free >> 8) != 0;
}

// nachrutschen with nothing selected: up to eight passes letting loose blocks fall one cell at
// a time, each fall followed by the group search where the block lands.
void settleAll(char* board, std::vector<int>* cleared) {
    for (int pass = 0; pass < 8; ++pass) {
        bool moved = false;
        for (int j = 1; j <= kColumns; ++j) {
            char* column = board + cellIndex(j, 0);
            if (!hasLooseBlock(column)) continue;
            for (int k = 1; k < kRows; ++k) {
                if (!isBlock(column[k]) || !isFree(column[k + 1])) continue;
                column[k + 1] = column[k];
                column[k] = kFree;
                clearCross(board, cellIndex(j, k + 1), cleared);
                moved = true;
            }
        }
        if (!moved) return;
    }
}

}  // namespace

void playSearchMove(Grid& grid, const Move& move, std::vector<int>* cleared) {
    char* board = grid.data();
    int cell = cellIndex(move.target, move.row);
    board[cell] = board[cellIndex(move.col, move.row)];
    board[cellIndex(move.col, move.row)] = kFree;
    // DropSelected: the block falls while it is above row 8 and the cell below is free.
    while (rowOf(cell) < kRows && isFree(board[cell + kNextRow])) {
        board[cell + kNextRow] = board[cell];
        board[cell] = kFree;
        cell += kNextRow;
    }
    clearCross(board, cell, cleared);
    settleAll(board, cleared);
}

}  // namespace brolk
