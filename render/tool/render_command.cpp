// brolk-levels render: a level, the steps of its solution or a whole catalogue as a picture,
// painted by the game's own board painting and drawn offscreen.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "board/move.h"
#include "levels/catalogue.h"
#include "levels/tool/commands.h"
#include "levels/tool/io.h"
#include "levels/tool/level_input.h"
#include "render/board_picture.h"

namespace brolk::tool {

namespace {

// The board alone, edge lines included: the board origin of this size is (0, 0).
const QSize kBoardSize(kBoardPixelWidth + 1, kBoardPixelHeight + 1);
constexpr int kCaptionHeight = 22;  // the line of text above each board of a strip or sheet
constexpr int kGap = 10;            // white space between boards and around them

// One board of a strip or sheet, with the caption that layOut writes above it.
struct Picture {
    QImage board;
    QString caption;
};

// The parsed options; columns and scale stay unset when not given, because their defaults differ
// by mode: a sheet uses 8 columns at 25 percent, a strip 6 columns at 100.
struct RenderRequest {
    LevelSource source;
    bool strip = false;
    std::optional<std::string> moves;
    std::optional<std::pair<int, int>> sheet;
    std::optional<int> columns;
    std::optional<int> scale;
    std::string out;
};

// The range is inclusive: "--scale 5" throws "--scale needs a number from 10 to 100".
int boundedOption(const std::string& option, const std::string& value, int low, int high) {
    const int number = intOption(option, value);
    if (number < low || number > high) {
        throw InputError(option + " needs a number from " + std::to_string(low) + " to " +
                         std::to_string(high));
    }
    return number;
}

// Splits at the first dash, so "3-7" gives {3, 7}, while "7-3" and "0-2" throw.
std::pair<int, int> levelRange(const std::string& option, const std::string& value) {
    const auto dash = value.find('-');
    if (dash == std::string::npos)
        throw InputError(option + " needs FIRST-LAST, not \"" + value + "\"");
    const int first = intOption(option, value.substr(0, dash));
    const int last = intOption(option, value.substr(dash + 1));
    if (first < 1 || last < first) throw InputError(option + " needs 1 <= FIRST <= LAST");
    return {first, last};
}

// Options may come in any order, since the checks between them run after the loop; an argument
// that is not a render option is offered to the level source, and only what it also refuses is
// unknown.
RenderRequest readRequest(const Args& args) {
    ArgReader reader(args);
    RenderRequest request;
    while (!reader.done()) {
        const std::string arg = reader.next();
        if (arg == "--out") {
            request.out = reader.valueOf(arg);
        } else if (arg == "--strip") {
            request.strip = true;
        } else if (arg == "--moves") {
            request.moves = reader.valueOf(arg);
        } else if (arg == "--sheet") {
            request.sheet = levelRange(arg, reader.valueOf(arg));
        } else if (arg == "--columns") {
            request.columns = boundedOption(arg, reader.valueOf(arg), 1, 50);
        } else if (arg == "--scale") {
            request.scale = boundedOption(arg, reader.valueOf(arg), 10, 100);
        } else if (!request.source.take(arg, reader)) {
            throw InputError("unknown option " + arg);
        }
    }
    if (request.out.empty()) throw InputError("--out PNG is required");
    if (request.sheet && (request.strip || request.moves)) {
        throw InputError("--sheet draws levels, not moves: leave out --strip and --moves");
    }
    if (request.moves && !request.strip) throw InputError("--moves goes with --strip");
    return request;
}

// Lives 0.0 give lifeIconCount(0.0) = nearbyint(0.4) = 0, so no balls are drawn, and kBoardSize
// puts the board at the picture's top-left.
QImage paintBoard(const GameState& state) {
    return render::paintBoardPicture(state.Board, 0.0, kBoardSize);
}

// The length is checked before any move is played, so "a1ub2" (5 characters) fails without a
// partial strip. The first picture is the start; picture k + 1 shows the board after move k,
// captioned like "3: b2r".
std::vector<Picture> stripPictures(const LevelData& level, const std::string& moves) {
    if (moves.size() % 3 != 0) {
        throw InputError("the moves \"" + moves + "\" are not three characters each");
    }
    GameState state;
    placeLevel(state, level);
    std::vector<Picture> pictures{{paintBoard(state), QStringLiteral("start")}};
    SilentView view;
    for (int k = 0; k < stepCount(moves); ++k) {
        const auto move = parseMove(moves, k);
        if (!move) {
            throw InputError("move " + std::to_string(k + 1) + " (\"" + moves.substr(k * 3, 3) +
                             "\") is not column, row, direction");
        }
        playStoredMove(state, view, *move);
        pictures.push_back(
            {paintBoard(state), QStringLiteral("%1: %2").arg(k + 1).arg(
                                    QString::fromStdString(moves.substr(k * 3, 3)))});
    }
    return pictures;
}

// Each level is looked up by number in the catalogue; a level with a solution gets its step count
// in the caption, as in "12 (9 steps)", and one without gets only its number.
std::vector<Picture> sheetPictures(const CatalogueLines& catalogue, std::pair<int, int> range) {
    std::vector<Picture> pictures;
    for (int n = range.first; n <= range.second; ++n) {
        const LevelData level = findLevel(catalogue, n);
        GameState state;
        placeLevel(state, level);
        const int steps = stepCount(level.solution);
        pictures.push_back(
            {paintBoard(state), steps > 0 ? QStringLiteral("%1 (%2 steps)").arg(n).arg(steps)
                                          : QStringLiteral("%1").arg(n)});
    }
    return pictures;
}

// The boards in rows of `columns`, each scaled and with its caption above it.
QImage layOut(const std::vector<Picture>& pictures, int columns, int scale) {
    // The scale is a percentage: at 25 each board takes a quarter of its width and height.
    const QSize board = kBoardSize * scale / 100;
    const int cellWidth = board.width() + kGap;
    const int cellHeight = kCaptionHeight + board.height() + kGap;
    // Fewer pictures than columns narrow the sheet instead of leaving empty columns on the right.
    const int used = std::min<int>(columns, static_cast<int>(pictures.size()));
    // Rounds up: 7 pictures in 6 columns need 2 rows.
    const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    QImage sheet(kGap + used * cellWidth, kGap + rows * cellHeight, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(15);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Pictures fill rows left to right: with 6 columns, picture 7 (i = 6) starts row 2 at
        // column 0.
        const int x = kGap + static_cast<int>(i) % columns * cellWidth;
        const int y = kGap + static_cast<int>(i) / columns * cellHeight;
        painter.drawText(QRect(x, y, board.width(), kCaptionHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, pictures[i].caption);
        // At 100 percent the board is drawn as painted; otherwise it is resampled smoothly to the
        // size computed above.
        painter.drawImage(x, y + kCaptionHeight,
                          scale == 100 ? pictures[i].board
                                       : pictures[i].board.scaled(board, Qt::IgnoreAspectRatio,
                                                                  Qt::SmoothTransformation));
    }
    return sheet;
}

// A sheet reads the whole catalogue; a strip or a single board reads one level, and a strip
// without --moves plays that level's own solution.
QImage renderRequest(const RenderRequest& request, std::istream& in) {
    if (request.sheet) {
        return layOut(sheetPictures(request.source.catalogueLines(in), *request.sheet),
                      request.columns.value_or(8), request.scale.value_or(25));
    }
    const LevelData level = request.source.read(in);
    const int scale = request.scale.value_or(100);
    if (request.strip) {
        return layOut(stripPictures(level, request.moves.value_or(level.solution)),
                      request.columns.value_or(6), scale);
    }
    GameState state;
    placeLevel(state, level);
    const QImage board = paintBoard(state);
    return scale == 100 ? board
                        : board.scaled(kBoardSize * scale / 100, Qt::IgnoreAspectRatio,
                                       Qt::SmoothTransformation);
}

}  // namespace

// The request is read before Qt starts, so a bad option fails without an application object.
int render(const Args& args, std::istream& in, std::ostream& out, std::ostream&) {
    const RenderRequest request = readRequest(args);
    // Painting text needs an application object; the pictures never need a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QGuiApplication keeps references to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "brolk-levels";
    static char* argv[] = {name, nullptr};
    const QGuiApplication application(argc, argv);
    const QImage picture = renderRequest(request, in);
    // A failed save, for example in a folder that does not exist, is reported as an input error.
    if (!picture.save(QString::fromStdString(request.out), "PNG")) {
        throw InputError("cannot write \"" + request.out + "\"");
    }
    // Names the written file and its size in pixels.
    out << request.out << ": " << picture.width() << " x " << picture.height() << " pixels\n";
    return kOk;
}

}  // namespace brolk::tool
