// The card store's data folder, found without the working directory, and the pictures it hands the
// board: decoded bitmaps as Qt draws them.
#include "display/card_store.h"
#include "display/dib_image.h"
#include "tests/display/picture_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

namespace gemino {
namespace {

// A tree of folders, some of them holding the back picture (which makes a data folder).
class Tree {
 public:
  Tree() { EXPECT_TRUE(m_root.isValid()); }
  QString Folder(const QString& relative, bool withPictures) {
    const QString path = QDir::cleanPath(m_root.path() + QLatin1Char('/') + relative);
    QDir().mkpath(path);
    if (withPictures) {
      QFile back(path + QStringLiteral("/back.png"));
      EXPECT_TRUE(back.open(QIODevice::WriteOnly));
    }
    return path;
  }

 private:
  QTemporaryDir m_root;
};

TEST(DataDir, TheOverrideThenBesideTheExecutableThenXdgAndOtherwiseEveryPlaceTried) {
  Tree tree;
  const QString exe = tree.Folder("build/app", false);
  const QString buildData = tree.Folder("build/data", true);
  const QString prefixExe = tree.Folder("prefix/libexec/gemino", false);
  const QString installed = tree.Folder("prefix/share/gemino", true);
  const QString xdgEmpty = tree.Folder("xdg1/gemino", false);
  const QString xdg = tree.Folder("xdg2/gemino", true);
  const QString other = tree.Folder("other", false);
  const QStringList beside = {QStringLiteral("../data"), QStringLiteral("../../share/gemino")};

  struct Case {
    const char* name;
    QString override;
    QString executableDir;
    QStringList xdgDirs;
    QString found;
    QStringList tried;
  };
  const Case cases[] = {
      // Named by the environment, it is taken as it is, pictures or not: the player is told what
      // is missing there rather than shown another copy's pictures.
      {"override", other, exe, {xdg}, other, {other}},
      {"build tree", {}, exe, {xdg}, buildData, {buildData}},
      {"installed tree",
       {},
       prefixExe,
       {xdg},
       installed,
       {QDir::cleanPath(prefixExe + "/../data"), installed}},
      {"XDG, the first with pictures",
       {},
       other,
       {xdgEmpty, xdg},
       xdg,
       {QDir::cleanPath(other + "/../data"), QDir::cleanPath(other + "/../../share/gemino"),
        xdgEmpty, xdg}},
      {"none",
       {},
       other,
       {xdgEmpty},
       {},
       {QDir::cleanPath(other + "/../data"), QDir::cleanPath(other + "/../../share/gemino"),
        xdgEmpty}},
      {"no executable's folder known", {}, {}, {xdg}, xdg, {xdg}},
  };
  for (const Case& c : cases) {
    DataDirSources sources;
    sources.override = c.override;
    sources.executableDir = c.executableDir;
    sources.besideExecutable = beside;
    sources.xdgDirs = c.xdgDirs;
    const DataDir dir = FindDataDir(sources);
    EXPECT_EQ(dir.path, c.found) << c.name;
    EXPECT_EQ(dir.tried, c.tried) << c.name;
  }
}

TEST(DataDir, TheProgramLooksBesideItselfAndNeverInTheWorkingDirectory) {
  Tree tree;
  const QString cwd = tree.Folder("cwd", true);
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(cwd));
  qunsetenv("GEMINO_DATA_DIR");
  const DataDirSources sources = ProgramDataDirSources();
  QDir::setCurrent(previous);
  EXPECT_EQ(sources.executableDir, QCoreApplication::applicationDirPath());
  EXPECT_EQ(sources.besideExecutable.size(), 2);
  const DataDir dir = FindDataDir(sources);
  EXPECT_NE(dir.path, cwd);
  EXPECT_FALSE(dir.tried.contains(cwd));

  qputenv("GEMINO_DATA_DIR", cwd.toLocal8Bit());
  EXPECT_EQ(FindDataDir(ProgramDataDirSources()).path, cwd);
  qunsetenv("GEMINO_DATA_DIR");
}

TEST(DataDir, AStoreWithoutAFolderReportsEveryPictureAndWhereItLooked) {
  DataDir none;
  none.tried = {QStringLiteral("/nowhere/a"), QStringLiteral("/nowhere/b")};
  CCardStore store(none);
  const std::vector<MissingPictures> reports = store.Open();
  ASSERT_EQ(reports.size(), 4u);
  EXPECT_EQ(reports[0].files.size(), 32u);
  for (const MissingPictures& report : reports) {
    EXPECT_EQ(report.directory, "");
    EXPECT_EQ(report.tried, none.tried);
  }
  EXPECT_TRUE(store.Picture(CCardStore::Fixed::Back).isNull());
  EXPECT_TRUE(store.FacesReady());
}

// What the board draws is the decoded bitmap, top row first, at its natural size, in Qt's fastest
// format; an empty record gives no picture.
TEST(DibToImage, APictureKeepsItsPixelsRowsAndSize) {
  ScratchDir dir;
  // 3 x 2: a red row above a blue one, each with a green last pixel.
  PngRecipe recipe;
  recipe.width = 3;
  recipe.height = 2;
  recipe.samples = {255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 255, 0, 255, 0};
  DibImage img;
  EXPECT_TRUE(img.ToImage().isNull());
  ASSERT_TRUE(img.LoadPng(dir.WritePng("rows.png", recipe).c_str()));
  const QImage image = img.ToImage();
  ASSERT_EQ(image.size(), QSize(3, 2));
  EXPECT_EQ(image.format(), QImage::Format_RGB32);
  EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(1, 0), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(2, 0), QColor(0, 255, 0));
  EXPECT_EQ(image.pixelColor(0, 1), QColor(0, 0, 255));
  EXPECT_EQ(image.pixelColor(2, 1), QColor(0, 255, 0));
  // The picture is a copy: releasing the record leaves it whole.
  img.Free();
  EXPECT_TRUE(img.ToImage().isNull());
  EXPECT_EQ(image.pixelColor(1, 1), QColor(0, 0, 255));
}

}  // namespace
}  // namespace gemino
