// Times a 132-byte record sent back and forth between two loopback sockets, each hop announced by
// the socket's readable() signal through the event loop: the cost of one move's way to the peer
// and back.
#include "platform/socket.h"
#include "tests/support/loopback.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <netinet/in.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using gemino::platform::CSocket;

// Times a fixed-size record sent back and forth between two loopback sockets. Connect opens a
// listener, connects the client, and then pumps events for up to five seconds until the server
// side is accepted and the client reports Connected. Watch hooks both sockets' readable signals to
// OnReadable and their closed signals to Fail. Each run starts with one send from the client. The
// server echoes every full record, and the client counts round trips until it reaches the target
// and quits the loop. main prints the median of seven timed runs taken after a warm-up.
constexpr int kRecordSize = 132;

class PingPong {
 public:
  std::unique_ptr<CSocket> client;
  std::unique_ptr<CSocket> server;
  int roundTrips = 0;
  int target = 0;
  bool failed = false;
  QEventLoop* loop = nullptr;

  void Watch() {
    QObject::connect(client.get(), &CSocket::readable,
                     [this] { OnReadable(*client, m_clientGot); });
    QObject::connect(server.get(), &CSocket::readable,
                     [this] { OnReadable(*server, m_serverGot); });
    for (CSocket* s : {client.get(), server.get()}) {
      QObject::connect(s, &CSocket::closed, [this] { Fail(); });
    }
  }

  void Start(int trips) {
    roundTrips = 0;
    target = trips;
    Send(*client);
  }

 private:
  // Reads can split or join records, so got carries the byte count across calls and acts only once
  // a whole record is in. For example, reads of 100 and then 32 bytes bring got to 132, which
  // sends a reply and leaves got at 0.
  void OnReadable(CSocket& s, int& got) {
    std::array<char, 256> buf{};
    const long n = s.Receive(buf.data(), buf.size());
    if (n <= 0) return;
    got += static_cast<int>(n);
    if (got < kRecordSize) return;
    got -= kRecordSize;
    // The server side only echoes, while the client side counts a round trip before it sends
    // again.
    if (&s == server.get()) {
      Send(*server);
    } else if (++roundTrips < target) {
      Send(*client);
    } else if (loop != nullptr) {
      loop->quit();
    }
  }

  void Send(CSocket& s) {
    // A send that does not go out as one whole record counts as a failure and stops the loop.
    if (s.Send(m_record.data(), kRecordSize) != kRecordSize) Fail();
  }

  void Fail() {
    failed = true;
    if (loop != nullptr) loop->quit();
  }

  std::array<char, kRecordSize> m_record{};
  int m_clientGot = 0;
  int m_serverGot = 0;
};

bool Connect(PingPong& pp) {
  CSocket listener;
  // The listener takes port 0, and the port it actually gets is read back through LocalPort to
  // connect to.
  if (listener.Listen(0, 2) != CSocket::ListenResult::Listening) return false;
  pp.client = std::make_unique<CSocket>();
  if (pp.client->Connect(gemino::test::LoopbackAddress(AF_INET, listener.LocalPort())) != 0)
    return false;
  // The set-up is not what is measured.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The accept is retried on every pass until it yields a socket, and the loop ends early only
  // when both sides are ready.
  while ((!pp.server || pp.client->GetState() != CSocket::State::Connected) &&
         std::chrono::steady_clock::now() < deadline) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!pp.server) pp.server = listener.Accept();
  }
  return pp.server != nullptr && pp.client->GetState() == CSocket::State::Connected;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  PingPong pp;
  if (!Connect(pp)) {
    std::fprintf(stderr, "cannot connect over loopback\n");
    return 1;
  }
  pp.Watch();

  QEventLoop loop;
  pp.loop = &loop;
  auto run = [&](int trips) {
    const auto start = std::chrono::steady_clock::now();
    pp.Start(trips);
    loop.exec();
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    // Mean microseconds per round trip for this run.
    return took.count() / trips;
  };
  // Its result is thrown away.
  run(500);  // warm-up
  std::vector<double> perTrip;
  for (int i = 0; i < 7; ++i) {
    perTrip.push_back(run(3000));
  }
  // failed is checked only once all the runs are done.
  if (pp.failed) {
    std::fprintf(stderr, "the exchange broke off\n");
    return 1;
  }
  std::sort(perTrip.begin(), perTrip.end());
  // With seven sorted runs, index 3 is the median.
  std::printf("socket_record_roundtrip_us: %.2f us\n", perTrip[perTrip.size() / 2]);
  return 0;
}
