// The loopback address of a family and port, for tests and benchmarks that connect to themselves.
#pragma once

#include "platform/socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstdint>
#include <cstring>

namespace gemino::test {

inline platform::SocketAddress LoopbackAddress(int family, std::uint16_t port) {
  platform::SocketAddress a;
  if (family == AF_INET6) {
    sockaddr_in6 sa{};
    sa.sin6_family = AF_INET6;
    sa.sin6_port = htons(port);
    sa.sin6_addr = in6addr_loopback;
    std::memcpy(&a.storage, &sa, sizeof sa);
    a.length = sizeof sa;
  } else {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::memcpy(&a.storage, &sa, sizeof sa);
    a.length = sizeof sa;
  }
  return a;
}

}  // namespace gemino::test
