// The modal dialog that shows a network game's connection being made: the server waiting for its
// client, or the client trying to reach the server every second, until Ok or "Zrusit".
#pragma once

#include "net/session.h"
#include "platform/timer.h"

#include <QDialog>

#include <string>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QWidget;

namespace gemino {

class CConnectDlg : public QDialog {
  Q_OBJECT
 public:
  // The session is set up (Prepare) and is started once the dialog shows.
  explicit CConnectDlg(CNetSession& session, QWidget* parent = nullptr);
  ~CConnectDlg() override;

  // Whether the text names a server the client can try to reach.
  static bool IsServerAddress(const std::string& strAddress);
  // The message that a server address cannot be reached, naming the address as typed.
  static std::string AddressProblem(const std::string& strAddress);
  // The message that no computer of the typed name is known, naming it as typed.
  static QString UnknownName(const std::string& strName);

  // A connection stands (Ok follows at the next tick).
  bool IsConnected() const { return m_bConnected; }
  CNetSession& Session() const { return m_session; }

  // What is happening, in the player's words.
  QLabel& Status() const { return *m_pStatus; }
  // Busy (no range) while waiting for the other machine.
  QProgressBar& Progress() const { return *m_pProgress; }
  // The server's own host name and addresses, to tell the other player; empty on a client.
  QLabel& OwnAddresses() const { return *m_pAddresses; }
  // Shows and hides the details: the connection's state and the list of what the session reports.
  QPushButton& DetailsButton() const { return *m_pDetailsButton; }
  QWidget& Details() const { return *m_pDetails; }
  QListWidget& Events() const { return *m_pEvents; }
  QLabel& State() const { return *m_pState; }
  QPushButton& OkButton() const { return *m_pOk; }
  QPushButton& CancelButton() const { return *m_pCancel; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Start();
  void OnProgress(NetEvent event, const QString& detail);
  void OnTick();
  void AddEvent(const QString& line);
  void ShowDisconnected();
  void ShowOwnAddresses();
  // The status line, and whether the bar shows that something is awaited.
  void SetStatus(const QString& text, bool busy);
  void Tell(const QString& text, bool warning);

  CNetSession& m_session;
  platform::CTimer m_tick;
  bool m_bStarted = false;
  bool m_bConnected = false;
  bool m_bUnknownName = false;  // the name typed gave no address
  QLabel* m_pStatus = nullptr;
  QProgressBar* m_pProgress = nullptr;
  QLabel* m_pAddressIntro = nullptr;
  QLabel* m_pAddresses = nullptr;
  QPushButton* m_pDetailsButton = nullptr;
  QWidget* m_pDetails = nullptr;
  QLabel* m_pState = nullptr;
  QListWidget* m_pEvents = nullptr;
  QPushButton* m_pOk = nullptr;
  QPushButton* m_pCancel = nullptr;
};

}  // namespace gemino
