// Socket services: POSIX TCP sockets whose events arrive as window messages on the UI thread.
#pragma once

#include "platform/types.h"

#include <cstddef>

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
constexpr WORD WSAGETSELECTEVENT(LPARAM lParam) { return LOWORD(lParam); }
constexpr WORD WSAGETSELECTERROR(LPARAM lParam) { return HIWORD(lParam); }

// Error codes (WSAGetLastError and the high word of a notification).
constexpr int WSAEWOULDBLOCK = 10035;
constexpr int WSAEINPROGRESS = 10036;
constexpr int WSAEALREADY = 10037;
constexpr int WSAENOTSOCK = 10038;
constexpr int WSAEINVAL = 10022;
constexpr int WSAEADDRINUSE = 10048;
constexpr int WSAENETUNREACH = 10051;
constexpr int WSAECONNABORTED = 10053;
constexpr int WSAECONNRESET = 10054;
constexpr int WSAEISCONN = 10056;
constexpr int WSAENOTCONN = 10057;
constexpr int WSAETIMEDOUT = 10060;
constexpr int WSAECONNREFUSED = 10061;
constexpr int WSAEHOSTUNREACH = 10065;
constexpr int WSANOTINITIALISED = 10093;

constexpr short kAfInet = 2;
constexpr int kSockStream = 1;
constexpr DWORD kInaddrAny = 0;
constexpr DWORD kInaddrNone = 0xFFFFFFFF;

struct WSADATA {
  WORD wVersion;
  WORD wHighVersion;
  char szDescription[257];
  char szSystemStatus[129];
};
constexpr WORD MAKEWORD(BYTE lo, BYTE hi) { return static_cast<WORD>(lo | (hi << 8)); }

// An IPv4 socket address; sin_port and sin_addr in network byte order.
struct SOCKADDR_IN {
  short sin_family;
  unsigned short sin_port;
  DWORD sin_addr;
  char sin_zero[8];
};

struct HOSTENT {
  const char* h_name;
  short h_addrtype;
  short h_length;
  char** h_addr_list;  // null-terminated list of 4-byte addresses in network order
};

int WSAStartup(WORD wVersionRequested, WSADATA* lpWSAData);
int WSACleanup();
int WSAGetLastError();

SOCKET socket(int af, int type, int protocol);
int bind(SOCKET s, const SOCKADDR_IN* addr);
int listen(SOCKET s, int backlog);
SOCKET accept(SOCKET s, SOCKADDR_IN* addr);
int connect(SOCKET s, const SOCKADDR_IN* addr);
int send(SOCKET s, const void* buf, int len, int flags);
int recv(SOCKET s, void* buf, int len, int flags);
int closesocket(SOCKET s);
// Makes the socket non-blocking and delivers the selected events to hWnd as message wMsg.
// A later call replaces the earlier one; lEvent 0 stops the notifications.
int WSAAsyncSelect(SOCKET s, HWND hWnd, UINT wMsg, long lEvent);

int gethostname(char* name, int namelen);
HOSTENT* gethostbyname(const char* name);
DWORD inet_addr(const char* cp);   // kInaddrNone when the text is not a dotted IPv4 address
const char* inet_ntoa(DWORD addr);  // dotted text of an address in network order
unsigned short htons(unsigned short hostshort);
DWORD htonl(DWORD hostlong);

}  // namespace ws
