// Board widget and card store: the click hit test, painting by cell state at any size and ratio,
// the keyboard, screen readers, and what missing or damaged pictures report.
#include "display/board_wnd.h"
#include "display/card_store.h"
#include "picture_folder.h"
#include "platform/testing.h"
#include "tests/display/picture_files.h"
#include "paint_watch.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QImage>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace gemino::test {
namespace {

using Cell = std::pair<int, int>;

// A board whose cells the test sets directly, including states no game produces.
class ProbeBoard : public CBoardModel {
 public:
  using CBoardModel::CBoardModel;
  void SetCell(int col, int row, int card, CardState state) {
    m_nCard[CellIndex(col, row)] = card;
    m_state[CellIndex(col, row)] = state;
  }
};

class BoardTest : public ::testing::Test {
 protected:
  void TearDown() override {
    m_widget.reset();
    m_store.reset();
  }

  // Makes the store on the picture folder (which reads its fixed pictures at once) and the widget
  // showing m_cells with it, and paints the widget once; then, unless told not to, waits for its
  // faces. Cells set before are in place for the first paint.
  CBoardWnd& MakeBoard(bool waitForFaces = true) {
    return MakeBoardIn(m_folder.Path(), waitForFaces);
  }
  CBoardWnd& MakeBoardIn(const std::filesystem::path& folder, bool waitForFaces = true) {
    DataDir dir;
    dir.path = QString::fromStdString(folder.string());
    m_store = std::make_unique<CCardStore>(dir);
    m_reports = m_store->Open();
    QObject::connect(m_store.get(), &CCardStore::picturesMissing,
                     [this](const MissingPictures& report) { m_reports.push_back(report); });
    m_widget = std::make_unique<CBoardWnd>();
    m_widget->SetBoard(&m_cells);
    m_widget->SetCardStore(m_store.get());
    m_widget->resize(800, 560);
    m_chosen = std::make_unique<QSignalSpy>(m_widget.get(), &CBoardWnd::cellChosen);
    Shown();
    if (waitForFaces) WaitForFaces();
    return *m_widget;
  }

  // Runs the event loop until the faces being decoded have all arrived.
  void WaitForFaces() {
    ASSERT_TRUE(platform::test::WaitUntil([this] { return m_store->FacesReady(); }, 120000));
  }

  // What a paint of the whole widget shows at a device pixel ratio. The image starts magenta, so
  // a pixel the paint left alone shows.
  QImage Shown(qreal ratio = 1) {
    QImage image(m_widget->size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(255, 0, 255));
    m_widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    image.setDevicePixelRatio(1);
    return image;
  }

  // The colour in the middle of a cell's picture.
  QColor CellColour(int col, int row) { return Shown().pixelColor(80 * col + 37, 80 * row + 37); }

  std::vector<Cell> Chosen() const {
    std::vector<Cell> cells;
    for (const QList<QVariant>& args : *m_chosen)
      cells.emplace_back(args[0].toInt(), args[1].toInt());
    return cells;
  }

  // The first line of each report: the text the program always had.
  std::vector<std::string> ReportTexts() const {
    std::vector<std::string> texts;
    for (const MissingPictures& report : m_reports) texts.push_back(report.message);
    return texts;
  }

  void Click(int x, int y) { QTest::mouseClick(m_widget.get(), Qt::LeftButton, {}, QPoint(x, y)); }

  PictureFolder m_folder;
  ProbeBoard m_cells;
  std::unique_ptr<CCardStore> m_store;
  std::unique_ptr<CBoardWnd> m_widget;
  std::unique_ptr<QSignalSpy> m_chosen;
  std::vector<MissingPictures> m_reports;
};

const QColor kWhite(255, 255, 255);
constexpr const char* kSetMissing =
    "Some picture files are missing.Pls reinstall application.Aborting ...";

// ---- hit test -----------------------------------------------------------------------------------

TEST_F(BoardTest, ClicksMapToCellsAndGapsSendNothing) {
  struct Case {
    int x, y;
    std::optional<Cell> cell;
  };
  const Case cases[] = {
      {1, 1, {{0, 0}}},     {75, 75, {{0, 0}}},   {81, 40, {{1, 0}}},    {721, 40, {{9, 0}}},
      {795, 475, {{9, 5}}}, {76, 40, {}},         {80, 40, {}},          {40, 0, {}},
      {0, 40, {}},          {720, 40, {}},        {40, 78, {}},          {40, 476, {}},
      {798, 40, {{10, 0}}}, {40, 558, {{0, 7}}},  {799, 559, {{10, 7}}}, {500, 520, {{6, 6}}},
      {330, 490, {{4, 6}}}, {315, 515, {{3, 6}}},
  };
  MakeBoard();
  for (const Case& c : cases) {
    m_chosen->clear();
    Click(c.x, c.y);
    if (c.cell) {
      EXPECT_EQ(Chosen(), std::vector<Cell>{*c.cell}) << "click at " << c.x << "," << c.y;
    } else {
      EXPECT_TRUE(Chosen().empty()) << "click at " << c.x << "," << c.y;
    }
  }
  // Only the left button chooses.
  m_chosen->clear();
  QTest::mouseClick(m_widget.get(), Qt::RightButton, {}, QPoint(40, 40));
  EXPECT_TRUE(Chosen().empty());
}

TEST(BoardHitTestAxis, StepsPastTheLastCellGiveTheStepCount) {
  EXPECT_EQ(CBoardWnd::HitTestAxis(-4, 7), -1);
  EXPECT_EQ(CBoardWnd::HitTestAxis(556, 7), 7);
  EXPECT_EQ(CBoardWnd::HitTestAxis(476, 7), -1);
  EXPECT_EQ(CBoardWnd::HitTestAxis(481, 7), 6);
  EXPECT_EQ(CBoardWnd::HitTestAxis(555, 7), 6);
}

// ---- painting -----------------------------------------------------------------------------------

TEST_F(BoardTest, EachCellShowsBackFaceOrEmptyByItsState) {
  MakeBoard();
  ASSERT_TRUE(m_reports.empty());
  m_cells.Deal(1);
  // Seed 1 puts card 25 at (0,0) and (4,0), card 3 at (1,0), card 0 at (0,6).
  ASSERT_TRUE(m_cells.TurnCard(0, 0));
  ASSERT_TRUE(m_cells.TurnCard(0, 6));
  m_cells.TakeCard(1, 0);
  m_cells.TakeCard(2, 0);
  WaitForFaces();

  const QImage shown = Shown();
  const auto at = [&](int col, int row) { return shown.pixelColor(80 * col + 37, 80 * row + 37); };
  EXPECT_TRUE(Near(at(0, 0), FaceColour(CARD_SET_CARTOON, 25)));
  EXPECT_TRUE(Near(at(0, 6), FaceColour(CARD_SET_CARTOON, 0)));
  EXPECT_TRUE(Near(at(1, 0), EmptyColour()));
  EXPECT_TRUE(Near(at(2, 0), EmptyColour()));
  for (int col = 0; col < BOARD_COLS; ++col) {
    for (int row = 0; row < BOARD_ROWS; ++row) {
      if (!Rules::Classic(1).IsCardCell(col, row) || m_cells.GetState(col, row) != CardState::Down)
        continue;
      EXPECT_TRUE(Near(at(col, row), BackColour())) << col << "," << row;
    }
  }
  // The logo covers the six card-less cells from (320, 480); the gaps between cells are white.
  EXPECT_TRUE(Near(shown.pixelColor(320, 480), LogoColour()));
  EXPECT_TRUE(Near(shown.pixelColor(799, 559), LogoColour()));
  EXPECT_TRUE(Near(shown.pixelColor(77, 40), kWhite));
  EXPECT_TRUE(Near(shown.pixelColor(40, 77), kWhite));
  // Every pixel is painted: none of the image's first colour is left.
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x)
      ASSERT_NE(shown.pixel(x, y), qRgb(255, 0, 255)) << x << "," << y;
  }
}

TEST_F(BoardTest, FaceUpCellWithoutCardDrawsNothing) {
  m_cells.SetCell(2, 3, NO_CARD, CardState::Up);
  m_cells.SetCell(3, 3, 5, CardState::Up);
  MakeBoard();
  EXPECT_TRUE(Near(CellColour(2, 3), kWhite));
  EXPECT_TRUE(Near(CellColour(3, 3), FaceColour(CARD_SET_CARTOON, 5)));
}

TEST_F(BoardTest, SetIndexOutsideTheCatalogueLoadsNothingAndShowsNothing) {
  MakeBoard();
  for (int nSet : {-1, 4, 7}) {
    EXPECT_TRUE(m_store->LoadCardSet(nSet));
  }
  m_cells.SetCell(0, 0, 0, CardState::Up);
  m_cells.SetCell(5, 5, 31, CardState::Up);
  EXPECT_TRUE(m_store->FacesReady());
  EXPECT_TRUE(m_reports.empty());
  EXPECT_TRUE(Near(CellColour(0, 0), kWhite));
  EXPECT_TRUE(Near(CellColour(5, 5), kWhite));
}

TEST_F(BoardTest, EverySetLoadsFromItsOwnFolderAndFormat) {
  MakeBoard();
  m_cells.SetCell(0, 0, 17, CardState::Up);
  for (int nSet = 0; nSet < CARD_SET_COUNT; ++nSet) {
    ASSERT_TRUE(m_store->LoadCardSet(nSet)) << nSet;
    WaitForFaces();
    EXPECT_TRUE(Near(CellColour(0, 0), FaceColour(nSet, 17))) << nSet;
  }
  EXPECT_TRUE(m_reports.empty());
}

TEST_F(BoardTest, WithoutAStoreOrABoardEveryPlaceIsBlankPaperOrAFaceDownCard) {
  m_widget = std::make_unique<CBoardWnd>();
  m_widget->resize(800, 560);
  EXPECT_TRUE(Near(Shown().pixelColor(37, 37), kWhite));
  EXPECT_EQ(m_widget->GetBoard().GetState(0, 0), CardState::Down);
  EXPECT_EQ(m_widget->CellName(0, 0), "Row 1, column 1, face down");
}

// ---- missing and damaged pictures --------------------------------------------------------------

TEST_F(BoardTest, MissingFaceTriesTheWholeSetAndGivesOneReport) {
  MakeBoard();
  m_folder.Remove(PictureFolder::FaceFile(CARD_SET_FLAGS, 6));
  m_folder.Remove(PictureFolder::FaceFile(CARD_SET_FLAGS, 30));
  EXPECT_TRUE(m_store->LoadCardSet(CARD_SET_FLAGS));  // the folder is there; its files are read
  EXPECT_TRUE(m_reports.empty());
  WaitForFaces();
  ASSERT_EQ(ReportTexts(), std::vector<std::string>{kSetMissing});
  EXPECT_EQ(m_reports[0].files, (std::vector<std::string>{"flags/07.png", "flags/31.png"}));
  EXPECT_EQ(m_reports[0].directory, m_folder.Path().string());

  // The faces that did load are drawn; a missing one leaves blank paper, not the back that was
  // there.
  m_cells.SetCell(0, 0, 5, CardState::Up);
  m_cells.SetCell(1, 0, 31, CardState::Up);
  m_cells.SetCell(2, 0, 6, CardState::Up);
  EXPECT_TRUE(Near(CellColour(0, 0), FaceColour(CARD_SET_FLAGS, 5)));
  EXPECT_TRUE(Near(CellColour(1, 0), FaceColour(CARD_SET_FLAGS, 31)));
  EXPECT_TRUE(Near(CellColour(2, 0), kWhite));
}

TEST_F(BoardTest, EachMissingFixedPictureHasItsOwnReport) {
  m_folder.Remove("back.png");
  m_folder.Remove("lo.png");
  m_folder.Remove("empty.png");
  MakeBoard();
  EXPECT_EQ(ReportTexts(), (std::vector<std::string>{"Can't find file:Back.png.Aborting...",
                                                     "Can't find file:lo.png.Aborting...",
                                                     "Can't find file:empty.png.Aborting..."}));
  const char* files[] = {"back.png", "lo.png", "empty.png"};
  for (size_t i = 0; i < m_reports.size(); ++i) {
    EXPECT_EQ(m_reports[i].files, std::vector<std::string>{files[i]});
    EXPECT_EQ(m_reports[i].directory, m_folder.Path().string());
  }
  // What is missing shows as blank paper.
  EXPECT_TRUE(Near(CellColour(0, 0), kWhite));
}

TEST_F(BoardTest, DamagedOrUnreadableFilesCountAsMissing) {
  struct Case {
    const char* name;
    int nSet;
    void (*spoil)(PictureFolder&);
    const char* file;  // the one the report names
  };
  const Case cases[] = {
      {"text in a PNG", CARD_SET_CARTOON, [](PictureFolder& f) { f.Corrupt("cartoon/03.png"); },
       "cartoon/03.png"},
      {"truncated PNG", CARD_SET_CARTOON,
       [](PictureFolder& f) { f.Truncate("cartoon/04.png", 60); }, "cartoon/04.png"},
      {"empty PNG", CARD_SET_FLAGS, [](PictureFolder& f) { f.Truncate("flags/09.png", 0); },
       "flags/09.png"},
      {"folder for a PNG", CARD_SET_FLAGS,
       [](PictureFolder& f) { f.ReplaceWithDirectory("flags/10.png"); }, "flags/10.png"},
      {"text in a JPEG", CARD_SET_CARS, [](PictureFolder& f) { f.Corrupt("cars/02.jpg"); },
       "cars/02.jpg"},
      {"truncated JPEG", CARD_SET_EROTIC,
       [](PictureFolder& f) { f.Truncate("erotic/32.jpg", 100); }, "erotic/32.jpg"},
      {"folder for a JPEG", CARD_SET_EROTIC,
       [](PictureFolder& f) { f.ReplaceWithDirectory("erotic/01.jpg"); }, "erotic/01.jpg"},
      {"named pipe for a PNG", CARD_SET_CARTOON,
       [](PictureFolder& f) { f.ReplaceWithFifo("cartoon/05.png"); }, "cartoon/05.png"},
      {"named pipe for a JPEG", CARD_SET_CARS,
       [](PictureFolder& f) { f.ReplaceWithFifo("cars/05.jpg"); }, "cars/05.jpg"},
      {"device for a PNG", CARD_SET_FLAGS,
       [](PictureFolder& f) { f.ReplaceWithLink("flags/11.png", "/dev/zero"); }, "flags/11.png"},
      {"device for a JPEG", CARD_SET_CARS,
       [](PictureFolder& f) { f.ReplaceWithLink("cars/12.jpg", "/dev/null"); }, "cars/12.jpg"},
  };
  for (const Case& c : cases) {
    PictureFolder spoiled;  // a fresh folder per case
    c.spoil(spoiled);
    // A Cartoon file spoiled may be found as the store opens; only the set loaded counts here.
    MakeBoardIn(spoiled.Path(), false);
    m_reports.clear();
    m_store->LoadCardSet(c.nSet);
    WaitForFaces();
    EXPECT_EQ(ReportTexts(), std::vector<std::string>{kSetMissing}) << c.name;
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_EQ(m_reports[0].files, std::vector<std::string>{c.file}) << c.name;
  }
}

TEST_F(BoardTest, TheFirstSetIsDecodedOnceTheBoardHasBeenPainted) {
  // Every file is there, so the store waits with decoding: a damaged one is found only then.
  m_folder.Corrupt("cartoon/03.png");
  DataDir dir;
  dir.path = QString::fromStdString(m_folder.Path().string());
  CCardStore store(dir);
  EXPECT_TRUE(store.Open().empty());
  EXPECT_EQ(store.CardSet(), CARD_SET_CARTOON);
  EXPECT_TRUE(store.HasPendingFaces());
  platform::test::ProcessEvents();
  EXPECT_TRUE(store.HasPendingFaces()) << "decoded before any paint";

  std::vector<MissingPictures> reports;
  QObject::connect(&store, &CCardStore::picturesMissing,
                   [&reports](const MissingPictures& report) { reports.push_back(report); });
  CBoardWnd board;
  board.SetCardStore(&store);
  board.resize(800, 560);
  QImage screen(800, 560, QImage::Format_RGB32);
  board.render(&screen);
  // The paint itself decodes nothing: the faces wait until it is on the screen.
  EXPECT_TRUE(store.HasPendingFaces());
  ASSERT_TRUE(platform::test::WaitUntil([&] { return store.FacesReady(); }, 120000));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].files, std::vector<std::string>{"cartoon/03.png"});
}

TEST_F(BoardTest, AFaceUpAtTheFirstPaintIsDecodedAtOnceAndShowsTheBackMeanwhile) {
  m_cells.SetCell(4, 4, 30, CardState::Up);
  MakeBoard(false);
  EXPECT_FALSE(m_store->HasPendingFaces());
  EXPECT_FALSE(m_store->FacesReady());
  WaitForFaces();
  EXPECT_TRUE(Near(CellColour(4, 4), FaceColour(CARD_SET_CARTOON, 30)));
}

TEST_F(BoardTest, SetsBeyondThePictureLimitsAreRefusedAndSetsAtThemLoad) {
  MakeBoard();
  ScratchDir scratch;
  // The largest accepted picture as a progressive JPEG of as many passes as its decoding work
  // allows.
  m_folder.FillSet(CARD_SET_CARS, scratch.WriteJpeg("heavy.jpg", HeaviestTwoBandJpeg(0)));
  // The costliest coding at the largest size: arithmetic-coded progressive noise in 44 scans.
  m_folder.FillSet(CARD_SET_EROTIC, scratch.WriteJpeg("arithmetic.jpg", HostileArithmeticJpeg()));
  // 16-bit RGBA, interlaced, at the largest size.
  m_folder.FillSet(CARD_SET_FLAGS, scratch.WritePng("deep.png", DeepPng(512, 512, true)));
  // A flat 4096 x 4096 picture: a small file that would take 48 MB a face.
  PngRecipe huge;
  huge.width = huge.height = 4096;
  huge.colorType = PNG_COLOR_TYPE_GRAY;
  huge.samples.assign(4096u * 4096u, 77);
  m_folder.FillSet(CARD_SET_CARTOON, scratch.WritePng("huge.png", huge));

  EXPECT_TRUE(m_store->LoadCardSet(CARD_SET_CARS));
  WaitForFaces();
  EXPECT_TRUE(m_reports.empty());
  m_cells.SetCell(0, 0, 31, CardState::Up);
  EXPECT_TRUE(Near(CellColour(0, 0), QColor(200, 0, 0)));
  for (int nSet : {CARD_SET_EROTIC, CARD_SET_FLAGS, CARD_SET_CARTOON}) {
    m_reports.clear();
    m_store->LoadCardSet(nSet);
    WaitForFaces();
    EXPECT_EQ(ReportTexts(), std::vector<std::string>{kSetMissing}) << nSet;
  }
}

// A New Game returns before its faces are decoded, the event loop runs while they are, and a face
// already up is drawn as soon as its picture arrives; a newer set supersedes one still loading.
TEST_F(BoardTest, FacesAreDecodedWhileTheEventLoopRuns) {
  MakeBoard();
  ScratchDir scratch;
  m_folder.FillSet(CARD_SET_CARS, scratch.WriteJpeg("heavy.jpg", HeaviestTwoBandJpeg(0)));
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
  timer.start(0);
  m_cells.SetCell(0, 0, 31, CardState::Up);  // the last face decoded
  QSignalSpy arrived(m_store.get(), &CCardStore::faceArrived);

  m_store->LoadCardSet(CARD_SET_CARS);
  const int ticksBefore = ticks;
  EXPECT_TRUE(Near(CellColour(0, 0), BackColour()));
  WaitForFaces();
  EXPECT_GT(ticks, ticksBefore);
  EXPECT_EQ(arrived.count(), CARD_PAIRS);
  EXPECT_TRUE(Near(CellColour(0, 0), QColor(200, 0, 0)));

  // The heavy set is abandoned for the next; nothing of it is drawn.
  m_store->LoadCardSet(CARD_SET_CARS);
  m_store->LoadCardSet(CARD_SET_FLAGS);
  WaitForFaces();
  EXPECT_TRUE(Near(CellColour(0, 0), FaceColour(CARD_SET_FLAGS, 31)));
  EXPECT_TRUE(m_reports.empty());

  // The store goes (in TearDown) while the heavy set is being decoded.
  m_store->LoadCardSet(CARD_SET_CARS);
}

TEST_F(BoardTest, AnArrivingFaceRepaintsOnlyTheCellsWhereItLiesFaceUp) {
  CBoardWnd& board = MakeBoard();
  board.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
  m_cells.SetCell(2, 1, 9, CardState::Up);
  m_cells.SetCell(7, 4, 9, CardState::Up);
  m_cells.SetCell(3, 3, 8, CardState::Up);
  board.update();
  QApplication::processEvents();
  PaintWatch watch(board);
  emit m_store->faceArrived(9);
  QApplication::processEvents();
  EXPECT_EQ(watch.painted, QRegion(QRect(2 * 80, 80, 80, 80)) + QRect(7 * 80, 4 * 80, 80, 80));
}

TEST_F(BoardTest, PicturesLoadFromADataFolderOfAnyLength) {
  // Far past the 128 characters a fixed buffer would hold.
  const std::filesystem::path deep = m_folder.File(std::string(120, 'a')) / std::string(120, 'b');
  std::filesystem::create_directories(deep);
  for (const char* item : {"back.png", "lo.png", "empty.png", "cartoon"}) {
    std::filesystem::copy(m_folder.File(item), deep / item,
                          std::filesystem::copy_options::recursive);
  }
  m_cells.SetCell(4, 4, 30, CardState::Up);
  MakeBoardIn(deep);
  EXPECT_GT(deep.string().size(), 250u);
  EXPECT_TRUE(m_reports.empty());
  EXPECT_TRUE(Near(CellColour(4, 4), FaceColour(CARD_SET_CARTOON, 30)));
  EXPECT_TRUE(Near(CellColour(0, 0), BackColour()));
}

TEST_F(BoardTest, AnUnreadableDataFolderMakesEveryPictureMissing) {
  const std::filesystem::path gone = m_folder.File("gone");
  std::filesystem::create_directory(gone);
  std::filesystem::remove(gone);
  MakeBoardIn(gone);
  EXPECT_EQ(ReportTexts(),
            (std::vector<std::string>{kSetMissing, "Can't find file:Back.png.Aborting...",
                                      "Can't find file:lo.png.Aborting...",
                                      "Can't find file:empty.png.Aborting..."}));
  // No folder could be read: the reports name none, and every face is missing.
  for (const MissingPictures& report : m_reports) EXPECT_EQ(report.directory, "");
  EXPECT_EQ(m_reports[0].files.size(), 32u);
  EXPECT_EQ(m_reports[0].files[0], "cartoon/01.png");
  // A set chosen later is reported at once: there is nothing to decode.
  m_reports.clear();
  EXPECT_FALSE(m_store->LoadCardSet(CARD_SET_FLAGS));
  ASSERT_EQ(ReportTexts(), std::vector<std::string>{kSetMissing});
  EXPECT_EQ(m_reports[0].files.back(), "flags/32.png");
  EXPECT_TRUE(m_store->FacesReady());
}

// ---- keyboard, scale and screen readers --------------------------------------------------------

// A board with every card face down except the cells listed as taken.
void LayTaken(ProbeBoard& board, const std::vector<Cell>& taken) {
  for (int col = 0; col < BOARD_COLS; ++col) {
    for (int row = 0; row < BOARD_ROWS; ++row) board.SetCell(col, row, 0, CardState::Down);
  }
  for (const Cell& c : taken) board.SetCell(c.first, c.second, 0, CardState::Taken);
}

void SendFocus(QWidget& widget, QEvent::Type type) {
  QFocusEvent event(type, Qt::OtherFocusReason);
  QApplication::sendEvent(&widget, &event);
}

TEST_F(BoardTest, ArrowsHomeAndEndMoveTheFrameOverCardsSkippingTakenOnesAndWrapping) {
  struct Case {
    const char* name;
    Cell from;
    Qt::Key key;
    Cell to;
    std::vector<Cell> taken;
  };
  std::vector<Cell> restOfColumn0;
  for (int row = 1; row < BOARD_ROWS; ++row) restOfColumn0.emplace_back(0, row);
  const Case cases[] = {
      {"left from the first card wraps to the last", {0, 0}, Qt::Key_Left, {3, 6}, {}},
      {"right at a row's end goes on to the next row", {9, 5}, Qt::Key_Right, {0, 6}, {}},
      {"right from the last card wraps to the first", {3, 6}, Qt::Key_Right, {0, 0}, {}},
      {"down over the logo wraps to the top", {5, 5}, Qt::Key_Down, {5, 0}, {}},
      {"up from the top skips the logo", {5, 0}, Qt::Key_Up, {5, 5}, {}},
      {"down in a short column wraps", {2, 6}, Qt::Key_Down, {2, 0}, {}},
      {"right skips taken cards", {0, 0}, Qt::Key_Right, {3, 0}, {{1, 0}, {2, 0}}},
      {"up skips taken cards", {4, 4}, Qt::Key_Up, {4, 1}, {{4, 3}, {4, 2}}},
      {"nothing else in the column: the frame stays", {0, 0}, Qt::Key_Down, {0, 0}, restOfColumn0},
      {"home goes to the first card left", {7, 3}, Qt::Key_Home, {2, 0}, {{0, 0}, {1, 0}}},
      {"end goes to the last card left", {1, 1}, Qt::Key_End, {2, 6}, {{3, 6}}},
  };
  CBoardWnd& board = MakeBoard();
  for (const Case& c : cases) {
    LayTaken(m_cells, c.taken);
    ASSERT_TRUE(board.SetFocusCell(c.from.first, c.from.second)) << c.name;
    QTest::keyClick(&board, c.key);
    EXPECT_EQ(Cell(board.GetFocusCol(), board.GetFocusRow()), c.to) << c.name;
  }
  EXPECT_FALSE(board.SetFocusCell(6, 6));  // the logo
  EXPECT_TRUE(Chosen().empty());
  // New games start with the frame on the first card left.
  LayTaken(m_cells, {{0, 0}});
  board.ResetFocusCell();
  EXPECT_EQ(Cell(board.GetFocusCol(), board.GetFocusRow()), Cell(1, 0));
}

TEST_F(BoardTest, SpaceAndEnterReportTheFramedCellAsAClickDoesAndTheFrameShowsWithTheFocus) {
  CBoardWnd& board = MakeBoard();
  board.SetFocusCell(2, 1);
  QTest::keyClick(&board, Qt::Key_Space);
  QTest::keyClick(&board, Qt::Key_Right);
  QTest::keyClick(&board, Qt::Key_Return);
  QTest::keyClick(&board, Qt::Key_Enter);
  QTest::keyClick(&board, Qt::Key_A);  // not the board's: nothing happens
  EXPECT_EQ(Chosen(), (std::vector<Cell>{{2, 1}, {3, 1}, {3, 1}}));

  // The frame is drawn over the framed card's edge only while the board has the keyboard focus.
  EXPECT_TRUE(Near(Shown().pixelColor(3 * 80 + 1, 80 + 37), BackColour()));
  SendFocus(board, QEvent::FocusIn);
  ASSERT_TRUE(board.HasFocusFrame());
  const QImage framed = Shown();
  const QColor frame = framed.pixelColor(3 * 80 + 1, 80 + 37);
  EXPECT_GT(frame.red(), 200);
  EXPECT_LT(frame.blue(), 80);
  EXPECT_TRUE(Near(framed.pixelColor(2 * 80 + 1, 80 + 37), BackColour()));
  SendFocus(board, QEvent::FocusOut);
  EXPECT_FALSE(board.HasFocusFrame());
  EXPECT_TRUE(Near(Shown().pixelColor(3 * 80 + 1, 80 + 37), BackColour()));
}

TEST_F(BoardTest, ClicksAndPicturesMeetTheCellShownAtAnySizeAndRatio) {
  struct Case {
    int width;  // the board's; its pitch is a tenth of it
    double ratio;
  };
  const Case cases[] = {{800, 1}, {400, 1}, {1230, 1}, {2000, 1}, {800, 2}, {1230, 2}, {650, 1.5}};
  CBoardWnd& board = MakeBoard();
  m_cells.SetCell(6, 2, 3, CardState::Up);
  for (const Case& c : cases) {
    const int pitch = c.width / BOARD_COLS;
    board.resize(c.width, pitch * BOARD_ROWS);
    ASSERT_EQ(board.GetLayout().Pitch(), pitch);
    const QImage shown = Shown(c.ratio);
    for (const auto& [col, row] : {std::pair{0, 0}, {9, 5}, {3, 6}, {6, 2}}) {
      m_chosen->clear();
      // A card's click area begins one design pixel inside it and ends a pitch short of 5.
      const int first = (pitch + 79) / 80;
      const int last = pitch * 75 / 80;
      for (const int at : {first, pitch / 2, last}) Click(pitch * col + at, pitch * row + at);
      // Misses: the gap after the card (past the last column that would be column 10), and
      // the cell's corner.
      if (col + 1 < BOARD_COLS) Click(pitch * col + last + 1, pitch * row + pitch / 2);
      Click(pitch * col, pitch * row + pitch / 2);
      EXPECT_EQ(Chosen(), (std::vector<Cell>(3, {col, row})))
          << c.width << " at " << c.ratio << ", cell " << col << "," << row;
      // Where the clicks hit, the cell's own picture shows.
      const QColor expected = m_cells.GetState(col, row) == CardState::Up
                                  ? FaceColour(CARD_SET_CARTOON, 3)
                                  : BackColour();
      const QPoint middle =
          QPointF((pitch * col + pitch / 2) * c.ratio, (pitch * row + pitch / 2) * c.ratio)
              .toPoint();
      EXPECT_TRUE(Near(shown.pixelColor(middle), expected))
          << c.width << " at " << c.ratio << ", cell " << col << "," << row;
    }
  }
}

TEST_F(BoardTest, AtRatioTwoTheDoubleSizePicturesAreDrawnPixelForPixel) {
  // A double-size back with a pattern a scaled 75-pixel back could not make; no faces at
  // double size, so they are scaled from the design's.
  QImage back2x(2 * kCardSide, 2 * kCardSide, QImage::Format_RGB32);
  for (int y = 0; y < back2x.height(); ++y) {
    for (int x = 0; x < back2x.width(); ++x) back2x.setPixel(x, y, qRgb(x, y, (x ^ y) & 0xFF));
  }
  std::filesystem::create_directory(m_folder.File("@2x"));
  ASSERT_TRUE(back2x.save(QString::fromStdString(m_folder.File("@2x/back.png").string())));

  m_cells.SetCell(1, 0, 7, CardState::Up);
  MakeBoard();
  // At ratio 1 nothing asks for the double size.
  EXPECT_TRUE(Near(CellColour(0, 0), BackColour()));
  Shown(2);
  WaitForFaces();
  const QImage shown = Shown(2);
  ASSERT_EQ(shown.size(), QSize(1600, 1120));
  for (const auto& [col, row] : {std::pair{0, 0}, {9, 5}, {3, 6}}) {
    const QImage cell = shown.copy(2 * 80 * col, 2 * 80 * row, back2x.width(), back2x.height())
                            .convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(cell, back2x) << col << "," << row;
  }
  // The face without a double-size picture fills its double-size cell.
  EXPECT_TRUE(Near(shown.pixelColor(2 * 80 + 2, 2), FaceColour(CARD_SET_CARTOON, 7)));
  EXPECT_TRUE(Near(shown.pixelColor(2 * 80 + 147, 147), FaceColour(CARD_SET_CARTOON, 7)));
  EXPECT_TRUE(Near(shown.pixelColor(2 * 80 + 152, 40), kWhite));

  // A board twice the design's size at ratio 1 draws the double-size back too.
  m_widget->resize(1600, 1120);
  const QImage large = Shown(1);
  EXPECT_EQ(large.copy(0, 0, back2x.width(), back2x.height()).convertToFormat(QImage::Format_RGB32),
            back2x);
  // Back at the design's size and ratio 1 the design's back is drawn again.
  m_widget->resize(800, 560);
  EXPECT_TRUE(Near(CellColour(0, 0), BackColour()));
}

TEST_F(BoardTest, ScreenReadersReadTheBoardAsATableOfNamedCells) {
  CBoardWnd& board = MakeBoard();
  m_cells.SetCell(4, 2, 0, CardState::Up);  // the cartoon set's first face: a dog
  m_cells.SetCell(5, 2, 31, CardState::Taken);
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&board);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->text(QAccessible::Name).toStdString(), "Cards");
  EXPECT_EQ(table->role(), QAccessible::Table);
  QAccessibleTableInterface* cells = table->tableInterface();
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(cells->rowCount(), 7);
  EXPECT_EQ(cells->columnCount(), 10);
  EXPECT_EQ(table->childCount(), 70);
  struct Case {
    int row, col;
    const char* name;
    bool disabled;
  };
  const Case cases[] = {
      {0, 0, "Row 1, column 1, face down", false},  {2, 4, "Row 3, column 5, dog", false},
      {2, 5, "Row 3, column 6, taken", true},       {6, 3, "Row 7, column 4, face down", false},
      {6, 4, "Row 7, column 5, gemino logo", true},
  };
  for (const Case& c : cases) {
    QAccessibleInterface* cell = cells->cellAt(c.row, c.col);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), c.name);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->state().disabled, c.disabled) << c.name;
    EXPECT_EQ(table->indexOfChild(cell), c.row * 10 + c.col);
    EXPECT_EQ(cell->tableCellInterface()->rowIndex(), c.row);
  }
  // The other sets name their faces too; a set index no table knows says the card's number.
  m_store->LoadCardSet(CARD_SET_FLAGS);
  EXPECT_EQ(cells->cellAt(2, 4)->text(QAccessible::Name).toStdString(),
            "Row 3, column 5, flag of Czechia");
  m_store->LoadCardSet(7);
  EXPECT_EQ(cells->cellAt(2, 4)->text(QAccessible::Name).toStdString(), "Row 3, column 5, card 1");

  // Pressing a cell turns it by the road of a click.
  QAccessibleInterface* cell = cells->cellAt(1, 8);
  EXPECT_EQ(cell->actionInterface()->actionNames(),
            QStringList{QAccessibleActionInterface::pressAction()});
  cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(Chosen(), (std::vector<Cell>{{8, 1}}));
  // The focused cell is the framed one.
  board.SetFocusCell(8, 1);
  SendFocus(board, QEvent::FocusIn);
  EXPECT_EQ(table->focusChild(), cell);
  EXPECT_TRUE(cell->state().focused);
  // What the board says is kept for readers that ask after the alert.
  board.Announce("Human1 moves.");
  EXPECT_EQ(table->text(QAccessible::Description).toStdString(), "Human1 moves.");
}

// ---- boards of every size ----------------------------------------------------------------------

// Every board New Game offers, with each group size that deals whole groups on it.
std::vector<Rules> EveryBoard() {
  std::vector<Rules> boards;
  for (const BoardSize& size : Rules::BoardSizes()) {
    for (int group = Rules::kMinGroupSize; group <= Rules::kMaxGroupSize; ++group) {
      const Rules rules = Rules::ForBoard(size, group, 1);
      if (rules.IsSupported()) boards.push_back(rules);
    }
  }
  return boards;
}

std::string Named(const Rules& rules) {
  return std::to_string(rules.columns) + "x" + std::to_string(rules.rows) + " in groups of " +
         std::to_string(rules.groupSize);
}

// The cells of a board a player can still turn, in reading order.
std::vector<Cell> CardsLeft(const CBoardModel& board) {
  std::vector<Cell> cells;
  for (int row = 0; row < board.Rows(); ++row) {
    for (int col = 0; col < board.Columns(); ++col) {
      if (board.IsCardCell(col, row) && board.GetState(col, row) != CardState::Taken)
        cells.emplace_back(col, row);
    }
  }
  return cells;
}

// A dealt board of these rules with a card face up and two taken, so every state shows.
void Lay(ProbeBoard& cells, const Rules& rules) {
  cells = ProbeBoard(rules);
  cells.Deal(7);
  const std::vector<Cell> cards = CardsLeft(cells);
  cells.TurnCard(cards[1].first, cards[1].second);
  cells.TakeCard(cards[2].first, cards[2].second);
  cells.TakeCard(cards.back().first, cards.back().second);
}

// In a view the design's board lies exactly as before; any other board takes the room the design's
// would leave beside the same panel, as large as it fits, and the panel has the design's height.
TEST(BoardPlacement, EveryBoardFillsTheViewBesideThePanelAndTheDesignsLiesAsBefore) {
  for (const auto& [cx, cy] : {std::pair{796, 521}, {930, 560}, {1916, 1000}, {478, 300}}) {
    const std::string view = std::to_string(cx) + "x" + std::to_string(cy);
    const int designPitch = BoardLayout::FitPitch(cx, cy);
    const BoardLayout design(designPitch);
    const ViewPlacement classic = PlaceBoardAndPanel(cx, cy, BOARD_COLS, BOARD_ROWS);
    EXPECT_EQ(classic.board.Pitch(), designPitch) << view;
    EXPECT_EQ(classic.boardRect,
              QRect((cx - design.ContentWidth()) / 2, (cy - design.BoardHeight()) / 2,
                    design.BoardWidth(), design.BoardHeight()))
        << view;
    EXPECT_EQ(classic.panelRect.top(), classic.boardRect.top()) << view;
    EXPECT_EQ(classic.panelRect.height(), classic.boardRect.height()) << view;

    for (const BoardSize& size : Rules::BoardSizes()) {
      const std::string what =
          view + ", " + std::to_string(size.columns) + "x" + std::to_string(size.rows);
      const ViewPlacement placed = PlaceBoardAndPanel(cx, cy, size.columns, size.rows);
      const QRect all(0, 0, cx, cy);
      EXPECT_TRUE(all.contains(placed.boardRect)) << what;
      EXPECT_TRUE(all.contains(placed.panelRect)) << what;
      EXPECT_GT(placed.panelRect.left(), placed.boardRect.right()) << what;
      EXPECT_EQ(placed.boardRect.size(),
                QSize(size.columns * placed.board.Pitch(), size.rows * placed.board.Pitch()))
          << what;
      EXPECT_EQ(placed.panelPitch, designPitch) << what;
      EXPECT_GE(placed.panelRect.height(), design.BoardHeight()) << what;
      EXPECT_GE(placed.board.Pitch(), designPitch) << what;
      // As large as the view allows: one pixel more of pitch would not fit beside the panel.
      const int wider = (placed.board.Pitch() + 1) * size.columns + design.Scale(130);
      const int taller = (placed.board.Pitch() + 1) * size.rows;
      if (size.columns != BOARD_COLS && placed.board.Pitch() != BoardLayout::BASE_PITCH) {
        EXPECT_TRUE(wider > cx || taller > cy) << what;
      }
    }
    EXPECT_GT(PlaceBoardAndPanel(cx, cy, 4, 3).board.Pitch(), designPitch) << view;
  }
}

TEST_F(BoardTest, EveryBoardSizeLaysOutPaintsAndHitTestsItsOwnCells) {
  CBoardWnd& board = MakeBoard();
  const QRect widget = board.rect();
  for (const Rules& rules : EveryBoard()) {
    Lay(m_cells, rules);
    board.SetBoard(&m_cells);
    const BoardLayout& layout = board.GetLayout();
    ASSERT_EQ(layout.Columns(), rules.columns) << Named(rules);
    ASSERT_EQ(layout.Rows(), rules.rows) << Named(rules);
    // Square cells, as large as the widget holds the board: a small board is not a corner.
    const int pitch = std::min(widget.width() / rules.columns, widget.height() / rules.rows);
    EXPECT_EQ(layout.Pitch(), pitch) << Named(rules);
    const QImage shown = Shown();
    std::vector<QRect> placed;
    for (int row = 0; row < rules.rows; ++row) {
      for (int col = 0; col < rules.columns; ++col) {
        const std::string where =
            Named(rules) + ", cell " + std::to_string(col) + "," + std::to_string(row);
        const QRect cell = layout.CellRect(col, row);
        EXPECT_TRUE(widget.contains(cell)) << where;
        for (const QRect& other : placed) EXPECT_FALSE(cell.intersects(other)) << where;
        placed.push_back(cell);
        m_chosen->clear();
        Click(cell.center().x(), cell.center().y());
        EXPECT_EQ(Chosen(), std::vector<Cell>(1, {col, row})) << where;

        QColor expected = kWhite;
        if (m_cells.IsCardCell(col, row)) {
          switch (m_cells.GetState(col, row)) {
            case CardState::Down:
              expected = BackColour();
              break;
            case CardState::Up:
              expected = FaceColour(CARD_SET_CARTOON, m_cells.GetCard(col, row));
              break;
            case CardState::Taken:
              expected = EmptyColour();
              break;
          }
        } else if (rules.IsClassic()) {
          expected = LogoColour();
        }
        const QPoint inPicture = cell.topLeft() + QPoint(pitch * 37 / 80, pitch * 37 / 80);
        EXPECT_TRUE(Near(shown.pixelColor(inPicture), expected)) << where;
      }
    }
    // Beyond the board the widget is paper, and nothing is left unpainted.
    const QRect area(0, 0, layout.BoardWidth(), layout.BoardHeight());
    for (int y = 0; y < shown.height(); y += 3) {
      for (int x = 0; x < shown.width(); x += 3) {
        ASSERT_NE(shown.pixel(x, y), qRgb(255, 0, 255)) << Named(rules) << " at " << x << "," << y;
        if (!area.contains(x, y)) {
          ASSERT_EQ(shown.pixelColor(x, y), kWhite) << Named(rules) << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST_F(BoardTest, TheKeyboardVisitsExactlyTheCardsLeftOnEveryBoard) {
  CBoardWnd& board = MakeBoard();
  std::vector<Rules> boards = EveryBoard();
  // Largest first, so the frame is often left on a cell the next board does not have.
  std::reverse(boards.begin(), boards.end());
  for (const Rules& rules : boards) {
    Lay(m_cells, rules);
    board.SetBoard(&m_cells);
    const Cell framed(board.GetFocusCol(), board.GetFocusRow());
    EXPECT_TRUE(m_cells.IsCardCell(framed.first, framed.second)) << Named(rules);

    const std::vector<Cell> cards = CardsLeft(m_cells);
    const auto frame = [&] { return Cell(board.GetFocusCol(), board.GetFocusRow()); };
    board.ResetFocusCell();
    EXPECT_EQ(frame(), cards.front()) << Named(rules);
    // Right runs through the cards left in reading order and wraps to the first; left goes back.
    std::vector<Cell> visited;
    for (std::size_t k = 0; k < cards.size(); ++k) {
      QTest::keyClick(&board, Qt::Key_Right);
      visited.push_back(frame());
    }
    std::rotate(visited.rbegin(), visited.rbegin() + 1, visited.rend());
    EXPECT_EQ(visited, cards) << Named(rules);
    QTest::keyClick(&board, Qt::Key_Left);
    EXPECT_EQ(frame(), cards.back()) << Named(rules);
    // Up and down stay in the column, on cards left, and wrap.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
      for (const Cell& from : cards) {
        ASSERT_TRUE(board.SetFocusCell(from.first, from.second));
        std::set<int> rows;
        for (int k = 0; k < rules.rows; ++k) {
          QTest::keyClick(&board, key);
          EXPECT_EQ(frame().first, from.first) << Named(rules);
          EXPECT_NE(std::find(cards.begin(), cards.end(), frame()), cards.end()) << Named(rules);
          rows.insert(frame().second);
        }
        std::set<int> column;
        for (const Cell& c : cards) {
          if (c.first == from.first) column.insert(c.second);
        }
        EXPECT_EQ(rows, column) << Named(rules) << " from " << from.first << "," << from.second;
      }
    }
    QTest::keyClick(&board, Qt::Key_Home);
    EXPECT_EQ(frame(), cards.front()) << Named(rules);
    QTest::keyClick(&board, Qt::Key_End);
    EXPECT_EQ(frame(), cards.back()) << Named(rules);
    // Cells without a card never take the frame.
    for (int row = 0; row < rules.rows; ++row) {
      for (int col = 0; col < rules.columns; ++col) {
        if (!m_cells.IsCardCell(col, row)) {
          EXPECT_FALSE(board.SetFocusCell(col, row));
        }
      }
    }
  }
  EXPECT_TRUE(Chosen().empty());
}

TEST_F(BoardTest, ScreenReadersReadEveryBoardAsATableOfItsOwnSize) {
  CBoardWnd& board = MakeBoard();
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&board);
  ASSERT_NE(table, nullptr);
  QAccessibleTableInterface* cells = table->tableInterface();
  ASSERT_NE(cells, nullptr);
  for (const Rules& rules : EveryBoard()) {
    Lay(m_cells, rules);
    board.SetBoard(&m_cells);
    EXPECT_EQ(cells->rowCount(), rules.rows) << Named(rules);
    EXPECT_EQ(cells->columnCount(), rules.columns) << Named(rules);
    EXPECT_EQ(table->childCount(), rules.columns * rules.rows) << Named(rules);
    EXPECT_EQ(cells->cellAt(rules.rows, 0), nullptr) << Named(rules);
    EXPECT_EQ(cells->cellAt(0, rules.columns), nullptr) << Named(rules);
    for (int row = 0; row < rules.rows; ++row) {
      for (int col = 0; col < rules.columns; ++col) {
        QAccessibleInterface* cell = cells->cellAt(row, col);
        ASSERT_NE(cell, nullptr);
        const int index = row * rules.columns + col;
        EXPECT_EQ(table->indexOfChild(cell), index);
        EXPECT_EQ(table->child(index), cell);
        const std::string name = cell->text(QAccessible::Name).toStdString();
        const std::string place =
            "Row " + std::to_string(row + 1) + ", column " + std::to_string(col + 1) + ", ";
        EXPECT_EQ(name.rfind(place, 0), 0u) << name;
        if (!m_cells.IsCardCell(col, row)) {
          EXPECT_EQ(name, place + (rules.IsClassic() ? "gemino logo" : "no card"));
          EXPECT_TRUE(cell->state().disabled) << name;
          EXPECT_TRUE(cell->actionInterface()->actionNames().isEmpty()) << name;
        }
      }
    }
  }
}

}  // namespace
}  // namespace gemino::test
