// The card pictures, read from the game's data folder: back, logo, empty and the faces of the
// chosen set, each at the design's size and, where the folder has them, at twice that size.
#pragma once

#include "core/board_model.h"
#include "display/face_loader.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <string>
#include <vector>

namespace gemino {

// Card sets, as the New Game dialog lists them.
constexpr int CARD_SET_CARS = 0;
constexpr int CARD_SET_CARTOON = 1;
constexpr int CARD_SET_FLAGS = 2;
constexpr int CARD_SET_EROTIC = 3;
constexpr int CARD_SET_COUNT = 4;

// The folder beside the pictures that holds each of them at twice the size, for screens with
// two device pixels per window pixel.
constexpr const char* DOUBLE_SIZE_FOLDER = "@2x/";

// Exit code of the quit that follows a missing picture.
constexpr int EXIT_MISSING_PICTURE = 666;

// Where the data folder may be, in the order it is looked for.
struct DataDirSources {
  QString override;              // GEMINO_DATA_DIR: taken as it is whenever it is set
  QString executableDir;         // the folder of the running program
  QStringList besideExecutable;  // paths relative to it: the build tree's, the installed tree's
  QStringList xdgDirs;           // the "gemino" folders of the XDG data directories, in order
};

struct DataDir {
  QString path;       // empty when no folder holds the pictures
  QStringList tried;  // every folder looked at, for telling the player where
};

// The override first, so tests and a moved tree can name the folder; then beside the executable,
// so a build or an installed copy shows its own pictures whatever the working directory and
// whatever copy the desktop has installed; then the XDG data directories, where a distribution's
// package puts them. Beside the executable and under XDG a folder counts once it holds the back.
DataDir FindDataDir(const DataDirSources& sources);
// The places of the running program: its environment, its executable's folder and both trees'
// layouts, and the XDG data directories.
DataDirSources ProgramDataDirSources();

// Pictures that could not be read: what one box tells the player.
struct MissingPictures {
  const char* message = nullptr;   // the box's first line, a source text
  std::string directory;           // where they were looked for; empty: the folder is unreadable
  std::vector<std::string> files;  // relative to it
  QStringList tried;               // when no data folder was found: every folder looked at
};

class CCardStore : public QObject {
  Q_OBJECT

 public:
  enum class Fixed { Back, Logo, Empty };

  // Reads nothing yet; Open does.
  explicit CCardStore(DataDir dataDir, QObject* parent = nullptr);
  ~CCardStore() override;

  // Reads the back, the logo and the empty place, and checks that every face file of set nSet is
  // there. The faces wait for DecodePendingFaces: a board's first picture needs none, so it shows
  // that much sooner. Returns what failed: the set's files first (then none of its faces is
  // decoded), then each fixed picture on its own.
  std::vector<MissingPictures> Open(int nSet = CARD_SET_CARTOON);

  // Replaces the faces with those of set nSet and returns at once: the old faces are released,
  // the new ones decoded on the worker thread, each announced by faceArrived; faces that cannot
  // be read are reported by picturesMissing once the whole set has been tried. False when the
  // data folder cannot be read (reported at once). An index outside 0..3 leaves no faces and is
  // no error.
  bool LoadCardSet(int nSet);
  int CardSet() const { return m_nCardSet; }
  // Decodes the faces that waited for the board to be on the screen, if any.
  void DecodePendingFaces();
  bool HasPendingFaces() const { return m_nPendingSet >= 0; }
  // A screen shows the board at two device pixels or more per design pixel: the double-size
  // pictures are read now, those of later sets along with their faces. Optional, so none is
  // reported.
  void WantDoubleSize();
  // No face or double-size face is waiting or being decoded, and any failure has been reported.
  bool FacesReady() const { return m_nPendingSet < 0 && !m_bFacesPending && !m_bFaces2xPending; }

  // The pictures at the design's size, and at twice it; null where there is none.
  const QImage& Picture(Fixed which) const { return m_fixed[Index(which)]; }
  const QImage& Picture2x(Fixed which) const { return m_fixed2x[Index(which)]; }
  // Card nCard's face of the present set; null when it failed, has not arrived or nCard is no
  // card.
  const QImage& Face(int nCard) const;
  const QImage& Face2x(int nCard) const;
  // The face has come back from the worker, read or not; a face up meanwhile shows the back.
  bool FaceArrived(int nCard) const;

  const QString& DataDirectory() const { return m_dataDir.path; }

 signals:
  // The faces of another set are on their way; those drawn so far are gone.
  void cardSetChanged();
  // A face or double-size face of the present set has arrived.
  void faceArrived(int nCard);
  // Faces of the present set could not be read; the set has been tried whole.
  void picturesMissing(const gemino::MissingPictures& report);

 private:
  static std::size_t Index(Fixed which) { return static_cast<std::size_t>(which); }
  // The folder as the player is told of it; empty when it cannot be read.
  std::string ReadableDirectory() const;
  MissingPictures Report(const char* message, std::vector<std::string> files) const;
  void QueueDoubleSizeFaces();
  void OnFaceDecoded(FaceLoader::Result& result);

  DataDir m_dataDir;
  std::array<QImage, 3> m_fixed;
  std::array<QImage, 3> m_fixed2x;
  std::vector<QImage> m_faces;
  std::vector<QImage> m_faces2x;
  std::array<bool, CARD_PAIRS> m_bArrived{};
  std::vector<std::string> m_missingFaces;  // of the present set, as the worker finds them
  int m_nCardSet = -1;
  int m_nPendingSet = -1;  // the set whose faces wait to be decoded; -1 for none
  bool m_bFacesPending = false;
  bool m_bFaces2xPending = false;
  bool m_bWant2x = false;
  bool m_bFixed2xRead = false;
  // Last, so it goes first: its worker stops before the faces it fills are released.
  FaceLoader m_loader{[this](FaceLoader::Result& result) { OnFaceDecoded(result); }};
};

}  // namespace gemino
