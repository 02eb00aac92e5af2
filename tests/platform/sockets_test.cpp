// Tests of the socket services over loopback: calls, error codes and notifications as window
// messages.
#include "platform/dialog.h"
#include "platform/testing.h"
#include "platform/winsock.h"
#include "platform/wnd.h"

#include <QEventLoop>
#include <QTimer>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr UINT kMsgA = WM_USER + 50;
constexpr UINT kMsgB = WM_USER + 51;
constexpr UINT kMsgListen = WM_USER + 52;
constexpr long kAnyEvent = -1;

struct Note {
  UINT msg;
  ws::SOCKET sock;
  WORD event;
  WORD error;
};

// A window that records every socket notification it gets, and may act on it like a real handler.
class Recorder : public CWnd {
 public:
  Recorder() { Create(nullptr, "sockets", WS_POPUP, CRect(0, 0, 40, 40), nullptr, 0); }

  int Count(ws::SOCKET s, long event = kAnyEvent, UINT msg = 0) const {
    int n = 0;
    for (const Note& note : notes) {
      if (note.sock == s && (event == kAnyEvent || note.event == event) &&
          (msg == 0 || note.msg == msg)) {
        ++n;
      }
    }
    return n;
  }
  // The error of the last notification of this event for s, or -1.
  int LastError(ws::SOCKET s, long event) const {
    for (auto it = notes.rbegin(); it != notes.rend(); ++it) {
      if (it->sock == s && it->event == event) {
        return it->error;
      }
    }
    return -1;
  }

  std::vector<Note> notes;
  std::function<void(const Note&)> onNote;

 protected:
  LRESULT OnA(WPARAM wParam, LPARAM lParam) { return Record(kMsgA, wParam, lParam); }
  LRESULT OnB(WPARAM wParam, LPARAM lParam) { return Record(kMsgB, wParam, lParam); }
  LRESULT OnListen(WPARAM wParam, LPARAM lParam) { return Record(kMsgListen, wParam, lParam); }

 private:
  LRESULT Record(UINT msg, WPARAM wParam, LPARAM lParam) {
    const Note note{msg, static_cast<ws::SOCKET>(wParam), ws::WSAGETSELECTEVENT(lParam),
                    ws::WSAGETSELECTERROR(lParam)};
    notes.push_back(note);
    if (onNote) {
      onNote(note);
    }
    return 0;
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Recorder, CWnd)
  ON_MESSAGE(kMsgA, &Recorder::OnA)
  ON_MESSAGE(kMsgB, &Recorder::OnB)
  ON_MESSAGE(kMsgListen, &Recorder::OnListen)
END_MESSAGE_MAP()

ws::SOCKADDR_IN Address(const char* dotted, unsigned short netPort) {
  ws::SOCKADDR_IN a{};
  a.sin_family = ws::kAfInet;
  a.sin_addr = ws::inet_addr(dotted);
  a.sin_port = netPort;
  return a;
}

// Runs the real event loop for a while, whatever happens meanwhile.
void RunLoopFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Waits on the descriptor itself, without running the event loop (nothing gets delivered).
bool PollFor(ws::SOCKET s, short events, int ms = 5000) {
  pollfd p{s, events, 0};
  return ::poll(&p, 1, ms) == 1;
}

std::string Pattern(std::size_t from, std::size_t count) {
  std::string s(count, '\0');
  for (std::size_t i = 0; i < count; ++i) {
    s[i] = static_cast<char>((from + i) % 251);
  }
  return s;
}

double CpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
         (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

const DialogItem kDialogItems[] = {
    {ControlKind::DefPushButton, IDOK, "OK", 35, 20, 50, 14, WS_TABSTOP},
};
const DialogTemplate kDialog{
    9001,        "Sockets", 120, 40, "MS Sans Serif", 8, WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    kDialogItems};

class SocketsTest : public ::testing::Test {
 protected:
  struct Pair {
    ws::SOCKET client = ws::INVALID_SOCKET;
    ws::SOCKET server = ws::INVALID_SOCKET;
  };

  void SetUp() override {
    ws::WSADATA data{};
    ASSERT_EQ(ws::WSAStartup(ws::MAKEWORD(2, 2), &data), 0);
    wnd = std::make_unique<Recorder>();
    ASSERT_TRUE(wnd->IsWindow());
  }
  void TearDown() override {
    platform::test::SetModalHandler(nullptr);
    wnd.reset();
    ws::WSACleanup();  // closes whatever a test left open
  }

  // A socket listening on a port of the system's choice; port is in network order.
  void Listen(ws::SOCKET& s, unsigned short& port, UINT msg, long events,
              const char* addr = "127.0.0.1", int backlog = 2) {
    s = ws::socket(ws::kAfInet, ws::kSockStream, 0);
    ASSERT_NE(s, ws::INVALID_SOCKET);
    ws::SOCKADDR_IN a = Address(addr, 0);
    ASSERT_EQ(ws::bind(s, &a), 0);
    ASSERT_EQ(ws::getsockname(s, &a), 0);
    port = a.sin_port;
    if (events != 0) {
      ASSERT_EQ(ws::WSAAsyncSelect(s, wnd.get(), msg, events), 0);
    }
    ASSERT_EQ(ws::listen(s, backlog), 0);
  }

  // A connected pair, each side then selected as asked, with the notes of the set-up cleared.
  void MakePair(Pair& p, long clientEvents, long serverEvents) {
    ws::SOCKET listener = ws::INVALID_SOCKET;
    unsigned short port = 0;
    ASSERT_NO_FATAL_FAILURE(Listen(listener, port, kMsgListen, ws::FD_ACCEPT));
    p.client = ws::socket(ws::kAfInet, ws::kSockStream, 0);
    ASSERT_EQ(ws::WSAAsyncSelect(p.client, wnd.get(), kMsgA, ws::FD_CONNECT), 0);
    const ws::SOCKADDR_IN to = Address("127.0.0.1", port);
    if (ws::connect(p.client, &to) != 0) {
      ASSERT_EQ(ws::WSAGetLastError(), ws::WSAEWOULDBLOCK);
    }
    ASSERT_TRUE(platform::test::WaitUntil([&] { return wnd->Count(listener, ws::FD_ACCEPT) > 0; }));
    p.server = ws::accept(listener, nullptr);
    ASSERT_NE(p.server, ws::INVALID_SOCKET);
    ASSERT_TRUE(
        platform::test::WaitUntil([&] { return wnd->Count(p.client, ws::FD_CONNECT) > 0; }));
    ASSERT_EQ(wnd->LastError(p.client, ws::FD_CONNECT), 0);
    ASSERT_EQ(ws::closesocket(listener), 0);
    wnd->notes.clear();
    ASSERT_EQ(ws::WSAAsyncSelect(p.client, wnd.get(), kMsgA, clientEvents), 0);
    ASSERT_EQ(ws::WSAAsyncSelect(p.server, wnd.get(), kMsgB, serverEvents), 0);
  }

  // Sends all of data, waiting for FD_WRITE (selected on s) whenever the socket is full.
  void SendAll(ws::SOCKET s, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
      const int writesBefore = wnd->Count(s, ws::FD_WRITE);
      const int n = ws::send(s, data.data() + done, static_cast<int>(data.size() - done), 0);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
        continue;
      }
      ASSERT_EQ(n, ws::SOCKET_ERROR);
      ASSERT_EQ(ws::WSAGetLastError(), ws::WSAEWOULDBLOCK);
      ASSERT_TRUE(
          platform::test::WaitUntil([&] { return wnd->Count(s, ws::FD_WRITE) > writesBefore; }));
    }
  }

  std::unique_ptr<Recorder> wnd;
};

// ---- the service, addresses and names ----------------------------------------------------------

TEST(SocketServiceTest, NeedsStartupAndTheLastCleanupClosesEverySocket) {
  char name[80] = {};
  EXPECT_EQ(ws::socket(ws::kAfInet, ws::kSockStream, 0), ws::INVALID_SOCKET);
  EXPECT_EQ(ws::WSAGetLastError(), ws::WSANOTINITIALISED);
  EXPECT_EQ(ws::gethostname(name, sizeof name), ws::SOCKET_ERROR);
  EXPECT_EQ(ws::gethostbyname("localhost"), nullptr);
  EXPECT_EQ(ws::WSACleanup(), ws::SOCKET_ERROR);

  ws::WSADATA data{};
  ASSERT_EQ(ws::WSAStartup(ws::MAKEWORD(2, 2), &data), 0);
  EXPECT_EQ(data.wVersion, ws::MAKEWORD(2, 2));
  EXPECT_EQ(ws::LOBYTE(data.wVersion), 2);
  ASSERT_EQ(ws::WSAStartup(ws::MAKEWORD(2, 2), &data), 0);  // a second user

  const ws::SOCKET s = ws::socket(ws::kAfInet, ws::kSockStream, 0);
  ASSERT_NE(s, ws::INVALID_SOCKET);
  ASSERT_EQ(ws::WSACleanup(), 0);
  ws::SOCKADDR_IN a{};
  EXPECT_EQ(ws::getsockname(s, &a), 0) << "one user is left, the socket stays";
  ASSERT_EQ(ws::WSACleanup(), 0);
  EXPECT_EQ(::fcntl(s, F_GETFD), -1) << "the last cleanup closes the descriptor";

  ASSERT_EQ(ws::WSAStartup(ws::MAKEWORD(2, 2), &data), 0);
  EXPECT_EQ(ws::closesocket(s), ws::SOCKET_ERROR);
  EXPECT_EQ(ws::WSAGetLastError(), ws::WSAENOTSOCK);
  EXPECT_EQ(ws::WSACleanup(), 0);
}

TEST_F(SocketsTest, BadInputFailsWithItsCodeAndHarmsNothing) {
  const ws::SOCKET open = ws::socket(ws::kAfInet, ws::kSockStream, 0);
  ASSERT_NE(open, ws::INVALID_SOCKET);
  const ws::SOCKET closed = ws::socket(ws::kAfInet, ws::kSockStream, 0);
  ASSERT_EQ(ws::closesocket(closed), 0);
  auto gone = std::make_unique<Recorder>();
  gone->DestroyWindow();

  char buf[8] = {};
  const ws::SOCKADDR_IN good = Address("127.0.0.1", ws::htons(9));
  ws::SOCKADDR_IN foreign = good;
  foreign.sin_family = 23;

  struct Case {
    const char* what;
    std::function<int()> call;
    int error;
  };
  const Case cases[] = {
      {"closesocket(INVALID_SOCKET)", [&] { return ws::closesocket(ws::INVALID_SOCKET); },
       ws::WSAENOTSOCK},
      {"closesocket twice", [&] { return ws::closesocket(closed); }, ws::WSAENOTSOCK},
      {"closesocket of stdin", [&] { return ws::closesocket(0); }, ws::WSAENOTSOCK},
      {"send on a closed socket", [&] { return ws::send(closed, buf, 8, 0); }, ws::WSAENOTSOCK},
      {"recv on a garbage handle", [&] { return ws::recv(12345, buf, 8, 0); }, ws::WSAENOTSOCK},
      {"listen on a closed socket", [&] { return ws::listen(closed, 2); }, ws::WSAENOTSOCK},
      {"select a closed socket",
       [&] { return ws::WSAAsyncSelect(closed, wnd.get(), kMsgA, ws::FD_READ); }, ws::WSAENOTSOCK},
      {"connect to a null address",
       [&] { return ws::connect(open, static_cast<const ws::SOCKADDR_IN*>(nullptr)); },
       ws::WSAEFAULT},
      {"connect to a foreign family", [&] { return ws::connect(open, &foreign); },
       ws::WSAEAFNOSUPPORT},
      {"bind to a null address",
       [&] { return ws::bind(open, static_cast<const ws::SOCKADDR_IN*>(nullptr)); }, ws::WSAEFAULT},
      {"bind to a foreign family", [&] { return ws::bind(open, &foreign); }, ws::WSAEAFNOSUPPORT},
      {"send unconnected", [&] { return ws::send(open, buf, 8, 0); }, ws::WSAENOTCONN},
      {"recv into a null buffer", [&] { return ws::recv(open, nullptr, 8, 0); }, ws::WSAEFAULT},
      {"recv unconnected", [&] { return ws::recv(open, buf, 8, 0); }, ws::WSAENOTCONN},
      {"send a negative length", [&] { return ws::send(open, buf, -1, 0); }, ws::WSAEFAULT},
      {"accept on a socket not listening", [&] { return ws::accept(open, nullptr); },
       ws::WSAEINVAL},
      {"select to no window", [&] { return ws::WSAAsyncSelect(open, nullptr, kMsgA, ws::FD_READ); },
       ws::WSAEINVAL},
      {"select to a destroyed window",
       [&] { return ws::WSAAsyncSelect(open, gone.get(), kMsgA, ws::FD_READ); }, ws::WSAEINVAL},
      {"socket of a foreign family", [&] { return ws::socket(17, ws::kSockStream, 0); },
       ws::WSAEAFNOSUPPORT},
      {"datagram socket", [&] { return ws::socket(ws::kAfInet, 2, 0); }, ws::WSAESOCKTNOSUPPORT},
      {"getsockname into null", [&] { return ws::getsockname(open, nullptr); }, ws::WSAEFAULT},
      {"gethostname into one byte", [&] { return ws::gethostname(buf, 1); }, ws::WSAEFAULT},
      {"gethostname into null", [&] { return ws::gethostname(nullptr, 80); }, ws::WSAEFAULT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ws::WSASetLastError(0);
    EXPECT_EQ(c.call(), ws::SOCKET_ERROR);
    EXPECT_EQ(ws::WSAGetLastError(), c.error);
  }
  EXPECT_NE(::fcntl(0, F_GETFD), -1) << "stdin is not ours to close";
  ws::SOCKADDR_IN a{};
  EXPECT_EQ(ws::getsockname(open, &a), 0) << "the good socket still works";
}

TEST_F(SocketsTest, AddressTextConvertsOnlyFullDottedQuads) {
  struct Valid {
    const char* text;
    std::array<unsigned char, 4> bytes;
  };
  for (const Valid& v :
       {Valid{"127.0.0.1", {127, 0, 0, 1}}, Valid{"192.168.10.200", {192, 168, 10, 200}},
        Valid{"0.0.0.0", {0, 0, 0, 0}}, Valid{"10.0.255.1", {10, 0, 255, 1}}}) {
    SCOPED_TRACE(v.text);
    const DWORD addr = ws::inet_addr(v.text);
    std::array<unsigned char, 4> bytes{};
    std::memcpy(bytes.data(), &addr, 4);
    EXPECT_EQ(bytes, v.bytes) << "network order";
    EXPECT_STREQ(ws::inet_ntoa(addr), v.text);
  }
  for (const char* bad : {"1.2.3", "256.1.1.1", "1.2.3.4.5", "a.b.c.d", "", " 1.2.3.4", "1.2.3.4 ",
                          "0x7f.0.0.1", "localhost", "1..2.3"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(ws::inet_addr(bad), ws::kInaddrNone);
  }
  EXPECT_EQ(ws::inet_addr(nullptr), ws::kInaddrNone);

  const unsigned short port = ws::htons(0x1234);
  std::array<unsigned char, 2> portBytes{};
  std::memcpy(portBytes.data(), &port, 2);
  EXPECT_EQ(portBytes, (std::array<unsigned char, 2>{0x12, 0x34}));
  const DWORD word = ws::htonl(0x01020304);
  std::array<unsigned char, 4> wordBytes{};
  std::memcpy(wordBytes.data(), &word, 4);
  EXPECT_EQ(wordBytes, (std::array<unsigned char, 4>{1, 2, 3, 4}));
  EXPECT_EQ(ws::ntohs(port), 0x1234);
  EXPECT_EQ(ws::ntohl(word), 0x01020304u);
}

std::vector<std::string> AddressesOf(const ws::HOSTENT* entry) {
  std::vector<std::string> out;
  for (char** p = entry->h_addr_list; *p != nullptr; ++p) {
    DWORD a = 0;
    std::memcpy(&a, *p, 4);
    out.emplace_back(ws::inet_ntoa(a));
  }
  return out;
}

TEST_F(SocketsTest, HostNameAndLookUps) {
  char name[80] = {};
  ASSERT_EQ(ws::gethostname(name, sizeof name), 0);
  char expected[256] = {};
  ASSERT_EQ(::gethostname(expected, sizeof expected - 1), 0);
  EXPECT_STREQ(name, expected);

  const ws::HOSTENT* local = ws::gethostbyname("localhost");
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->h_addrtype, ws::kAfInet);
  EXPECT_EQ(local->h_length, 4);
  EXPECT_THAT(AddressesOf(local), ::testing::Contains("127.0.0.1"));

  const ws::HOSTENT* numeric = ws::gethostbyname("10.1.2.3");
  ASSERT_NE(numeric, nullptr);
  EXPECT_THAT(AddressesOf(numeric), ::testing::ElementsAre("10.1.2.3"));

  EXPECT_NE(ws::gethostbyname(name), nullptr) << "this machine's own name resolves";

  EXPECT_EQ(ws::gethostbyname("no-such-host.invalid"), nullptr);
  EXPECT_THAT(ws::WSAGetLastError(), ::testing::AnyOf(ws::WSAHOST_NOT_FOUND, ws::WSATRY_AGAIN));
}

// ---- connections -----------------------------------------------------------------------------

TEST_F(SocketsTest, AcceptedSocketKeepsTheListenersSelectionUntilSelectedAgain) {
  ws::SOCKET listener = ws::INVALID_SOCKET;
  unsigned short port = 0;
  ASSERT_NO_FATAL_FAILURE(Listen(listener, port, kMsgListen, ws::FD_ACCEPT | ws::FD_CLOSE));
  EXPECT_EQ(ws::accept(listener, nullptr), ws::INVALID_SOCKET);
  EXPECT_EQ(ws::WSAGetLastError(), ws::WSAEWOULDBLOCK) << "nobody is waiting yet";
  const ws::SOCKADDR_IN to = Address("127.0.0.1", port);

  const ws::SOCKET c1 = ws::socket(ws::kAfInet, ws::kSockStream, 0);
  ASSERT_EQ(ws::WSAAsyncSelect(c1, wnd.get(), kMsgA, ws::FD_CONNECT), 0);
  ws::connect(c1, &to);
  ASSERT_TRUE(platform::test::WaitUntil([&] { return wnd->Count(listener, ws::FD_ACCEPT) == 1; }));
  RunLoopFor(50);
  EXPECT_EQ(wnd->Count(listener, ws::FD_ACCEPT), 1) << "announced once until accept is called";

  ws::SOCKADDR_IN peer{};
  const ws::SOCKET s1 = ws::accept(listener, &peer);
  ASSERT_NE(s1, ws::INVALID_SOCKET);
  EXPECT_STREQ(ws::inet_ntoa(peer.sin_addr), "127.0.0.1");
  ASSERT_TRUE(platform::test::WaitUntil([&] { return wnd->Count(c1, ws::FD_CONNECT) == 1; }));
  EXPECT_EQ(wnd->LastError(c1, ws::FD_CONNECT), 0);

  // The client goes: the accepted socket reports it under the listening socket's selection.
  ASSERT_EQ(ws::closesocket(c1), 0);
  ASSERT_TRUE(
      platform::test::WaitUntil([&] { return wnd->Count(s1, ws::FD_CLOSE, kMsgListen) == 1; }));
  EXPECT_EQ(wnd->LastError(s1, ws::FD_CLOSE), 0);

  // A second client, accepted and selected anew: its events leave the listener's message. (It may
  // get c1's number back, so the notes start afresh.)
  wnd->notes.clear();
  const ws::SOCKET c2 = ws::socket(ws::kAfInet, ws::kSockStream, 0);
  ASSERT_EQ(ws::WSAAsyncSelect(c2, wnd.get(), kMsgA, ws::FD_CONNECT), 0);
  ws::connect(c2, &to);
  ASSERT_TRUE(platform::test::WaitUntil([&] { return wnd->Count(listener, ws::FD_ACCEPT) == 1; }));
  const ws::SOCKET s2 = ws::accept(listener, nullptr);
  ASSERT_NE(s2, ws::INVALID_SOCKET);
  ASSERT_EQ(ws::WSAAsyncSelect(s2, wnd.get(), kMsgB, ws::FD_READ | ws::FD_CLOSE), 0);
  std::string got;
  wnd->onNote = [&](const Note& n) {
    if (n.sock == s2 && n.event == ws::FD_READ) {
      char b[16];
      const int k = ws::recv(s2, b, sizeof b, 0);
      if (k > 0) {
        got.append(b, static_cast<std::size_t>(k));
      }
    }
  };
  ASSERT_TRUE(platform::test::WaitUntil([&] { return wnd->Count(c2, ws::FD_CONNECT) == 1; }));
  ASSERT_EQ(ws::send(c2, "hi", 2, 0), 2);
  ASSERT_EQ(ws::closesocket(c2), 0);
  ASSERT_TRUE(platform::test::WaitUntil([&] { return wnd->Count(s2, ws::FD_CLOSE, kMsgB) == 1; }));
  EXPECT_EQ(got, "hi");
  EXPECT_EQ(wnd->Count(s2, kAnyEvent, kMsgListen), 0);
}

TEST_F(SocketsTest, FailedConnectIsRetriedOnTheSameHandleUntilAListenerAppears) {
  // A port bound but not listening: connections to it are refused, and nobody else can take it.
  const ws::SOCKET later = ws::socket(ws::kAfInet, ws::kSockStream, 0);
  ws::SOCKADDR_IN a = Address("127.0.0.1", 0);
  ASSERT_EQ(ws::bind(later, &a), 0);
  ASSERT_EQ(ws::getsockname(later, &a), 0);

  const ws::SOCKET c = ws::socket(ws::kAfInet, ws::kSockStream, 0);
  ASSERT_EQ(ws::WSAAsyncSelect(c, wnd.get(), kMsgA, ws::FD_CONNECT | ws::FD_CLOSE), 0);
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    EXPECT_EQ(ws::connect(c, &a), ws::SOCKET_ERROR);
    EXPECT_EQ(ws::WSAGetLastError(), ws::WSAEWOULDBLOCK) << "the outcome comes as FD_CONNECT";
    ASSERT_TRUE(
        platform::test::WaitUntil([&] { return wnd->Count(c, ws::FD_CONNECT) == attempt; }));
    EXPECT_EQ(wnd->LastError(c, ws::FD_CONNECT), ws::WSAECONNREFUSED);
  }

  ASSERT_EQ(ws::WSAAsyncSelect(later, wnd.get(), kMsgListen, ws::FD_ACCEPT), 0);
  ASSERT_EQ(ws::listen(later, 2), 0);
  if (ws::connect(c, &a) != 0) {
    EXPECT_EQ(ws::WSAGetLastError(), ws::WSAEWOULDBLOCK);
  }
  ASSERT_TRUE(platform::test::WaitUntil([&] { return wnd->Count(c, ws::FD_CONNECT) == 3; }));
  EXPECT_EQ(wnd->LastError(c, ws::FD_CONNECT), 0);
  EXPECT_EQ(ws::connect(c, &a), ws::SOCKET_ERROR);
  EXPECT_EQ(ws::WSAGetLastError(), ws::WSAEISCONN);

  // The handle really is the connected socket.
  ASSERT_TRUE(platform::test::WaitUntil([&] { return wnd->Count(later, ws::FD_ACCEPT) == 1; }));
  const ws::SOCKET s = ws::accept(later, nullptr);
  ASSERT_NE(s, ws::INVALID_SOCKET);
  ASSERT_EQ(ws::send(c, "ping", 4, 0), 4);
  ASSERT_TRUE(PollFor(s, POLLIN));
  char b[8] = {};
  EXPECT_EQ(ws::recv(s, b, sizeof b, 0), 4);
  EXPECT_STREQ(b, "ping");
}

TEST_F(SocketsTest, ConnectWhileAnAttemptIsUnderWayDoesNothing) {
  // A listener that never accepts and has no room left: further attempts stay under way.
  ws::SOCKET full = ws::INVALID_SOCKET;
  unsigned short port = 0;
  ASSERT_NO_FATAL_FAILURE(Listen(full, port, 0, 0, "127.0.0.1", 0));
  const ws::SOCKADDR_IN to = Address("127.0.0.1", port);

  ws::SOCKET pending = ws::INVALID_SOCKET;
  for (int i = 0; i < 16 && pending == ws::INVALID_SOCKET; ++i) {
    const ws::SOCKET c = ws::socket(ws::kAfInet, ws::kSockStream, 0);
    ASSERT_EQ(ws::WSAAsyncSelect(c, wnd.get(), kMsgA, ws::FD_CONNECT), 0);
    ws::connect(c, &to);
    RunLoopFor(20);
    if (wnd->Count(c, ws::FD_CONNECT) == 0) {
      pending = c;
    }
  }
  ASSERT_NE(pending, ws::INVALID_SOCKET) << "the backlog never filled";
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ws::connect(pending, &to), ws::SOCKET_ERROR);
    EXPECT_EQ(ws::WSAGetLastError(), ws::WSAEALREADY);
    RunLoopFor(50);
  }
  EXPECT_EQ(wnd->Count(pending, ws::FD_CONNECT), 0);
}

TEST_F(SocketsTest, SecondListenerOnAPortFailsAndAFreedPortBindsAtOnce) {
  ws::SOCKET first = ws::INVALID_SOCKET;
  unsigned short port = 0;
  ASSERT_NO_FATAL_FAILURE(Listen(first, port, kMsgListen, ws::FD_ACCEPT, "0.0.0.0"));
  const ws::SOCKET second = ws::socket(ws::kAfInet, ws::kSockStream, 0);
  ws::SOCKADDR_IN same = Address("0.0.0.0", port);
  EXPECT_EQ(ws::bind(second, &same), ws::SOCKET_ERROR);
  EXPECT_EQ(ws::WSAGetLastError(), ws::WSAEADDRINUSE);

  // A game played on the port and ended by the server leaves the port's side in TIME_WAIT.
  const ws::SOCKET c = ws::socket(ws::kAfInet, ws::kSockStream, 0);
  ASSERT_EQ(ws::WSAAsyncSelect(c, wnd.get(), kMsgA, ws::FD_CONNECT | ws::FD_CLOSE), 0);
  const ws::SOCKADDR_IN to = Address("127.0.0.1", port);
  ws::connect(c, &to);
  ASSERT_TRUE(platform::test::WaitUntil([&] { return wnd->Count(first, ws::FD_ACCEPT) == 1; }));
  const ws::SOCKET s = ws::accept(first, nullptr);
  ASSERT_NE(s, ws::INVALID_SOCKET);
  ASSERT_TRUE(platform::test::WaitUntil([&] { return wnd->Count(c, ws::FD_CONNECT) == 1; }));
  ASSERT_EQ(ws::closesocket(s), 0);
  ASSERT_EQ(ws::closesocket(first), 0);
  ASSERT_TRUE(platform::test::WaitUntil([&] { return wnd->Count(c, ws::FD_CLOSE) == 1; }));
  ASSERT_EQ(ws::closesocket(c), 0);
  RunLoopFor(50);

  const ws::SOCKET next = ws::socket(ws::kAfInet, ws::kSockStream, 0);
  EXPECT_EQ(ws::bind(next, &same), 0) << ws::WSAGetLastError();
  EXPECT_EQ(ws::listen(next, 2), 0);
}

// ---- data and the events around it -----------------------------------------------------------

TEST_F(SocketsTest, RecordsAndABurstArriveWholeAndInOrder) {
  Pair p;
  ASSERT_NO_FATAL_FAILURE(MakePair(p, ws::FD_WRITE | ws::FD_CLOSE, ws::FD_READ | ws::FD_CLOSE));
  std::string received;
  // One read of at most 256 bytes per notification, as the game reads: FD_READ must come again
  // while data remains.
  wnd->onNote = [&](const Note& n) {
    if (n.sock == p.server && n.event == ws::FD_READ) {
      char b[256];
      const int k = ws::recv(p.server, b, sizeof b, 0);
      if (k > 0) {
        received.append(b, static_cast<std::size_t>(k));
      }
    }
  };

  std::string expected;
  for (int i = 0; i < 300; ++i) {
    std::string record = Pattern(static_cast<std::size_t>(i), 132);
    std::memcpy(record.data(), &i, sizeof i);
    ASSERT_NO_FATAL_FAILURE(SendAll(p.client, record));
    expected += record;
  }
  const std::string burst = Pattern(7, 300 * 1024);
  ASSERT_NO_FATAL_FAILURE(SendAll(p.client, burst));
  expected += burst;

  ASSERT_TRUE(platform::test::WaitUntil([&] { return received.size() >= expected.size(); }, 60000))
      << received.size() << " of " << expected.size();
  EXPECT_TRUE(received == expected) << "the stream arrived changed or out of order";
  EXPECT_EQ(wnd->Count(p.server, ws::FD_CLOSE), 0);
}

TEST_F(SocketsTest, SendBeyondTheBufferWouldBlockAndFdWriteFollowsOnceThereIsRoom) {
  Pair p;
  ASSERT_NO_FATAL_FAILURE(MakePair(p, ws::FD_WRITE | ws::FD_CLOSE, ws::FD_READ | ws::FD_CLOSE));
  ASSERT_TRUE(platform::test::WaitUntil([&] { return wnd->Count(p.client, ws::FD_WRITE) == 1; }))
      << "FD_WRITE once after the selection";

  std::size_t sent = 0;
  bool blocked = false;
  constexpr std::size_t kChunk = 64 * 1024;
  for (int i = 0; i < 8192 && !blocked; ++i) {  // at most 512 MB
    const std::string chunk = Pattern(sent, kChunk);
    const int n = ws::send(p.client, chunk.data(), static_cast<int>(chunk.size()), 0);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
    } else {
      ASSERT_EQ(ws::WSAGetLastError(), ws::WSAEWOULDBLOCK);
      blocked = true;
    }
  }
  ASSERT_TRUE(blocked);
  RunLoopFor(100);
  EXPECT_EQ(wnd->Count(p.client, ws::FD_WRITE), 1) << "no FD_WRITE while the buffers are full";

  std::size_t received = 0;
  bool inOrder = true;
  auto drain = [&] {
    std::vector<char> b(kChunk);
    int k = 0;
    while ((k = ws::recv(p.server, b.data(), static_cast<int>(b.size()), 0)) > 0) {
      inOrder = inOrder && std::string(b.data(), static_cast<std::size_t>(k)) ==
                               Pattern(received, static_cast<std::size_t>(k));
      received += static_cast<std::size_t>(k);
    }
  };
  wnd->onNote = [&](const Note& n) {
    if (n.sock == p.server && n.event == ws::FD_READ) {
      drain();
    }
  };
  drain();
  ASSERT_TRUE(platform::test::WaitUntil(
      [&] { return wnd->Count(p.client, ws::FD_WRITE) == 2 && received == sent; }, 60000))
      << received << " of " << sent;
  EXPECT_TRUE(inOrder);
  EXPECT_EQ(ws::send(p.client, "x", 1, 0), 1);
}

TEST_F(SocketsTest, PeerCloseComesAfterTheLastDataHasBeenRead) {
  for (bool holdFirst : {false, true}) {
    SCOPED_TRACE(holdFirst ? "reader holds the data first" : "reader reads as it comes");
    wnd->notes.clear();
    Pair p;
    ASSERT_NO_FATAL_FAILURE(MakePair(p, 0, ws::FD_READ | ws::FD_CLOSE));
    const std::string data = Pattern(3, 1000);
    std::string got;
    std::size_t atClose = std::string::npos;
    bool hold = holdFirst;
    auto readSome = [&] {
      char b[100];
      const int k = ws::recv(p.server, b, sizeof b, 0);
      if (k > 0) {
        got.append(b, static_cast<std::size_t>(k));
      }
    };
    wnd->onNote = [&](const Note& n) {
      if (n.sock != p.server) {
        return;
      }
      if (n.event == ws::FD_READ && !hold) {
        readSome();
      } else if (n.event == ws::FD_CLOSE) {
        atClose = got.size();
      }
    };
    ASSERT_EQ(ws::send(p.client, data.data(), static_cast<int>(data.size()), 0), 1000);
    ASSERT_EQ(ws::closesocket(p.client), 0);
    if (holdFirst) {
      ASSERT_TRUE(
          platform::test::WaitUntil([&] { return wnd->Count(p.server, ws::FD_READ) == 1; }));
      RunLoopFor(100);
      EXPECT_EQ(wnd->Count(p.server, ws::FD_READ), 1);
      EXPECT_EQ(wnd->Count(p.server, ws::FD_CLOSE), 0) << "unread data stands before the close";
      hold = false;
      readSome();
    }
    ASSERT_TRUE(platform::test::WaitUntil([&] { return wnd->Count(p.server, ws::FD_CLOSE) == 1; }));
    EXPECT_EQ(wnd->LastError(p.server, ws::FD_CLOSE), 0);
    EXPECT_EQ(atClose, data.size());
    EXPECT_EQ(got, data);
    RunLoopFor(50);
    EXPECT_EQ(wnd->Count(p.server, ws::FD_CLOSE), 1);
    char b[8];
    EXPECT_EQ(ws::recv(p.server, b, sizeof b, 0), 0) << "an orderly close reads as 0";
    ASSERT_EQ(ws::closesocket(p.server), 0);
  }
}

TEST_F(SocketsTest, PeerResetGivesFdCloseWithConnReset) {
  Pair p;
  ASSERT_NO_FATAL_FAILURE(MakePair(p, ws::FD_READ | ws::FD_CLOSE, 0));
  ASSERT_EQ(ws::send(p.client, "unread", 6, 0), 6);
  ASSERT_TRUE(PollFor(p.server, POLLIN));
  ASSERT_EQ(ws::closesocket(p.server), 0);  // closing over unread data resets the connection
  ASSERT_TRUE(platform::test::WaitUntil([&] { return wnd->Count(p.client, ws::FD_CLOSE) == 1; }));
  EXPECT_EQ(wnd->LastError(p.client, ws::FD_CLOSE), ws::WSAECONNRESET);
  RunLoopFor(50);
  EXPECT_EQ(wnd->Count(p.client, ws::FD_CLOSE), 1);
}

TEST_F(SocketsTest, SendingToAClosedPeerFailsWithoutEndingTheProcess) {
  Pair p;
  ASSERT_NO_FATAL_FAILURE(MakePair(p, ws::FD_READ | ws::FD_CLOSE, 0));
  ASSERT_EQ(ws::closesocket(p.server), 0);
  ASSERT_TRUE(platform::test::WaitUntil([&] { return wnd->Count(p.client, ws::FD_CLOSE) == 1; }));
  int error = 0;
  for (int i = 0; i < 100 && error == 0; ++i) {
    if (ws::send(p.client, "x", 1, 0) == ws::SOCKET_ERROR) {
      error = ws::WSAGetLastError();
    } else {
      RunLoopFor(10);  // the first send draws the peer's reset
    }
  }
  EXPECT_THAT(error, ::testing::AnyOf(ws::WSAECONNRESET, ws::WSAECONNABORTED, ws::WSAESHUTDOWN));
  EXPECT_EQ(ws::send(p.client, "x", 1, 0), ws::SOCKET_ERROR);
}

// ---- delivery --------------------------------------------------------------------------------

// Leaves an FD_CLOSE with WSAECONNRESET queued for the client and not yet delivered: the read
// below meets the reset and announces it at once, and no event has been processed since.
void QueueResetNotice(const ws::SOCKET client, const ws::SOCKET server) {
  ASSERT_EQ(ws::send(client, "unread", 6, 0), 6);
  ASSERT_TRUE(PollFor(server, POLLIN));
  ASSERT_EQ(ws::closesocket(server), 0);
  ASSERT_TRUE(PollFor(client, POLLIN));
  char b[8];
  ASSERT_EQ(ws::recv(client, b, sizeof b, 0), ws::SOCKET_ERROR);
  ASSERT_EQ(ws::WSAGetLastError(), ws::WSAECONNRESET);
}

TEST_F(SocketsTest, AClosedSocketsQueuedNoticesAreDroppedEvenWhenItsNumberReturns) {
  Pair p;
  ASSERT_NO_FATAL_FAILURE(MakePair(p, ws::FD_READ | ws::FD_CLOSE, 0));
  ASSERT_NO_FATAL_FAILURE(QueueResetNotice(p.client, p.server));
  const ws::SOCKET old = p.client;
  ASSERT_EQ(ws::closesocket(old), 0);

  // The next socket with the same number, selected to the same window and message.
  ws::SOCKET again = ws::INVALID_SOCKET;
  for (int i = 0; i < 16 && again != old; ++i) {
    again = ws::socket(ws::kAfInet, ws::kSockStream, 0);
  }
  ASSERT_EQ(again, old);
  ASSERT_EQ(ws::WSAAsyncSelect(again, wnd.get(), kMsgA, ws::FD_READ | ws::FD_CLOSE), 0);
  platform::test::ProcessEvents();
  RunLoopFor(100);
  EXPECT_EQ(wnd->Count(old), 0);
}

TEST_F(SocketsTest, ASelectionReplacesTheEarlierOneAndHearsAfreshWhatHolds) {
  Pair p;
  ASSERT_NO_FATAL_FAILURE(MakePair(p, ws::FD_READ | ws::FD_CLOSE, 0));
  ASSERT_NO_FATAL_FAILURE(QueueResetNotice(p.client, p.server));
  ASSERT_EQ(ws::WSAAsyncSelect(p.client, wnd.get(), kMsgB, ws::FD_READ | ws::FD_CLOSE), 0);
  ASSERT_TRUE(platform::test::WaitUntil([&] { return wnd->Count(p.client, ws::FD_CLOSE) > 0; }));
  RunLoopFor(50);
  EXPECT_EQ(wnd->Count(p.client, kAnyEvent, kMsgA), 0)
      << "the earlier selection's notice was dropped";
  EXPECT_EQ(wnd->Count(p.client, ws::FD_CLOSE, kMsgB), 1);
  EXPECT_EQ(wnd->LastError(p.client, ws::FD_CLOSE), ws::WSAECONNRESET);

  // Data that arrived before any read selection waits and is announced to the selection made later.
  Pair q;
  ASSERT_NO_FATAL_FAILURE(MakePair(q, 0, ws::FD_CLOSE));
  ASSERT_EQ(ws::send(q.client, "join", 4, 0), 4);
  ASSERT_TRUE(PollFor(q.server, POLLIN));
  RunLoopFor(50);
  EXPECT_EQ(wnd->Count(q.server), 0);
  ASSERT_EQ(ws::WSAAsyncSelect(q.server, wnd.get(), kMsgA, ws::FD_READ | ws::FD_CLOSE), 0);
  ASSERT_TRUE(
      platform::test::WaitUntil([&] { return wnd->Count(q.server, ws::FD_READ, kMsgA) == 1; }));
}

// One IPv6 server socket takes clients of both families; one client handle tries an IPv6 address
// nobody listens on, then an IPv4 one, as a name's addresses are tried in turn.
TEST_F(SocketsTest, DualStackServerTakesBothFamiliesAndAClientHandleSwitchesFamily) {
  const ws::SOCKET listener = ws::socket(ws::kAfInet6, ws::kSockStream, 0);
  ASSERT_NE(listener, ws::INVALID_SOCKET);
  ws::SOCKADDR_IN6 any{};
  any.sin6_family = ws::kAfInet6;
  ASSERT_EQ(ws::bind(listener, &any), 0);
  ws::SOCKADDR_IN local{};
  ASSERT_EQ(ws::getsockname(listener, &local), 0);
  const unsigned short port = local.sin_port;
  ASSERT_NE(port, 0);
  ASSERT_EQ(ws::WSAAsyncSelect(listener, wnd.get(), kMsgListen, ws::FD_ACCEPT), 0);
  ASSERT_EQ(ws::listen(listener, 4), 0);

  ws::SOCKADDR_IN6 loop6{};
  loop6.sin6_family = ws::kAfInet6;
  loop6.sin6_addr[15] = 1;  // ::1
  loop6.sin6_port = port;

  // An IPv6 client, seen by accept as kAfInet6 (SOCKADDR_IN cannot hold its address).
  const ws::SOCKET c6 = ws::socket(ws::kAfInet, ws::kSockStream, 0);
  ASSERT_EQ(ws::WSAAsyncSelect(c6, wnd.get(), kMsgA, ws::FD_CONNECT), 0);
  ws::connect(c6, &loop6);
  ASSERT_TRUE(platform::test::WaitUntil([&] { return wnd->Count(c6, ws::FD_CONNECT) == 1; }));
  EXPECT_EQ(wnd->LastError(c6, ws::FD_CONNECT), 0);
  ws::SOCKADDR_IN peer{};
  ASSERT_TRUE(platform::test::WaitUntil([&] { return wnd->Count(listener, ws::FD_ACCEPT) >= 1; }));
  const ws::SOCKET s6 = ws::accept(listener, &peer);
  ASSERT_NE(s6, ws::INVALID_SOCKET);
  EXPECT_EQ(peer.sin_family, ws::kAfInet6);

  // A client that first tries a port where nobody listens on ::1, then the server over IPv4, on
  // the same handle; the server sees it as the IPv4 client it is.
  ws::SOCKADDR_IN6 nobody = loop6;
  nobody.sin6_port = ws::htons(1);
  const ws::SOCKET c = ws::socket(ws::kAfInet, ws::kSockStream, 0);
  ASSERT_EQ(ws::WSAAsyncSelect(c, wnd.get(), kMsgA, ws::FD_CONNECT), 0);
  ws::connect(c, &nobody);
  ASSERT_TRUE(platform::test::WaitUntil([&] { return wnd->Count(c, ws::FD_CONNECT) == 1; }));
  EXPECT_EQ(wnd->LastError(c, ws::FD_CONNECT), ws::WSAECONNREFUSED);
  const ws::SOCKADDR_IN loop4 = Address("127.0.0.1", port);
  ws::connect(c, &loop4);
  ASSERT_TRUE(platform::test::WaitUntil([&] { return wnd->Count(c, ws::FD_CONNECT) == 2; }));
  EXPECT_EQ(wnd->LastError(c, ws::FD_CONNECT), 0);
  ASSERT_TRUE(platform::test::WaitUntil([&] {
    platform::test::ProcessEvents();
    peer = {};
    const ws::SOCKET s4 = ws::accept(listener, &peer);
    if (s4 == ws::INVALID_SOCKET) return false;
    ws::closesocket(s4);
    return true;
  }));
  EXPECT_EQ(peer.sin_family, ws::kAfInet);
  EXPECT_STREQ(ws::inet_ntoa(peer.sin_addr), "127.0.0.1");
  for (ws::SOCKET open : {c, c6, s6, listener}) ws::closesocket(open);
}

TEST_F(SocketsTest, NoticesForAWindowThatIsGoneAreDropped) {
  Pair p;
  ASSERT_NO_FATAL_FAILURE(MakePair(p, 0, 0));
  auto other = std::make_unique<Recorder>();
  ASSERT_EQ(ws::WSAAsyncSelect(p.server, other.get(), kMsgB, ws::FD_READ | ws::FD_CLOSE), 0);
  ASSERT_EQ(ws::send(p.client, "late", 4, 0), 4);
  ASSERT_TRUE(PollFor(p.server, POLLIN));
  other.reset();
  RunLoopFor(100);  // the notice has nowhere to go; nothing may touch the dead window
  ASSERT_EQ(ws::WSAAsyncSelect(p.server, wnd.get(), kMsgB, ws::FD_READ | ws::FD_CLOSE), 0);
  ASSERT_TRUE(platform::test::WaitUntil([&] { return wnd->Count(p.server, ws::FD_READ) == 1; }));
}

TEST_F(SocketsTest, ModalDialogKeepsNotificationsFlowing) {
  Pair p;
  ASSERT_NO_FATAL_FAILURE(MakePair(p, 0, ws::FD_READ | ws::FD_CLOSE));
  CDialog dlg(kDialog, wnd.get());
  bool readWhileOpen = false;
  wnd->onNote = [&](const Note& n) {
    if (n.sock == p.server && n.event == ws::FD_READ) {
      char b[16];
      readWhileOpen = ws::recv(p.server, b, sizeof b, 0) == 5 && dlg.IsWindow() && dlg.IsModal();
      dlg.EndDialog(IDOK);
    }
  };
  int modalRuns = 0;
  platform::test::SetModalHandler([&](CDialog& d) {
    ++modalRuns;
    EXPECT_EQ(&d, &dlg);
    // The data goes out only now, so its notice must come through the dialog's own loop.
    EXPECT_EQ(ws::send(p.client, "hello", 5, 0), 5);
  });
  QTimer guard;  // ends a loop that delivers nothing, so the failure shows instead of a hang
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] { dlg.EndDialog(IDCANCEL); });
  guard.start(10000);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(modalRuns, 1);
  EXPECT_TRUE(readWhileOpen);
}

TEST_F(SocketsTest, UnreadDataAndRoomToSendCostNoCpu) {
  Pair p;
  ASSERT_NO_FATAL_FAILURE(MakePair(p, ws::FD_READ | ws::FD_WRITE | ws::FD_CLOSE,
                                   ws::FD_READ | ws::FD_WRITE | ws::FD_CLOSE));
  const std::string record = Pattern(0, 132);
  ASSERT_EQ(ws::send(p.client, record.data(), 132, 0), 132);
  ASSERT_TRUE(platform::test::WaitUntil([&] {
    return wnd->Count(p.server, ws::FD_READ) == 1 && wnd->Count(p.server, ws::FD_WRITE) == 1 &&
           wnd->Count(p.client, ws::FD_WRITE) == 1;
  }));
  const double cpuBefore = CpuMs();
  RunLoopFor(300);
  const double cpuUsed = CpuMs() - cpuBefore;
  EXPECT_EQ(wnd->Count(p.server, ws::FD_READ), 1) << "FD_READ again only after recv";
  EXPECT_EQ(wnd->Count(p.server, ws::FD_WRITE), 1) << "FD_WRITE again only after a blocked send";
  EXPECT_EQ(wnd->Count(p.client, ws::FD_WRITE), 1);
  // A notifier left on over unread data or a writable socket keeps a core busy the whole time.
  EXPECT_LT(cpuUsed, 60.0) << "the event loop spun while nothing happened";
  char b[256];
  EXPECT_EQ(ws::recv(p.server, b, sizeof b, 0), 132);
}

}  // namespace
