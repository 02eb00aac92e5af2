// The connection dialog: what is happening in the player's words with a busy bar while the other
// machine is awaited, the server's own addresses to tell the other player, and on request the
// connection's state and the list of what the session reports; Ok once the connection stands and
// "Zrusit" at any time.
#include "net/connect_dlg.h"

#include "net/address_dlg.h"
#include "platform/prompts.h"
#include "platform/text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>

namespace gemino {

namespace {

constexpr const char* kTitle = QT_TRANSLATE_NOOP("gemino", "Dialog");
constexpr const char* kCancel = QT_TRANSLATE_NOOP("gemino", "Zrusit");
constexpr const char* kOk = QT_TRANSLATE_NOOP("gemino", "Ok");
constexpr const char* kStateDisconnected = QT_TRANSLATE_NOOP("gemino", "Spojeni: Rozpojeno");
constexpr const char* kStateConnected = QT_TRANSLATE_NOOP("gemino", "Spojeni: Spojeno");
constexpr const char* kServerWaits = QT_TRANSLATE_NOOP("gemino", "Server ceka na spojeni");
constexpr const char* kClientTries = QT_TRANSLATE_NOOP("gemino", "Client se zkousi pripojit.");
constexpr const char* kNoSocket = QT_TRANSLATE_NOOP("gemino", "Nepovedlo se vytvorit socket");
constexpr const char* kBindFailed =
    QT_TRANSLATE_NOOP("gemino", "Chyba při napojení naslouchacího socketu k rozsahu adres.");
// %s is the address as the player typed it.
constexpr const char* kConnectFailed =
    QT_TRANSLATE_NOOP("gemino", "Chyba při pokusu o spojení se vzdálenou stanicí %s");
constexpr const char* kAcceptReceived = QT_TRANSLATE_NOOP("gemino", "FD_ACCEPT obdrzeno");
constexpr const char* kAlreadyConnected =
    QT_TRANSLATE_NOOP("gemino", "Error:Klient je jiz pripojen");
constexpr const char* kCloseReceived = QT_TRANSLATE_NOOP("gemino", "FD_CLOSE obdrzeno");
constexpr const char* kConnectReceived = QT_TRANSLATE_NOOP("gemino", "FD_CONNECT obdrzeno");
constexpr const char* kConnectionLost =
    QT_TRANSLATE_NOOP("gemino", "The connection to the server was lost.");
constexpr const char* kGameFull =
    QT_TRANSLATE_NOOP("gemino", "The game on this server already has two players.");
constexpr const char* kPortInUseBox =
    QT_TRANSLATE_NOOP("gemino",
                      "Port %1 is in use by another program.\nThe game tries to listen on it again "
                      "every second, until it is free or you cancel.");
constexpr const char* kPortInUseState = QT_TRANSLATE_NOOP("gemino", "Port %1 in use");
constexpr const char* kPortFree =
    QT_TRANSLATE_NOOP("gemino", "Port %1 is free now: waiting for a client.");
constexpr const char* kLookingUp = QT_TRANSLATE_NOOP("gemino", "Looking up %1...");
constexpr const char* kTrying = QT_TRANSLATE_NOOP("gemino", "Trying %1");
constexpr const char* kNoSuchName = QT_TRANSLATE_NOOP("gemino", "No address found for %1");
// %1 is the name as the player typed it.
constexpr const char* kUnknownNameBox =
    QT_TRANSLATE_NOOP("gemino",
                      "The computer name %1 is unknown.\nCheck the name, or type the server's IP "
                      "address instead.");
constexpr const char* kDetails = QT_TRANSLATE_NOOP("gemino", "Details");
constexpr const char* kNone = QT_TRANSLATE_NOOP("gemino", "(none)");

// The status line.
constexpr const char* kStatusWaiting =
    QT_TRANSLATE_NOOP("gemino", "Waiting for the other player to join...");
constexpr const char* kOwnAddresses =
    QT_TRANSLATE_NOOP("gemino", "The other player types one of these as the server's address:");
// %1 is the server's address as the player typed it.
constexpr const char* kStatusConnecting = QT_TRANSLATE_NOOP("gemino", "Connecting to %1...");
constexpr const char* kStatusConnected =
    QT_TRANSLATE_NOOP("gemino", "Connected. Press OK to start the game.");
constexpr const char* kStatusPlayerLeft =
    QT_TRANSLATE_NOOP("gemino", "The other player left. Waiting for another player...");
constexpr const char* kStatusPortInUse =
    QT_TRANSLATE_NOOP("gemino", "Another program is using port %1. Trying again every second...");
constexpr const char* kStatusNoNetwork =
    QT_TRANSLATE_NOOP("gemino", "The network cannot be used on this computer.");
constexpr const char* kStatusUnreachable =
    QT_TRANSLATE_NOOP("gemino", "The server cannot be reached at this address.");
constexpr const char* kStatusUnknownName =
    QT_TRANSLATE_NOOP("gemino", "No computer of this name is known.");

constexpr int kTickMs = 1000;

// A text that names the game's port.
QString TrPort(const char* text) {
  return TrQ(text).arg(GAME_PORT);
}

}  // namespace

CConnectDlg::CConnectDlg(CNetSession& session, QWidget* parent)
    : QDialog(parent), m_session(session) {
  setWindowTitle(TrQ(kTitle));
  const std::vector<QString> buttons = WithAccessKeys({TrQ(kCancel), TrQ(kOk), TrQ(kDetails)});
  m_pCancel = new QPushButton(buttons[0], this);
  m_pOk = new QPushButton(buttons[1], this);
  m_pOk->setEnabled(false);
  // Enter takes the focused button, else Ok once it is enabled.
  m_pOk->setDefault(true);
  m_pDetailsButton = new QPushButton(buttons[2], this);
  m_pDetailsButton->setCheckable(true);
  m_pDetailsButton->setAutoDefault(false);

  m_pStatus = new QLabel(this);
  m_pStatus->setWordWrap(true);
  // Wide enough for an address typed in full; a longer status wraps.
  m_pStatus->setMinimumWidth(fontMetrics().averageCharWidth() * 48);
  m_pProgress = new QProgressBar(this);
  m_pProgress->setTextVisible(false);
  m_pAddressIntro = new QLabel(TrQ(kOwnAddresses), this);
  m_pAddressIntro->setWordWrap(true);
  m_pAddresses = new QLabel(this);
  // Selected and copied to pass on in a message.
  m_pAddresses->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  m_pAddresses->setIndent(fontMetrics().averageCharWidth() * 3);
  m_pAddressIntro->setBuddy(m_pAddresses);

  // The connection's state line and the session's own lines are for whoever wants to know more.
  m_pDetails = new QWidget(this);
  m_pState = new QLabel(TrQ(kStateDisconnected), m_pDetails);
  m_pEvents = new QListWidget(m_pDetails);
  m_pEvents->setMinimumSize(m_pEvents->fontMetrics().averageCharWidth() * 40,
                            m_pEvents->fontMetrics().lineSpacing() * 6);
  auto* details = new QVBoxLayout(m_pDetails);
  details->setContentsMargins(0, 0, 0, 0);
  details->addWidget(m_pState);
  details->addWidget(m_pEvents);
  m_pDetails->hide();
  for (QLabel* label : {m_pStatus, m_pAddressIntro, m_pAddresses, m_pState})
    label->setTextFormat(Qt::PlainText);

  auto* buttonRow = new QHBoxLayout;
  buttonRow->addWidget(m_pDetailsButton);
  buttonRow->addStretch(1);
  buttonRow->addWidget(m_pOk);
  buttonRow->addWidget(m_pCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pStatus);
  layout->addWidget(m_pProgress);
  layout->addWidget(m_pAddressIntro);
  layout->addWidget(m_pAddresses);
  layout->addLayout(buttonRow);
  layout->addWidget(m_pDetails);
  // The dialog takes the size of what it shows, growing with the details and shrinking without.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  if (m_session.IsServer()) {
    ShowOwnAddresses();
    SetStatus(TrQ(kStatusWaiting), true);
  } else {
    m_pAddressIntro->hide();
    m_pAddresses->hide();
    SetStatus(
        TrQ(kStatusConnecting).arg(QString::fromStdString(m_session.GetSetup().address).trimmed()),
        true);
  }

  setTabOrder(m_pCancel, m_pOk);
  setTabOrder(m_pOk, m_pDetailsButton);
  setTabOrder(m_pDetailsButton, m_pAddresses);
  setTabOrder(m_pAddresses, m_pEvents);
  m_pCancel->setFocus();

  connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_pDetailsButton, &QPushButton::toggled, m_pDetails, &QWidget::setVisible);
  connect(&m_tick, &platform::CTimer::timeout, this, &CConnectDlg::OnTick);
  connect(&m_session, &CNetSession::progress, this, &CConnectDlg::OnProgress);
}

CConnectDlg::~CConnectDlg() = default;

bool CConnectDlg::IsServerAddress(const std::string& strAddress) {
  return CNetSession::IsServerAddress(strAddress);
}

std::string CConnectDlg::AddressProblem(const std::string& strAddress) {
  // The address as text is shown, never interpreted: it is the one %s of the message.
  return TrArgs(kConnectFailed, {strAddress});
}

QString CConnectDlg::UnknownName(const std::string& strName) {
  return TrQ(kUnknownNameBox).arg(QString::fromStdString(strName).trimmed());
}

void CConnectDlg::ShowOwnAddresses() {
  // What Show IP Address shows, which that menu item cannot while this dialog is open. A host
  // name that does not resolve still leaves the interfaces' addresses.
  LocalAddresses found;
  LookUpLocalAddresses(found);
  QStringList lines;
  if (!found.hostName.empty()) lines << QString::fromStdString(found.hostName);
  for (const auto* group : {&found.addresses, &found.ipv6})
    for (const std::string& address : *group) lines << QString::fromStdString(address);
  m_pAddresses->setText(lines.isEmpty() ? TrQ(kNone) : lines.join(QLatin1Char('\n')));
}

void CConnectDlg::SetStatus(const QString& text, bool busy) {
  m_pStatus->setText(text);
  // A bar without a range moves to and fro on its own; otherwise it is full once connected.
  if (busy) {
    m_pProgress->setRange(0, 0);
  } else {
    m_pProgress->setRange(0, 1);
    m_pProgress->setValue(m_bConnected ? 1 : 0);
  }
}

void CConnectDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (m_bStarted || event->spontaneous()) return;
  m_bStarted = true;
  // From the dialog's own run, so that whatever the session has to say (a box among it) comes
  // over the dialog shown.
  QTimer::singleShot(0, this, [this] {
    if (isVisible()) Start();
  });
}

void CConnectDlg::Start() {
  // Ticking from before the session's own retries, the tick of a second comes first: a
  // connection that a retry starts is never shown within the same tick.
  m_tick.Start(kTickMs);
  if (!m_session.Start()) m_tick.Stop();
}

void CConnectDlg::AddEvent(const QString& line) {
  m_pEvents->addItem(line);
}

void CConnectDlg::Tell(const QString& text, bool warning) {
  platform::ShowMessage({text, QString(),
                         warning ? platform::MessageKind::Warning : platform::MessageKind::Plain,
                         false, this});
}

void CConnectDlg::ShowDisconnected() {
  m_bConnected = false;
  m_pOk->setEnabled(false);
  m_pState->setText(TrQ(kStateDisconnected));
  // A server waits for the next client; a client has nothing more to try.
  if (m_session.IsServer()) {
    SetStatus(TrQ(kStatusPlayerLeft), true);
  } else {
    SetStatus(TrQ(kConnectionLost), false);
  }
}

void CConnectDlg::OnProgress(NetEvent event, const QString& detail) {
  switch (event) {
    case NetEvent::ServerWaiting:
      AddEvent(TrQ(kServerWaits));
      break;
    case NetEvent::PortInUse:
      m_pState->setText(TrPort(kPortInUseState));
      SetStatus(TrPort(kStatusPortInUse), true);
      Tell(TrPort(kPortInUseBox), true);
      break;
    case NetEvent::PortFree:
      m_pState->setText(TrQ(kStateDisconnected));
      SetStatus(TrQ(kStatusWaiting), true);
      AddEvent(TrPort(kPortFree));
      break;
    case NetEvent::ListenFailed:
      // The dialog stays, with nothing listening: the player leaves with "Zrusit".
      SetStatus(TrQ(kStatusNoNetwork), false);
      Tell(TrQ(kBindFailed), false);
      break;
    case NetEvent::ClientArrived:
      AddEvent(TrQ(kAcceptReceived));
      break;
    case NetEvent::ClientRefused:
      AddEvent(TrQ(kAlreadyConnected));
      break;
    case NetEvent::ClientTrying:
      AddEvent(TrQ(kClientTries));
      break;
    case NetEvent::NoSocket:
      SetStatus(TrQ(kStatusNoNetwork), false);
      AddEvent(TrQ(kNoSocket));
      break;
    case NetEvent::LookingUp:
      AddEvent(TrQ(kLookingUp).arg(detail));
      break;
    case NetEvent::NoSuchName:
      m_bUnknownName = true;
      AddEvent(TrQ(kNoSuchName).arg(detail));
      break;
    case NetEvent::Trying:
      AddEvent(TrQ(kTrying).arg(detail));
      break;
    case NetEvent::Unreachable: {
      // Nothing will be tried, so nothing moves.
      m_tick.Stop();
      const std::string& address = m_session.GetSetup().address;
      SetStatus(TrQ(m_bUnknownName ? kStatusUnknownName : kStatusUnreachable), false);
      Tell(m_bUnknownName ? UnknownName(address) : QString::fromStdString(AddressProblem(address)),
           false);
      break;
    }
    case NetEvent::Connected:
      if (!m_session.IsServer()) AddEvent(TrQ(kConnectReceived));
      m_bConnected = true;
      break;
    case NetEvent::Disconnected:
      AddEvent(TrQ(kCloseReceived));
      // A client does not try again; only "Zrusit" is left.
      if (!m_session.IsServer()) AddEvent(TrQ(kConnectionLost));
      ShowDisconnected();
      break;
    case NetEvent::GameFull:
      // Nothing will be tried, so nothing moves; the player leaves with "Zrusit".
      m_tick.Stop();
      AddEvent(TrQ(kGameFull));
      ShowDisconnected();
      Tell(TrQ(kGameFull), false);
      break;
  }
}

void CConnectDlg::OnTick() {
  // Ok comes with the tick after the connection, not at once, and the status with it.
  if (m_bConnected && !m_pOk->isEnabled()) {
    m_pState->setText(TrQ(kStateConnected));
    m_pOk->setEnabled(true);
    SetStatus(TrQ(kStatusConnected), false);
  }
}

}  // namespace gemino
