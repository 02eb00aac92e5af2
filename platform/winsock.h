// Socket services: POSIX TCP sockets whose events arrive as window messages on the UI thread.
#pragma once

#include "platform/types.h"

#include <cstddef>

// In optimised builds <netinet/in.h> defines htons, htonl, ntohs and ntohl as function-like
// macros, which would turn ws::htons(x) into nonsense in any file that also includes it. Include
// it once here and drop the macros, so the order of includes never matters (its include guard
// keeps a later include from defining them again).
#include <netinet/in.h>
#undef htons
#undef htonl
#undef ntohs
#undef ntohl

// The calls keep their classic names inside namespace ws, so they never collide with the POSIX
// declarations of the same names (callers write ws::connect, ws::send ...).
namespace ws {

using SOCKET = int;
constexpr SOCKET INVALID_SOCKET = -1;
constexpr int SOCKET_ERROR = -1;

// Event bits of an asynchronous selection; a notification carries the socket in wParam and
// MAKELPARAM(event, error) in lParam.
constexpr long FD_READ = 0x01;
constexpr long FD_WRITE = 0x02;
constexpr long FD_OOB = 0x04;
constexpr long FD_ACCEPT = 0x08;
constexpr long FD_CONNECT = 0x10;
constexpr long FD_CLOSE = 0x20;
constexpr WORD WSAGETSELECTEVENT(LPARAM lParam) {
  return LOWORD(lParam);
}
constexpr WORD WSAGETSELECTERROR(LPARAM lParam) {
  return HIWORD(lParam);
}

// Error codes (WSAGetLastError and the high word of a notification).
constexpr int WSAEINTR = 10004;
constexpr int WSAEACCES = 10013;
constexpr int WSAEFAULT = 10014;
constexpr int WSAEINVAL = 10022;
constexpr int WSAEMFILE = 10024;
constexpr int WSAEWOULDBLOCK = 10035;
constexpr int WSAEINPROGRESS = 10036;
constexpr int WSAEALREADY = 10037;
constexpr int WSAENOTSOCK = 10038;
constexpr int WSAEMSGSIZE = 10040;
constexpr int WSAEPROTONOSUPPORT = 10043;
constexpr int WSAESOCKTNOSUPPORT = 10044;
constexpr int WSAEOPNOTSUPP = 10045;
constexpr int WSAEAFNOSUPPORT = 10047;
constexpr int WSAEADDRINUSE = 10048;
constexpr int WSAEADDRNOTAVAIL = 10049;
constexpr int WSAENETDOWN = 10050;
constexpr int WSAENETUNREACH = 10051;
constexpr int WSAENETRESET = 10052;
constexpr int WSAECONNABORTED = 10053;
constexpr int WSAECONNRESET = 10054;
constexpr int WSAENOBUFS = 10055;
constexpr int WSAEISCONN = 10056;
constexpr int WSAENOTCONN = 10057;
constexpr int WSAESHUTDOWN = 10058;
constexpr int WSAETIMEDOUT = 10060;
constexpr int WSAECONNREFUSED = 10061;
constexpr int WSAEHOSTDOWN = 10064;
constexpr int WSAEHOSTUNREACH = 10065;
constexpr int WSAVERNOTSUPPORTED = 10092;
constexpr int WSANOTINITIALISED = 10093;
constexpr int WSASYSCALLFAILURE = 10107;
// Name look-up errors (gethostbyname).
constexpr int WSAHOST_NOT_FOUND = 11001;
constexpr int WSATRY_AGAIN = 11002;
constexpr int WSANO_RECOVERY = 11003;
constexpr int WSANO_DATA = 11004;

constexpr short kAfInet = 2;
constexpr short kAfInet6 = 23;
constexpr int kSockStream = 1;
constexpr DWORD kInaddrAny = 0;
constexpr DWORD kInaddrNone = 0xFFFFFFFF;

struct WSADATA {
  WORD wVersion;
  WORD wHighVersion;
  char szDescription[257];
  char szSystemStatus[129];
};
constexpr WORD MAKEWORD(BYTE lo, BYTE hi) {
  return static_cast<WORD>(lo | (hi << 8));
}
constexpr BYTE LOBYTE(WORD w) {
  return static_cast<BYTE>(w & 0xFF);
}
constexpr BYTE HIBYTE(WORD w) {
  return static_cast<BYTE>(w >> 8);
}

// An IPv4 socket address; sin_port and sin_addr in network byte order.
struct SOCKADDR_IN {
  short sin_family;
  unsigned short sin_port;
  DWORD sin_addr;
  char sin_zero[8];
};

// An IPv6 socket address; sin6_port in network byte order, sin6_addr as the 16 bytes on the wire.
struct SOCKADDR_IN6 {
  short sin6_family;
  unsigned short sin6_port;
  DWORD sin6_flowinfo;
  BYTE sin6_addr[16];
  DWORD sin6_scope_id;
};

struct HOSTENT {
  const char* h_name;
  short h_addrtype;
  short h_length;
  char** h_addr_list;  // null-terminated list of 4-byte addresses in network order
};

// Every socket and name call needs the service started: without it they fail with
// WSANOTINITIALISED (inet_addr, inet_ntoa and the byte-order helpers need nothing). The last
// WSACleanup closes every socket still open.
int WSAStartup(WORD wVersionRequested, WSADATA* lpWSAData);
int WSACleanup();
int WSAGetLastError();
void WSASetLastError(int iError);

// A kAfInet6 socket is dual-stack: bound to the unspecified address it also accepts IPv4 clients.
SOCKET socket(int af, int type, int protocol);
int bind(SOCKET s, const SOCKADDR_IN* addr);
int bind(SOCKET s, const SOCKADDR_IN6* addr);
int listen(SOCKET s, int backlog);
// An IPv4 client of a dual-stack socket is reported as kAfInet with its IPv4 address; an IPv6
// client, which SOCKADDR_IN cannot hold, as kAfInet6 with its port and a zero address.
SOCKET accept(SOCKET s, SOCKADDR_IN* addr);
// A socket not connected nor listening takes the family of the address it connects to (its
// descriptor is recreated underneath), so one handle can try a name's IPv4 and IPv6 addresses.
int connect(SOCKET s, const SOCKADDR_IN* addr);
int connect(SOCKET s, const SOCKADDR_IN6* addr);
int send(SOCKET s, const void* buf, int len, int flags);
int recv(SOCKET s, void* buf, int len, int flags);
int closesocket(SOCKET s);
// The local address a socket is bound to (e.g. the port the system chose for a bind to port 0);
// on a kAfInet6 socket as accept reports a client.
int getsockname(SOCKET s, SOCKADDR_IN* addr);
// Makes the socket non-blocking and delivers the selected events to hWnd as message wMsg.
// A later call replaces the earlier one (notifications still queued for the earlier one are
// dropped, and whatever holds now is announced afresh); lEvent 0 stops the notifications.
// Each event is announced once and then waits for the call that re-enables it: FD_READ for recv,
// FD_ACCEPT for accept, FD_WRITE for a send that would block (or took only part of the data).
// FD_CLOSE comes once the data before the peer's close has been read. A closed socket's
// notifications are never delivered, not even those already queued.
int WSAAsyncSelect(SOCKET s, HWND hWnd, UINT wMsg, long lEvent);

int gethostname(char* name, int namelen);
// The IPv4 addresses of a name, in the order the look-up gives them; null name: this machine.
// The entry stays valid until the next call. Null on failure (WSAHOST_NOT_FOUND, WSATRY_AGAIN ...).
HOSTENT* gethostbyname(const char* name);
DWORD inet_addr(const char* cp);    // kInaddrNone when the text is not a dotted IPv4 address
const char* inet_ntoa(DWORD addr);  // dotted text of an address in network order
unsigned short htons(unsigned short hostshort);
DWORD htonl(DWORD hostlong);
unsigned short ntohs(unsigned short netshort);
DWORD ntohl(DWORD netlong);

}  // namespace ws
