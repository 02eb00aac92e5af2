// The connection dialog: listening and accepting on the server, connecting and retrying on the
// client, with a moving progress bar, the connection state and a list of events.
#include "net/connect_dlg.h"

#include "platform/text.h"
#include "res/app_messages.h"
#include "res/net_resources.h"

#include <QCoreApplication>

namespace {

constexpr const char* kStateDisconnected = QT_TRANSLATE_NOOP("gemino", "Spojeni: Rozpojeno");
constexpr const char* kStateConnected = QT_TRANSLATE_NOOP("gemino", "Spojeni: Spojeno");
constexpr const char* kServerWaits = QT_TRANSLATE_NOOP("gemino", "Server ceka na spojeni");
constexpr const char* kClientTries = QT_TRANSLATE_NOOP("gemino", "Client se zkousi pripojit.");
constexpr const char* kNoSocket = QT_TRANSLATE_NOOP("gemino", "Nepovedlo se vytvorit socket");
constexpr const char* kBindFailed =
    QT_TRANSLATE_NOOP("gemino", "Chyba při napojení naslouchacího socketu k rozsahu adres.");
constexpr const char* kListenSelectFailed =
    QT_TRANSLATE_NOOP("gemino", "Nepodařilo se připravit asynchronní naslouchání socketu.");
constexpr const char* kConnectSelectFailed =
    QT_TRANSLATE_NOOP("gemino", "Cbyba pri asynchronim spojeni");
// %s is the address as the player typed it.
constexpr const char* kConnectFailed =
    QT_TRANSLATE_NOOP("gemino", "Chyba při pokusu o spojení se vzdálenou stanicí %s");
constexpr const char* kAcceptReceived = QT_TRANSLATE_NOOP("gemino", "FD_ACCEPT obdrzeno");
constexpr const char* kAlreadyConnected =
    QT_TRANSLATE_NOOP("gemino", "Error:Klient je jiz pripojen");
constexpr const char* kCloseReceived = QT_TRANSLATE_NOOP("gemino", "FD_CLOSE obdrzeno");
constexpr const char* kConnectReceived = QT_TRANSLATE_NOOP("gemino", "FD_CONNECT obdrzeno");
constexpr int kListenBacklog = 2;
constexpr const char* kConnectionLost =
    QT_TRANSLATE_NOOP("gemino", "The connection to the server was lost.");

constexpr const char* kPortInUseBox =
    QT_TRANSLATE_NOOP("gemino",
                      "Port %1 is in use by another program.\nThe game tries to listen on it again "
                      "every second, until it is free or you cancel.");
constexpr const char* kPortInUseState = QT_TRANSLATE_NOOP("gemino", "Port %1 in use");
constexpr const char* kPortFree =
    QT_TRANSLATE_NOOP("gemino", "Port %1 is free now: waiting for a client.");

// A text that names the game's port.
std::string TrPort(const char* text) {
  return TrQ(text).arg(GAME_PORT).toStdString();
}

}  // namespace

BEGIN_MESSAGE_MAP(CConnectDlg, CDialog)
  ON_WM_TIMER()
END_MESSAGE_MAP()

CConnectDlg::CConnectDlg(CWnd* pParent) : CDialog(res::kConnectDialog, pParent) {}

CConnectDlg::~CConnectDlg() = default;

CListBox& CConnectDlg::Events() const {
  return *GetDlgItemAs<CListBox>(IDC_CONNECT_EVENTS);
}

CProgressCtrl& CConnectDlg::Progress() const {
  return *GetDlgItemAs<CProgressCtrl>(IDC_CONNECT_PROGRESS);
}

LRESULT CConnectDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LISTEN_SOCKET) {
    OnListenSocket(wParam, lParam);
  } else if (message == WM_CONNECT_SOCKET) {
    OnConnectSocket(wParam, lParam);
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

bool CConnectDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  Progress().SetRange32(0, 100);
  Progress().SetPos(10);

  const bool started = m_bServer ? StartServer() : StartClient();
  if (started) {
    SetTimer(TIMER_CONNECT, CONNECT_TIMER_MS);
  }
  return true;
}

// A failed selection, or a bind that fails for another reason than a port in use, leaves the
// dialog open with its message box shown and nothing listening: the player leaves with "Zrusit".
// A port in use may be freed at any moment, so listening is tried again every second.
bool CConnectDlg::StartServer() {
  Events().AddString(Tr(kServerWaits));
  m_sockListen = ws::socket(ws::kAfInet, ws::kSockStream, 0);
  if (m_sockListen == ws::INVALID_SOCKET) {
    MessageBox(Tr(kBindFailed).c_str());
    return false;
  }
  switch (Listen()) {
    case ListenResult::Listening:
      return true;
    case ListenResult::PortInUse: {
      m_bPortInUse = true;
      GetDlgItem(IDC_CONNECT_STATE)->SetWindowText(TrPort(kPortInUseState));
      MessageBox(TrPort(kPortInUseBox).c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
      return true;
    }
    case ListenResult::Failed:
      break;
  }
  return false;
}

CConnectDlg::ListenResult CConnectDlg::Listen() {
  ws::SOCKADDR_IN local{};
  local.sin_family = ws::kAfInet;
  local.sin_addr = ws::htonl(ws::kInaddrAny);
  local.sin_port = ws::htons(GAME_PORT);
  if (ws::bind(m_sockListen, &local) != 0) {
    if (ws::WSAGetLastError() == ws::WSAEADDRINUSE) {
      return ListenResult::PortInUse;
    }
    MessageBox(Tr(kBindFailed).c_str());
    return ListenResult::Failed;
  }
  if (ws::WSAAsyncSelect(m_sockListen, this, WM_LISTEN_SOCKET, ws::FD_ACCEPT | ws::FD_CLOSE) ==
      ws::SOCKET_ERROR) {
    MessageBox(Tr(kListenSelectFailed).c_str());
    return ListenResult::Failed;
  }
  ws::listen(m_sockListen, kListenBacklog);
  return ListenResult::Listening;
}

void CConnectDlg::RetryListen() {
  switch (Listen()) {
    case ListenResult::Listening:
      m_bPortInUse = false;
      GetDlgItem(IDC_CONNECT_STATE)->SetWindowText(Tr(kStateDisconnected));
      Events().AddString(TrPort(kPortFree));
      break;
    case ListenResult::PortInUse:
      break;
    case ListenResult::Failed:
      m_bPortInUse = false;  // said once; no further tries
      break;
  }
}

bool CConnectDlg::IsServerAddress(const std::string& strAddress) {
  return ws::inet_addr(strAddress.c_str()) != ws::kInaddrNone;
}

std::string CConnectDlg::AddressProblem(const std::string& strAddress) {
  // The address as text is shown, never interpreted: it is the one %s of the message.
  return TrArgs(kConnectFailed, {strAddress});
}

bool CConnectDlg::StartClient() {
  Events().AddString(Tr(kClientTries));
  m_sockClient = ws::socket(ws::kAfInet, ws::kSockStream, 0);
  if (m_sockClient == ws::INVALID_SOCKET) {
    Events().AddString(Tr(kNoSocket));
    return false;
  }

  const std::string connectFailed = AddressProblem(m_strAddress);
  m_addrServer = {};
  m_addrServer.sin_family = ws::kAfInet;
  m_addrServer.sin_addr = ws::inet_addr(m_strAddress.c_str());
  m_addrServer.sin_port = ws::htons(GAME_PORT);
  // Text that is no dotted IPv4 address names no station to try, now or at any retry.
  if (m_addrServer.sin_addr == ws::kInaddrNone) {
    MessageBox(connectFailed.c_str());
    return false;
  }

  if (ws::WSAAsyncSelect(m_sockClient, this, WM_CONNECT_SOCKET, ws::FD_CONNECT | ws::FD_CLOSE) ==
      ws::SOCKET_ERROR) {
    MessageBox(Tr(kConnectSelectFailed).c_str());
  }
  if (ws::connect(m_sockClient, &m_addrServer) == 0) {
    m_bConnected = true;
  } else if (ws::WSAGetLastError() != ws::WSAEWOULDBLOCK) {
    MessageBox(connectFailed.c_str());
    return false;
  }
  return true;
}

void CConnectDlg::OnTimer(UINT_PTR /*nIDEvent*/) {
  int pos = Progress().GetPos() + 10;
  if (pos > 100) {
    pos = 0;
  }
  Progress().SetPos(pos);

  if (m_bServer && m_bPortInUse) {
    RetryListen();
  }
  // While an attempt is under way this does nothing; after a failed one it starts the next.
  if (!m_bServer && !m_bConnected && m_sockClient != ws::INVALID_SOCKET) {
    ws::connect(m_sockClient, &m_addrServer);
  }
  if (m_bConnected) {
    GetDlgItem(IDC_CONNECT_STATE)->SetWindowText(Tr(kStateConnected));
    GetDlgItem(IDOK)->EnableWindow(true);
  }
}

void CConnectDlg::ShowDisconnected() {
  m_bConnected = false;
  GetDlgItem(IDOK)->EnableWindow(false);
  GetDlgItem(IDC_CONNECT_STATE)->SetWindowText(Tr(kStateDisconnected));
}

void CConnectDlg::OnListenSocket(WPARAM wParam, LPARAM lParam) {
  const auto sock = static_cast<ws::SOCKET>(wParam);
  switch (ws::WSAGETSELECTEVENT(lParam)) {
    case ws::FD_ACCEPT:
      Events().AddString(Tr(kAcceptReceived));
      AcceptWaitingClients();
      break;
    case ws::FD_CLOSE:
      Events().AddString(Tr(kCloseReceived));
      // Only the accepted client's close is acted on: a late notification for a socket already
      // closed may name a descriptor number that something else uses by now.
      if (sock == m_sockAccepted && sock != ws::INVALID_SOCKET) {
        ShowDisconnected();
        ws::closesocket(sock);
        m_sockAccepted = ws::INVALID_SOCKET;
        // Whoever connected in the meantime is taken now, not at the next client's arrival.
        AcceptWaitingClients();
      }
      break;
    default:
      break;
  }
}

void CConnectDlg::AcceptWaitingClients() {
  // The accept notification comes again only after an accept, so every waiting connection is
  // taken here: the first one free is kept, the others are closed at once, so that they learn
  // they were not taken and never sit in the listen queue until it is full.
  if (m_sockListen == ws::INVALID_SOCKET) {
    return;
  }
  for (;;) {
    const ws::SOCKET sock = ws::accept(m_sockListen, nullptr);
    if (sock == ws::INVALID_SOCKET) {
      return;
    }
    if (m_sockAccepted == ws::INVALID_SOCKET) {
      m_sockAccepted = sock;
      m_bConnected = true;
    } else {
      Events().AddString(Tr(kAlreadyConnected));
      ws::closesocket(sock);
    }
  }
}

void CConnectDlg::OnConnectSocket(WPARAM /*wParam*/, LPARAM lParam) {
  switch (ws::WSAGETSELECTEVENT(lParam)) {
    case ws::FD_CONNECT:
      // A failed attempt carries its error; the timer's next tick tries again.
      if (ws::WSAGETSELECTERROR(lParam) != 0) {
        return;
      }
      Events().AddString(Tr(kConnectReceived));
      m_bConnected = true;
      break;
    case ws::FD_CLOSE:
      // A server that already has its client closes this one at once, orderly or with a reset:
      // either way the connection is lost and Ok must not offer it.
      Events().AddString(Tr(kCloseReceived));
      Events().AddString(Tr(kConnectionLost));
      ShowDisconnected();
      if (m_sockClient != ws::INVALID_SOCKET) {
        ws::closesocket(m_sockClient);
        m_sockClient = ws::INVALID_SOCKET;
      }
      break;
    default:
      break;
  }
}
