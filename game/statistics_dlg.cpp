// Game → Statistics: the table of kinds of game with their figures, and Reset after a question.
#include "game/statistics_dlg.h"

#include "game/best_results_dlg.h"
#include "game/new_game_dlg.h"
#include "platform/access_keys.h"
#include "platform/prompts.h"
#include "platform/text.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStringList>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace gemino {

namespace {

// This title serves the window, the table's accessible name and both message boxes of Reset. These
// texts are only marked for translation here and are translated through TrQ where they are shown.
constexpr const char* kTitle = QT_TRANSLATE_NOOP("gemino", "Statistics");
constexpr const char* kClose = QT_TRANSLATE_NOOP("gemino", "Close");
constexpr const char* kReset = QT_TRANSLATE_NOOP("gemino", "Reset");
constexpr const char* kNoGames = QT_TRANSLATE_NOOP("gemino", "No games yet.");
constexpr const char* kResetQuestion =
    QT_TRANSLATE_NOOP("gemino", "Reset all statistics? This cannot be undone.");
// A board's size: %1 columns by %2 rows.
constexpr const char* kBoardSize = QT_TRANSLATE_NOOP("gemino", "%1 x %2");
constexpr const char* kAlone = QT_TRANSLATE_NOOP("gemino", "Alone");
// %1 is the computer's level.
constexpr const char* kComputer = QT_TRANSLATE_NOOP("gemino", "Computer (%1)");
// The array is sized by kColumns, so the headers must stay in the order of the Column enum, which
// Fill's cells also follow.
constexpr std::array<const char*, CStatisticsDlg::kColumns> kHeaders = {
    QT_TRANSLATE_NOOP("gemino", "Card set"),       QT_TRANSLATE_NOOP("gemino", "Board"),
    QT_TRANSLATE_NOOP("gemino", "Group"),          QT_TRANSLATE_NOOP("gemino", "Opponent"),
    QT_TRANSLATE_NOOP("gemino", "Played"),         QT_TRANSLATE_NOOP("gemino", "Won"),
    QT_TRANSLATE_NOOP("gemino", "Lost"),           QT_TRANSLATE_NOOP("gemino", "Longest streak"),
    QT_TRANSLATE_NOOP("gemino", "Current streak"), QT_TRANSLATE_NOOP("gemino", "Fewest moves"),
    QT_TRANSLATE_NOOP("gemino", "Shortest time")};

// Room left by an 800 x 600 screen's panels and the window's frame.
constexpr int kMaxWidth = 760;
constexpr int kMaxHeight = 520;

// A record's figure with who set it and when, as far as the file knows them.
QString WithHolder(const QString& figure, const std::string& by, const std::string& on) {
  // For example, a figure "12" with a name and a formatted day reads "12 (name, day)", and with
  // neither it reads just "12".
  QStringList holder;
  if (!by.empty()) holder << QString::fromStdString(by);
  // The day is shown only when FormatRecordDay turns it into non-empty text; a name can stand
  // without it.
  if (const std::string day = FormatRecordDay(on); !day.empty()) {
    holder << QString::fromStdString(day);
  }
  if (holder.isEmpty()) return figure;
  return QStringLiteral("%1 (%2)").arg(figure, holder.join(QStringLiteral(", ")));
}

// A cell showing `text` and sorted by `order`.
QStandardItem* Item(const QString& text, const QVariant& order, bool number) {
  auto* item = new QStandardItem(text);
  // The constructor makes Qt::UserRole the sort role, so columns sort by this value and not by the
  // text: a "10 x 7" board sorts as 70, a time by its milliseconds.
  item->setData(order, Qt::UserRole);
  item->setEditable(false);
  if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

// A plain figure: shown as its number, sorted by its value and right-aligned so the digits line
// up.
QStandardItem* Count(std::int32_t n) {
  return Item(QString::number(n), n, true);
}

}  // namespace

// The model belongs to the dialog from the start; the table, label and buttons become its children
// once the layout below holds them.
CStatisticsDlg::CStatisticsDlg(CStatistics& statistics, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_statistics(statistics),
      m_pModel(new QStandardItemModel(this)),
      m_pTable(new QTableView),
      m_pEmpty(new QLabel(TrQ(kNoGames))),
      m_pClose(new QPushButton(TrQ(kClose))),
      m_pReset(new QPushButton(TrQ(kReset))) {
  setWindowTitle(TrQ(kTitle));
  QStringList headers;
  for (const char* header : kHeaders) headers << TrQ(header);
  m_pModel->setHorizontalHeaderLabels(headers);
  m_pModel->setSortRole(Qt::UserRole);
  m_pTable->setModel(m_pModel);
  m_pTable->setAccessibleName(TrQ(kTitle));
  m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
  m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_pTable->setTabKeyNavigation(false);
  m_pTable->verticalHeader()->hide();
  m_pTable->setSortingEnabled(true);
  // This sets the sort indicator that Fill reads back, so the first fill is ordered by card set,
  // ascending.
  m_pTable->sortByColumn(kCardSet, Qt::AscendingOrder);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_pReset);
  buttons->addStretch();
  buttons->addWidget(m_pClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pEmpty);
  layout->addWidget(m_pTable);
  layout->addLayout(buttons);

  m_pClose->setDefault(true);
  platform::GiveAccessKeys({m_pClose, m_pReset});
  // Tab goes from the table to Close and then to Reset, whatever order the layout places them in.
  setTabOrder(m_pTable, m_pClose);
  setTabOrder(m_pClose, m_pReset);
  connect(m_pClose, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_pReset, &QPushButton::clicked, this, [this] { OnReset(); });
  // Fill has to run before the sizing below, because the header's length depends on the columns it
  // sizes to their contents.
  Fill();

  // As large as the table wants, within what a small screen holds; the rest scrolls.
  const int width = m_pTable->verticalScrollBar()->sizeHint().width() +
                    m_pTable->horizontalHeader()->length() + 2 * m_pTable->frameWidth();
  // Example: a 700-pixel header, a 15-pixel scroll bar and a 1-pixel frame give 717, under the 720
  // cap that keeps the dialog's margins within kMaxWidth; a wider table stops at 720 and scrolls.
  m_pTable->setMinimumWidth(std::min(width, kMaxWidth - 40));
  // The extra 200 pixels give rows room beyond the layout's hint, and the window is still never
  // taller than kMaxHeight.
  resize(std::min(sizeHint().width(), kMaxWidth), std::min(sizeHint().height() + 200, kMaxHeight));
  m_pTable->setFocus();
}

void CStatisticsDlg::Fill() {
  // Removing the rows of an earlier fill lets OnReset call this again without doubling them.
  m_pModel->removeRows(0, m_pModel->rowCount());
  int row = 0;
  // All() is a std::map ordered by StatsKey, so rows arrive in key order; the sort at the end then
  // applies whatever column the player chose.
  for (const auto& [key, entry] : m_statistics.All()) {
    const bool alone = key.level == RESULT_ALONE;
    const QString opponent =
        alone ? TrQ(kAlone) : TrQ(kComputer).arg(QString::fromStdString(LevelName(key.level)));
    // The cells follow the Column enum. The first four describe the kind of game and sort by its
    // key fields, so the opponent sorts by level, with RESULT_ALONE wherever its value falls.
    QList<QStandardItem*> items{
        Item(QString::fromStdString(CardSetName(key.cardSet)), key.cardSet, false),
        Item(TrQ(kBoardSize).arg(key.columns).arg(key.rows), key.columns * key.rows, false),
        Item(QString::number(key.groupSize), key.groupSize, true),
        Item(opponent, key.level, false),
        Count(entry.played),
        Count(entry.won),
        Count(entry.lost),
        Count(entry.longestStreak),
        Count(entry.streak)};
    if (entry.HasBest()) {
      const BestResult& best = entry.best;
      items << Item(WithHolder(QString::number(best.moves), best.movesBy, best.movesOn), best.moves,
                    true)
            << Item(WithHolder(QString::fromStdString(FormatGameTime(best.ms)), best.timeBy,
                               best.timeOn),
                    best.ms, true);
    } else {
      // No won game: sorted after every figure.
      items << Item({}, INT32_MAX, true) << Item({}, INT32_MAX, true);
    }
    m_pModel->insertRow(row++, items);
  }
  // Rows inserted by hand are not placed by the view, so the model is sorted again by the column
  // and direction the header currently shows.
  m_pModel->sort(m_pTable->horizontalHeader()->sortIndicatorSection(),
                 m_pTable->horizontalHeader()->sortIndicatorOrder());
  m_pTable->resizeColumnsToContents();
  const bool empty = m_statistics.All().empty();
  m_pEmpty->setVisible(empty);
  m_pReset->setEnabled(!empty);
}

void CStatisticsDlg::OnReset() {
  const QString title = TrQ(kTitle);
  // Only Yes goes on; any other answer leaves the statistics and the file as they were.
  if (platform::ShowMessage({TrQ(kResetQuestion), title, platform::MessageKind::Plain, true,
                             this}) != platform::Answer::Yes) {
    return;
  }
  // Clearing first makes the following Save replace the file's figures instead of adding the
  // recorded games to them.
  m_statistics.Clear();
  const std::string error = m_statistics.Save();
  // A failed save is only reported; the refill below still shows the table emptied in memory.
  if (!error.empty()) {
    platform::ShowMessage(
        {QString::fromStdString(error), title, platform::MessageKind::Warning, false, this});
  }
  // Refilling from the now empty table shows the no-games label and disables Reset.
  Fill();
}

}  // namespace gemino
