// Times decoding a card set of 32 faces with DibImage, next to a bare libpng / libjpeg-turbo decode
// of the same files into a plain buffer, and the worst sets the picture limits let through, and
// prints "NAME: VALUE UNIT" lines.
//
// The bare decodes do the same work a card needs (PNG: the same conditional transformations;
// JPEG: blue-green-red output) but keep the rows in one unpadded buffer, so the ratio is what the
// bitmap layout, its header and the loaders' bookkeeping cost on top of decoding.
//
// The worst sets are made in a scratch folder at the largest picture: a progressive JPEG of as many
// refining passes as its decoding work allows, a progressive JPEG of noise at the highest quality
// (the most coded data a picture of that size carries), an arithmetic-coded progressive JPEG of
// noise in 44 scans (refused), an interlaced PNG of noise with a gamma conversion, and interlaced
// 16-bit RGBA PNGs at the largest size (refused) and at the largest accepted area. A set's load
// time is the median of a few loads of all 32 faces; its memory is the growth of the process's peak
// resident size while the 32 faces are held as the card store holds them: each decoded, converted
// into the picture the board draws and the decoded bitmap released.
//
// set_load_ui_stall_ms is the longest the event loop goes without running while a board at a
// device pixel ratio of 2 starts a New Game with each accepted worst set, faces and double-size
// faces, until all have arrived; hostile_set_board_2x_load_ms is how long that takes.
#include "display/board_wnd.h"
#include "display/card_store.h"
#include "display/dib_image.h"
#include "platform/testing.h"
#include "tests/display/picture_files.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kData = GEMINO_BENCH_DATA_DIR;
constexpr int kRounds = 41;

std::vector<std::string> SetFiles(const char* dir, const char* ext) {
  std::vector<std::string> files;
  for (int i = 1; i <= 32; ++i)
    files.push_back(kData + "/" + dir + "/" + (i < 10 ? "0" : "") + std::to_string(i) + ext);
  return files;
}

// libpng with the loader's transformations, into a plain buffer. Plain data only across setjmp.
bool BarePng(const char* path, std::vector<unsigned char>& out) {
  FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_bytepp volatile rows = nullptr;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    std::free(rows);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int depth = 0, type = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &type, nullptr, nullptr, nullptr);
  if (depth == 16) png_set_strip_16(png);
  if (type == PNG_COLOR_TYPE_PALETTE || depth < 8 || png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_expand(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_color_16p background = nullptr;
  if (png_get_bKGD(png, info, &background))
    png_set_background(png, background, PNG_BACKGROUND_GAMMA_FILE, 1, 1.0);
  double gamma = 0;
  if (png_get_gAMA(png, info, &gamma)) png_set_gamma(png, 2.2, gamma);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const size_t rowBytes = png_get_rowbytes(png, info);
  out.resize(rowBytes * height);
  rows = static_cast<png_bytepp>(std::malloc(height * sizeof(png_bytep)));
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = out.data() + y * rowBytes;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  std::free(rows);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return true;
}

struct JpegErrors {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

[[noreturn]] void OnJpegError(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->jump, 1);
}

// libjpeg-turbo into a plain blue-green-red buffer.
bool BareJpeg(const char* path, std::vector<unsigned char>& out) {
  FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  jpeg_decompress_struct cinfo{};
  JpegErrors err{};
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = OnJpegError;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    std::fclose(file);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, file);
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(&cinfo);
  const size_t rowBytes = static_cast<size_t>(cinfo.output_width) * 3;
  out.resize(rowBytes * cinfo.output_height);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = out.data() + cinfo.output_scanline * rowBytes;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  std::fclose(file);
  return true;
}

double Milliseconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Figures {
  double setMs;
  double bareMs;
};

// Alternates the two ways round by round, so both see the same state of the machine, and keeps
// the median of the rounds for each set, then averages over the sets of the format.
Figures Measure(const std::vector<std::vector<std::string>>& sets,
                bool (gemino::DibImage::*load)(const char*),
                bool (*bare)(const char*, std::vector<unsigned char>&)) {
  double setTotal = 0, bareTotal = 0;
  for (const auto& files : sets) {
    std::vector<double> viaDib, viaBare;
    for (int round = 0; round < kRounds; ++round) {
      viaDib.push_back(Milliseconds([&] {
        gemino::DibImage faces[32];
        for (size_t i = 0; i < files.size(); ++i) {
          if (!(faces[i].*load)(files[i].c_str())) {
            std::fprintf(stderr, "cannot load %s\n", files[i].c_str());
            std::exit(1);
          }
        }
      }));
      viaBare.push_back(Milliseconds([&] {
        std::vector<unsigned char> buffers[32];
        for (size_t i = 0; i < files.size(); ++i) {
          if (!bare(files[i].c_str(), buffers[i])) std::exit(1);
        }
      }));
    }
    setTotal += Median(viaDib);
    bareTotal += Median(viaBare);
  }
  return {setTotal / static_cast<double>(sets.size()),
          bareTotal / static_cast<double>(sets.size())};
}

void Print(const char* format, const Figures& f) {
  std::printf("%s_set_ms: %.3f ms\n", format, f.setMs);
  std::printf("%s_bare_ms: %.3f ms\n", format, f.bareMs);
  std::printf("%s_overhead: %.3f x\n", format, f.setMs / f.bareMs);
}

// A line of /proc/self/status such as "VmHWM:   123 kB", in megabytes.
double StatusMegabytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::strlen(field) + 1)) / 1024.0;
  }
  return 0;
}

struct SetCost {
  double loadMs;
  double peakMB;
};

// Loads the 32 files as the card store does, keeping every face as the picture the board draws.
// Only a set made to be refused may be.
SetCost LoadSet(const std::vector<std::string>& files, bool (gemino::DibImage::*load)(const char*),
                bool refused = false) {
  std::vector<double> times;
  for (int round = 0; round < 5; ++round) {
    times.push_back(Milliseconds([&] {
      auto faces = std::make_unique<gemino::DibImage[]>(files.size());
      for (size_t i = 0; i < files.size(); ++i) {
        if ((faces[i].*load)(files[i].c_str()) == refused) {
          std::fprintf(stderr, "%s %s\n", refused ? "accepted" : "refused", files[i].c_str());
          std::exit(1);
        }
      }
    }));
  }
  // Writing 5 resets the peak resident size to the present one.
  std::ofstream("/proc/self/clear_refs") << "5\n";
  const double before = StatusMegabytes("VmRSS:");
  {
    std::vector<QImage> faces;
    for (size_t i = 0; i < files.size(); ++i) {
      gemino::DibImage face;
      if ((face.*load)(files[i].c_str())) faces.push_back(face.ToImage());
    }
  }
  return {Median(times), StatusMegabytes("VmHWM:") - before};
}

std::vector<std::string> Copies(const ScratchDir& dir, const std::string& first) {
  std::vector<std::string> files{first};
  const std::vector<std::uint8_t> bytes = ReadBytes(first);
  for (int i = 2; i <= 32; ++i)
    files.push_back(
        dir.WriteBytes(std::to_string(i) + "-" + first.substr(first.rfind('/') + 1), bytes));
  return files;
}

std::vector<std::uint8_t> Noise(size_t count) {
  std::vector<std::uint8_t> samples(count);
  std::uint32_t seed = 2024;
  for (std::uint8_t& v : samples) {
    seed = seed * 1103515245u + 12345u;
    v = static_cast<std::uint8_t>(seed >> 24);
  }
  return samples;
}

// Copies the fixed pictures and the Cartoon set, which a board reads when it is made, into `dir`,
// and the 32 faces of set nSet from `face` there and into the double-size folder.
void LayBoardFolder(const ScratchDir& dir, int nSet, const std::string& face) {
  namespace fs = std::filesystem;
  for (const char* item : {"back.png", "lo.png", "empty.png", "cartoon"}) {
    fs::copy(kData + "/" + item, dir.Path(item), fs::copy_options::recursive);
  }
  const char* folders[] = {"cars", "cartoon", "flags", "erotic"};
  const char* extension =
      nSet == gemino::CARD_SET_CARS || nSet == gemino::CARD_SET_EROTIC ? ".jpg" : ".png";
  for (const std::string base : {"", gemino::DOUBLE_SIZE_FOLDER}) {
    fs::create_directories(dir.Path(base + folders[nSet]));
    for (int i = 1; i <= 32; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "%s/%02d%s", folders[nSet], i, extension);
      fs::copy_file(face, dir.Path(base + name), fs::copy_options::overwrite_existing);
    }
  }
}

struct BoardLoad {
  double stallMs;  // the longest the event loop waited
  double loadMs;   // from the New Game to the last double-size face
};

// A board at ratio 2 starts a New Game with set nSet of `dir` and decodes its faces and their
// double-size twins.
BoardLoad LoadThroughBoard(const ScratchDir& dir, int nSet) {
  gemino::DataDir data;
  data.path = QString::fromStdString(dir.Path("."));
  gemino::CCardStore store(data);
  bool told = !store.Open().empty();
  QObject::connect(&store, &gemino::CCardStore::picturesMissing, [&told] { told = true; });
  double longest = 0;
  double loaded = 0;
  {
    gemino::CBoardModel cells;
    gemino::CBoardWnd board;
    board.SetBoard(&cells);
    board.SetCardStore(&store);
    board.resize(800, 560);
    // A screen of ratio 2: the board asks for the double-size pictures at its first paint.
    QImage screen(1600, 1120, QImage::Format_RGB32);
    screen.setDevicePixelRatio(2);
    board.render(&screen);
    gemino::platform::test::WaitUntil([&] { return store.FacesReady(); }, 60000);

    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
      const qint64 now = clock.nsecsElapsed();
      longest = std::max(longest, static_cast<double>(now - last) / 1e6);
      last = now;
    });
    tick.start();
    const qint64 start = clock.nsecsElapsed();
    last = start;
    // What a New Game does with the store and the board.
    store.LoadCardSet(nSet);
    cells.Deal(20260101);
    board.ResetFocusCell();
    board.render(&screen);
    if (!gemino::platform::test::WaitUntil([&] { return store.FacesReady(); }, 60000)) told = true;
    loaded = static_cast<double>(clock.nsecsElapsed() - start) / 1e6;
    tick.stop();
  }
  if (told) {
    std::fprintf(stderr, "the board refused set %d\n", nSet);
    std::exit(1);
  }
  return {longest, loaded};
}

// The worst sets by decoding cost, 512 x 512 faces.
void MeasureHostileSets() {
  constexpr int kSide = 512;
  static_assert(kSide * kSide == gemino::DIB_MAX_PIXELS);
  ScratchDir dir;

  JpegRecipe coded;
  coded.width = coded.height = kSide;
  coded.progressive = true;
  coded.samples = Noise(static_cast<size_t>(kSide) * kSide * 3);
  PngRecipe png;
  png.width = png.height = kSide;
  png.interlaced = true;
  png.gamma = 1.0 / 1.8;
  const std::vector<std::uint8_t> noise = Noise(static_cast<size_t>(kSide) * kSide * 3);
  png.samples.assign(noise.begin(), noise.end());
  // The largest area the decoding work allows an interlaced 16-bit RGBA picture.
  PngRecipe deepLimit = DeepPng(kSide, kSide * 3 / 4, true);
  deepLimit.gamma = 1.0 / 1.8;

  struct Set {
    const char* name;
    std::string face;
    bool jpeg;
    bool refused;
    int boardSet;  // the set the board reads it as
  };
  const Set sets[] = {
      {"jpeg_scans", dir.WriteJpeg("scans.jpg", HeaviestTwoBandJpeg(0)), true, false,
       gemino::CARD_SET_CARS},
      {"jpeg_coded", dir.WriteJpeg("coded.jpg", coded), true, false, gemino::CARD_SET_CARS},
      {"jpeg_arithmetic", dir.WriteJpeg("arithmetic.jpg", HostileArithmeticJpeg()), true, true,
       gemino::CARD_SET_CARS},
      {"png_noise", dir.WritePng("noise.png", png), false, false, gemino::CARD_SET_FLAGS},
      {"png_deep", dir.WritePng("deep.png", DeepPng(kSide, kSide, true)), false, true,
       gemino::CARD_SET_FLAGS},
      {"png_deep_limit", dir.WritePng("deep-limit.png", deepLimit), false, false,
       gemino::CARD_SET_FLAGS},
  };
  SetCost worst{0, 0};
  double stall = 0;
  double boardLoad = 0;
  for (const Set& set : sets) {
    const SetCost cost =
        LoadSet(Copies(dir, set.face),
                set.jpeg ? &gemino::DibImage::LoadJpeg : &gemino::DibImage::LoadPng, set.refused);
    std::printf("hostile_%s_set_load_ms: %.1f ms\n", set.name, cost.loadMs);
    std::printf("hostile_%s_set_peak_MB: %.1f MB\n", set.name, cost.peakMB);
    worst.loadMs = std::max(worst.loadMs, cost.loadMs);
    worst.peakMB = std::max(worst.peakMB, cost.peakMB);
    if (set.refused) continue;
    ScratchDir board;
    LayBoardFolder(board, set.boardSet, set.face);
    const BoardLoad load = LoadThroughBoard(board, set.boardSet);
    std::printf("set_load_ui_stall_%s_ms: %.1f ms\n", set.name, load.stallMs);
    std::printf("hostile_%s_set_board_2x_load_ms: %.1f ms\n", set.name, load.loadMs);
    stall = std::max(stall, load.stallMs);
    boardLoad = std::max(boardLoad, load.loadMs);
  }
  std::printf("hostile_set_load_ms: %.1f ms\n", worst.loadMs);
  std::printf("hostile_set_peak_MB: %.1f MB\n", worst.peakMB);
  std::printf("hostile_set_board_2x_load_ms: %.1f ms\n", boardLoad);
  std::printf("set_load_ui_stall_ms: %.1f ms\n", stall);
}

}  // namespace

int main(int argc, char** argv) {
  // The board is measured on its own, not a display server: Qt's offscreen platform.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  const std::vector<std::string> cartoon = SetFiles("cartoon", ".png");
  const std::vector<std::string> flags = SetFiles("flags", ".png");
  const std::vector<std::string> cars = SetFiles("cars", ".jpg");
  const std::vector<std::string> erotic = SetFiles("erotic", ".jpg");
  const Figures png = Measure({cartoon, flags}, &gemino::DibImage::LoadPng, BarePng);
  const Figures jpeg = Measure({cars, erotic}, &gemino::DibImage::LoadJpeg, BareJpeg);
  Print("png", png);
  Print("jpeg", jpeg);
  // The slowest of the shipped sets, loaded as the board loads it.
  double normal = 0;
  normal = std::max(normal, LoadSet(cartoon, &gemino::DibImage::LoadPng).loadMs);
  normal = std::max(normal, LoadSet(flags, &gemino::DibImage::LoadPng).loadMs);
  normal = std::max(normal, LoadSet(cars, &gemino::DibImage::LoadJpeg).loadMs);
  normal = std::max(normal, LoadSet(erotic, &gemino::DibImage::LoadJpeg).loadMs);
  std::printf("normal_set_load_ms: %.2f ms\n", normal);
  MeasureHostileSets();
  return 0;
}
