// The New Game dialog alone on a real display, with two games found on the network, for the test
// that picks one with the X server's own mouse. Where the lines are and what the dialog was left
// with go to the file GEMINO_REPORT names.
#include "found_games.h"
#include "game/new_game_dlg.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTimer>

namespace gemino {
namespace {

void Report(const QByteArray& line) {
  QFile file(qEnvironmentVariable("GEMINO_REPORT"));
  if (file.open(QIODevice::Append)) file.write(line + '\n');
}

}  // namespace
}  // namespace gemino

int main(int argc, char** argv) {
  using namespace gemino;
  QApplication app(argc, argv);
  CNewGameDlg dlg;
  QObject::connect(&dlg, &QDialog::finished, [&dlg](int result) {
    Report(QStringLiteral("done %1 mode %2 role %3 address %4")
               .arg(result)
               .arg(dlg.m_nGameMode ? static_cast<int>(*dlg.m_nGameMode) : -1)
               .arg(dlg.m_nRole ? static_cast<int>(*dlg.m_nRole) : -1)
               .arg(QString::fromStdString(dlg.m_strServerAddress))
               .toUtf8());
    QCoreApplication::quit();
  });
  dlg.show();
  // After whatever the browser of the dialog says at its start: no daemon answers here.
  QTimer::singleShot(500, &dlg, [&dlg] {
    dlg.ShowGames({test::FoundGame("anna", "Anna", "192.0.2.5"),
                   test::FoundGame("bob", "Bob", "2001:db8::7")},
                  true);
    QListWidget& list = dlg.Games();
    for (int row = 0; row < list.count(); ++row) {
      const QPoint at = list.viewport()->mapToGlobal(list.visualItemRect(list.item(row)).center());
      Report(QStringLiteral("row %1 at %2 %3").arg(row).arg(at.x()).arg(at.y()).toUtf8());
    }
  });
  return QApplication::exec();
}
