// The modal dialog that makes the TCP connection of a network game: the server listens and
// accepts one client, the client connects by address and retries every second.
#pragma once

#include "net/host_lookup.h"
#include "platform/dialog.h"
#include "platform/winsock.h"

#include <memory>
#include <string>
#include <vector>

namespace discovery {
class GameAdvertiser;
}

// The port every game listens on and connects to.
constexpr unsigned short GAME_PORT = 5123;

class CConnectDlg : public CDialog {
 public:
  explicit CConnectDlg(CWnd* pParent = nullptr);
  ~CConnectDlg() override;

  // Whether the text names a server the client can try to reach.
  static bool IsServerAddress(const std::string& strAddress);
  // The message that a server address cannot be reached, naming the address as typed.
  static std::string AddressProblem(const std::string& strAddress);

  // The list of events and the progress bar; there while the dialog has its window.
  CListBox& Events() const;
  CProgressCtrl& Progress() const;

  bool m_bServer = false;    // set by the caller before the dialog runs
  std::string m_strAddress;  // the server's IPv4 or IPv6 address or host name; the client's only
  bool m_bConnected = false;
  // What a listening server tells the games looking for one on the network.
  std::string m_strPlayerName;
  std::string m_strCardSet;

  // Never closed by the dialog: after IDOK the caller takes them over, otherwise it closes them.
  ws::SOCKET m_sockClient = ws::INVALID_SOCKET;
  ws::SOCKET m_sockListen = ws::INVALID_SOCKET;
  ws::SOCKET m_sockAccepted = ws::INVALID_SOCKET;
  ws::SOCKADDR_IN m_addrServer{};

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnInitDialog() override;

  void OnTimer(UINT_PTR nIDEvent);
  void OnListenSocket(WPARAM wParam, LPARAM lParam);
  void OnConnectSocket(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

 private:
  static constexpr UINT_PTR TIMER_CONNECT = 1;
  static constexpr UINT CONNECT_TIMER_MS = 1000;
  bool m_bPortInUse = false;   // the server waits for the game's port to be freed
  bool m_bListenIPv6 = false;  // the listening socket is one dual-stack socket

  enum class ListenResult { Listening, PortInUse, Failed };
  bool StartServer();
  // Binds the game's port (IPv4 and IPv6 where the system has IPv6) and listens; a port in use
  // is not said here, the caller says it once.
  ListenResult Listen();
  // Called every second while the port is in use.
  void RetryListen();
  bool StartClient();
  void AcceptWaitingClients();
  void ShowDisconnected();
  void ShowConnectFailed();
  void OnAddressesFound(std::vector<PeerAddress> addresses);
  void ConnectNext();
  void AbandonAttempt();

  HostLookup m_lookup;
  std::vector<PeerAddress> m_addresses;  // tried in turn, one a second
  std::size_t m_nextAddress = 0;
  bool m_bAttemptFailed = false;
  int m_nAttemptTicks = 0;  // timer ticks since the attempt under way started
  std::unique_ptr<discovery::GameAdvertiser> m_pAdvertiser;
};
