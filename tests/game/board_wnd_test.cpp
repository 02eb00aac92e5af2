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

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace gemino::test {
namespace {

using platform::test::MessageBoxCall;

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
    platform::test::SetMessageBoxHandler([this](const MessageBoxCall& call) {
      m_boxes.push_back(call);
      return IDOK;
    });
  }
  void TearDown() override {
    m_board.reset();
    m_host.DestroyWindow();
    platform::test::SetMessageBoxHandler(nullptr);
    // Every missing picture requests the quit with 666; nothing else requests one.
    EXPECT_EQ(TakeQuitRequest(), m_nExpectedExit);
  }

  // Builds the board (which loads its pictures at once) inside a host window, and paints it.
  // Cells set by `before` are in place for the window's first paint.
  ProbeBoard& MakeBoard(void (*before)(ProbeBoard&) = nullptr) {
    m_board.emplace();
    if (before) before(*m_board);
    m_host.Create(nullptr, "board host", WS_VISIBLE, CRect(0, 0, 820, 580), nullptr, 0);
    m_board->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 560), &m_host, 100);
    m_board->UpdateWindow();
    return *m_board;
  }

  void Repaint() {
    m_board->Invalidate();
    m_board->UpdateWindow();
  }

  // The colour in the middle of a cell's picture.
  QColor CellColour(int col, int row) const {
    return platform::test::SurfaceImage(*m_board).pixelColor(80 * col + 37, 80 * row + 37);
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
    platform::test::ClickAt(*m_board, c.x, c.y);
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
  const QImage surface = platform::test::SurfaceImage(board);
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
  EXPECT_FALSE(board.LoadCardSet(CARD_SET_FLAGS));
  ASSERT_EQ(BoxTexts(), std::vector<std::string>{kSetMissing});
  EXPECT_EQ(m_boxes[0].text, std::string(kSetMissing) +
                                 "\n\nMissing or unreadable files: flags/07.png, flags/31.png"
                                 "\nLooked in the folder " +
                                 std::filesystem::current_path().string());
  EXPECT_EQ(m_boxes[0].type, MB_OK);
  EXPECT_EQ(m_boxes[0].caption, "gemino");
  EXPECT_EQ(m_boxes[0].owner, &board);

  // The faces that did load are drawn; the missing ones draw nothing over what was there.
  board.SetCell(0, 0, 5, CARD_UP);
  board.SetCell(1, 0, 31, CARD_UP);
  board.SetCell(2, 0, 6, CARD_UP);
  Repaint();
  EXPECT_TRUE(Near(CellColour(0, 0), FaceColour(CARD_SET_FLAGS, 5)));
  EXPECT_TRUE(Near(CellColour(1, 0), FaceColour(CARD_SET_FLAGS, 31)));
  EXPECT_TRUE(Near(CellColour(2, 0), BackColour()));  // painted before, left as it was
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
    EXPECT_FALSE(board.LoadCardSet(c.nSet)) << c.name;
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{kSetMissing}) << c.name;
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].text.find(std::string("files: ") + c.file + "\n"), std::string::npos)
        << c.name << ": " << m_boxes[0].text;
  }
}

TEST_F(BoardTest, SetsBeyondThePictureLimitsAreRefusedAndSetsAtThemLoad) {
  m_nExpectedExit = EXIT_MISSING_PICTURE;
  ProbeBoard& board = MakeBoard();
  ScratchDir scratch;
  // The largest accepted picture as a progressive JPEG of as many passes as accepted.
  const QColor colour = FaceColour(CARD_SET_CARS, 9);
  const auto r = static_cast<std::uint8_t>(colour.red());
  const auto g = static_cast<std::uint8_t>(colour.green());
  const auto b = static_cast<std::uint8_t>(colour.blue());
  JpegRecipe heavy = TwoBandJpeg(512, 512, r, g, b, r, g, b);
  heavy.scans = IJL_MAX_SCANS;
  m_folder.FillSet(CARD_SET_CARS, scratch.WriteJpeg("heavy.jpg", heavy));
  heavy.scans = IJL_MAX_SCANS + 1;
  m_folder.FillSet(CARD_SET_EROTIC, scratch.WriteJpeg("heavier.jpg", heavy));
  // A flat 4096 x 4096 picture: a small file that would take 48 MB a face.
  PngRecipe huge;
  huge.width = huge.height = 4096;
  huge.colorType = PNG_COLOR_TYPE_GRAY;
  huge.samples.assign(4096u * 4096u, 77);
  m_folder.FillSet(CARD_SET_CARTOON, scratch.WritePng("huge.png", huge));

  m_boxes.clear();
  EXPECT_TRUE(board.LoadCardSet(CARD_SET_CARS));
  EXPECT_TRUE(m_boxes.empty());
  board.SetCell(0, 0, 31, CARD_UP);
  Repaint();
  EXPECT_TRUE(Near(CellColour(0, 0), colour));
  for (int nSet : {CARD_SET_EROTIC, CARD_SET_CARTOON}) {
    m_boxes.clear();
    EXPECT_FALSE(board.LoadCardSet(nSet)) << nSet;
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{kSetMissing}) << nSet;
  }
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

}  // namespace
}  // namespace gemino::test
