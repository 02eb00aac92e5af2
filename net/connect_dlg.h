// The modal dialog that makes the TCP connection of a network game: the server listens and
// accepts one client, the client connects by address and retries every second.
#pragma once

#include "platform/dialog.h"
#include "platform/winsock.h"

#include <string>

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
  std::string m_strAddress;  // the server's dotted IPv4 address; the client's only
  bool m_bConnected = false;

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
  bool m_bPortInUse = false;  // the server waits for the game's port to be freed

  enum class ListenResult { Listening, PortInUse, Failed };
  bool StartServer();
  ListenResult Listen();
  // Called every second while the port is in use.
  void RetryListen();
  bool StartClient();
  void AcceptWaitingClients();
  void ShowDisconnected();
};
