// Game → Best Results: the list, and Clear after a question.
#include "game/best_results_dlg.h"

#include "game/new_game_dlg.h"
#include "platform/access_keys.h"
#include "platform/prompts.h"
#include "platform/text.h"

#include <QDate>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

namespace gemino {

namespace {

constexpr const char* kTitle = QT_TRANSLATE_NOOP("gemino", "Best Results");
constexpr const char* kClose = QT_TRANSLATE_NOOP("gemino", "Close");
constexpr const char* kClear = QT_TRANSLATE_NOOP("gemino", "Clear");
constexpr const char* kAloneLine =
    QT_TRANSLATE_NOOP("gemino", "%1, alone: fewest moves %2, shortest time %3");
constexpr const char* kComputerLine =
    QT_TRANSLATE_NOOP("gemino", "%1, against the computer (%2): fewest moves %3, shortest time %4");
// How a record's day is written (Qt's date format: d day, M month, MMM its short name, yyyy).
constexpr const char* kDayFormat = QT_TRANSLATE_NOOP("gemino", "d MMM yyyy");
constexpr const char* kNoResults = QT_TRANSLATE_NOOP("gemino", "No results yet.");
constexpr const char* kClearQuestion =
    QT_TRANSLATE_NOOP("gemino", "Clear all best results? This cannot be undone.");

// The list shows this many lines, each whole, without scrolling sideways.
constexpr int kShownLines = 10;
constexpr int kShownCharacters = 60;
// The list is as wide as a line with names this long; a longer name scrolls.
constexpr const char* kSampleName = "Player Name Long";

// A record's figure with who set it and when, as far as the file knows them.
QString WithHolder(const QString& figure, const std::string& by, const std::string& on) {
  QStringList holder;
  if (!by.empty()) holder << QString::fromStdString(by);
  if (const std::string day = FormatRecordDay(on); !day.empty()) {
    holder << QString::fromStdString(day);
  }
  if (holder.isEmpty()) return figure;
  return QStringLiteral("%1 (%2)").arg(figure, holder.join(QStringLiteral(", ")));
}

}  // namespace

std::string FormatRecordDay(const std::string& day) {
  const QDate date = QDate::fromString(QString::fromStdString(day), Qt::ISODate);
  return date.isValid() ? date.toString(TrQ(kDayFormat)).toStdString() : std::string();
}

std::string FormatGameTime(std::int32_t ms) {
  const std::int32_t seconds = ms < 0 ? 0 : ms / 1000;
  const int h = seconds / 3600;
  const int m = seconds / 60 % 60;
  const int s = seconds % 60;
  const QString text =
      h > 0 ? QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QChar('0')).arg(s, 2, 10, QChar('0'))
            : QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QChar('0'));
  return text.toStdString();
}

CBestResultsDlg::CBestResultsDlg(CBestResults& results, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_results(results),
      m_pList(new QListWidget),
      m_pClose(new QPushButton(TrQ(kClose))),
      m_pClear(new QPushButton(TrQ(kClear))) {
  setWindowTitle(TrQ(kTitle));
  m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
  m_pList->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  // Only a name longer than the list was made for needs it.
  m_pList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_pClear);
  buttons->addStretch();
  buttons->addWidget(m_pClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pList);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  m_pClose->setDefault(true);
  platform::GiveAccessKeys({m_pClose, m_pClear});
  setTabOrder(m_pList, m_pClose);
  setTabOrder(m_pClose, m_pClear);
  connect(m_pClose, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_pClear, &QPushButton::clicked, this, [this] { OnClear(); });
  FillList();
  SizeList();
  m_pList->setFocus();
}

std::string CBestResultsDlg::FormatLine(const BestKey& key, const BestResult& result) {
  const QString set = QString::fromStdString(CardSetName(key.cardSet));
  const QString moves = WithHolder(QString::number(result.moves), result.movesBy, result.movesOn);
  const QString time =
      WithHolder(QString::fromStdString(FormatGameTime(result.ms)), result.timeBy, result.timeOn);
  // Filled in one go: a player's name is never read for places to fill.
  if (key.level == RESULT_ALONE) return TrQ(kAloneLine).arg(set, moves, time).toStdString();
  return TrQ(kComputerLine)
      .arg(set, QString::fromStdString(LevelName(key.level)), moves, time)
      .toStdString();
}

void CBestResultsDlg::FillList() {
  m_pList->clear();
  for (const auto& [key, result] : m_results.All()) {
    m_pList->addItem(QString::fromStdString(FormatLine(key, result)));
  }
  if (m_results.All().empty()) m_pList->addItem(TrQ(kNoResults));
  m_pClear->setEnabled(!m_results.All().empty());
}

void CBestResultsDlg::SizeList() {
  // Wide enough for the longest line there can be in this language, whatever is listed now.
  const QFontMetrics fm(m_pList->font());
  int widest = fm.averageCharWidth() * kShownCharacters;
  for (int set = 0; !CardSetName(set).empty(); ++set) {
    for (int level = RESULT_ALONE; level < COMPUTER_LEVELS; ++level) {
      const BestResult sample{9999,         359999000,   kSampleName,
                              "2000-12-30", kSampleName, "2000-12-30"};
      const QString line = QString::fromStdString(FormatLine({set, level}, sample));
      widest = std::max(widest, fm.horizontalAdvance(line));
    }
  }
  const int frame = 2 * m_pList->frameWidth();
  const int room = m_pList->verticalScrollBar()->sizeHint().width() + 2 * fm.averageCharWidth();
  m_pList->setFixedSize(
      widest + room + frame,
      std::max(fm.lineSpacing(), m_pList->sizeHintForRow(0)) * kShownLines + frame);
}

void CBestResultsDlg::OnClear() {
  const QString title = TrQ(kTitle);
  if (platform::ShowMessage({TrQ(kClearQuestion), title, platform::MessageKind::Plain, true,
                             this}) != platform::Answer::Yes) {
    return;
  }
  m_results.Clear();
  const std::string error = m_results.Save();
  if (!error.empty()) {
    platform::ShowMessage(
        {QString::fromStdString(error), title, platform::MessageKind::Warning, false, this});
  }
  FillList();
}

}  // namespace gemino
