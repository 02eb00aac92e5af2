// Two game processes on loopback, each a headless main frame with its game view: how long a
// click on one board takes to turn the card on the other, and how many records per second the
// receive path dispatches.
#include "bench/own_settings.h"
#include "app/main_frame.h"
#include "app/picture_report.h"
#include "core/display_text.h"
#include "core/stopwatch.h"
#include "game/new_game_dlg.h"
#include "net/chat_dlg.h"
#include "net/connect_dlg.h"
#include "platform/prompts.h"
#include "platform/testing.h"
#include "platform/timer.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kClicks = 200;          // measured card turns, half on each side
constexpr int kFloodRecords = 20000;  // records for the dispatch rate
constexpr int kChatRecords = 1500;

double NowMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Plain pictures in a fresh folder, entered while the object lives and removed with it.
class PictureFolder {
 public:
  PictureFolder() {
    char pattern[] = "/tmp/gemino-bench-net-XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::exit(2);
    m_dir = pattern;
    auto save = [&](const std::string& file, int w, int h, QColor c) {
      QImage image(w, h, QImage::Format_RGB32);
      image.fill(c);
      image.save(QString::fromStdString((m_dir / file).string()), "PNG");
    };
    save("back.png", 75, 75, QColor(20, 20, 20));
    save("lo.png", 480, 80, QColor(250, 250, 0));
    save("empty.png", 75, 75, QColor(128, 128, 128));
    std::filesystem::create_directory(m_dir / "cartoon");
    for (int card = 0; card < 32; ++card) {
      char name[32];
      std::snprintf(name, sizeof name, "cartoon/%02d.png", card + 1);
      save(name, 75, 75, QColor::fromHsv(card * 11, 255, 200));
    }
    // The program's data folder, for this process and the game it starts.
    setenv("GEMINO_DATA_DIR", m_dir.c_str(), 1);
  }
  PictureFolder(const PictureFolder&) = delete;
  PictureFolder& operator=(const PictureFolder&) = delete;
  ~PictureFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }

 private:
  std::filesystem::path m_dir;
};

// Waits for the connection, each virtual second letting the client's dialog try again, then Ok.
void ConfirmConnection(gemino::CConnectDlg& dlg) {
  for (int i = 0; i < 300 && !dlg.IsConnected(); ++i) {
    gemino::platform::test::WaitUntil([&] { return dlg.IsConnected(); }, 100);
    if (!dlg.IsConnected()) gemino::platform::test::AdvanceClock(1000);
  }
  gemino::platform::test::AdvanceClock(1000);
  dlg.OkButton().click();
}

// The scripted dialogs of a network New Game, as a player fills them.
void ScriptNewGame(bool server) {
  gemino::platform::test::SetMessageHandler([](const gemino::platform::Message& box) {
    return box.yesNo ? gemino::platform::Answer::No : gemino::platform::Answer::Ok;
  });
  gemino::platform::test::SetDialogScript([server](QDialog& shown) {
    if (auto* dlg = dynamic_cast<gemino::CNewGameDlg*>(&shown)) {
      dlg->ModeButton(gemino::GameMode::Network).click();
      dlg->RoleButton(server ? gemino::Role::Server : gemino::Role::Client).click();
      dlg->ServerAddress().setText(QStringLiteral("127.0.0.1"));
      dlg->CardSets().setCurrentIndex(1);
      dlg->OkButton().click();
    } else if (auto* connect = dynamic_cast<gemino::CConnectDlg*>(&shown)) {
      ConfirmConnection(*connect);
    } else {
      shown.reject();
    }
  });
}

// The program's main window on the folder's pictures, read as the program reads them.
gemino::CMainFrame* OpenFrame() {
  static const std::unique_ptr<gemino::CCardStore> cards = gemino::OpenCardStore();
  auto* frame = new gemino::CMainFrame(cards.get());
  frame->show();
  return frame;
}

// The application as main() sets it up for the windows and the clocks.
void SetUpApplication() {
  QApplication::setQuitOnLastWindowClosed(false);
  gemino::SetTickSource(&gemino::platform::TickCount);
}

void WriteAll(int fd, const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n <= 0) std::exit(3);
    p += n;
    size -= static_cast<std::size_t>(n);
  }
}
void ReadAll(int fd, void* data, std::size_t size) {
  char* p = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = ::read(fd, p, size);
    if (n <= 0) std::exit(3);
    p += n;
    size -= static_cast<std::size_t>(n);
  }
}

// A face-down cell whose card differs from `avoid` (NO_CARD: any), so every move is a mismatch
// and the turn goes back and forth.
bool PickCell(const gemino::CBoardModel& board, int avoid, int& col, int& row) {
  for (int c = 0; c < gemino::BOARD_COLS; ++c)
    for (int r = 0; r < gemino::BOARD_ROWS; ++r)
      if (board.GetState(c, r) == gemino::CardState::Down &&
          board.GetCard(c, r) != gemino::NO_CARD && board.GetCard(c, r) != avoid) {
        col = c;
        row = r;
        return true;
      }
  return false;
}

bool AnyUp(const gemino::CBoardModel& board, int& col, int& row) {
  for (int c = 0; c < gemino::BOARD_COLS; ++c)
    for (int r = 0; r < gemino::BOARD_ROWS; ++r)
      if (board.GetState(c, r) == gemino::CardState::Up) {
        col = c;
        row = r;
        return true;
      }
  return false;
}

// Both processes run this: the side whose player is to move clicks and tells the other when; the
// other notes when the card turned on its board. `out` and `in` are the pipe ends to the other.
std::vector<double> PlayMeasured(gemino::CGameView& view, bool server, int out, int in) {
  std::vector<double> latencies;
  const gemino::CBoardModel& board = view.GetBoard();
  int firstCard = gemino::NO_CARD;
  for (int click = 0; click < kClicks; ++click) {
    const bool myTurn = view.Controller().Current() == (server ? 1 : 0);
    const bool second = click % 2 == 1;
    if (myTurn) {
      int col = 0, row = 0;
      PickCell(board, firstCard, col, row);
      firstCard = board.GetCard(col, row);
      const double t0 = NowMs();
      // A press of the left button on the card, as the mouse delivers it.
      gemino::CBoardWnd& widget = view.GetBoardWnd();
      const QPoint at(col * gemino::CELL_PITCH + 38, row * gemino::CELL_PITCH + 38);
      QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(&widget, &press);
      WriteAll(out, &t0, sizeof t0);
      char ack = 0;
      ReadAll(in, &ack, 1);
    } else {
      int col = 0, row = 0;
      const int upBefore = second ? 1 : 0;
      auto upCount = [&] {
        int n = 0;
        for (int c = 0; c < gemino::BOARD_COLS; ++c)
          for (int r = 0; r < gemino::BOARD_ROWS; ++r)
            n += board.GetState(c, r) == gemino::CardState::Up;
        return n;
      };
      gemino::platform::test::WaitUntil([&] { return upCount() > upBefore; }, 10000);
      const double t1 = NowMs();
      AnyUp(board, col, row);
      firstCard = board.GetCard(col, row);
      double t0 = 0;
      ReadAll(in, &t0, sizeof t0);
      latencies.push_back(t1 - t0);
      const char ack = 1;
      WriteAll(out, &ack, 1);
    }
    if (second) {
      gemino::platform::test::AdvanceClock(1000);  // this machine's reveal ends; the turn passes
      firstCard = gemino::NO_CARD;
      // Both sides resolve before the next move starts.
      const char ready = 2;
      WriteAll(out, &ready, 1);
      char other = 0;
      ReadAll(in, &other, 1);
    }
  }
  return latencies;
}

int RecordSender(int toParent, int fromParent);

// Click-to-card latency: this process is the server, a child process the client.
int LatencyBench(int argc, char** argv) {
  int parentToChild[2], childToParent[2];
  if (::pipe(parentToChild) != 0 || ::pipe(childToParent) != 0) return 2;
  const pid_t child = ::fork();
  const bool server = child != 0;
  const int out = server ? parentToChild[1] : childToParent[1];
  const int in = server ? childToParent[0] : parentToChild[0];

  QApplication qtApp(argc, argv);
  SetUpApplication();
  const PictureFolder pictures;
  gemino::platform::test::UseVirtualClock();
  gemino::CMainFrame* frame = OpenFrame();
  gemino::CGameView& view = frame->GetView();
  ScriptNewGame(server);
  if (!server)
    gemino::platform::test::WaitUntil([] { return false; }, 300);  // the server listens first
  frame->Action(gemino::Command::NewGame).trigger();
  if (!view.IsNetGame()) {
    std::fprintf(stderr, "%s: the network game did not start\n", server ? "server" : "client");
    return 1;
  }
  // Both joins across before the first click.
  gemino::platform::test::WaitUntil(
      [&] {
        return view.Controller().Score(0).name != "Human1" &&
               view.Controller().Score(1).name != "Human2" && view.IsInputEnabled();
      },
      10000);
  const std::vector<double> latencies = PlayMeasured(view, server, out, in);

  if (!server) {
    // Hand the measurements over and leave.
    const std::size_t n = latencies.size();
    WriteAll(out, &n, sizeof n);
    WriteAll(out, latencies.data(), n * sizeof(double));
    delete frame;
    // Back in main, the forked copy leaves without the parent's share of static destruction.
    return 0;
  }
  std::vector<double> all = latencies;
  std::size_t n = 0;
  ReadAll(in, &n, sizeof n);
  std::vector<double> theirs(n);
  ReadAll(in, theirs.data(), n * sizeof(double));
  all.insert(all.end(), theirs.begin(), theirs.end());
  ::waitpid(child, nullptr, 0);
  delete frame;
  std::sort(all.begin(), all.end());
  if (all.empty()) return 1;
  std::printf("moves measured: %zu\n", all.size());
  std::printf("move_latency_ms_median: %.3f ms\n", all[all.size() / 2]);
  std::printf("move_latency_ms_max: %.3f ms\n", all.back());
  std::fflush(stdout);
  return 0;
}

// The receive path's rate: this process is the server's game, a child process a plain socket
// that sends records as fast as the game takes them.
int RecordRateBench(int argc, char** argv) {
  int parentToChild[2], childToParent[2];
  if (::pipe(parentToChild) != 0 || ::pipe(childToParent) != 0) return 2;
  const pid_t sender = ::fork();
  if (sender == 0) ::_exit(RecordSender(childToParent[1], parentToChild[0]));

  QApplication qtApp(argc, argv);
  SetUpApplication();
  const PictureFolder pictures;
  gemino::platform::test::UseVirtualClock();
  gemino::CMainFrame* frame = OpenFrame();
  gemino::CGameView& receiver = frame->GetView();
  ScriptNewGame(true);
  const char go = 1;
  WriteAll(parentToChild[1], &go, 1);  // the sender may connect now
  frame->Action(gemino::Command::NewGame).trigger();
  if (!receiver.IsNetGame()) {
    std::fprintf(stderr, "the network game did not start\n");
    ::kill(sender, SIGKILL);
    return 1;
  }
  char sent = 0;
  ReadAll(childToParent[0], &sent, 1);  // the sender starts writing

  // The sender's marker line as the chat shows it, name and line each isolated.
  const auto chatShown = [](const char* text) {
    return gemino::IsolateText("Sender") + ": " + gemino::IsolateText(text);
  };
  auto lastLine = [&] {
    gemino::CChatDlg* chat = receiver.GetChatDlg();
    const int count = chat != nullptr ? chat->Lines().count() : 0;
    return count > 0 ? chat->Lines().item(count - 1)->text().toStdString() : std::string();
  };
  const double t0 = NowMs();
  const bool moves = gemino::platform::test::WaitUntil(
      [&] { return lastLine() == chatShown("moves done"); }, 120000);
  const double t1 = NowMs();
  WriteAll(parentToChild[1], &go, 1);  // now the chat lines
  ReadAll(childToParent[0], &sent, 1);
  const double t2 = NowMs();
  const bool chats = gemino::platform::test::WaitUntil(
      [&] { return lastLine() == chatShown("chat done"); }, 120000);
  const double t3 = NowMs();
  ::waitpid(sender, nullptr, 0);
  delete frame;
  if (!moves || !chats) {
    std::fprintf(stderr, "not every record arrived\n");
    return 1;
  }
  std::printf("records_per_s: %.0f 1/s\n", (kFloodRecords + 1) / ((t1 - t0) / 1000.0));
  std::printf("chat_records_per_s: %.0f 1/s\n", (kChatRecords + 1) / ((t3 - t2) / 1000.0));
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bench::UseOwnSettings();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Each measurement runs in a process of its own: a game program has one main window for life.
  int failed = 0;
  for (auto* bench : {&LatencyBench, &RecordRateBench}) {
    std::fflush(stdout);
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(bench(argc, argv));
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failed = 1;
  }
  return failed;
}

namespace {

// The peer of the record rate: a plain socket that joins, then writes out-of-turn moves (each goes
// through the whole dispatch and is refused) and chat lines, ending each batch with a marker line.
int RecordSender(int toParent, int fromParent) {
  char go = 0;
  ReadAll(fromParent, &go, 1);
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(gemino::GAME_PORT);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  for (int i = 0; i < 200 && ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0;
       ++i)
    ::usleep(10000);
  int size = 8 << 20;
  ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
  auto send = [&](const gemino::GameMessage& m) {
    const auto bytes = m.Serialize();
    WriteAll(fd, bytes.data(), bytes.size());
  };
  gemino::GameMessage join;
  join.type = gemino::MessageType::Join;
  join.name = "Sender";
  send(join);
  // The server's player 1 is this peer, so its moves are dispatched; a cell off the board is
  // refused by the board after the whole road.
  gemino::GameMessage move;
  move.type = gemino::MessageType::Move;
  move.name = "Sender";
  move.column = 99;
  move.row = 0;
  std::vector<std::uint8_t> batch;
  for (int i = 0; i < kFloodRecords; ++i) {
    const auto b = move.Serialize();
    batch.insert(batch.end(), b.begin(), b.end());
  }
  gemino::GameMessage marker;
  marker.type = gemino::MessageType::Chat;
  marker.name = "Sender";
  marker.text = "moves done";
  const auto m = marker.Serialize();
  batch.insert(batch.end(), m.begin(), m.end());
  const char done = 1;
  WriteAll(toParent, &done, 1);  // the game reads while this is written
  WriteAll(fd, batch.data(), batch.size());

  ReadAll(fromParent, &go, 1);
  batch.clear();
  gemino::GameMessage chat = marker;
  for (int i = 0; i < kChatRecords; ++i) {
    chat.text = "line " + std::to_string(i);
    const auto b = chat.Serialize();
    batch.insert(batch.end(), b.begin(), b.end());
  }
  marker.text = "chat done";
  const auto m2 = marker.Serialize();
  batch.insert(batch.end(), m2.begin(), m2.end());
  WriteAll(toParent, &done, 1);
  WriteAll(fd, batch.data(), batch.size());
  ::sleep(1);
  ::close(fd);
  return 0;
}

}  // namespace
