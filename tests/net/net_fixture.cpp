// Headless game windows, pictures, dialog scripts and game starts for the network tests.
#include "net_fixture.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace gemino::nettest {

namespace {

// Writes one plain-colour PNG of the given size. A failed write throws, so a fixture never starts
// on a folder with a picture missing.
void SavePicture(const std::filesystem::path& file, int width, int height, QColor colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  if (!image.save(QString::fromStdString(file.string()), "PNG")) {
    throw std::runtime_error("cannot write test picture " + file.string());
  }
}

}  // namespace

// Makes a fresh folder, writes every picture into it, and only then enters it. GameWindow builds
// its card store on QDir::currentPath(), so it reads this folder.
PictureDir::PictureDir() {
  char pattern[] = "/tmp/gemino-net-XXXXXX";
  // mkdtemp overwrites the XXXXXX in place, so afterwards pattern holds the created folder's name.
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot make a picture folder");
  m_path = pattern;
  SavePicture(m_path / "back.png", 75, 75, QColor(20, 20, 20));
  SavePicture(m_path / "lo.png", 480, 80, QColor(250, 250, 0));
  SavePicture(m_path / "empty.png", 75, 75, QColor(128, 128, 128));
  std::filesystem::create_directory(m_path / "cartoon");
  // Cards are named 01.png to 32.png. The hue steps by 11 degrees, so card 1 gets hue 0, card 2
  // gets 11 and card 32 gets 341. All 32 stay below 360 and differ.
  for (int card = 0; card < 32; ++card) {
    char name[16];
    std::snprintf(name, sizeof name, "%02d.png", card + 1);
    SavePicture(m_path / "cartoon" / name, 75, 75, QColor::fromHsv((card * 11) % 360, 255, 200));
  }
  // The previous directory is kept so the destructor can go back to it.
  m_previous = std::filesystem::current_path();
  std::filesystem::current_path(m_path);
}

// The error_code overloads keep the destructor from throwing. The directory is left before the
// folder is removed.
PictureDir::~PictureDir() {
  std::error_code ec;
  std::filesystem::current_path(m_previous, ec);
  std::filesystem::remove_all(m_path, ec);
}

// Both hooks capture this, so the object must outlive every dialog and box they answer. The
// destructor clears both hooks.
DialogScript::DialogScript() {
  gemino::platform::test::SetDialogScript([this](QDialog& dlg) {
    // typeid of a QDialog reference gives its dynamic type, so only scripts queued for exactly
    // that class match. Scripts queued for a base class do not.
    auto it = m_qtScripts.find(typeid(dlg));
    // With no script queued, the dialog is rejected, as Cancel would.
    if (it == m_qtScripts.end() || it->second.empty()) {
      dlg.reject();
      return;
    }
    // The script leaves the queue before it runs. A script that opens another dialog of the same
    // class therefore meets the next queued script, not itself.
    auto script = std::move(it->second.front());
    it->second.pop_front();
    script(dlg);
    // A script that stopped early (a failed assertion) must not leave the test in a modal loop.
    if (dlg.isVisible()) dlg.reject();
  });
  // The box is recorded before it is answered, so an answerer can already see it in boxes.
  gemino::platform::test::SetMessageHandler([this](const gemino::platform::Message& message) {
    boxes.push_back(gemino::test::Shown(message));
    return Answer(boxes.back());
  });
}

DialogScript::~DialogScript() {
  gemino::platform::test::SetDialogScript(nullptr);
  gemino::platform::test::SetMessageHandler(nullptr);
}

// answerer takes precedence. Without it, a Yes/No question gets answer and any other box gets Ok.
gemino::platform::Answer DialogScript::Answer(const ShownBox& box) {
  if (answerer) return answerer(box);
  return box.yesNo ? answer : gemino::platform::Answer::Ok;
}

std::vector<std::string> ListLines(const QListWidget& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.count(); ++i) lines.push_back(list.item(i)->text().toStdString());
  return lines;
}

std::vector<std::string> EventLines(const CConnectDlg& dlg) {
  return ListLines(dlg.Events());
}

std::string StateText(const CConnectDlg& dlg) {
  return dlg.State().text().toStdString();
}

// The mode is chosen first. The role button is clicked only in network mode.
void FillNewGame(CNewGameDlg& dlg, const NewGameChoice& choice) {
  dlg.ModeButton(choice.mode).click();
  if (choice.mode == GameMode::Network) dlg.RoleButton(choice.role).click();
  dlg.Player1Name().setText(QString::fromStdString(choice.player1));
  dlg.Player2Name().setText(QString::fromStdString(choice.player2));
  dlg.ServerAddress().setText(QString::fromStdString(choice.address));
  dlg.CardSets().setCurrentIndex(1);  // Cartoon, the pictures made here
  dlg.OkButton().click();
}

// On failure, Cancel is clicked so the modal connection dialog ends instead of holding the test.
void ConfirmConnection(CConnectDlg& dlg) {
  if (!gemino::platform::test::WaitUntil([&] { return dlg.IsConnected(); }, 5000)) {
    ADD_FAILURE() << "the connection dialog did not connect";
    dlg.CancelButton().click();
    return;
  }
  if (gemino::platform::test::IsVirtualClock()) {
    gemino::platform::test::AdvanceClock(1000);
  }
  gemino::platform::test::WaitUntil([&] { return dlg.OkButton().isEnabled(); }, 3000);
  dlg.OkButton().click();
}

// Reads until at least one whole record has come, then checks the type of the first. Any bytes
// past it are read and dropped.
bool JoinArrives(RawSocket& end) {
  std::vector<std::uint8_t> got;
  return gemino::platform::test::WaitUntil([&] {
           end.ReadAvailable(got);
           return got.size() >= static_cast<std::size_t>(GAME_MSG_SIZE);
         }) &&
         GameMessage::Parse(got.data()).type == MessageType::Join;
}

// Open reports an error as non-empty text, so an empty result means every picture was read.
GameWindow::GameWindow()
    : m_pCards(std::make_unique<CCardStore>(gemino::DataDir{QDir::currentPath(), {}})) {
  if (!m_pCards->Open().empty()) throw std::runtime_error("the test pictures could not be read");
  m_pFrame = new CMainFrame(m_pCards.get());
  m_pFrame->show();
  // The board at its full size, as on a screen larger than the test platform's 800 x 600.
  gemino::platform::test::ProcessEvents();
  // The window grows by the difference between FRAME_WIDTH x FRAME_HEIGHT and its current frame
  // geometry, so the outer frame ends at that size. Events are processed first so the frame
  // geometry is settled.
  m_pFrame->resize(m_pFrame->size() + QSize(gemino::FRAME_WIDTH, gemino::FRAME_HEIGHT) -
                   m_pFrame->frameGeometry().size());
}

// QPointer becomes null once the frame is deleted by closing, and deleting null does nothing.
GameWindow::~GameWindow() {
  delete m_pFrame.data();
}

void GameWindow::NewGame() {
  m_pFrame->Action(gemino::Command::NewGame).trigger();
}

std::vector<std::string> GameWindow::ChatLines() {
  std::vector<std::string> lines = RawChatLines();
  for (std::string& line : lines) line = WithoutIsolates(line);
  return lines;
}

std::vector<std::string> GameWindow::RawChatLines() {
  std::vector<std::string> lines;
  // Before any network game there is no chat window, so the list is empty.
  if (Chat() == nullptr) return lines;
  const QListWidget& list = Chat()->Lines();
  for (int i = 0; i < list.count(); ++i) lines.push_back(list.item(i)->text().toStdString());
  return lines;
}

// Clicks the centre of the cell in board coordinates. For col 2, row 1 and pitch P, the click
// lands at (2.5P, 1.5P).
void GameWindow::ClickCell(int col, int row) {
  QTest::mouseClick(&View().GetBoardWnd(), Qt::LeftButton, {},
                    QPoint(col * gemino::CELL_PITCH + gemino::CELL_PITCH / 2,
                           row * gemino::CELL_PITCH + gemino::CELL_PITCH / 2));
}

// The scan runs column by column, so cells come in that order. A card not on the board gives an
// empty list.
std::vector<Cell> CellsOfCard(const CBoardModel& board, int card) {
  std::vector<Cell> cells;
  for (int col = 0; col < BOARD_COLS; ++col) {
    for (int row = 0; row < BOARD_ROWS; ++row) {
      if (board.GetCard(col, row) == card) cells.push_back({col, row});
    }
  }
  return cells;
}

// Returns the first face-down cell, scanning column by column, whose card is neither NO_CARD nor
// the card at other. Returns {-1, -1} when there is none.
Cell OtherCard(const CBoardModel& board, Cell other) {
  const int card = board.GetCard(other.col, other.row);
  for (int col = 0; col < BOARD_COLS; ++col) {
    for (int row = 0; row < BOARD_ROWS; ++row) {
      const int c = board.GetCard(col, row);
      if (c != NO_CARD && c != card && board.GetState(col, row) == CardState::Down)
        return {col, row};
    }
  }
  return {-1, -1};
}

bool SameBoard(const CBoardModel& a, const CBoardModel& b) {
  for (int col = 0; col < BOARD_COLS; ++col) {
    for (int row = 0; row < BOARD_ROWS; ++row) {
      if (a.GetCard(col, row) != b.GetCard(col, row) ||
          a.GetState(col, row) != b.GetState(col, row)) {
        return false;
      }
    }
  }
  return true;
}

namespace {

// A missing join is only recorded as a failure. The peer is returned anyway so the caller can go
// on.
RecordPeer AwaitJoin(RawSocket socket) {
  RecordPeer peer(std::move(socket));
  const bool joined = gemino::platform::test::WaitUntil([&] {
    peer.Pump();
    return !peer.Records().empty();
  });
  EXPECT_TRUE(joined) << "no join message came";
  return peer;
}

}  // namespace

// Both scripts are queued before NewGame, which runs the New Game dialog and then the connection
// dialog modally. The scripts' references to peerSocket and localName stay valid because both
// dialogs end inside window.NewGame(). peerSocket is filled by the time AwaitJoin takes it.
RecordPeer StartServerGame(GameWindow& window, DialogScript& script, const std::string& localName,
                           int peerReceiveBuffer) {
  RawSocket peerSocket;
  script.On<CNewGameDlg>([&](CNewGameDlg& dlg) {
    FillNewGame(dlg, {GameMode::Network, Role::Server, "Human1", localName, "127.0.0.1"});
  });
  script.On<CConnectDlg>([&](CConnectDlg& dlg) {
    peerSocket = RawSocket::Connect("127.0.0.1", kGamePort, peerReceiveBuffer);
    ConfirmConnection(dlg);
  });
  window.NewGame();
  return AwaitJoin(std::move(peerSocket));
}

// The peer listens before the game tries to connect. Accepting is retried inside the wait because
// the accept and the dialog's connected state can come in either order.
RecordPeer StartClientGame(GameWindow& window, DialogScript& script, const std::string& localName) {
  RawSocket listener = RawSocket::Listen(kGamePort);
  EXPECT_TRUE(listener.Valid()) << "port 5123 is taken";
  RawSocket accepted;
  script.On<CNewGameDlg>([&](CNewGameDlg& dlg) {
    FillNewGame(dlg, {GameMode::Network, Role::Client, localName, "Human2", "127.0.0.1"});
  });
  script.On<CConnectDlg>([&](CConnectDlg& connect) {
    gemino::platform::test::WaitUntil([&] {
      if (!accepted.Valid()) accepted = listener.Accept();
      return accepted.Valid() && connect.IsConnected();
    });
    ConfirmConnection(connect);
  });
  window.NewGame();
  return AwaitJoin(std::move(accepted));
}

}  // namespace gemino::nettest
