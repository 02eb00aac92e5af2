// A throw-away data folder holding small card pictures of known colours, for the board and game
// tests.
#pragma once

#include <QByteArray>
#include <QColor>
#include <filesystem>
#include <string>

namespace gemino::test {

// Sizes of the test pictures: a card fills its 75 x 75 click square, the logo the six cells it
// covers.
constexpr int kCardSide = 75;
constexpr int kLogoWidth = 480;
constexpr int kLogoHeight = 80;

// The colour of each picture; a card set's faces differ per set so a test can tell sets apart.
QColor BackColour();
QColor LogoColour();
QColor EmptyColour();
QColor FaceColour(int nSet, int nCard);

// Makes the folder with every picture of every set and names it the program's data folder
// (GEMINO_DATA_DIR) while it lives; the working directory stays where it was. Single pictures can
// then be removed or spoiled.
class PictureFolder {
 public:
  PictureFolder();
  ~PictureFolder();
  PictureFolder(const PictureFolder&) = delete;
  PictureFolder& operator=(const PictureFolder&) = delete;

  const std::filesystem::path& Path() const { return m_path; }
  // A picture file relative to the folder, e.g. "cartoon/07.png" or "back.png".
  std::filesystem::path File(const std::string& relative) const { return m_path / relative; }
  // The file of card nCard (0..31) of set nSet.
  static std::string FaceFile(int nSet, int nCard);

  void Remove(const std::string& relative);
  // Replaces the file with bytes that are no picture.
  void Corrupt(const std::string& relative);
  // Cuts the file short after its first bytes, as an interrupted copy would.
  void Truncate(const std::string& relative, std::size_t nKeep);
  // Puts a directory where the file was: it opens but cannot be read.
  void ReplaceWithDirectory(const std::string& relative);
  // Puts a named pipe without a writer where the file was: an ordinary open of it never returns.
  void ReplaceWithFifo(const std::string& relative);
  // Puts a symbolic link to `target` (a device, say) where the file was.
  void ReplaceWithLink(const std::string& relative, const std::filesystem::path& target);
  // Makes every face of set nSet a copy of `picture`.
  void FillSet(int nSet, const std::filesystem::path& picture);

 private:
  std::filesystem::path m_path;
  QByteArray m_previous;
  bool m_bHadPrevious = false;
};

// Whether a pixel is close to a colour (JPEG pictures come back a few steps off).
bool Near(QColor actual, QColor expected, int tolerance = 12);

}  // namespace gemino::test
