// The connection dialog: listening and accepting on the server, connecting and retrying on the
// client, with a moving progress bar, the connection state and a list of events.
#include "net/connect_dlg.h"

#include "net/discovery.h"
#include "res/app_messages.h"
#include "res/net_resources.h"

#include <QCoreApplication>

namespace {

constexpr const char* kStateDisconnected = "Spojeni: Rozpojeno";
constexpr const char* kStateConnected = "Spojeni: Spojeno";
constexpr int kListenBacklog = 2;
// Seconds an attempt may go unanswered before the next of several addresses is tried: an address
// that drops packets silently would otherwise hold the loop for the system's whole TCP timeout.
constexpr int kTicksPerSilentAttempt = 3;
constexpr const char* kLookingUp = QT_TRANSLATE_NOOP("gemino", "Looking up %1...");
constexpr const char* kTrying = QT_TRANSLATE_NOOP("gemino", "Trying %1");
constexpr const char* kNoSuchName = QT_TRANSLATE_NOOP("gemino", "No address found for %1");

std::string Tr(const char* text, const std::string& arg) {
  return QCoreApplication::translate("gemino", text).arg(QString::fromStdString(arg)).toStdString();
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

// A failed bind or selection leaves the dialog open with its message box shown and nothing
// listening: no client could ever reach a socket without our port, so the player leaves with
// "Zrusit" rather than watching a wait that cannot end.
bool CConnectDlg::StartServer() {
  m_listEvents.AddString("Server ceka na spojeni");
  // One dual-stack socket takes IPv4 and IPv6 clients; a system without IPv6 gets IPv4 only.
  m_sockListen = ws::socket(ws::kAfInet6, ws::kSockStream, 0);
  int bound = ws::SOCKET_ERROR;
  if (m_sockListen != ws::INVALID_SOCKET) {
    ws::SOCKADDR_IN6 any6{};
    any6.sin6_family = ws::kAfInet6;
    any6.sin6_port = ws::htons(GAME_PORT);
    bound = ws::bind(m_sockListen, &any6);
    if (bound != 0 && ws::WSAGetLastError() != ws::WSAEADDRINUSE) {
      ws::closesocket(m_sockListen);
      m_sockListen = ws::INVALID_SOCKET;
    }
  }
  if (m_sockListen == ws::INVALID_SOCKET) {
    m_sockListen = ws::socket(ws::kAfInet, ws::kSockStream, 0);
    ws::SOCKADDR_IN local{};
    local.sin_family = ws::kAfInet;
    local.sin_addr = ws::htonl(ws::kInaddrAny);
    local.sin_port = ws::htons(GAME_PORT);
    bound = m_sockListen == ws::INVALID_SOCKET ? ws::SOCKET_ERROR : ws::bind(m_sockListen, &local);
  }
  if (bound != 0) {
    MessageBox("Chyba při napojení naslouchacího socketu k rozsahu adres.");
    return false;
  }
  if (ws::WSAAsyncSelect(m_sockListen, this, WM_LISTEN_SOCKET, ws::FD_ACCEPT | ws::FD_CLOSE) ==
      ws::SOCKET_ERROR) {
    MessageBox("Nepodařilo se připravit asynchronní naslouchání socketu.");
    return false;
  }
  if (ws::listen(m_sockListen, kListenBacklog) == 0) {
    m_pAdvertiser =
        std::make_unique<discovery::GameAdvertiser>(m_strPlayerName, m_strCardSet, GAME_PORT);
  }
  return true;
}

bool CConnectDlg::StartClient() {
  m_listEvents.AddString("Client se zkousi pripojit.");
  m_sockClient = ws::socket(ws::kAfInet, ws::kSockStream, 0);
  if (m_sockClient == ws::INVALID_SOCKET) {
    m_listEvents.AddString("Nepovedlo se vytvorit socket");
    return false;
  }

  if (ws::WSAAsyncSelect(m_sockClient, this, WM_CONNECT_SOCKET, ws::FD_CONNECT | ws::FD_CLOSE) ==
      ws::SOCKET_ERROR) {
    MessageBox("Cbyba pri asynchronim spojeni");
  }
  if (auto numeric = ParseNumericAddress(m_strAddress, GAME_PORT)) {
    OnAddressesFound({*numeric});
    return !m_addresses.empty();
  }
  if (!CouldBeHostName(m_strAddress)) {
    // Nothing to look up: empty, or digits and dots that make no IPv4 address ("1.2.3").
    ShowConnectFailed();
    return false;
  }
  // A name may take a while to look up; the dialog stays responsive and the timer waits.
  m_listEvents.AddString(Tr(kLookingUp, m_strAddress));
  m_lookup.Start(m_strAddress, GAME_PORT,
                 [this](std::vector<PeerAddress> found) { OnAddressesFound(std::move(found)); });
  return true;
}

void CConnectDlg::ShowConnectFailed() {
  // The address as text is shown, never interpreted: it is the one %s of the message.
  const std::string connectFailed =
      "Chyba při pokusu o spojení se vzdálenou stanicí " + m_strAddress;
  MessageBox(connectFailed.c_str());
}

void CConnectDlg::OnAddressesFound(std::vector<PeerAddress> addresses) {
  if (addresses.empty()) {
    // As with an address that is no address at all: nothing will be tried, nothing moves.
    KillTimer(TIMER_CONNECT);
    m_listEvents.AddString(Tr(kNoSuchName, m_strAddress));
    ShowConnectFailed();
    return;
  }
  m_addresses = std::move(addresses);
  m_nextAddress = 0;
  if (m_addresses.front().family == ws::kAfInet) m_addrServer = m_addresses.front().v4;
  ConnectNext();
}

// One attempt at the next address of the server; a name's addresses are taken in turn, so one
// that does not answer (an IPv6 address of a server listening on IPv4 only) costs one second.
void CConnectDlg::ConnectNext() {
  if (m_addresses.empty() || m_sockClient == ws::INVALID_SOCKET) return;
  const PeerAddress& target = m_addresses[m_nextAddress];
  m_nextAddress = (m_nextAddress + 1) % m_addresses.size();
  m_bAttemptFailed = false;
  m_nAttemptTicks = 0;
  if (m_addresses.size() > 1) m_listEvents.AddString(Tr(kTrying, target.text));
  if (target.Connect(m_sockClient) == 0) {
    m_bConnected = true;
  } else if (ws::WSAGetLastError() != ws::WSAEWOULDBLOCK &&
             ws::WSAGetLastError() != ws::WSAEALREADY) {
    m_bAttemptFailed = true;
    // The one address there is can never be reached (no route, no such family): say so.
    if (m_addresses.size() == 1) {
      m_addresses.clear();
      KillTimer(TIMER_CONNECT);
      ShowConnectFailed();
    }
  }
}

// A connect under way cannot be called off on its socket; a fresh one replaces it.
void CConnectDlg::AbandonAttempt() {
  if (m_sockClient == ws::INVALID_SOCKET) return;
  ws::closesocket(m_sockClient);
  m_sockClient = ws::socket(ws::kAfInet, ws::kSockStream, 0);
  if (m_sockClient != ws::INVALID_SOCKET &&
      ws::WSAAsyncSelect(m_sockClient, this, WM_CONNECT_SOCKET, ws::FD_CONNECT | ws::FD_CLOSE) ==
          ws::SOCKET_ERROR) {
    ws::closesocket(m_sockClient);
    m_sockClient = ws::INVALID_SOCKET;
  }
}

void CConnectDlg::OnTimer(UINT_PTR /*nIDEvent*/) {
  int pos = m_progress.GetPos() + 10;
  if (pos > 100) {
    pos = 0;
  }
  m_progress.SetPos(pos);

  // While an attempt is under way this waits; after a failed one it starts the next.
  if (!m_bServer && !m_bConnected && m_bAttemptFailed) {
    ConnectNext();
  } else if (!m_bServer && !m_bConnected && m_addresses.size() > 1 &&
             ++m_nAttemptTicks >= kTicksPerSilentAttempt) {
    AbandonAttempt();
    ConnectNext();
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
      if (m_sockAccepted == ws::INVALID_SOCKET) {
        m_sockAccepted = ws::accept(m_sockListen, nullptr);
        if (m_sockAccepted != ws::INVALID_SOCKET) {
          m_bConnected = true;
        }
      } else {
        m_listEvents.AddString("Error:Klient je jiz pripojen");
      }
      break;
    case ws::FD_CLOSE:
      m_listEvents.AddString("FD_CLOSE obdrzeno");
      // Only the accepted client's close is acted on: a late notification for a socket already
      // closed may name a descriptor number that something else uses by now.
      if (sock == m_sockAccepted && sock != ws::INVALID_SOCKET) {
        ShowDisconnected();
        ws::closesocket(sock);
        m_sockAccepted = ws::INVALID_SOCKET;
      }
      break;
    default:
      break;
  }
}

void CConnectDlg::OnConnectSocket(WPARAM /*wParam*/, LPARAM lParam) {
  // A failed attempt carries its error; the timer's next tick tries again.
  if (ws::WSAGETSELECTERROR(lParam) != 0) {
    m_bAttemptFailed = true;
    return;
  }
  switch (ws::WSAGETSELECTEVENT(lParam)) {
    case ws::FD_CONNECT:
      m_listEvents.AddString("FD_CONNECT obdrzeno");
      m_bConnected = true;
      break;
    case ws::FD_CLOSE:
      m_listEvents.AddString("FD_CLOSE obdrzeno");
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
