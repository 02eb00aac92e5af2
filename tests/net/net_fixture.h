// Headless game windows for the network tests: pictures to load, scripted New Game and
// connection dialogs, recorded message boxes and a view started as server or client.
#pragma once

#include "app/main_frame.h"
#include "game/new_game_dlg.h"
#include "net/chat_dlg.h"
#include "net/connect_dlg.h"
#include "platform/prompts.h"
#include "platform/testing.h"
#include "isolates.h"
#include "shown_boxes.h"
#include "test_peer.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace gemino::nettest {

// Delivers what is pending, then lets real events (sockets) flow for ms milliseconds.
inline void Settle(int ms = 20) {
  gemino::platform::test::ProcessEvents();
  gemino::platform::test::WaitUntil([] { return false; }, ms);
}

// A working directory with every picture the card store reads (plain colours), entered for
// the life of the object.
class PictureDir {
 public:
  PictureDir();
  ~PictureDir();
  PictureDir(const PictureDir&) = delete;
  PictureDir& operator=(const PictureDir&) = delete;

 private:
  std::filesystem::path m_path;
  std::filesystem::path m_previous;
};

// Runs each modal dialog through the next script queued for its class, and answers every message
// box (recording it). A dialog without a script is cancelled.
using gemino::test::ShownBox;

class DialogScript {
 public:
  DialogScript();
  ~DialogScript();
  DialogScript(const DialogScript&) = delete;
  DialogScript& operator=(const DialogScript&) = delete;

  template <class Dialog>
  void On(std::function<void(Dialog&)> script) {
    m_qtScripts[typeid(Dialog)].push_back(
        [script = std::move(script)](QDialog& dlg) { script(static_cast<Dialog&>(dlg)); });
  }
  template <class Dialog>
  std::size_t Pending() const {
    auto it = m_qtScripts.find(typeid(Dialog));
    return it == m_qtScripts.end() ? 0 : it->second.size();
  }

  std::vector<ShownBox> boxes;
  // For Yes/No questions; OK boxes get Ok.
  gemino::platform::Answer answer = gemino::platform::Answer::No;
  // When set, answers instead.
  std::function<gemino::platform::Answer(const ShownBox&)> answerer;

 private:
  gemino::platform::Answer Answer(const ShownBox& box);

  std::map<std::type_index, std::deque<std::function<void(QDialog&)>>> m_qtScripts;
};

std::vector<std::string> ListLines(const QListWidget& list);
// The connection dialog's event list and state line as the player reads them.
std::vector<std::string> EventLines(const CConnectDlg& dlg);
std::string StateText(const CConnectDlg& dlg);
using gemino::test::WithoutIsolates;

struct NewGameChoice {
  GameMode mode = GameMode::Network;
  Role role = Role::Server;
  std::string player1 = "Human1";
  std::string player2 = "Human2";
  std::string address = "127.0.0.1";
};
// Sets the New Game dialog's fields as a player would and presses OK.
void FillNewGame(CNewGameDlg& dlg, const NewGameChoice& choice);

// Waits for the connection dialog to connect, lets its timer tick once so Ok is enabled, and
// presses Ok. With the virtual clock the tick is made by advancing the clock.
void ConfirmConnection(CConnectDlg& dlg);
// Whether the join a begun session sends reaches this end of its connection.
bool JoinArrives(RawSocket& end);

// A main frame with its game view, made and shown as the application makes it (on a card store
// of the picture folder), and deleted at the end.
class GameWindow {
 public:
  GameWindow();
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  CMainFrame& Frame() { return *m_pFrame; }
  CGameView& View() { return m_pFrame->GetView(); }
  CChatDlg* Chat() { return View().GetChatDlg(); }
  // The chat's lines as a reader sees them: without the marks that isolate each name and line.
  std::vector<std::string> ChatLines();
  // The lines as the list holds them, marks included.
  std::vector<std::string> RawChatLines();
  void NewGame();
  // Clicks the middle of a cell as the mouse would.
  void ClickCell(int col, int row);

 private:
  std::unique_ptr<CCardStore> m_pCards;
  QPointer<CMainFrame> m_pFrame;  // closing it deletes it
};

// Cells of a dealt board, for choosing moves: two cells of one pair, and two of different pairs.
struct Cell {
  int col;
  int row;
};
std::vector<Cell> CellsOfCard(const CBoardModel& board, int card);
// A face-down cell whose card differs from the one at `other`.
Cell OtherCard(const CBoardModel& board, Cell other);
// Every cell state and card of two boards are the same.
bool SameBoard(const CBoardModel& a, const CBoardModel& b);

// Starts a network game on `window` with the peer on the other end. As server: the peer connects
// to port 5123; as client: the peer listens there and accepts. Returns the peer's connection,
// after this machine's join has arrived (the peer's first record).
RecordPeer StartServerGame(GameWindow& window, DialogScript& script, const std::string& localName,
                           int peerReceiveBuffer = 0);
RecordPeer StartClientGame(GameWindow& window, DialogScript& script, const std::string& localName);

// One game window on the virtual clock, the script of its dialogs, and the peer it plays against.
class GameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gemino::platform::test::UseVirtualClock();
    m_window = std::make_unique<GameWindow>();
  }
  void TearDown() override {
    m_window.reset();
    gemino::platform::test::UseRealClock();
  }

  CGameView& View() { return m_window->View(); }
  const CBoardModel& Board() { return View().GetBoard(); }
  CardState State(Cell c) { return Board().GetState(c.col, c.row); }

  DialogScript m_script;
  std::unique_ptr<GameWindow> m_window;
  RecordPeer m_peer;
};

// A session and its connection dialog run on their own, on the virtual clock; the session is
// closed afterwards whatever it left open.
class ConnectDlgTest : public ::testing::Test {
 protected:
  void SetUp() override { gemino::platform::test::UseVirtualClock(); }
  void TearDown() override {
    m_session.Close();
    gemino::platform::test::UseRealClock();
  }

  // Runs the dialog with the script; true when it ended with Ok.
  bool Run(bool server, const std::string& address, std::function<void(CConnectDlg&)> script) {
    gemino::NetSetup setup;
    setup.server = server;
    setup.address = address;
    setup.localName = "Tester";
    m_session.Prepare(setup);
    CConnectDlg dlg(m_session);
    m_script.On<CConnectDlg>([this, script](CConnectDlg& connect) {
      script(connect);
      m_lines = EventLines(connect);
    });
    return gemino::platform::RunModal(dlg) == QDialog::Accepted;
  }

  DialogScript m_script;
  CNetSession m_session;
  std::vector<std::string> m_lines;  // the event list as the dialog ended
};

}  // namespace gemino::nettest
