// The connection dialog: listening and accepting on the server, connecting and retrying on the
// client, with a moving progress bar, the connection state and a list of events.
#include "net/connect_dlg.h"

#include "res/app_messages.h"
#include "res/net_resources.h"

#include <QCoreApplication>

namespace {

constexpr const char* kStateDisconnected = "Spojeni: Rozpojeno";
constexpr const char* kStateConnected = "Spojeni: Spojeno";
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

std::string Tr(const char* text) {
  return QCoreApplication::translate("gemino", text).toStdString();
}

// A text that names the game's port.
std::string TrPort(const char* text) {
  return QCoreApplication::translate("gemino", text).arg(GAME_PORT).toStdString();
}

}  // namespace

BEGIN_MESSAGE_MAP(CConnectDlg, CDialog)
  ON_WM_TIMER()
END_MESSAGE_MAP()

CConnectDlg::CConnectDlg(CWnd* pParent) : CDialog(res::kConnectDialog, pParent) {}

CConnectDlg::~CConnectDlg() = default;

void CConnectDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CONNECT_EVENTS, m_listEvents);
  DDX_Control(pDX, IDOK, m_btnOk);
  DDX_Control(pDX, IDC_CONNECT_STATE, m_textConnection);
  DDX_Control(pDX, IDC_CONNECT_PROGRESS, m_progress);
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
  m_progress.SetRange32(0, 100);
  m_progress.SetPos(10);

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
  m_listEvents.AddString("Server ceka na spojeni");
  m_sockListen = ws::socket(ws::kAfInet, ws::kSockStream, 0);
  if (m_sockListen == ws::INVALID_SOCKET) {
    MessageBox("Chyba při napojení naslouchacího socketu k rozsahu adres.");
    return false;
  }
  switch (Listen()) {
    case ListenResult::Listening:
      return true;
    case ListenResult::PortInUse: {
      m_bPortInUse = true;
      m_textConnection.SetWindowText(TrPort(kPortInUseState));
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
    MessageBox("Chyba při napojení naslouchacího socketu k rozsahu adres.");
    return ListenResult::Failed;
  }
  if (ws::WSAAsyncSelect(m_sockListen, this, WM_LISTEN_SOCKET, ws::FD_ACCEPT | ws::FD_CLOSE) ==
      ws::SOCKET_ERROR) {
    MessageBox("Nepodařilo se připravit asynchronní naslouchání socketu.");
    return ListenResult::Failed;
  }
  ws::listen(m_sockListen, kListenBacklog);
  return ListenResult::Listening;
}

void CConnectDlg::RetryListen() {
  switch (Listen()) {
    case ListenResult::Listening:
      m_bPortInUse = false;
      m_textConnection.SetWindowText(kStateDisconnected);
      m_listEvents.AddString(TrPort(kPortFree));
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
  return "Chyba při pokusu o spojení se vzdálenou stanicí " + strAddress;
}

bool CConnectDlg::StartClient() {
  m_listEvents.AddString("Client se zkousi pripojit.");
  m_sockClient = ws::socket(ws::kAfInet, ws::kSockStream, 0);
  if (m_sockClient == ws::INVALID_SOCKET) {
    m_listEvents.AddString("Nepovedlo se vytvorit socket");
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
    MessageBox("Cbyba pri asynchronim spojeni");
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
  int pos = m_progress.GetPos() + 10;
  if (pos > 100) {
    pos = 0;
  }
  m_progress.SetPos(pos);

  if (m_bServer && m_bPortInUse) {
    RetryListen();
  }
  // While an attempt is under way this does nothing; after a failed one it starts the next.
  if (!m_bServer && !m_bConnected && m_sockClient != ws::INVALID_SOCKET) {
    ws::connect(m_sockClient, &m_addrServer);
  }
  if (m_bConnected) {
    m_textConnection.SetWindowText(kStateConnected);
    m_btnOk.EnableWindow(true);
  }
}

void CConnectDlg::ShowDisconnected() {
  m_bConnected = false;
  m_btnOk.EnableWindow(false);
  m_textConnection.SetWindowText(kStateDisconnected);
}

void CConnectDlg::OnListenSocket(WPARAM wParam, LPARAM lParam) {
  const auto sock = static_cast<ws::SOCKET>(wParam);
  switch (ws::WSAGETSELECTEVENT(lParam)) {
    case ws::FD_ACCEPT:
      m_listEvents.AddString("FD_ACCEPT obdrzeno");
      AcceptWaitingClients();
      break;
    case ws::FD_CLOSE:
      m_listEvents.AddString("FD_CLOSE obdrzeno");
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
      m_listEvents.AddString("Error:Klient je jiz pripojen");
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
      m_listEvents.AddString("FD_CONNECT obdrzeno");
      m_bConnected = true;
      break;
    case ws::FD_CLOSE:
      // A server that already has its client closes this one at once, orderly or with a reset:
      // either way the connection is lost and Ok must not offer it.
      m_listEvents.AddString("FD_CLOSE obdrzeno");
      m_listEvents.AddString(Tr(kConnectionLost));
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
