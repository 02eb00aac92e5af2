// The socket over loopback: listening for both families, connecting and trying again, the stream
// and its end, and signals that come once, on time, and not after the socket has gone.
#include "platform/prompts.h"
#include "platform/socket.h"
#include "platform/testing.h"
#include "tests/support/loopback.h"

#include <QDialog>
#include <QEventLoop>
#include <QTimer>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using gemino::platform::CSocket;
using gemino::platform::SocketAddress;
using gemino::platform::test::WaitUntil;

// Forwards to the shared support helper. Port 0 is passed below where any port will do.
SocketAddress Loopback(int family, std::uint16_t port) {
  return gemino::test::LoopbackAddress(family, port);
}

// Whether this machine can reach ::1 at all.
bool HasIpv6Loopback() {
  const int fd = ::socket(AF_INET6, SOCK_STREAM, 0);
  if (fd < 0) return false;
  // With port 0 the kernel picks a free port, so a failed bind means ::1 itself is unusable and
  // not that a port is taken. The descriptor is closed whether or not the bind worked.
  const SocketAddress any = Loopback(AF_INET6, 0);
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&any.storage), any.length) == 0;
  ::close(fd);
  return bound;
}

// Runs the real event loop for a while, whatever happens meanwhile.
void RunLoopFor(int ms) {
  // Unlike WaitUntil, this never ends early. Tests use it to show that a signal does not come
  // during the interval.
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Byte i is (from + i) % 251, so the slice at offset k of a longer pattern equals Pattern(from +
// k, count). For example, Pattern(250, 3) gives 250, 0, 1.
std::string Pattern(std::size_t from, std::size_t count) {
  std::string s(count, '\0');
  for (std::size_t i = 0; i < count; ++i) s[i] = static_cast<char>((from + i) % 251);
  return s;
}

double CpuMs() {
  // Sums the whole process's user and system time in milliseconds. For example, 1 s of user time
  // plus 250000 µs of system time gives 1000 + 250 = 1250.
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
         (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// Counts each signal of a socket and keeps the errors it carried.
struct Signals {
  // The lambdas capture this with no context object, so they stay connected for the socket's whole
  // life. A Signals must therefore outlive every emission of the socket it watches.
  explicit Signals(CSocket& s) {
    QObject::connect(&s, &CSocket::acceptable, [this] { ++acceptable; });
    QObject::connect(&s, &CSocket::connected, [this] { ++connected; });
    QObject::connect(&s, &CSocket::connectFailed, [this](int e) { failed.push_back(e); });
    QObject::connect(&s, &CSocket::readable, [this] {
      ++readable;
      // The hook runs after the count is bumped, so a hook that reads readable sees its own call
      // already counted.
      if (onReadable) onReadable();
    });
    QObject::connect(&s, &CSocket::writable, [this] { ++writable; });
    QObject::connect(&s, &CSocket::closed, [this](int e) {
      closed.push_back(e);
      if (onClosed) onClosed();
    });
  }
  int acceptable = 0;
  int connected = 0;
  int readable = 0;
  int writable = 0;
  // Each error is kept in arrival order, so a test checks both how many signals came and what they
  // carried.
  std::vector<int> failed;
  std::vector<int> closed;
  // Empty by default, in which case only the counters change.
  std::function<void()> onReadable;
  std::function<void()> onClosed;
};

class SocketTest : public ::testing::Test {
 protected:
  // A listener on a port of the system's choice, and a client connected to it over loopback.
  void SetUp() override {
    // Port 0 lets the system choose a free port. LocalPort reads the chosen one back, hence the
    // check that it is not 0.
    ASSERT_EQ(listener.Listen(0, 4), CSocket::ListenResult::Listening);
    port = listener.LocalPort();
    ASSERT_NE(port, 0);
    client = std::make_unique<CSocket>();
    // Attached before Connect, so the client's connected() cannot be missed.
    clientSignals = std::make_unique<Signals>(*client);
    ASSERT_EQ(client->Connect(Loopback(AF_INET, port)), 0);
    // Accept is retried on each poll until the pending connection appears. Only once server is
    // non-null can its Signals be attached.
    ASSERT_TRUE(WaitUntil([&] {
      if (!server) server = listener.Accept();
      return server && clientSignals->connected == 1;
    }));
    serverSignals = std::make_unique<Signals>(*server);
  }

  // Sends all of data, waiting for writable() whenever the socket is full.
  void SendAll(CSocket& s, Signals& heard, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
      // Sampled before the send, so the wait below is for a writable() that follows this short
      // send, not an earlier one.
      const int before = heard.writable;
      const long n = s.Send(data.data() + done, data.size() - done);
      // Inside a void helper, a failed ASSERT only returns from the helper. Callers therefore wrap
      // it in ASSERT_NO_FATAL_FAILURE.
      ASSERT_GE(n, 0) << std::strerror(s.Error());
      done += static_cast<std::size_t>(n);
      if (done < data.size()) {
        ASSERT_TRUE(WaitUntil([&] { return heard.writable > before; }, 10000));
      }
    }
  }

  CSocket listener;
  std::uint16_t port = 0;
  std::unique_ptr<CSocket> client;
  // Stays null until SetUp accepts. Tests reset it while serverSignals keeps its counts.
  std::unique_ptr<CSocket> server;
  std::unique_ptr<Signals> clientSignals;
  std::unique_ptr<Signals> serverSignals;
};

// ---- listening and connecting ------------------------------------------------------------------

TEST(SocketListenTest, OneListenerTakesClientsOfBothFamilies) {
  CSocket listener;
  Signals heard(listener);
  ASSERT_EQ(listener.Listen(0, 4), CSocket::ListenResult::Listening);
  std::vector<int> families = {AF_INET};
  if (HasIpv6Loopback()) families.push_back(AF_INET6);
  for (int family : families) {
    SCOPED_TRACE(family == AF_INET ? "IPv4" : "IPv6");
    CSocket c;
    Signals cs(c);
    // One listener bound to port 0 is expected to take both families. IPv6 is tried only where ::1
    // can be bound.
    ASSERT_EQ(c.Connect(Loopback(family, listener.LocalPort())), 0);
    const int before = heard.acceptable;
    ASSERT_TRUE(WaitUntil([&] { return heard.acceptable > before && cs.connected == 1; }));
    EXPECT_NE(listener.Accept(), nullptr);
    // Each round queues exactly one connection, so a second Accept finds nothing.
    EXPECT_EQ(listener.Accept(), nullptr) << "one client waited";
  }
}

TEST(SocketListenTest, APortInUseIsSaidAndAPortFreedByAGameListensAtOnce) {
  auto first = std::make_unique<CSocket>();
  ASSERT_EQ(first->Listen(0, 4), CSocket::ListenResult::Listening);
  const std::uint16_t port = first->LocalPort();
  CSocket second;
  // Fails while first still listens on the same port.
  EXPECT_EQ(second.Listen(port, 4), CSocket::ListenResult::PortInUse);

  // A game played on the port and ended by the server leaves the port's side in TIME_WAIT.
  CSocket c;
  Signals cs(c);
  ASSERT_EQ(c.Connect(Loopback(AF_INET, port)), 0);
  std::unique_ptr<CSocket> s;
  ASSERT_TRUE(WaitUntil([&] {
    if (!s) s = first->Accept();
    return s && cs.connected == 1;
  }));
  // The server side closes first, so its end, the listening port's side, is left in TIME_WAIT.
  // Resetting first then releases the listener.
  s.reset();
  first.reset();
  ASSERT_TRUE(WaitUntil([&] { return cs.closed.size() == 1; }));
  c.Close();

  // Expected to succeed at once even though the port is still in TIME_WAIT.
  EXPECT_EQ(second.Listen(port, 4), CSocket::ListenResult::Listening);
}

// A client tries an address nobody listens on, then one with a server, of the other family where
// the machine has IPv6, as a name's addresses are tried in turn on the same socket.
TEST(SocketConnectTest, AFailedAttemptIsSaidAndTheNextOneOnTheSameSocketConnects) {
  CSocket listener;
  ASSERT_EQ(listener.Listen(0, 4), CSocket::ListenResult::Listening);
  CSocket nobody;
  ASSERT_EQ(nobody.Listen(0, 4), CSocket::ListenResult::Listening);
  // A port that was free a moment ago and now has no listener, so connecting to it is refused.
  const std::uint16_t closedPort = nobody.LocalPort();
  nobody.Close();

  CSocket c;
  Signals cs(c);
  ASSERT_TRUE(c.Open(AF_INET));
  // The socket is opened as IPv4 but may be asked for an IPv6 address, so Connect must cope with a
  // family other than Open's.
  ASSERT_EQ(c.Connect(Loopback(HasIpv6Loopback() ? AF_INET6 : AF_INET, closedPort)), 0);
  ASSERT_TRUE(WaitUntil([&] { return !cs.failed.empty(); }));
  EXPECT_EQ(cs.failed, std::vector<int>{ECONNREFUSED});
  EXPECT_EQ(c.GetState(), CSocket::State::Failed);
  EXPECT_EQ(cs.connected, 0);

  // The same socket is reused after it reached State::Failed. The earlier failure must not be
  // reported again.
  ASSERT_EQ(c.Connect(Loopback(AF_INET, listener.LocalPort())), 0);
  ASSERT_TRUE(WaitUntil([&] { return cs.connected == 1; }));
  EXPECT_EQ(cs.failed.size(), 1u);
  std::unique_ptr<CSocket> s;
  // Accept is polled until it returns a socket, through the assignment inside the predicate.
  ASSERT_TRUE(WaitUntil([&] { return (s = listener.Accept()) != nullptr; }));
  ASSERT_EQ(c.Send("hi", 2), 2);
  char got[2] = {};
  ASSERT_TRUE(WaitUntil([&] { return s->Receive(got, 2) == 2; }));
  EXPECT_EQ(std::string(got, 2), "hi");
}

TEST(SocketConnectTest, BadUseFailsWithItsErrorAndHarmsNothing) {
  CSocket s;
  char b[8] = {};
  // A socket that was never opened refuses a send with ENOTCONN.
  EXPECT_EQ(s.Send("x", 1), -1);
  EXPECT_EQ(s.Error(), ENOTCONN);
  EXPECT_EQ(s.Receive(b, sizeof b), -1);
  EXPECT_EQ(s.Accept(), nullptr);
  EXPECT_NE(s.Connect(SocketAddress{}), 0) << "an address of no family";
  EXPECT_EQ(s.LocalPort(), 0);
  // After all the failed calls, the same object can still listen.
  ASSERT_EQ(s.Listen(0, 4), CSocket::ListenResult::Listening);
  EXPECT_EQ(s.Receive(b, sizeof b), -1) << "a listening socket has no stream";
}

// ---- the stream --------------------------------------------------------------------------------

TEST_F(SocketTest, RecordsAndABurstArriveWholeAndInOrder) {
  std::string received;
  // One read of at most 256 bytes per signal, as the game reads: readable() comes again while
  // data remains.
  serverSignals->onReadable = [&] {
    char b[256];
    const long k = server->Receive(b, sizeof b);
    if (k > 0) received.append(b, static_cast<std::size_t>(k));
  };
  std::string expected;
  for (int i = 0; i < 300; ++i) {
    std::string record = Pattern(static_cast<std::size_t>(i), 132);
    // The first sizeof(int) bytes carry the record number, so a lost or repeated record changes
    // the stream. In total, 300 × 132 = 39600 bytes of records plus 307200 bytes of burst gives
    // 346800.
    std::memcpy(record.data(), &i, sizeof i);
    ASSERT_NO_FATAL_FAILURE(SendAll(*client, *clientSignals, record));
    expected += record;
  }
  const std::string burst = Pattern(7, 300 * 1024);
  ASSERT_NO_FATAL_FAILURE(SendAll(*client, *clientSignals, burst));
  expected += burst;

  // The wait uses >= rather than ==, so surplus bytes also end it and then show up in the
  // comparison.
  ASSERT_TRUE(WaitUntil([&] { return received.size() >= expected.size(); }, 60000))
      << received.size() << " of " << expected.size();
  EXPECT_TRUE(received == expected) << "the stream arrived changed or out of order";
  EXPECT_TRUE(serverSignals->closed.empty());
}

TEST_F(SocketTest, ASendBeyondTheBuffersTakesLessAndWritableFollowsOnceThereIsRoom) {
  std::size_t sent = 0;
  bool full = false;
  constexpr std::size_t kChunk = 64 * 1024;
  // 8192 chunks of 64 KiB is the 512 MB cap. The loop stops at the first short send.
  for (int i = 0; i < 8192 && !full; ++i) {  // at most 512 MB
    const std::string chunk = Pattern(sent, kChunk);
    const long n = client->Send(chunk.data(), chunk.size());
    ASSERT_GE(n, 0);
    sent += static_cast<std::size_t>(n);
    full = static_cast<std::size_t>(n) < kChunk;
  }
  ASSERT_TRUE(full);
  // Nothing is read here, so the buffers stay full for the whole interval.
  RunLoopFor(100);
  EXPECT_EQ(clientSignals->writable, 0) << "no writable() while the buffers are full";

  std::size_t received = 0;
  bool inOrder = true;
  // Reads until Receive returns 0 or less, checking each slice against Pattern at the running
  // offset. This works because chunk i was Pattern(sent, kChunk) at offset sent.
  auto drain = [&] {
    std::vector<char> b(kChunk);
    long k = 0;
    while ((k = server->Receive(b.data(), b.size())) > 0) {
      inOrder = inOrder && std::string(b.data(), static_cast<std::size_t>(k)) ==
                               Pattern(received, static_cast<std::size_t>(k));
      received += static_cast<std::size_t>(k);
    }
  };
  serverSignals->onReadable = drain;
  // Called directly because readable() may already have come before the hook was set, and it would
  // not come again without a read.
  drain();
  ASSERT_TRUE(WaitUntil([&] { return clientSignals->writable == 1 && received == sent; }, 60000))
      << received << " of " << sent;
  EXPECT_TRUE(inOrder);
  RunLoopFor(50);
  // Exactly one writable(), not one per drain.
  EXPECT_EQ(clientSignals->writable, 1) << "once, until a send is short again";
  EXPECT_EQ(client->Send("x", 1), 1);
}

TEST_F(SocketTest, ThePeersCloseComesAfterTheLastDataHasBeenRead) {
  const std::string data = Pattern(3, 1000);
  std::string got;
  std::size_t atClose = std::string::npos;
  // At most 100 bytes per call, so the 1000 bytes need ten reads, each prompted by a readable()
  // after the one before.
  auto readSome = [&] {
    char b[100];
    const long k = server->Receive(b, sizeof b);
    if (k > 0) got.append(b, static_cast<std::size_t>(k));
  };
  // Records how much had been read when closed() arrived. npos means it never came.
  serverSignals->onClosed = [&] { atClose = got.size(); };
  ASSERT_EQ(client->Send(data.data(), data.size()), 1000);
  client->Close();
  // Held unread, the data stands before the close.
  ASSERT_TRUE(WaitUntil([&] { return serverSignals->readable == 1; }));
  RunLoopFor(100);
  EXPECT_EQ(serverSignals->readable, 1) << "readable() again only after a read";
  EXPECT_TRUE(serverSignals->closed.empty()) << "unread data stands before the close";

  serverSignals->onReadable = readSome;
  // The first read is done by hand because the single readable() came before the hook existed.
  readSome();
  ASSERT_TRUE(WaitUntil([&] { return serverSignals->closed.size() == 1; }));
  // An orderly close carries error 0.
  EXPECT_EQ(serverSignals->closed[0], 0);
  // closed() came only after all 1000 bytes had been read.
  EXPECT_EQ(atClose, data.size());
  EXPECT_EQ(got, data);
  RunLoopFor(50);
  EXPECT_EQ(serverSignals->closed.size(), 1u);
  char b[8];
  EXPECT_EQ(server->Receive(b, sizeof b), 0) << "an orderly close reads as nothing";
}

TEST_F(SocketTest, AResetComesAsClosedWithItsErrorOnce) {
  ASSERT_EQ(client->Send("unread", 6), 6);
  // Waits up to 5 s until the data sits in the server's receive buffer, so that the close below
  // finds it unread.
  pollfd p{server->Descriptor(), POLLIN, 0};
  ASSERT_EQ(::poll(&p, 1, 5000), 1);
  server.reset();  // closing over unread data resets the connection
  ASSERT_TRUE(WaitUntil([&] { return clientSignals->closed.size() == 1; }));
  // Carried once, and the check after the pause shows no repeat.
  EXPECT_EQ(clientSignals->closed[0], ECONNRESET);
  RunLoopFor(50);
  EXPECT_EQ(clientSignals->closed.size(), 1u);
}

// Whether the socket is closed before the loop runs again.
class ResetReadTest : public SocketTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ResetReadTest, AResetMetByAReadIsToldLaterOnceAndNeverAfterTheSocketIsClosed) {
  const bool closeFirst = GetParam();
  ASSERT_EQ(client->Send("unread", 6), 6);
  pollfd p{server->Descriptor(), POLLIN, 0};
  ASSERT_EQ(::poll(&p, 1, 5000), 1);
  server.reset();
  // Waits until the reset has reached the client before reading.
  pollfd q{client->Descriptor(), POLLIN, 0};
  ASSERT_EQ(::poll(&q, 1, 5000), 1);
  char b[8];
  // The read meets the reset and returns -1 with the error, but closed() is left for the event
  // loop.
  ASSERT_EQ(client->Receive(b, sizeof b), -1);
  EXPECT_EQ(client->Error(), ECONNRESET);
  EXPECT_TRUE(clientSignals->closed.empty()) << "never inside the read";
  if (closeFirst) client->Close();
  RunLoopFor(100);
  // Left open, the client hears ECONNRESET once later. Closed at once, it hears nothing.
  EXPECT_EQ(clientSignals->closed, closeFirst ? std::vector<int>{} : std::vector<int>{ECONNRESET});
}

INSTANTIATE_TEST_SUITE_P(Ends, ResetReadTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           // Names the two cases after what happens to the client after its read.
                           return std::string(info.param ? "ClosedAtOnce" : "LeftOpen");
                         });

TEST_F(SocketTest, SendingToAPeerThatHasGoneFailsWithoutEndingTheProcess) {
  server.reset();
  ASSERT_TRUE(WaitUntil([&] { return clientSignals->closed.size() == 1; }));
  long result = 0;
  // Up to 100 sends, 10 ms apart, stopping at the first -1.
  for (int i = 0; i < 100 && result >= 0; ++i) {
    result = client->Send("x", 1);
    if (result >= 0) RunLoopFor(10);  // the first send draws the peer's reset
  }
  EXPECT_EQ(result, -1);
  // Which error comes depends on whether the peer's reset has already arrived. Reaching this line
  // also shows that the failed send did not end the test process.
  EXPECT_THAT(client->Error(), ::testing::AnyOf(ECONNRESET, EPIPE));
}

// ---- signals -----------------------------------------------------------------------------------

TEST_F(SocketTest, ASocketDestroyedByItsOwnSignalSaysNothingMore) {
  // The server is destroyed inside its own readable() handler. The client's close that follows
  // must then reach nothing.
  serverSignals->onReadable = [&] { server.reset(); };
  ASSERT_EQ(client->Send("bye", 3), 3);
  client->Close();
  ASSERT_TRUE(WaitUntil([&] { return server == nullptr; }));
  RunLoopFor(100);
  // The close after "bye" brings neither a second readable() nor closed().
  EXPECT_EQ(serverSignals->readable, 1);
  EXPECT_TRUE(serverSignals->closed.empty());
}

TEST_F(SocketTest, ANewOwnerHearsAfreshWhatWaitsUnread) {
  ASSERT_EQ(client->Send("join", 4), 4);
  ASSERT_TRUE(WaitUntil([&] { return serverSignals->readable == 1; }));
  RunLoopFor(50);
  // No second readable() comes while the data waits unread.
  EXPECT_EQ(serverSignals->readable, 1);
  // Rearm makes the socket report data that was already waiting, without a read first.
  server->Rearm();
  ASSERT_TRUE(WaitUntil([&] { return serverSignals->readable == 2; }));
  char b[8];
  EXPECT_EQ(server->Receive(b, sizeof b), 4);
}

TEST_F(SocketTest, AModalDialogKeepsSignalsFlowing) {
  QDialog dlg;
  bool readWhileOpen = false;
  serverSignals->onReadable = [&] {
    char b[16];
    readWhileOpen = server->Receive(b, sizeof b) == 5 && dlg.isVisible();
    // Ends the modal loop, so RunModal returns Accepted only if readable() was delivered inside
    // it.
    dlg.accept();
  };
  int modalRuns = 0;
  // Runs once with the dialog, inside RunModal's loop. The send happens only from there.
  gemino::platform::test::SetDialogScript([&](QDialog& d) {
    ++modalRuns;
    EXPECT_EQ(&d, &dlg);
    // The data goes out only now, so its signal must come through the dialog's own loop.
    EXPECT_EQ(client->Send("hello", 5), 5);
  });
  QTimer guard;  // ends a loop that delivers nothing, so the failure shows instead of a hang
  guard.setSingleShot(true);
  // If no signal comes, the guard rejects the dialog, and the EXPECT below fails instead of
  // hanging.
  QObject::connect(&guard, &QTimer::timeout, [&] { dlg.reject(); });
  guard.start(10000);
  EXPECT_EQ(gemino::platform::RunModal(dlg), QDialog::Accepted);
  // Cleared so that later dialogs in the process run no script.
  gemino::platform::test::SetDialogScript(nullptr);
  EXPECT_EQ(modalRuns, 1);
  EXPECT_TRUE(readWhileOpen);
}

TEST_F(SocketTest, UnreadDataAndRoomToSendCostNoCpu) {
  ASSERT_EQ(client->Send(Pattern(0, 132).data(), 132), 132);
  ASSERT_TRUE(WaitUntil([&] { return serverSignals->readable == 1; }));
  const double cpuBefore = CpuMs();
  // 300 ms with unread data on the server and room to send on both ends.
  RunLoopFor(300);
  const double cpuUsed = CpuMs() - cpuBefore;
  EXPECT_EQ(serverSignals->readable, 1) << "readable() again only after a read";
  EXPECT_EQ(clientSignals->writable + serverSignals->writable, 0)
      << "writable() only after a short send";
  // A notifier left on over unread data or a writable socket keeps a core busy the whole time.
  EXPECT_LT(cpuUsed, 60.0) << "the event loop spun while nothing happened";
  char b[256];
  // The data is still whole after the idle interval.
  EXPECT_EQ(server->Receive(b, sizeof b), 132);
}

}  // namespace
