// Game → Best Results: the list, and Clear after a question.
#include "game/best_results_dlg.h"

#include "game/new_game_dlg.h"
#include "platform/text.h"
#include "res/game_resources.h"

#include <QCoreApplication>
#include <QString>

namespace {

constexpr const char* kAloneLine =
    QT_TRANSLATE_NOOP("gemino", "%1, alone: fewest moves %2, shortest time %3");
constexpr const char* kComputerLine =
    QT_TRANSLATE_NOOP("gemino", "%1, against the computer (%2): fewest moves %3, shortest time %4");
constexpr const char* kNoResults = QT_TRANSLATE_NOOP("gemino", "No results yet.");
constexpr const char* kClearQuestion =
    QT_TRANSLATE_NOOP("gemino", "Clear all best results? This cannot be undone.");

}  // namespace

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

BEGIN_MESSAGE_MAP(CBestResultsDlg, CDialog)
  ON_BN_CLICKED(IDC_BEST_CLEAR, &CBestResultsDlg::OnClear)
END_MESSAGE_MAP()

CBestResultsDlg::CBestResultsDlg(CBestResults& results, CWnd* pParent)
    : CDialog(res::kBestResultsDialog, pParent), m_results(results) {}

std::string CBestResultsDlg::FormatLine(const BestKey& key, const BestResult& result) {
  const QString set = QString::fromStdString(CardSetName(key.cardSet));
  const QString time = QString::fromStdString(FormatGameTime(result.ms));
  if (key.level == RESULT_ALONE) {
    return TrQ(kAloneLine).arg(set).arg(result.moves).arg(time).toStdString();
  }
  return TrQ(kComputerLine)
      .arg(set, QString::fromStdString(LevelName(key.level)))
      .arg(result.moves)
      .arg(time)
      .toStdString();
}

CListBox& CBestResultsDlg::Results() const {
  return *GetDlgItemAs<CListBox>(IDC_BEST_LIST);
}

bool CBestResultsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  FillList();
  return true;
}

void CBestResultsDlg::FillList() {
  while (Results().GetCount() > 0) Results().DeleteString(0);
  for (const auto& [key, result] : m_results.All()) Results().AddString(FormatLine(key, result));
  if (m_results.All().empty()) Results().AddString(Tr(kNoResults));
  if (CWnd* clear = GetDlgItem(IDC_BEST_CLEAR)) clear->EnableWindow(!m_results.All().empty());
}

void CBestResultsDlg::OnClear() {
  const std::string caption = Tr(res::kBestResultsDialog.caption);
  if (MessageBox(Tr(kClearQuestion).c_str(), caption.c_str(), MB_YESNO) != IDYES) {
    return;
  }
  m_results.Clear();
  const std::string error = m_results.Save();
  if (!error.empty()) MessageBox(error.c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
  FillList();
}
