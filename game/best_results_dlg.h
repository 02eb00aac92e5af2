// Game → Best Results: the best results listed per card set and game kind, and a way to clear
// them.
#pragma once

#include "game/best_results.h"
#include "platform/dialog.h"

#include <string>

class CBestResultsDlg : public CDialog {
 public:
  CBestResultsDlg(CBestResults& results, CWnd* pParent = nullptr);

  // One line of the list for a record, as the player reads it.
  static std::string FormatLine(const BestKey& key, const BestResult& result);

  // The list of results; there while the dialog has its window.
  CListBox& Results() const;

 protected:
  bool OnInitDialog() override;
  // Asks first; then empties the table and writes it, reporting a failure to write.
  void OnClear();

  DECLARE_MESSAGE_MAP()

 private:
  void FillList();

  CBestResults& m_results;
};

// A time of the stopwatch as the player reads it: minutes and seconds, hours when there are any.
std::string FormatGameTime(std::int32_t ms);
