// Another copy of the game for the best results tests: it reads the results in a folder, records
// one finished game and saves, as a game that has just ended does. Prints what the player would
// be told.
#include "game/best_results.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

// Arguments: folder, card set, level, moves, milliseconds.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 6) return 2;
  gemino::CBestResults results(QString::fromLocal8Bit(argv[1]));
  std::string report = results.Load();
  const gemino::BestKey key{std::atoi(argv[2]), std::atoi(argv[3])};
  results.Record(key, std::atoi(argv[4]), std::atoi(argv[5]));
  report += results.Save();
  std::fputs(report.c_str(), stdout);
  return report.empty() ? 0 : 1;
}
