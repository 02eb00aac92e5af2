// The card store: the data folder found without the working directory, the fixed pictures read
// at once, the faces of a set decoded on the worker thread.
#include "display/card_store.h"

#include "display/dib_image.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>
#include <utility>

#include <sys/stat.h>

namespace gemino {
namespace {

struct CardSetFiles {
  const char* directory;
  const char* extension;
  bool jpeg;
};

constexpr CardSetFiles kCardSets[CARD_SET_COUNT] = {
    {"cars/", ".jpg", true},
    {"cartoon/", ".png", false},
    {"flags/", ".png", false},
    {"erotic/", ".jpg", true},
};

struct FixedFile {
  const char* file;
  const char* message;
};

// In the order of CCardStore::Fixed.
constexpr FixedFile kFixedFiles[] = {
    {"back.png", QT_TRANSLATE_NOOP("gemino", "Can't find file:Back.png.Aborting...")},
    {"lo.png", QT_TRANSLATE_NOOP("gemino", "Can't find file:lo.png.Aborting...")},
    {"empty.png", QT_TRANSLATE_NOOP("gemino", "Can't find file:empty.png.Aborting...")},
};

constexpr const char* kSetMissing = QT_TRANSLATE_NOOP(
    "gemino", "Some picture files are missing.Pls reinstall application.Aborting ...");

// The worker's jobs: a set's faces, and their double-size twins.
constexpr int kFacesJob = 0;
constexpr int kFaces2xJob = 1;

const QImage kNone;

bool ValidSet(int nSet) {
  return nSet >= 0 && nSet < CARD_SET_COUNT;
}

bool ValidCard(int nCard) {
  return nCard >= 0 && nCard < CARD_PAIRS;
}

// Face n (1..32) of a set, as the player finds it inside the data folder.
std::string FaceFileName(int nSet, int n) {
  char number[16];
  std::snprintf(number, sizeof number, "%02d", n);
  return std::string(kCardSets[nSet].directory) + number + kCardSets[nSet].extension;
}

// Named pipes and devices count as missing: opening one may never return.
bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool HoldsPictures(const QString& folder) {
  return IsRegularFile(QFile::encodeName(folder + QStringLiteral("/back.png")).toStdString());
}

// The relative paths from the executable's folder to the data folder, in the build tree and in
// the installed tree; the build system knows both layouts.
#ifndef GEMINO_EXE_TO_BUILD_DATA
#define GEMINO_EXE_TO_BUILD_DATA "../data"
#endif
#ifndef GEMINO_EXE_TO_INSTALLED_DATA
#define GEMINO_EXE_TO_INSTALLED_DATA "../../share/gemino"
#endif

}  // namespace

DataDir FindDataDir(const DataDirSources& sources) {
  DataDir found;
  if (!sources.override.isEmpty()) {
    found.path = QDir(sources.override).absolutePath();
    found.tried << found.path;
    return found;
  }
  QStringList candidates;
  if (!sources.executableDir.isEmpty()) {
    for (const QString& relative : sources.besideExecutable)
      candidates << QDir::cleanPath(sources.executableDir + QLatin1Char('/') + relative);
  }
  candidates += sources.xdgDirs;
  for (const QString& candidate : candidates) {
    if (candidate.isEmpty() || found.tried.contains(candidate)) continue;
    found.tried << candidate;
    if (HoldsPictures(candidate)) {
      found.path = candidate;
      break;
    }
  }
  return found;
}

DataDirSources ProgramDataDirSources() {
  DataDirSources sources;
  sources.override = qEnvironmentVariable("GEMINO_DATA_DIR");
  if (QCoreApplication::instance() != nullptr)
    sources.executableDir = QCoreApplication::applicationDirPath();
  sources.besideExecutable = {QStringLiteral(GEMINO_EXE_TO_BUILD_DATA),
                              QStringLiteral(GEMINO_EXE_TO_INSTALLED_DATA)};
  sources.xdgDirs =
      QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("gemino"),
                                QStandardPaths::LocateDirectory);
  return sources;
}

CCardStore::CCardStore(DataDir dataDir, QObject* parent)
    : QObject(parent), m_dataDir(std::move(dataDir)) {
  m_faces.resize(CARD_PAIRS);
  m_faces2x.resize(CARD_PAIRS);
}

CCardStore::~CCardStore() {
  m_loader.Cancel();
}

std::string CCardStore::ReadableDirectory() const {
  if (m_dataDir.path.isEmpty()) return {};
  const QFileInfo info(m_dataDir.path);
  return info.isDir() && info.isReadable() && info.isExecutable() ? m_dataDir.path.toStdString()
                                                                  : std::string();
}

MissingPictures CCardStore::Report(const char* message, std::vector<std::string> files) const {
  MissingPictures report;
  report.message = message;
  report.directory = ReadableDirectory();
  report.files = std::move(files);
  if (m_dataDir.path.isEmpty()) report.tried = m_dataDir.tried;
  return report;
}

std::vector<MissingPictures> CCardStore::Open(int nSet) {
  std::vector<MissingPictures> reports;
  m_nCardSet = nSet;
  m_bArrived.fill(true);
  const std::string directory = ReadableDirectory();
  if (ValidSet(nSet)) {
    std::vector<std::string> absent;
    for (int n = 1; n <= CARD_PAIRS; ++n) {
      const std::string name = FaceFileName(nSet, n);
      if (directory.empty() || !IsRegularFile(directory + "/" + name)) absent.push_back(name);
    }
    if (absent.empty()) {
      m_nPendingSet = nSet;
    } else {
      // The quit follows the report, so the faces that are there are not decoded at all.
      reports.push_back(Report(kSetMissing, std::move(absent)));
    }
  }
  for (std::size_t i = 0; i < m_fixed.size(); ++i) {
    DibImage image;
    if (!directory.empty() && image.LoadPng((directory + "/" + kFixedFiles[i].file).c_str())) {
      m_fixed[i] = image.ToImage();
    } else {
      reports.push_back(Report(kFixedFiles[i].message, {kFixedFiles[i].file}));
    }
  }
  return reports;
}

void CCardStore::DecodePendingFaces() {
  if (m_nPendingSet >= 0) LoadCardSet(m_nPendingSet);
}

bool CCardStore::LoadCardSet(int nSet) {
  m_nPendingSet = -1;
  // Nothing of the set this one replaces arrives any more, and its faces are released before the
  // new ones are read, so two sets never sit in memory.
  m_loader.Cancel();
  m_bFacesPending = false;
  m_bFaces2xPending = false;
  m_faces.assign(CARD_PAIRS, QImage());
  m_faces2x.assign(CARD_PAIRS, QImage());
  m_nCardSet = nSet;
  m_missingFaces.clear();
  m_bArrived.fill(true);
  emit cardSetChanged();
  if (!ValidSet(nSet)) return true;

  const std::string directory = ReadableDirectory();
  if (directory.empty()) {
    // Nothing to decode: every face of the set is missing.
    std::vector<std::string> all;
    for (int n = 1; n <= CARD_PAIRS; ++n) all.push_back(FaceFileName(nSet, n));
    emit picturesMissing(Report(kSetMissing, std::move(all)));
    return false;
  }
  std::vector<FaceLoader::Picture> faces;
  for (int n = 1; n <= CARD_PAIRS; ++n)
    faces.push_back({directory + "/" + FaceFileName(nSet, n), kCardSets[nSet].jpeg});
  m_bArrived.fill(false);
  m_bFacesPending = true;
  m_loader.Queue(kFacesJob, std::move(faces));
  if (m_bWant2x) QueueDoubleSizeFaces();
  return true;
}

void CCardStore::WantDoubleSize() {
  if (m_bWant2x) return;
  m_bWant2x = true;
  const std::string directory = ReadableDirectory();
  if (!m_bFixed2xRead && !directory.empty()) {
    m_bFixed2xRead = true;
    for (std::size_t i = 0; i < m_fixed2x.size(); ++i) {
      DibImage image;
      if (image.LoadPng((directory + "/" + DOUBLE_SIZE_FOLDER + kFixedFiles[i].file).c_str()))
        m_fixed2x[i] = image.ToImage();
    }
  }
  // Faces still waiting for the board's first paint come with their twins when they are read.
  if (m_nPendingSet < 0) QueueDoubleSizeFaces();
}

void CCardStore::QueueDoubleSizeFaces() {
  const std::string directory = ReadableDirectory();
  if (!ValidSet(m_nCardSet) || directory.empty()) return;
  std::vector<FaceLoader::Picture> faces;
  for (int n = 1; n <= CARD_PAIRS; ++n) {
    faces.push_back({directory + "/" + DOUBLE_SIZE_FOLDER + FaceFileName(m_nCardSet, n),
                     kCardSets[m_nCardSet].jpeg});
  }
  m_bFaces2xPending = true;
  m_loader.Queue(kFaces2xJob, std::move(faces));
}

void CCardStore::OnFaceDecoded(FaceLoader::Result& result) {
  if (result.job == kFaces2xJob) {
    if (result.index < 0) {
      m_bFaces2xPending = false;
      return;
    }
    m_faces2x[static_cast<std::size_t>(result.index)] = std::move(result.image);
    emit faceArrived(result.index);
    return;
  }
  if (result.index >= 0) {
    const auto i = static_cast<std::size_t>(result.index);
    m_faces[i] = std::move(result.image);
    m_bArrived[i] = true;
    if (m_faces[i].isNull()) m_missingFaces.push_back(FaceFileName(m_nCardSet, result.index + 1));
    emit faceArrived(result.index);
    return;
  }
  m_bFacesPending = false;
  if (!m_missingFaces.empty()) emit picturesMissing(Report(kSetMissing, m_missingFaces));
}

const QImage& CCardStore::Face(int nCard) const {
  return ValidCard(nCard) ? m_faces[static_cast<std::size_t>(nCard)] : kNone;
}

const QImage& CCardStore::Face2x(int nCard) const {
  return ValidCard(nCard) ? m_faces2x[static_cast<std::size_t>(nCard)] : kNone;
}

bool CCardStore::FaceArrived(int nCard) const {
  return ValidCard(nCard) && m_bArrived[static_cast<std::size_t>(nCard)];
}

}  // namespace gemino
