// Game → Best Results: the best results listed per card set and game kind, and a way to clear
// them.
#pragma once

#include "game/best_results.h"

#include <QDialog>

#include <cstdint>
#include <string>

class QListWidget;
class QPushButton;

namespace gemino {

class CBestResultsDlg : public QDialog {
 public:
  explicit CBestResultsDlg(CBestResults& results, QWidget* parent = nullptr);

  // One line of the list for a record, as the player reads it: each record with who set it and
  // when, where the file knows.
  static std::string FormatLine(const BestKey& key, const BestResult& result);

  QListWidget& Results() const { return *m_pList; }
  QPushButton& CloseButton() const { return *m_pClose; }
  QPushButton& ClearButton() const { return *m_pClear; }

 private:
  // Asks first; then empties the table and writes it, reporting a failure to write.
  void OnClear();
  void FillList();
  void SizeList();

  CBestResults& m_results;
  QListWidget* m_pList;
  QPushButton* m_pClose;
  QPushButton* m_pClear;
};

// A day kept with a record ("yyyy-MM-dd") as the player reads it; empty for one that is not a day.
std::string FormatRecordDay(const std::string& day);

// A time of the stopwatch as the player reads it: minutes and seconds, hours when there are any.
std::string FormatGameTime(std::int32_t ms);

}  // namespace gemino
