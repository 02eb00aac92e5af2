// A throw-away data folder of small pictures in the layout the card store reads.
#include "picture_folder.h"

#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>

namespace gemino::test {
namespace {

// Where each card set keeps its pictures: a folder under the data folder, the file extension, and
// the format name handed to QImage::save.
struct SetLayout {
  const char* directory;
  const char* extension;
  const char* format;
};
// Indexed by set number, so `nSet` in FaceFile, FaceColour and FillSet must be 0 to 3; nothing
// checks it.
constexpr SetLayout kSets[4] = {
    {"cars", ".jpg", "JPG"},
    {"cartoon", ".png", "PNG"},
    {"flags", ".png", "PNG"},
    {"erotic", ".jpg", "JPG"},
};

// Writes a solid-colour picture at quality 100 and throws if Qt cannot save it, so a broken
// fixture stops the test instead of leaving a gap.
void Save(const std::filesystem::path& file, int width, int height, QColor colour,
          const char* format) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  if (!image.save(QString::fromStdString(file.string()), format, 100)) {
    throw std::runtime_error("cannot write test picture " + file.string());
  }
}

}  // namespace

QColor BackColour() {
  return QColor(20, 20, 20);
}
QColor LogoColour() {
  return QColor(250, 250, 0);
}
QColor EmptyColour() {
  return QColor(128, 128, 128);
}
// For example, set 2, card 3 gives hue 33 and value 200; the value tops out at 240 for set 3.
QColor FaceColour(int nSet, int nCard) {
  // 32 hues 11 degrees apart; the sets differ in brightness.
  return QColor::fromHsv((nCard * 11) % 360, 255, 120 + 40 * nSet);
}

// Card numbers are 0-based, file names 1-based and two digits: set 1, card 0 gives
// "cartoon/01.png".
std::string PictureFolder::FaceFile(int nSet, int nCard) {
  char name[16];
  std::snprintf(name, sizeof name, "%02d", nCard + 1);
  return std::string(kSets[nSet].directory) + "/" + name + kSets[nSet].extension;
}

PictureFolder::PictureFolder() {
  // mkdtemp rewrites the X's in place, so the pattern must be a writable array.
  char pattern[] = "/tmp/gemino-pictures-XXXXXX";
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot make a picture folder");
  m_path = pattern;
  Save(m_path / "back.png", kCardSide, kCardSide, BackColour(), "PNG");
  Save(m_path / "lo.png", kLogoWidth, kLogoHeight, LogoColour(), "PNG");
  Save(m_path / "empty.png", kCardSide, kCardSide, EmptyColour(), "PNG");
  for (int set = 0; set < 4; ++set) {
    std::filesystem::create_directory(m_path / kSets[set].directory);
    for (int card = 0; card < 32; ++card) {
      Save(m_path / FaceFile(set, card), kCardSide, kCardSide, FaceColour(set, card),
           kSets[set].format);
    }
  }
  // The data folder variable is changed only after every picture is written, and its old value is
  // kept so the destructor can restore it.
  m_bHadPrevious = qEnvironmentVariableIsSet("GEMINO_DATA_DIR");
  m_previous = qgetenv("GEMINO_DATA_DIR");
  qputenv("GEMINO_DATA_DIR", QByteArray::fromStdString(m_path.string()));
}

PictureFolder::~PictureFolder() {
  // The flag tells an unset variable from one set to empty, so an unset variable is unset again
  // rather than left empty.
  if (m_bHadPrevious) {
    qputenv("GEMINO_DATA_DIR", m_previous);
  } else {
    qunsetenv("GEMINO_DATA_DIR");
  }
  // The error_code overload keeps a failed clean-up from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(m_path, ec);
}

void PictureFolder::Remove(const std::string& relative) {
  std::filesystem::remove(File(relative));
}

void PictureFolder::Corrupt(const std::string& relative) {
  // Truncates the picture and writes plain text, so the file still exists but no longer decodes.
  std::ofstream out(File(relative), std::ios::binary | std::ios::trunc);
  out << "this is not a picture, only some text standing where one was expected";
}

void PictureFolder::Truncate(const std::string& relative, std::size_t nKeep) {
  std::filesystem::resize_file(File(relative), nKeep);
}

void PictureFolder::ReplaceWithDirectory(const std::string& relative) {
  // The file goes first, because create_directory does not replace it.
  std::filesystem::remove(File(relative));
  std::filesystem::create_directory(File(relative));
}

void PictureFolder::ReplaceWithFifo(const std::string& relative) {
  std::filesystem::remove(File(relative));
  if (mkfifo(File(relative).c_str(), 0600) != 0) throw std::runtime_error("cannot make a pipe");
}

void PictureFolder::ReplaceWithLink(const std::string& relative,
                                    const std::filesystem::path& target) {
  // create_symlink fails on an existing name, so the picture is removed first.
  std::filesystem::remove(File(relative));
  std::filesystem::create_symlink(target, File(relative));
}

void PictureFolder::FillSet(int nSet, const std::filesystem::path& picture) {
  for (int card = 0; card < 32; ++card) {
    std::filesystem::copy_file(picture, File(FaceFile(nSet, card)),
                               std::filesystem::copy_options::overwrite_existing);
  }
}

// Compares red, green and blue only, ignoring alpha; (22,18,20) is near (20,20,20) at tolerance 2,
// which allows for lossy JPG.
bool Near(QColor actual, QColor expected, int tolerance) {
  return std::abs(actual.red() - expected.red()) <= tolerance &&
         std::abs(actual.green() - expected.green()) <= tolerance &&
         std::abs(actual.blue() - expected.blue()) <= tolerance;
}

}  // namespace gemino::test
