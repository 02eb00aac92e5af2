// The main window: menu, accelerator, tool bar and status bar around the game view.
#pragma once

#include "game/game_view.h"
#include "game/saved_game.h"

#include <QMainWindow>
#include <QMargins>

#include <array>

class QAction;
class QLabel;
class QToolBar;

namespace gemino {

// The window's outer size at start-up where the screen has the room; a smaller screen's available
// area is filled instead.
constexpr int FRAME_WIDTH = 960;
constexpr int FRAME_HEIGHT = 655;
// The smallest it can be dragged to: well inside an 800 x 600 screen with its panels, and still
// large enough to tell the cards apart.
constexpr int MIN_FRAME_WIDTH = 480;
constexpr int MIN_FRAME_HEIGHT = 360;

// What the menus and the tool bar offer. Cut, Copy, Paste and Print have nothing to act on in a
// game: their buttons stay disabled.
enum class Command {
  NewGame,
  BestResults,
  Exit,
  Chat,
  ShowAddress,
  About,
  Cut,
  Copy,
  Paste,
  Print,
  HowToPlay,
  FullScreen,
  Preferences,
  Statistics,
  Count  // not a command: how many there are
};

// The status bar's panes: the prompt of the command pointed at (else "Ready"), then the lock keys.
enum class StatusPane { Message, CapsLock, NumLock, ScrollLock };

class CMainFrame : public QMainWindow {
  Q_OBJECT

 public:
  // The board shows the store's pictures; without one, blank places.
  explicit CMainFrame(CCardStore* cards = nullptr, QWidget* parent = nullptr);
  ~CMainFrame() override;

  CGameView& GetView() { return *m_pView; }
  // The command's menu item or tool bar button (both share it).
  QAction& Action(Command command) const;
  QToolBar& GetToolBar() const { return *m_pToolBar; }
  QString PaneText(StatusPane pane) const;
  // The program's first game: the game kept when the window last closed, if the player wants to
  // go on with it, else the last confirmed choice. A kept game that cannot be played is set aside
  // and told.
  void StartFirstGame();
  // Keeps the game on the board for the next start, where it can be kept; empty when kept or
  // nothing is to be kept, else why it could not be written.
  QString KeepGame();

 protected:
  bool event(QEvent* event) override;
  // A game in progress is given up only once the player has confirmed it; the window's size and
  // state are then kept for the next start.
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void CreateMenus();
  void CreateToolBar();
  void CreateStatusBar();
  QAction* MakeAction(Command command, const char* text);
  // The indicators show the locks that are on, where the windowing system tells them.
  void RefreshIndicators();
  // Sizes are the window's outer ones, as the windowing system counts them: once it tells the
  // frame's margins, the inner size and the minimum are corrected by them.
  void ApplyOuterSize();
  void ShowIdlePrompt();
  void OnAbout();
  void OnHowToPlay();
  // Game, Preferences: what the player chooses applies from the next move on and is kept.
  void OnPreferences();
  void ToggleFullScreen();
  // Goes on with the kept game; false when there is none to go on with.
  bool ResumeKeptGame();
  // True when nothing is lost by closing (a game kept for later included), or the player agreed
  // to lose it.
  bool ConfirmClose();
  // The size and maximised state of the last run, fitted into the screen's available area.
  void RestorePlacement();
  void SavePlacement() const;

  CGameView* m_pView;
  QToolBar* m_pToolBar = nullptr;
  std::array<QAction*, static_cast<std::size_t>(Command::Count)> m_actions{};
  std::array<QLabel*, 4> m_panes{};
  QMargins m_appliedMargins;
  // The outer size the window opened at, corrected by the frame's margins once they are known;
  // invalid when it opened at a remembered size.
  QSize m_firstOuter;
  // Maximised when full screen was entered, so leaving it and the next start come back to it.
  bool m_bMaximizedBeforeFullScreen = false;
  CSavedGameFile m_savedGame;
  // The kept game is coming back: its deal replaces no game worth keeping.
  bool m_bResuming = false;
};

}  // namespace gemino
