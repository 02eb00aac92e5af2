// Board window: the click hit test, painting by cell state, and what missing or damaged pictures
// do.
#include "display/board_wnd.h"
#include "picture_folder.h"
#include "quit_request.h"
#include "platform/app.h"
#include "platform/jpeg/ijl.h"
#include "platform/testing.h"
#include "res/app_messages.h"
#include "tests/display/picture_files.h"

#include <QAccessible>
#include <QWidget>
#include <QTimer>
#include <QImage>
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace gemino::test {
namespace {

using ::platform::test::MessageBoxCall;

// Stands where the game view stands: the board's parent, recording what the board reports.
class CellRecorder : public CWnd {
 public:
  std::vector<std::pair<int, int>> m_cells;

  LRESULT OnCellClicked(WPARAM wParam, LPARAM lParam) {
    m_cells.emplace_back(static_cast<int>(wParam), static_cast<int>(lParam));
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CellRecorder, CWnd)
  ON_MESSAGE(WM_CELL_CLICKED, &CellRecorder::OnCellClicked)
END_MESSAGE_MAP()

// A board whose cells the test sets directly, including states no game produces.
class ProbeBoard : public CBoardWnd {
 public:
  void SetCell(int col, int row, int card, int state) {
    m_nCard[CellIndex(col, row)] = card;
    m_nState[CellIndex(col, row)] = state;
  }
};

class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::platform::test::SetMessageBoxHandler([this](const MessageBoxCall& call) {
      m_boxes.push_back(call);
      return IDOK;
    });
  }
  void TearDown() override {
    m_board.reset();
    m_host.DestroyWindow();
    ::platform::test::SetMessageBoxHandler(nullptr);
    // Every missing picture requests the quit with 666; nothing else requests one.
    EXPECT_EQ(TakeQuitRequest(), m_nExpectedExit);
  }

  // Builds the board (which loads its fixed pictures at once) inside a host window, and paints
  // it; then, unless told not to, waits for its faces. Cells set by `before` are in place for the
  // window's first paint.
  ProbeBoard& MakeBoard(void (*before)(ProbeBoard&) = nullptr, bool waitForFaces = true) {
    m_board.emplace();
    if (before) before(*m_board);
    m_host.Create(nullptr, "board host", WS_VISIBLE, CRect(0, 0, 820, 580), nullptr, 0);
    m_board->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 560), &m_host, 100);
    m_board->UpdateWindow();
    if (waitForFaces) WaitForFaces();
    return *m_board;
  }

  // Runs the event loop until the faces being decoded have all arrived, then paints what their
  // arrival left to repaint.
  void WaitForFaces() {
    ASSERT_TRUE(::platform::test::WaitUntil([this] { return m_board->FacesReady(); }, 120000));
    m_board->UpdateWindow();
  }

  void Repaint() {
    m_board->Invalidate();
    m_board->UpdateWindow();
  }

  // The colour in the middle of a cell's picture.
  QColor CellColour(int col, int row) const {
    return ::platform::test::SurfaceImage(*m_board).pixelColor(80 * col + 37, 80 * row + 37);
  }

  // The first line of each box: the text the program always had.
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const MessageBoxCall& call : m_boxes)
      texts.push_back(call.text.substr(0, call.text.find('\n')));
    return texts;
  }

  PictureFolder m_folder;
  std::vector<MessageBoxCall> m_boxes;
  int m_nExpectedExit = -1;  // no quit request
  CellRecorder m_host;
  std::optional<ProbeBoard> m_board;
};

const QColor kWhite(255, 255, 255);
constexpr const char* kSetMissing =
    "Some picture files are missing.Pls reinstall application.Aborting ...";

// ---- hit test -----------------------------------------------------------------------------------

TEST_F(BoardTest, ClicksMapToCellsAndGapsSendNothing) {
  struct Case {
    int x, y;
    std::optional<std::pair<int, int>> cell;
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
    m_host.m_cells.clear();
    ::platform::test::ClickAt(*m_board, c.x, c.y);
    if (c.cell) {
      ASSERT_EQ(m_host.m_cells.size(), 1u) << "click at " << c.x << "," << c.y;
      EXPECT_EQ(m_host.m_cells[0], *c.cell) << "click at " << c.x << "," << c.y;
    } else {
      EXPECT_TRUE(m_host.m_cells.empty()) << "click at " << c.x << "," << c.y;
    }
  }
}

TEST(BoardHitTestAxis, StepsPastTheLastCellGiveTheStepCount) {
  EXPECT_EQ(CBoardWnd::HitTestAxis(-4, 7), -1);
  EXPECT_EQ(CBoardWnd::HitTestAxis(556, 7), 7);
  EXPECT_EQ(CBoardWnd::HitTestAxis(476, 7), -1);
  EXPECT_EQ(CBoardWnd::HitTestAxis(481, 7), 6);
  EXPECT_EQ(CBoardWnd::HitTestAxis(555, 7), 6);
}

// ---- painting
// -------------------------------------------------------------------------------------

TEST_F(BoardTest, EachCellShowsBackFaceOrEmptyByItsState) {
  ProbeBoard& board = MakeBoard();
  ASSERT_TRUE(m_boxes.empty());
  board.Deal(1);
  // Seed 1 puts card 25 at (0,0) and (4,0), card 3 at (1,0), card 0 at (0,6).
  ASSERT_TRUE(board.TurnCard(0, 0));
  ASSERT_TRUE(board.TurnCard(0, 6));
  board.TakeCard(1, 0);
  board.TakeCard(2, 0);
  Repaint();

  EXPECT_TRUE(Near(CellColour(0, 0), FaceColour(CARD_SET_CARTOON, 25)));
  EXPECT_TRUE(Near(CellColour(0, 6), FaceColour(CARD_SET_CARTOON, 0)));
  EXPECT_TRUE(Near(CellColour(1, 0), EmptyColour()));
  EXPECT_TRUE(Near(CellColour(2, 0), EmptyColour()));
  for (int col = 0; col < BOARD_COLS; ++col) {
    for (int row = 0; row < BOARD_ROWS; ++row) {
      if (!CBoardModel::IsCardCell(col, row) || board.GetState(col, row) != CARD_DOWN) continue;
      EXPECT_TRUE(Near(CellColour(col, row), BackColour())) << col << "," << row;
    }
  }
  const QImage surface = ::platform::test::SurfaceImage(board);
  // The logo covers the six card-less cells from (320, 480); the gaps between cells stay white.
  EXPECT_TRUE(Near(surface.pixelColor(320, 480), LogoColour()));
  EXPECT_TRUE(Near(surface.pixelColor(799, 559), LogoColour()));
  EXPECT_TRUE(Near(surface.pixelColor(77, 40), kWhite));
  EXPECT_TRUE(Near(surface.pixelColor(40, 77), kWhite));
}

TEST_F(BoardTest, FaceUpCellWithoutCardDrawsNothing) {
  // The cells are set before the window's first paint, so nothing has been drawn there before.
  MakeBoard([](ProbeBoard& board) {
    board.SetCell(2, 3, NO_CARD, CARD_UP);
    board.SetCell(3, 3, 5, CARD_UP);
  });
  EXPECT_TRUE(Near(CellColour(2, 3), kWhite));
  EXPECT_TRUE(Near(CellColour(3, 3), FaceColour(CARD_SET_CARTOON, 5)));
}

TEST_F(BoardTest, SetIndexOutsideTheCatalogueLoadsNothingAndShowsNothing) {
  MakeBoard([](ProbeBoard& board) {
    for (int nSet : {-1, 4, 7}) {
      EXPECT_TRUE(board.LoadCardSet(nSet));
    }
    board.SetCell(0, 0, 0, CARD_UP);
    board.SetCell(5, 5, 31, CARD_UP);
  });
  EXPECT_TRUE(m_boxes.empty());
  EXPECT_TRUE(Near(CellColour(0, 0), kWhite));
  EXPECT_TRUE(Near(CellColour(5, 5), kWhite));
}

TEST_F(BoardTest, EverySetLoadsFromItsOwnFolderAndFormat) {
  ProbeBoard& board = MakeBoard();
  for (int nSet = 0; nSet < CARD_SET_COUNT; ++nSet) {
    ASSERT_TRUE(board.LoadCardSet(nSet)) << nSet;
    WaitForFaces();
    board.SetCell(0, 0, 17, CARD_UP);
    Repaint();
    EXPECT_TRUE(Near(CellColour(0, 0), FaceColour(nSet, 17))) << nSet;
  }
  EXPECT_TRUE(m_boxes.empty());
}

// ---- missing and damaged pictures
// ----------------------------------------------------------------

TEST_F(BoardTest, MissingFaceTriesTheWholeSetAndGivesOneBox) {
  m_nExpectedExit = EXIT_MISSING_PICTURE;
  ProbeBoard& board = MakeBoard();
  m_boxes.clear();
  m_folder.Remove(PictureFolder::FaceFile(CARD_SET_FLAGS, 6));
  m_folder.Remove(PictureFolder::FaceFile(CARD_SET_FLAGS, 30));
  EXPECT_TRUE(board.LoadCardSet(CARD_SET_FLAGS));  // the folder is there; the files are looked at
  WaitForFaces();
  ASSERT_EQ(BoxTexts(), std::vector<std::string>{kSetMissing});
  EXPECT_EQ(m_boxes[0].text, std::string(kSetMissing) +
                                 "\n\nMissing or unreadable files: flags/07.png, flags/31.png"
                                 "\nLooked in the folder " +
                                 std::filesystem::current_path().string());
  EXPECT_EQ(m_boxes[0].type, MB_OK);
  EXPECT_EQ(m_boxes[0].caption, "gemino");
  EXPECT_EQ(m_boxes[0].owner, &board);

  // The faces that did load are drawn; a missing one leaves blank paper, not the back that was
  // there nor whatever the screen held.
  board.SetCell(0, 0, 5, CARD_UP);
  board.SetCell(1, 0, 31, CARD_UP);
  board.SetCell(2, 0, 6, CARD_UP);
  Repaint();
  EXPECT_TRUE(Near(CellColour(0, 0), FaceColour(CARD_SET_FLAGS, 5)));
  EXPECT_TRUE(Near(CellColour(1, 0), FaceColour(CARD_SET_FLAGS, 31)));
  EXPECT_TRUE(Near(CellColour(2, 0), QColor(Qt::white)));
}

TEST_F(BoardTest, EachMissingFixedPictureHasItsOwnBoxWithoutOwner) {
  m_nExpectedExit = EXIT_MISSING_PICTURE;
  m_folder.Remove("back.png");
  m_folder.Remove("lo.png");
  m_folder.Remove("empty.png");
  MakeBoard();
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Can't find file:Back.png.Aborting...",
                                                  "Can't find file:lo.png.Aborting...",
                                                  "Can't find file:empty.png.Aborting..."}));
  const char* files[] = {"back.png", "lo.png", "empty.png"};
  for (size_t i = 0; i < m_boxes.size(); ++i) {
    EXPECT_NE(m_boxes[i].text.find(std::string("Missing or unreadable files: ") + files[i] +
                                   "\nLooked in the folder " + m_folder.Path().string()),
              std::string::npos)
        << m_boxes[i].text;
  }
  for (const MessageBoxCall& call : m_boxes) {
    EXPECT_EQ(call.owner, nullptr);  // the board's window did not exist yet
    EXPECT_EQ(call.caption, "gemino");
    EXPECT_EQ(call.type, MB_OK);
  }
}

TEST_F(BoardTest, DamagedOrUnreadableFilesCountAsMissing) {
  m_nExpectedExit = EXIT_MISSING_PICTURE;
  struct Case {
    const char* name;
    int nSet;
    void (*spoil)(PictureFolder&);
    const char* file;  // the one the box names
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
  ProbeBoard& board = MakeBoard();
  for (const Case& c : cases) {
    PictureFolder spoiled;  // a fresh folder per case, entered while it lives
    c.spoil(spoiled);
    m_boxes.clear();
    board.LoadCardSet(c.nSet);
    WaitForFaces();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{kSetMissing}) << c.name;
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].text.find(std::string("files: ") + c.file + "\n"), std::string::npos)
        << c.name << ": " << m_boxes[0].text;
  }
}

TEST_F(BoardTest, TheFirstSetIsDecodedOnceTheBoardHasBeenPainted) {
  m_nExpectedExit = EXIT_MISSING_PICTURE;
  // Every file is there, so the board waits with decoding: a damaged one is found only then.
  m_folder.Corrupt("cartoon/03.png");
  ProbeBoard& board = MakeBoard(nullptr, false);
  EXPECT_TRUE(m_boxes.empty());
  EXPECT_EQ(board.GetCardSet(), CARD_SET_CARTOON);
  WaitForFaces();
  ASSERT_EQ(BoxTexts(), std::vector<std::string>{kSetMissing});
  EXPECT_NE(m_boxes[0].text.find("files: cartoon/03.png\n"), std::string::npos);
  // By then the board is on the screen, and the box is its own.
  EXPECT_EQ(m_boxes[0].owner, &board);
  ::platform::test::ProcessEvents();
  EXPECT_EQ(m_boxes.size(), 1u);
}

TEST_F(BoardTest, SetsBeyondThePictureLimitsAreRefusedAndSetsAtThemLoad) {
  m_nExpectedExit = EXIT_MISSING_PICTURE;
  ProbeBoard& board = MakeBoard();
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

  m_boxes.clear();
  EXPECT_TRUE(board.LoadCardSet(CARD_SET_CARS));
  WaitForFaces();
  EXPECT_TRUE(m_boxes.empty());
  board.SetCell(0, 0, 31, CARD_UP);
  Repaint();
  EXPECT_TRUE(Near(CellColour(0, 0), QColor(200, 0, 0)));
  for (int nSet : {CARD_SET_EROTIC, CARD_SET_FLAGS, CARD_SET_CARTOON}) {
    m_boxes.clear();
    board.LoadCardSet(nSet);
    WaitForFaces();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{kSetMissing}) << nSet;
  }
}

// A New Game returns before its faces are decoded, the event loop runs while they are, and a face
// already up is drawn as soon as its picture arrives; a newer set supersedes one still loading.
TEST_F(BoardTest, FacesAreDecodedWhileTheEventLoopRuns) {
  ProbeBoard& board = MakeBoard();
  ScratchDir scratch;
  m_folder.FillSet(CARD_SET_CARS, scratch.WriteJpeg("heavy.jpg", HeaviestTwoBandJpeg(0)));
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
  timer.start(0);
  board.SetCell(0, 0, 31, CARD_UP);  // the last face decoded

  board.LoadCardSet(CARD_SET_CARS);
  const int ticksBefore = ticks;
  Repaint();
  EXPECT_TRUE(Near(CellColour(0, 0), BackColour()));
  WaitForFaces();
  EXPECT_GT(ticks, ticksBefore);
  EXPECT_TRUE(Near(CellColour(0, 0), QColor(200, 0, 0)));  // repainted on arrival alone

  // The heavy set is abandoned for the next; nothing of it is drawn.
  board.LoadCardSet(CARD_SET_CARS);
  board.LoadCardSet(CARD_SET_FLAGS);
  WaitForFaces();
  EXPECT_TRUE(Near(CellColour(0, 0), FaceColour(CARD_SET_FLAGS, 31)));
  EXPECT_TRUE(m_boxes.empty());

  // The board goes (in TearDown) while the heavy set is being decoded.
  board.LoadCardSet(CARD_SET_CARS);
}

TEST_F(BoardTest, PicturesLoadFromAWorkingDirectoryOfAnyLength) {
  // Far past the 128 characters a fixed buffer would hold.
  const std::filesystem::path deep = m_folder.File(std::string(120, 'a')) / std::string(120, 'b');
  std::filesystem::create_directories(deep);
  for (const char* item : {"back.png", "lo.png", "empty.png", "cartoon"}) {
    std::filesystem::copy(m_folder.File(item), deep / item,
                          std::filesystem::copy_options::recursive);
  }
  std::filesystem::current_path(deep);
  MakeBoard([](ProbeBoard& board) { board.SetCell(4, 4, 30, CARD_UP); });
  std::filesystem::current_path(m_folder.Path());
  EXPECT_GT(deep.string().size(), 250u);
  EXPECT_TRUE(m_boxes.empty());
  EXPECT_TRUE(Near(CellColour(4, 4), FaceColour(CARD_SET_CARTOON, 30)));
  EXPECT_TRUE(Near(CellColour(0, 0), BackColour()));
}

TEST_F(BoardTest, UnreadableWorkingDirectoryMakesEveryPictureMissing) {
  m_nExpectedExit = EXIT_MISSING_PICTURE;
  const std::filesystem::path gone = m_folder.File("gone");
  std::filesystem::create_directory(gone);
  std::filesystem::current_path(gone);
  std::filesystem::remove(gone);
  MakeBoard();
  std::filesystem::current_path(m_folder.Path());
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{kSetMissing, "Can't find file:Back.png.Aborting...",
                                      "Can't find file:lo.png.Aborting...",
                                      "Can't find file:empty.png.Aborting..."}));
  // The first few of the 32 faces are named, the rest counted; no folder could be read.
  EXPECT_NE(m_boxes[0].text.find("files: cartoon/01.png, cartoon/02.png, cartoon/03.png, "
                                 "cartoon/04.png, cartoon/05.png and 27 more\n"
                                 "Looked in the folder (the folder cannot be read)"),
            std::string::npos)
      << m_boxes[0].text;
}

// ---- keyboard, scale and screen readers --------------------------------------------------------

namespace board_access {

using Cell = std::pair<int, int>;

// A board with every card face down except the cells listed as taken.
void LayTaken(ProbeBoard& board, const std::vector<Cell>& taken) {
  for (int col = 0; col < BOARD_COLS; ++col) {
    for (int row = 0; row < BOARD_ROWS; ++row) board.SetCell(col, row, 0, CARD_DOWN);
  }
  for (const Cell& c : taken) board.SetCell(c.first, c.second, 0, CARD_TAKEN);
}

}  // namespace board_access

TEST_F(BoardTest, ArrowsHomeAndEndMoveTheFrameOverCardsSkippingTakenOnesAndWrapping) {
  using board_access::Cell;
  struct Case {
    const char* name;
    Cell from;
    int key;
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
  ProbeBoard& board = MakeBoard();
  for (const Case& c : cases) {
    board_access::LayTaken(board, c.taken);
    ASSERT_TRUE(board.SetFocusCell(c.from.first, c.from.second)) << c.name;
    ::platform::test::PressKey(board, c.key);
    EXPECT_EQ(Cell(board.GetFocusCol(), board.GetFocusRow()), c.to) << c.name;
  }
  EXPECT_FALSE(board.SetFocusCell(6, 6));  // the logo
  EXPECT_TRUE(m_host.m_cells.empty());
}

TEST_F(BoardTest, SpaceAndEnterReportTheFramedCellAsAClickDoesAndTheFrameShowsWithTheFocus) {
  ProbeBoard& board = MakeBoard();
  board.SetFocusCell(2, 1);
  ::platform::test::PressKey(board, Qt::Key_Space);
  ::platform::test::PressKey(board, Qt::Key_Right);
  ::platform::test::PressKey(board, Qt::Key_Return);
  ::platform::test::PressKey(board, Qt::Key_Enter);
  EXPECT_EQ(m_host.m_cells, (std::vector<std::pair<int, int>>{{2, 1}, {3, 1}, {3, 1}}));

  // The frame is drawn over the framed card's edge only while the board has the keyboard focus.
  ASSERT_TRUE(board.HasFocusFrame());
  board.UpdateWindow();
  const QColor frame = ::platform::test::SurfaceImage(board).pixelColor(3 * 80 + 1, 80 + 37);
  EXPECT_GT(frame.red(), 200);
  EXPECT_LT(frame.blue(), 80);
  EXPECT_TRUE(
      Near(::platform::test::SurfaceImage(board).pixelColor(2 * 80 + 1, 80 + 37), BackColour()));
  board.SendMessage(WM_KILLFOCUS);
  board.UpdateWindow();
  EXPECT_TRUE(
      Near(::platform::test::SurfaceImage(board).pixelColor(3 * 80 + 1, 80 + 37), BackColour()));
}

TEST_F(BoardTest, ClicksHitTheCellShownAtAnySizeAndRatio) {
  struct Case {
    int width;  // the board's; its pitch is a tenth of it
    double ratio;
  };
  const Case cases[] = {{800, 1}, {400, 1}, {1230, 1}, {2000, 1}, {800, 2}, {1230, 2}, {650, 1.5}};
  ProbeBoard& board = MakeBoard();
  for (const Case& c : cases) {
    const int pitch = c.width / BOARD_COLS;
    board.MoveWindow(0, 0, c.width, pitch * BOARD_ROWS);
    ::platform::test::SetDevicePixelRatio(board, c.ratio);
    ASSERT_EQ(board.GetLayout().Pitch(), pitch);
    for (const auto& [col, row] : {std::pair{0, 0}, {9, 5}, {3, 6}, {6, 2}}) {
      m_host.m_cells.clear();
      // A card's click area begins one design pixel inside it and ends a pitch short of 5.
      const int first = (pitch + 79) / 80;
      const int last = pitch * 75 / 80;
      for (const int at : {first, pitch / 2, last}) {
        ::platform::test::ClickAt(board, pitch * col + at, pitch * row + at);
      }
      // Misses: the gap after the card (past the last column that would be column 10), and
      // the cell's corner.
      if (col + 1 < BOARD_COLS) {
        ::platform::test::ClickAt(board, pitch * col + last + 1, pitch * row + pitch / 2);
      }
      ::platform::test::ClickAt(board, pitch * col, pitch * row + pitch / 2);
      EXPECT_EQ(m_host.m_cells, (std::vector<std::pair<int, int>>(3, {col, row})))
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

  ProbeBoard& board = MakeBoard();
  board.SetCell(1, 0, 7, CARD_UP);
  ::platform::test::SetDevicePixelRatio(board, 2);
  board.UpdateWindow();
  const QImage surface = ::platform::test::SurfaceImage(board);
  ASSERT_EQ(surface.size(), QSize(1600, 1120));
  for (const auto& [col, row] : {std::pair{0, 0}, {9, 5}, {3, 6}}) {
    const QImage cell = surface.copy(2 * 80 * col, 2 * 80 * row, back2x.width(), back2x.height())
                            .convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(cell, back2x) << col << "," << row;
  }
  // The face without a double-size picture fills its double-size cell.
  EXPECT_TRUE(Near(surface.pixelColor(2 * 80 + 2, 2), FaceColour(CARD_SET_CARTOON, 7)));
  EXPECT_TRUE(Near(surface.pixelColor(2 * 80 + 147, 147), FaceColour(CARD_SET_CARTOON, 7)));
  EXPECT_TRUE(Near(surface.pixelColor(2 * 80 + 152, 40), kWhite));

  // Back at ratio 1 the design's back is drawn again.
  ::platform::test::SetDevicePixelRatio(board, 1);
  board.UpdateWindow();
  EXPECT_TRUE(Near(CellColour(0, 0), BackColour()));
}

TEST_F(BoardTest, ScreenReadersReadTheBoardAsATableOfNamedCells) {
  ProbeBoard& board = MakeBoard();
  board.SetCell(4, 2, 0, CARD_UP);  // the cartoon set's first face: a dog
  board.SetCell(5, 2, 31, CARD_TAKEN);
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(board.GetWidget());
  ASSERT_NE(table, nullptr);
  QAccessibleTableInterface* cells = table->tableInterface();
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(cells->rowCount(), 7);
  EXPECT_EQ(cells->columnCount(), 10);
  EXPECT_EQ(table->childCount(), 70);
  struct Case {
    int row, col;
    const char* name;
  };
  const Case cases[] = {
      {0, 0, "Row 1, column 1, face down"},   {2, 4, "Row 3, column 5, dog"},
      {2, 5, "Row 3, column 6, taken"},       {6, 3, "Row 7, column 4, face down"},
      {6, 4, "Row 7, column 5, gemino logo"},
  };
  for (const Case& c : cases) {
    QAccessibleInterface* cell = cells->cellAt(c.row, c.col);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), c.name);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(table->indexOfChild(cell), c.row * 10 + c.col);
    EXPECT_EQ(cell->tableCellInterface()->rowIndex(), c.row);
  }
  // The other sets name their faces too; a set index no table knows says the card's number.
  board.LoadCardSet(CARD_SET_FLAGS);
  EXPECT_EQ(cells->cellAt(2, 4)->text(QAccessible::Name).toStdString(),
            "Row 3, column 5, flag of Czechia");
  board.LoadCardSet(7);
  EXPECT_EQ(cells->cellAt(2, 4)->text(QAccessible::Name).toStdString(), "Row 3, column 5, card 1");

  // Pressing a cell turns it by the road of a click.
  QAccessibleInterface* cell = cells->cellAt(1, 8);
  cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(m_host.m_cells, (std::vector<std::pair<int, int>>{{8, 1}}));
  // The focused cell is the framed one.
  board.SetFocus();
  board.SetFocusCell(8, 1);
  board.SendMessage(WM_SETFOCUS);
  EXPECT_EQ(table->focusChild(), cell);
  EXPECT_TRUE(cell->state().focused);
}

}  // namespace
}  // namespace gemino::test
