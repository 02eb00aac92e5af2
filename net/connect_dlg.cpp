// The connection dialog: a moving progress bar, the connection's state and a list of what the
// session reports, with Ok once the connection stands and "Zrusit" at any time.
#include "net/connect_dlg.h"

#include "platform/prompts.h"
#include "platform/text.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

namespace gemino {

namespace {

constexpr const char* kTitle = QT_TRANSLATE_NOOP("gemino", "Dialog");
constexpr const char* kCancel = QT_TRANSLATE_NOOP("gemino", "Zrusit");
constexpr const char* kOk = QT_TRANSLATE_NOOP("gemino", "Ok");
constexpr const char* kWaiting = QT_TRANSLATE_NOOP("gemino", "Cekame na spojeni");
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

constexpr int kTickMs = 1000;
constexpr int kFirstPosition = 10;
constexpr int kStep = 10;

// A text that names the game's port.
QString TrPort(const char* text) {
  return TrQ(text).arg(GAME_PORT);
}

}  // namespace

CConnectDlg::CConnectDlg(CNetSession& session, QWidget* parent)
    : QDialog(parent), m_session(session) {
  setWindowTitle(TrQ(kTitle));
  const std::vector<QString> buttons = WithAccessKeys({TrQ(kCancel), TrQ(kOk)});
  m_pCancel = new QPushButton(buttons[0], this);
  m_pOk = new QPushButton(buttons[1], this);
  m_pOk->setEnabled(false);
  // Enter takes the focused button, else Ok once it is enabled.
  m_pOk->setDefault(true);
  m_pProgress = new QProgressBar(this);
  m_pProgress->setTextVisible(false);
  m_pProgress->setRange(0, 100);
  m_pProgress->setValue(kFirstPosition);
  auto* waiting = new QLabel(TrQ(kWaiting), this);
  m_pState = new QLabel(TrQ(kStateDisconnected), this);
  m_pEvents = new QListWidget(this);
  for (QLabel* label : {waiting, m_pState}) label->setTextFormat(Qt::PlainText);

  auto* grid = new QGridLayout(this);
  grid->addWidget(m_pProgress, 0, 0);
  grid->addWidget(m_pCancel, 0, 1);
  grid->addWidget(waiting, 1, 0);
  grid->addWidget(m_pOk, 1, 1);
  grid->addWidget(m_pState, 2, 0, 1, 2);
  grid->addWidget(m_pEvents, 3, 0, 1, 2);
  grid->setColumnStretch(0, 1);
  grid->setRowStretch(3, 1);
  // Room for a few events of an address's length; the dialog grows only when the player wants.
  m_pEvents->setMinimumSize(m_pEvents->fontMetrics().averageCharWidth() * 40,
                            m_pEvents->fontMetrics().lineSpacing() * 4);
  resize(grid->minimumSize());
  setTabOrder(m_pCancel, m_pOk);
  setTabOrder(m_pOk, m_pEvents);
  m_pCancel->setFocus();

  connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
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
}

void CConnectDlg::OnProgress(NetEvent event, const QString& detail) {
  switch (event) {
    case NetEvent::ServerWaiting:
      AddEvent(TrQ(kServerWaits));
      break;
    case NetEvent::PortInUse:
      m_pState->setText(TrPort(kPortInUseState));
      Tell(TrPort(kPortInUseBox), true);
      break;
    case NetEvent::PortFree:
      m_pState->setText(TrQ(kStateDisconnected));
      AddEvent(TrPort(kPortFree));
      break;
    case NetEvent::ListenFailed:
      // The dialog stays, with nothing listening: the player leaves with "Zrusit".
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
      AddEvent(TrQ(kNoSocket));
      break;
    case NetEvent::LookingUp:
      AddEvent(TrQ(kLookingUp).arg(detail));
      break;
    case NetEvent::NoSuchName:
      AddEvent(TrQ(kNoSuchName).arg(detail));
      break;
    case NetEvent::Trying:
      AddEvent(TrQ(kTrying).arg(detail));
      break;
    case NetEvent::Unreachable:
      // Nothing will be tried, so nothing moves.
      m_tick.Stop();
      Tell(QString::fromStdString(AddressProblem(m_session.GetSetup().address)), false);
      break;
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
  int position = m_pProgress->value() + kStep;
  if (position > m_pProgress->maximum()) position = 0;
  m_pProgress->setValue(position);
  // Ok comes with the tick after the connection, not at once.
  if (m_bConnected) {
    m_pState->setText(TrQ(kStateConnected));
    m_pOk->setEnabled(true);
  }
}

}  // namespace gemino
