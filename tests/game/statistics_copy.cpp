// Another copy of the game for the statistics tests: it reads the statistics in a folder, counts
// finished games and saves, as a game that has just ended does. Prints what the player would be
// told.
#include "game/statistics.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Arguments: folder, card set, level, outcome (won, lost or drawn), moves, milliseconds, and how
// many such games; "forever" saves game after game, saying "saved" after each, until killed.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 8) return 2;
  gemino::CStatistics statistics(QString::fromLocal8Bit(argv[1]));
  std::string report = statistics.Load();
  const gemino::StatsKey key{std::atoi(argv[2]), 10, 7, 2, std::atoi(argv[3])};
  const gemino::GameOutcome outcome = std::strcmp(argv[4], "won") == 0 ? gemino::GameOutcome::Won
                                      : std::strcmp(argv[4], "lost") == 0
                                          ? gemino::GameOutcome::Lost
                                          : gemino::GameOutcome::Drawn;
  const bool endless = std::strcmp(argv[7], "forever") == 0;
  for (int game = 0; endless || game < std::atoi(argv[7]); ++game) {
    statistics.Record(key, outcome, std::atoi(argv[5]), std::atoi(argv[6]), "Copy", "2026-01-01");
    if (endless) {
      const std::string error = statistics.Save();
      report += error;
      // Only a save that reached the file is told: the test counts on those being kept.
      if (error.empty()) std::printf("saved\n");
      std::fflush(stdout);
    }
  }
  report += statistics.Save();
  std::fputs(report.c_str(), stdout);
  return report.empty() ? 0 : 1;
}
