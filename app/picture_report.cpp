// Missing pictures: the box that names them and the quit that follows.
#include "app/picture_report.h"

#include "platform/prompts.h"
#include "platform/quit.h"
#include "platform/text.h"

#include <QApplication>
#include <QMainWindow>
#include <QStringList>
#include <QWidget>

namespace gemino {
namespace {

// The details after the box's first line; %1 is a folder, a list of them or of files, or a count.
constexpr const char* kLookedIn = QT_TRANSLATE_NOOP("gemino", "Looked in the folder %1");
constexpr const char* kLookedInFolders = QT_TRANSLATE_NOOP("gemino", "Looked in the folders %1");
constexpr const char* kMissingFiles =
    QT_TRANSLATE_NOOP("gemino", "Missing or unreadable files: %1");
constexpr const char* kMoreFiles = QT_TRANSLATE_NOOP("gemino", "and %n more");
constexpr const char* kUnreadableFolder =
    QT_TRANSLATE_NOOP("gemino", "(the folder cannot be read)");
// So many files are named one by one; a whole set missing would not fit a box.
constexpr std::size_t kNamedFiles = 5;

}  // namespace

QString MissingPicturesText(const MissingPictures& report) {
  QStringList named;
  for (std::size_t i = 0; i < report.files.size() && i < kNamedFiles; ++i)
    named << QString::fromStdString(report.files[i]);
  QString list = named.join(QStringLiteral(", "));
  if (report.files.size() > kNamedFiles) {
    list += QStringLiteral(" ") +
            QCoreApplication::translate("gemino", kMoreFiles, nullptr,
                                        static_cast<int>(report.files.size() - kNamedFiles));
  }
  QString where;
  if (!report.directory.empty()) {
    where = TrQ(kLookedIn).arg(QString::fromStdString(report.directory));
  } else if (!report.tried.isEmpty()) {
    where = TrQ(kLookedInFolders).arg(report.tried.join(QStringLiteral(", ")));
  } else {
    where = TrQ(kLookedIn).arg(TrQ(kUnreadableFolder));
  }
  return TrQ(report.message) + QStringLiteral("\n\n") + TrQ(kMissingFiles).arg(list) +
         QStringLiteral("\n") + where;
}

void ReportMissingPictures(const std::vector<MissingPictures>& reports, QWidget* parent) {
  if (reports.empty()) return;
  for (const MissingPictures& report : reports) {
    platform::Message box;
    box.text = MissingPicturesText(report);
    box.parent = parent;
    platform::ShowMessage(box);
  }
  platform::RequestQuit(EXIT_MISSING_PICTURE);
}

std::unique_ptr<CCardStore> OpenCardStore() {
  auto cards = std::make_unique<CCardStore>(FindDataDir(ProgramDataDirSources()));
  // No window exists yet, so the boxes have no owner.
  ReportMissingPictures(cards->Open(), nullptr);
  QObject::connect(cards.get(), &CCardStore::picturesMissing, [](const MissingPictures& report) {
    QWidget* main = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (qobject_cast<QMainWindow*>(window) != nullptr && window->isVisible()) main = window;
    }
    ReportMissingPictures({report}, main);
  });
  return cards;
}

}  // namespace gemino
