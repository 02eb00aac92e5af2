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

  // A connection stands (Ok follows at the next tick).
  bool IsConnected() const { return m_bConnected; }
  CNetSession& Session() const { return m_session; }

  QListWidget& Events() const { return *m_pEvents; }
  QProgressBar& Progress() const { return *m_pProgress; }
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
  void Tell(const QString& text, bool warning);

  CNetSession& m_session;
  platform::CTimer m_tick;
  bool m_bStarted = false;
  bool m_bConnected = false;
  QProgressBar* m_pProgress = nullptr;
  QLabel* m_pState = nullptr;
  QListWidget* m_pEvents = nullptr;
  QPushButton* m_pOk = nullptr;
  QPushButton* m_pCancel = nullptr;
};

}  // namespace gemino
