#include "bestliste/tbestenliste.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextBlockFormat>
#include <QTextCursor>

#include "bestliste/highscores.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "ui_bestliste.h"

namespace brolk::bestliste {

namespace {

constexpr int kLineHeight = 16;    // of the list and of the rank numbers beside it
constexpr int kTabStopChars = 15;  // average character widths between the list's columns
constexpr int kFontPixels = 13;
constexpr int kHeadingPixels = 16;

// Paints the list's lines 16 pixels high, with TABs stepping to the next column.
class TabStopDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), kLineHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QString text = item.text;
        item.text.clear();
        const QWidget* view = option.widget;
        view->style()->drawControl(QStyle::CE_ItemViewItem, &item, painter, view);
        QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
        layout.setWrapMode(QTextOption::NoWrap);
        layout.setTabStopDistance(kTabStopChars * item.fontMetrics.averageCharWidth());
        const bool selected = item.state & QStyle::State_Selected;
        painter->save();
        painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(QRectF(item.rect.adjusted(2, 0, 0, 0)), text, layout);
        painter->restore();
    }
};

// Hands Enter and Esc to the window's shortcuts even in the multi-line rank field, which would
// otherwise keep Enter for a line break.
class ShortcutKeysFirst : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
    }
};

// A right click on the list opens the window's menu and leaves the selection where it is (a
// list box selects with the left button only).
class RightClickKeepsSelection : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
            type != QEvent::MouseButtonRelease && type != QEvent::MouseMove) {
            return false;
        }
        const auto* mouse = static_cast<QMouseEvent*>(event);
        return mouse->button() == Qt::RightButton ||
               (type == QEvent::MouseMove && mouse->buttons() == Qt::RightButton);
    }
};

// Verdana (DejaVu Sans) 13 pixels on every control, the heading 16; each control's own weight and
// slant stay. Set on each control itself: a style sheet fixes a control's font when it first
// polishes it, so a font that only the window sets could arrive at some controls and not others.
void setFontsInPixels(QWidget* window) {
    const auto sized = [](QFont font, int pixels) {
        font.setFamily(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(pixels);
        return font;
    };
    window->setFont(sized(window->font(), kFontPixels));
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const bool heading = control->objectName() == QLatin1String("P4");
        control->setFont(sized(control->font(), heading ? kHeadingPixels : kFontPixels));
    }
}

QString rankNumbers() {
    QStringList ranks;
    for (int rank = 1; rank <= kRanks; ++rank) {
        ranks << QString::number(rank).rightJustified(2, QLatin1Char(' '));
    }
    return ranks.join(QLatin1Char('\n'));
}

}  // namespace

TBestenliste::TBestenliste(ScoreModule& module, const platform::Dialogs& dialogs, Clock today,
                           QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::TBestenliste>()),
      module_(module),
      dialogs_(dialogs),
      today_(std::move(today)) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(size());
    move(561, 4);

    setFontsInPixels(this);
    ui_->L1->adjustSize();  // a label sizes itself to its text: all of "Spielername" in bold 13 px

    ui_->Memo1->setPlainText(rankNumbers());
    QTextCursor all(ui_->Memo1->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat lines;
    lines.setLineHeight(kLineHeight, QTextBlockFormat::FixedHeight);
    all.mergeBlockFormat(lines);
    ui_->Memo1->document()->setDocumentMargin(0);
    ui_->Memo1->installEventFilter(new ShortcutKeysFirst(this));
    ui_->Memo1->setTabChangesFocus(true);

    ui_->LB1->setItemDelegate(new TabStopDelegate(ui_->LB1));
    ui_->LB1->viewport()->installEventFilter(new RightClickKeepsSelection(this));
    // Return and the keypad's Enter both close; the menu names the first: "Enter", as the
    // keyboards of the desktop the window was made for label the key.
    ui_->M2->setShortcuts({QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)});
    PM1 = new QMenu(this);
    PM1->addAction(ui_->M2);
    PM1->addAction(ui_->M1);
    ui_->P1->setFocus();
    platform::enterPressesFocusedButtons(this);

    connectHandlers();
    dialogs_.guarded(this, [this] { FormCreate(); });
}

TBestenliste::~TBestenliste() = default;

void TBestenliste::connectHandlers() {
    const auto guarded = [this](auto handler) { return dialogs_.guardedSlot(this, handler); };
    // The handlers' numbers cross the buttons': Button1 "Löschen" runs D2Click; Button2
    // "Schließen" and the menu's "Schließen" (Enter) and "ende" (Esc) run D1Click; Button3
    // "Spielername übernehmen" runs D3Click.
    const auto clicked = &QPushButton::clicked;
    connect(ui_->Button1, clicked, this, guarded(&TBestenliste::D2Click));
    connect(ui_->Button2, clicked, this, guarded(&TBestenliste::D1Click));
    connect(ui_->M2, &QAction::triggered, this, guarded(&TBestenliste::D1Click));
    connect(ui_->M1, &QAction::triggered, this, guarded(&TBestenliste::D1Click));
    connect(ui_->Button3, clicked, this, guarded(&TBestenliste::D3Click));
    connect(ui_->Edit1, &QLineEdit::textChanged, this, guarded(&TBestenliste::Edit1Change));
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PM1->popup(mapToGlobal(pos)); });
}

void TBestenliste::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (activated_) return;
    activated_ = true;
    dialogs_.guarded(this, [this] { FormActivate(); });
}

void TBestenliste::FormCreate() {
    Load();
}

void TBestenliste::Load() {
    if (module_.GameTitle.isEmpty()) module_.GameTitle = QStringLiteral("Morvakuhl");
    ui_->P4->setText(module_.GameTitle);
    module_.NewEntryIndex = -1;
    ui_->LB1->clear();
    const LoadedList loaded =
        loadHighScores(scoreFilePath(), module_.GameTitle, module_.HighScoreTable);
    loadedLines_ = loaded.lines;
    ui_->LB1->addItems(loaded.lines);
    if (!loaded.problems.isEmpty()) {
        dialogs_.showErrorBox(this, loaded.problems.join(QStringLiteral(".\n")));
    }
}

void TBestenliste::FormActivate() {
    ui_->Edit1->setText(module_.PlayerName);
    if (module_.Score <= 0) return;
    const int rank = rankOf(module_.Score);
    for (int below = kRanks; below >= rank; --below) {
        module_.HighScoreTable[below + 1] = module_.HighScoreTable[below];
    }
    const QString text = todayText(today_()) + QLatin1Char('\t') + lineSafeName(module_.PlayerName);
    module_.HighScoreTable[rank] = {module_.Score, text};
    insertNewLine(rank, HighScoreLine(module_.Score, text));
}

// The first rank whose score is not above `score`, so that a tie goes above the older entry;
// kSpillRank when all are above.
int TBestenliste::rankOf(qint32 score) const {
    int rank = 1;
    while (rank <= kRanks && module_.HighScoreTable[rank].score > score) ++rank;
    return rank;
}

void TBestenliste::insertNewLine(int rank, const QString& line) {
    int position = 0;
    if (ui_->LB1->count() > 0) {
        if (rank == kSpillRank) return;
        position = std::min(rank - 1, ui_->LB1->count());
    }
    ui_->LB1->insertItem(position, line);
    ui_->LB1->setCurrentRow(position);
    module_.NewEntryIndex = position;
}

void TBestenliste::D1Click() {
    // A list that could not be saved is reported, and the window closes all the same.
    dialogs_.guarded(this, [this] { Save(); });
    module_.Score = 0;
    accept();
}

void TBestenliste::Save() {
    QStringList lines;
    for (int row = 0; row < ui_->LB1->count(); ++row) lines << ui_->LB1->item(row)->text();
    saveHighScores(scoreFilePath(), module_.GameTitle, loadedLines_, lines);
}

void TBestenliste::D2Click() {
    if (!dialogs_.askYesNo(this, QStringLiteral("Wirklich löschen?"))) return;
    const int kept = ui_->CB1->isChecked() ? 1 : 0;
    if (kept == 1 && ui_->LB1->count() <= 1) return;
    while (ui_->LB1->count() > kept) delete ui_->LB1->takeItem(kept);
    for (int rank = kept + 1; rank <= kRanks; ++rank) module_.HighScoreTable[rank] = {};
}

void TBestenliste::D3Click() {
    module_.PlayerName = ui_->Edit1->text();
    const int position = module_.NewEntryIndex;
    if (position < 0 || position >= ui_->LB1->count()) return;
    QListWidgetItem* item = ui_->LB1->takeItem(position);
    QString line = item->text();
    delete item;
    while (!line.isEmpty() && !line.endsWith(QLatin1Char('\t'))) line.chop(1);
    const QString name = lineSafeName(module_.PlayerName);
    ui_->LB1->insertItem(position, line + name);
    ui_->LB1->clearSelection();
    module_.HighScoreTable[position + 1].text = todayText(today_()) + QLatin1Char('\t') + name;
}

void TBestenliste::Edit1Change() {
    module_.PlayerName = ui_->Edit1->text();
}

}  // namespace brolk::bestliste
