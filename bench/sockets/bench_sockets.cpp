// Times a 132-byte record sent back and forth between two loopback sockets, each hop announced by
// FD_READ as a window message: the cost of one move's way to the peer and back.
#include "platform/winsock.h"
#include "platform/wnd.h"

#include <QApplication>
#include <QEventLoop>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr UINT kClientMsg = WM_USER + 3;
constexpr UINT kServerMsg = WM_USER + 4;
constexpr int kRecordSize = 132;

class PingPong : public CWnd {
 public:
  ws::SOCKET client = ws::INVALID_SOCKET;
  ws::SOCKET server = ws::INVALID_SOCKET;
  int roundTrips = 0;
  int target = 0;
  bool failed = false;
  QEventLoop* loop = nullptr;

  void Start(int trips) {
    roundTrips = 0;
    target = trips;
    Send(client);
  }

 protected:
  LRESULT OnClient(WPARAM, LPARAM lParam) { return OnSocket(client, m_clientGot, lParam); }
  LRESULT OnServer(WPARAM, LPARAM lParam) { return OnSocket(server, m_serverGot, lParam); }

 private:
  LRESULT OnSocket(ws::SOCKET s, int& got, LPARAM lParam) {
    if (ws::WSAGETSELECTEVENT(lParam) != ws::FD_READ) {
      failed = ws::WSAGETSELECTEVENT(lParam) == ws::FD_CLOSE;
      return 0;
    }
    std::array<char, 256> buf{};
    const int n = ws::recv(s, buf.data(), static_cast<int>(buf.size()), 0);
    if (n <= 0) {
      return 0;
    }
    got += n;
    if (got < kRecordSize) {
      return 0;
    }
    got -= kRecordSize;
    if (s == server) {
      Send(server);
    } else if (++roundTrips < target) {
      Send(client);
    } else if (loop != nullptr) {
      loop->quit();
    }
    return 0;
  }

  void Send(ws::SOCKET s) {
    if (ws::send(s, m_record.data(), kRecordSize, 0) != kRecordSize) {
      failed = true;
      if (loop != nullptr) {
        loop->quit();
      }
    }
  }

  std::array<char, kRecordSize> m_record{};
  int m_clientGot = 0;
  int m_serverGot = 0;

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PingPong, CWnd)
  ON_MESSAGE(kClientMsg, &PingPong::OnClient)
  ON_MESSAGE(kServerMsg, &PingPong::OnServer)
END_MESSAGE_MAP()

bool Connect(PingPong& wnd) {
  const ws::SOCKET listener = ws::socket(ws::kAfInet, ws::kSockStream, 0);
  ws::SOCKADDR_IN addr{};
  addr.sin_family = ws::kAfInet;
  addr.sin_addr = ws::inet_addr("127.0.0.1");
  if (ws::bind(listener, &addr) != 0 || ws::getsockname(listener, &addr) != 0 ||
      ws::listen(listener, 2) != 0) {
    return false;
  }
  wnd.client = ws::socket(ws::kAfInet, ws::kSockStream, 0);
  // Blocking connect and accept: the set-up is not what is measured.
  if (ws::connect(wnd.client, &addr) != 0) {
    return false;
  }
  wnd.server = ws::accept(listener, nullptr);
  ws::closesocket(listener);
  return wnd.server != ws::INVALID_SOCKET &&
         ws::WSAAsyncSelect(wnd.client, &wnd, kClientMsg,
                            ws::FD_READ | ws::FD_WRITE | ws::FD_CLOSE) == 0 &&
         ws::WSAAsyncSelect(wnd.server, &wnd, kServerMsg,
                            ws::FD_READ | ws::FD_WRITE | ws::FD_CLOSE) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  ws::WSADATA data{};
  if (ws::WSAStartup(ws::MAKEWORD(2, 2), &data) != 0) {
    std::fprintf(stderr, "WSAStartup failed\n");
    return 1;
  }
  PingPong wnd;
  if (!wnd.Create(nullptr, "bench", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0) || !Connect(wnd)) {
    std::fprintf(stderr, "cannot connect over loopback: %d\n", ws::WSAGetLastError());
    return 1;
  }

  QEventLoop loop;
  wnd.loop = &loop;
  auto run = [&](int trips) {
    const auto start = std::chrono::steady_clock::now();
    wnd.Start(trips);
    loop.exec();
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    return took.count() / trips;
  };
  run(500);  // warm-up
  std::vector<double> perTrip;
  for (int i = 0; i < 7; ++i) {
    perTrip.push_back(run(3000));
  }
  if (wnd.failed) {
    std::fprintf(stderr, "the exchange broke off\n");
    return 1;
  }
  std::sort(perTrip.begin(), perTrip.end());
  std::printf("socket_record_roundtrip_us: %.2f us\n", perTrip[perTrip.size() / 2]);
  ws::closesocket(wnd.client);
  ws::closesocket(wnd.server);
  ws::WSACleanup();
  return 0;
}
