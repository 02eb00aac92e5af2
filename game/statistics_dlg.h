// Game → Statistics: every kind of game played with its figures, sortable by any column, and a
// way to reset them.
#pragma once

#include "game/statistics.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace gemino {

class CStatisticsDlg : public QDialog {
 public:
  // The table's columns, in their order.
  enum Column {
    kCardSet,
    kBoard,
    kGroup,
    kOpponent,
    kPlayed,
    kWon,
    kLost,
    kLongestStreak,
    kCurrentStreak,
    kFewestMoves,
    kShortestTime,
    kColumns
  };

  explicit CStatisticsDlg(CStatistics& statistics, QWidget* parent = nullptr);

  QTableView& Table() const { return *m_pTable; }
  QPushButton& CloseButton() const { return *m_pClose; }
  QPushButton& ResetButton() const { return *m_pReset; }

 private:
  // Asks first; then empties the table and writes it, reporting a failure to write.
  void OnReset();
  void Fill();

  CStatistics& m_statistics;
  QStandardItemModel* m_pModel;
  QTableView* m_pTable;
  QLabel* m_pEmpty;
  QPushButton* m_pClose;
  QPushButton* m_pReset;
};

}  // namespace gemino
