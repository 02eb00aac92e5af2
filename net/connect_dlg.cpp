// The connection dialog: listening and accepting on the server, connecting and retrying on the
// client, with a moving progress bar, the connection state and a list of events.
#include "net/connect_dlg.h"

#include "net/discovery.h"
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

// Seconds an attempt may go unanswered before the next of several addresses is tried: an address
// that drops packets silently would otherwise hold the loop for the system's whole TCP timeout.
constexpr int kTicksPerSilentAttempt = 3;
constexpr const char* kLookingUp = QT_TRANSLATE_NOOP("gemino", "Looking up %1...");
constexpr const char* kTrying = QT_TRANSLATE_NOOP("gemino", "Trying %1");
constexpr const char* kNoSuchName = QT_TRANSLATE_NOOP("gemino", "No address found for %1");

// A text that names the game's port.
std::string TrPort(const char* text) {
  return TrQ(text).arg(GAME_PORT).toStdString();
}

// A text with one place for an address or a name, shown as typed.
std::string TrWith(const char* text, const std::string& arg) {
  return TrQ(text).arg(QString::fromStdString(arg)).toStdString();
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
  if (m_sockListen == ws::INVALID_SOCKET) {
    // One dual-stack socket takes IPv4 and IPv6 clients.
    m_sockListen = ws::socket(ws::kAfInet6, ws::kSockStream, 0);
    m_bListenIPv6 = m_sockListen != ws::INVALID_SOCKET;
    if (!m_bListenIPv6) m_sockListen = ws::socket(ws::kAfInet, ws::kSockStream, 0);
    if (m_sockListen == ws::INVALID_SOCKET) {
      MessageBox(Tr(kBindFailed).c_str());
      return ListenResult::Failed;
    }
  }
  ws::SOCKADDR_IN local{};
  local.sin_family = ws::kAfInet;
  local.sin_addr = ws::htonl(ws::kInaddrAny);
  local.sin_port = ws::htons(GAME_PORT);
  int bound = ws::SOCKET_ERROR;
  if (m_bListenIPv6) {
    ws::SOCKADDR_IN6 any6{};
    any6.sin6_family = ws::kAfInet6;
    any6.sin6_port = ws::htons(GAME_PORT);
    bound = ws::bind(m_sockListen, &any6);
    if (bound != 0 && ws::WSAGetLastError() != ws::WSAEADDRINUSE) {
      // A system with IPv6 switched off serves IPv4 clients only.
      ws::closesocket(m_sockListen);
      m_bListenIPv6 = false;
      m_sockListen = ws::socket(ws::kAfInet, ws::kSockStream, 0);
      bound =
          m_sockListen == ws::INVALID_SOCKET ? ws::SOCKET_ERROR : ws::bind(m_sockListen, &local);
    }
  } else {
    bound = ws::bind(m_sockListen, &local);
  }
  if (bound != 0) {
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
  if (ws::listen(m_sockListen, kListenBacklog) == 0) {
    m_pAdvertiser =
        std::make_unique<discovery::GameAdvertiser>(m_strPlayerName, m_strCardSet, GAME_PORT);
  }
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
  return ParseNumericAddress(strAddress, GAME_PORT).has_value() || CouldBeHostName(strAddress);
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

  if (ws::WSAAsyncSelect(m_sockClient, this, WM_CONNECT_SOCKET, ws::FD_CONNECT | ws::FD_CLOSE) ==
      ws::SOCKET_ERROR) {
    MessageBox(Tr(kConnectSelectFailed).c_str());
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
  Events().AddString(TrWith(kLookingUp, m_strAddress));
  m_lookup.Start(m_strAddress, GAME_PORT,
                 [this](std::vector<PeerAddress> found) { OnAddressesFound(std::move(found)); });
  return true;
}

void CConnectDlg::ShowConnectFailed() {
  // The address as text is shown, never interpreted: it is the one %s of the message.
  MessageBox(AddressProblem(m_strAddress).c_str());
}

void CConnectDlg::OnAddressesFound(std::vector<PeerAddress> addresses) {
  if (addresses.empty()) {
    // As with an address that is no address at all: nothing will be tried, nothing moves.
    KillTimer(TIMER_CONNECT);
    Events().AddString(TrWith(kNoSuchName, m_strAddress));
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
  if (m_addresses.size() > 1) Events().AddString(TrWith(kTrying, target.text));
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
  int pos = Progress().GetPos() + 10;
  if (pos > 100) {
    pos = 0;
  }
  Progress().SetPos(pos);

  if (m_bServer && m_bPortInUse) {
    RetryListen();
  }
  // While an attempt is under way this waits; after a failed one it starts the next.
  if (!m_bServer && !m_bConnected && m_bAttemptFailed) {
    ConnectNext();
  } else if (!m_bServer && !m_bConnected && m_addresses.size() > 1 &&
             ++m_nAttemptTicks >= kTicksPerSilentAttempt) {
    AbandonAttempt();
    ConnectNext();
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
        m_bAttemptFailed = true;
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
