#include "game/Ubrolk.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QScopeGuard>
#include <QScreen>
#include <QShowEvent>
#include <QThread>
#include <QTimer>

#include "bestliste/bestliste.h"
#include "board/pointer.h"
#include "board/rules.h"
#include "levels/catalogue.h"
#include "platform/convert.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "render/board_picture.h"
#include "render/clearing.h"
#include "render/pictures.h"
#include "ui_Ubrolk.h"

namespace brolk::game {

namespace {

constexpr int kTimerIntervalMs = 800;

// The form is designed at 96 dots per inch: every font set in it gets the pixel size its point
// size has there, whatever the screen reports.
void pinFontsTo96Dpi(QWidget* root) {
    const auto pin = [](QWidget* widget) {
        if (!widget->testAttribute(Qt::WA_SetFont)) return;
        QFont font = widget->font();
        if (font.pointSizeF() <= 0) return;
        font.setPixelSize(qRound(font.pointSizeF() * 96.0 / 72.0));
        widget->setFont(font);
    };
    pin(root);
    for (QWidget* child : root->findChildren<QWidget*>()) pin(child);
}

// The star at 64 pixels and drawn afresh for screens that show it larger, so that a scaled
// desktop never gets the 64-pixel picture stretched.
QIcon programIconSet() {
    QIcon icon(QPixmap::fromImage(render::programIcon()));
    for (const int size : {96, 128, 256})
        icon.addPixmap(QPixmap::fromImage(render::programIconAt(size)));
    return icon;
}

int toInt(const QString& text) {
    const QByteArray bytes = platform::toAnsi(text);
    return StrToInt(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace

Pacing Pacing::real() {
    return {[](int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); },
            &render::FrameDelay};
}

Pacing Pacing::instant() {
    return {[](int) {}, [] {}};
}

void setCaption(QLabel* label, const QString& text) {
    label->setText(text);
    const QRect old = label->geometry();
    const int width = label->sizeHint().width();
    const int left =
        (label->alignment() & Qt::AlignRight) ? old.x() + old.width() - width : old.x();
    label->setGeometry(left, old.y(), width, old.height());
}

// What the rules show while they run on `game`: full repaints of that board, 50 ms sleeps of this
// thread and the clearing animation, all drawn at once, so that the player sees every step as it
// happens.
class Tbrolk::View final : public BoardView {
public:
    View(Tbrolk& form, const GameState& game) : form_(form), game_(game) {}
    void repaint() override { form_.paintBoard(game_.Board); }
    void pause(int milliseconds) override { form_.pacing_.sleep(milliseconds); }
    void animateCellClear(int col, int row) override { form_.AnimateCellClear(col, row); }

private:
    Tbrolk& form_;
    const GameState& game_;
};

Tbrolk::Tbrolk(UbrolkState& state, bestliste::ScoreModule& scores, const platform::Dialogs& dialogs,
               QWidget* parent)
    : QWidget(parent),
      Timer1(new QTimer(this)),
      ui_(std::make_unique<Ui::Tbrolk>()),
      state_(state),
      scores_(scores),
      dialogs_(dialogs),
      view_(std::make_unique<View>(*this, state.game)) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(platform::applicationTitle());
    setWindowIcon(programIconSet());
    pinFontsTo96Dpi(this);
    for (QLabel* label : {ui_->L1, ui_->L2, ui_->Label1, ui_->Label2, ui_->Label3})
        setCaption(label, label->text());
    ui_->Image1->setPixmap(QPixmap::fromImage(render::wallTile()));
    ui_->Image2->setPixmap(QPixmap::fromImage(render::lifeIcon()));
    for (const std::string& line : builtInCatalogue())
        ui_->ListBox1->addItem(platform::fromAnsi(line));
    setTabOrder(ui_->P2, ui_->ListBox1);
    ui_->Me1->setTabChangesFocus(true);  // Tab moves on, as from every other field
    platform::enterPressesFocusedButtons(this);
    Timer1->setInterval(kTimerIntervalMs);
    connectHandlers();
    placeAtScreenCentre();
    ui_->e_stufe->setFocus();
    FormCreate();
}

Tbrolk::~Tbrolk() = default;

void Tbrolk::connectHandlers() {
    const auto guarded = [this](auto handler) { return dialogs_.guardedSlot(this, handler); };
    connect(ui_->pb1, &PaintBox::paintRequested, this, guarded(&Tbrolk::pb1PaintRequested));
    connect(ui_->pb1, &PaintBox::mouseDown, this, guarded(&Tbrolk::pb1MouseDown));
    connect(ui_->pb1, &PaintBox::mouseMove, this, guarded(&Tbrolk::pb1MouseMove));
    connect(ui_->pb1, &PaintBox::mouseUp, this, guarded(&Tbrolk::pb1MouseUp));
    // One button each: D1 "Zurücksetzen", D2 "Spielstufe wählen", D3 "Lösung zeigen", D4
    // "Bestenliste".
    const auto clicked = &QPushButton::clicked;
    connect(ui_->b_zurueck, clicked, this, guarded(&Tbrolk::D1Click));
    connect(ui_->b_stufe, clicked, this, guarded(&Tbrolk::D2Click));
    connect(ui_->b_loesung, clicked, this, guarded(&Tbrolk::D3Click));
    connect(ui_->b_liste, clicked, this, guarded(&Tbrolk::D4Click));
    connect(Timer1, &QTimer::timeout, this, guarded(&Tbrolk::Timer1Timer));
    connect(ui_->e_spieler, &QLineEdit::textChanged, this, guarded(&Tbrolk::e_spielerChange));
}

void Tbrolk::placeAtScreenCentre() {
    if (const QScreen* desktop = screen()) {
        move(desktop->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
}

// The first showing of the window starts the game, before any input of the player is handled.
void Tbrolk::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (state_.Activated) return;
    activateWindow();
    dialogs_.guarded(this, [this] { FormActivate(); });
}

void Tbrolk::FormCreate() {
    scores_.GameTitle = platform::applicationTitle();
    scores_.Score = 0;
}

void Tbrolk::FormActivate() {
    UbrolkState& m = state_;
    m.Activated = true;
    m.Lives = 8.0;
    D2Click();
}

void Tbrolk::e_spielerChange() {
    scores_.PlayerName = ui_->e_spieler->text();
}

Tbrolk::Painted Tbrolk::paintedNow(const Grid& board) const {
    return {board, state_.Lives, ui_->pb1->size(), ui_->pb1->devicePixelRatioF()};
}

void Tbrolk::pb1Paint() {
    paintBoard(state_.game.Board);
}

void Tbrolk::paintBoard(const Grid& board) {
    painted_ = paintedNow(board);
    ui_->pb1->showPicture(render::paintBoardPicture(painted_->board, painted_->lives,
                                                    painted_->size, painted_->pixelRatio));
}

// The window system wants the board on screen: it gets the current board, as pb1Paint paints
// it. Unless the board, the lives or the box changed since pb1Paint last ran, that is the picture
// already there, which may also hold the squares of a clearing animation.
void Tbrolk::pb1PaintRequested() {
    if (painted_ && *painted_ != paintedNow(state_.game.Board)) pb1Paint();
}

void Tbrolk::AnimateCellClear(int col, int row) {
    const PixelPoint origin = BoardOrigin(ui_->pb1->width(), ui_->pb1->height());
    for (int h = 1; h <= render::kClearFrames; ++h) {
        const QRect square = render::clearFrameSquare(origin, col, row, h);
        render::drawClearFrame(ui_->pb1->picture(), square);
        ui_->pb1->showArea(square);
        pacing_.frameDelay();
    }
}

void Tbrolk::LoadLevel() {
    UbrolkState& m = state_;
    clearBoard(m.game);
    const LevelData level = findLevel(builtInCatalogue(), m.LevelNo);
    placeLevel(m.game, level);
    setCaption(ui_->L1, QStringLiteral("Spielstufe %1").arg(m.LevelNo));
    m.Solution = level.solution;
    ui_->b_loesung->setVisible(!m.Solution.empty());
    setCaption(ui_->Label2, m.Solution.empty()
                                ? QStringLiteral("Schrittzahl ?")
                                : QStringLiteral("Schrittzahl %1").arg(stepCount(m.Solution)));
    pb1Paint();
}

void Tbrolk::D2Click() {
    UbrolkState& m = state_;
    clearBoard(m.game);  // before the field is read: a field that holds no number leaves it blank
    m.LevelNo = toInt(ui_->e_stufe->text());
    if (m.LevelNo < 1) m.LevelNo = 1;
    m.LevelCount = StrToInt(builtInCatalogue().at(0));
    setCaption(ui_->Label1, QStringLiteral("%1 Spiele").arg(m.LevelCount));
    if (m.LevelNo > m.LevelCount) m.LevelNo = 1;
    LoadLevel();
}

void Tbrolk::pb1MouseDown(int x, int y) {
    pressAt(state_.game, x, y, ui_->pb1->width(), ui_->pb1->height());
}

void Tbrolk::pb1MouseMove(int x, int y) {
    if (dragTo(state_.game, *view_, x, y, ui_->pb1->width(), ui_->pb1->height()) ==
        DragResult::Release) {
        pb1MouseUp(x, y);
    }
}

void Tbrolk::pb1MouseUp(int x, int y) {
    GameState& game = state_.game;
    if (releaseAt(game, *view_, x, y, ui_->pb1->width(), ui_->pb1->height()) &&
        CountBlocks(game) == 0) {
        levelCompleted();
    }
}

void Tbrolk::levelCompleted() {
    UbrolkState& m = state_;
    Timer1->stop();
    QCoreApplication::processEvents();
    dialogs_.showMessage(this,
                         QStringLiteral("Gratulation! Spielstufe %1 ist gelöst!").arg(m.LevelNo));
    scores_.Score += static_cast<qint32>(m.Solution.size()) + m.LevelNo;
    if (m.LevelNo % 10 == 0) m.Lives += 1.0;
    ++m.LevelNo;
    if (m.LevelNo > m.LevelCount) m.LevelNo = 1;
    ui_->e_stufe->setText(QString::number(m.LevelNo));
    setCaption(ui_->L1, QStringLiteral("Spielstufe %1").arg(m.LevelNo));
    D2Click();
}

void Tbrolk::D1Click() {
    UbrolkState& m = state_;
    m.Lives -= 0.5;
    if (m.Lives < 0) m.Lives = 0;
    if (m.Lives == 0) endRun();
    LoadLevel();
}

void Tbrolk::endRun() {
    UbrolkState& m = state_;
    if (scores_.Score < 0) scores_.Score = 0;
    if (scores_.Score > 0) bestliste::openBestenliste(this, scores_, dialogs_);
    scores_.Score = 0;
    m.Lives = 8.0;
    m.LevelNo = 1;
    ui_->e_stufe->setText(QStringLiteral("1"));
    setCaption(ui_->L1, QStringLiteral("Spielstufe 1"));
}

void Tbrolk::D3Click() {
    UbrolkState& m = state_;
    if (Timer1->isActive()) {
        Timer1->stop();
    } else {
        Timer1->start();
    }
    if (!Timer1->isActive()) {
        ui_->b_loesung->setText(QStringLiteral("Lösung zeigen"));
        return;
    }
    m.Lives -= 0.8;
    {
        // A run that ends here opens the high-score window; no tick may play moves behind it
        // on the board the run left.
        m.DemoStarting = true;
        const auto startDone = qScopeGuard([&m] { m.DemoStarting = false; });
        D1Click();
    }
    m.DemoStep = 0;
    ui_->b_loesung->setText(QStringLiteral("Stopp"));
    ui_->e_stufe->setFocus();
}

void Tbrolk::Timer1Timer() {
    UbrolkState& m = state_;
    if (m.DemoStarting) return;
    const std::optional<Move> move = parseMove(m.Solution, m.DemoStep);
    if (!move) {
        // The moves ran out before the board was clear (the player changed it meanwhile).
        Timer1->stop();
        ui_->b_loesung->setText(QStringLiteral("Lösung zeigen"));
        return;
    }
    ++m.DemoStep;
    automatic(*move);
}

void Tbrolk::automatic(const Move& move) {
    GameState& game = state_.game;
    playStoredMove(game, *view_, move);
    if (CountBlocks(game) > 0) return;
    Timer1->stop();
    QCoreApplication::processEvents();
    ui_->b_loesung->setText(QStringLiteral("Demonstration"));
    dialogs_.showMessage(this, QStringLiteral("Das Puzzle ist gelöst!"));
    D2Click();
}

void Tbrolk::D4Click() {
    bestliste::openBestenliste(this, scores_, dialogs_);
}

}  // namespace brolk::game
