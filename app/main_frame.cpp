// The main window: its menus, tool bar and status bar, its size, and the About box.
#include "app/main_frame.h"

#include "app/about_dlg.h"
#include "app/how_to_play_dlg.h"
#include "app/lock_keys.h"
#include "game/preferences_dlg.h"
#include "core/match.h"
#include "platform/prompts.h"
#include "platform/text.h"
#include "res/game_resources.h"
#include "storage/profile.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QStyleOption>
#include <QToolBar>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <png.h>

#include <algorithm>
#include <vector>

namespace gemino {
namespace {

constexpr const char* kGameMenu = QT_TRANSLATE_NOOP("gemino", "&Game");
constexpr const char* kViewMenu = QT_TRANSLATE_NOOP("gemino", "&View");
constexpr const char* kHelpMenu = QT_TRANSLATE_NOOP("gemino", "&Help");
constexpr const char* kNewGame = QT_TRANSLATE_NOOP("gemino", "New Game...\tCtrl+N");
constexpr const char* kBestResults = QT_TRANSLATE_NOOP("gemino", "Best Results...");
constexpr const char* kPreferences = QT_TRANSLATE_NOOP("gemino", "Preferences...");
constexpr const char* kPreferencesNotSaved = QT_TRANSLATE_NOOP(
    "gemino", "The preferences could not be saved. They apply until gemino is closed.");
constexpr const char* kStatistics = QT_TRANSLATE_NOOP("gemino", "Statistics...");
constexpr const char* kExit = QT_TRANSLATE_NOOP("gemino", "Exit\tAlt+F4");
constexpr const char* kChat = QT_TRANSLATE_NOOP("gemino", "Chat...");
constexpr const char* kShowAddress = QT_TRANSLATE_NOOP("gemino", "Show IP Address...");
constexpr const char* kAbout = QT_TRANSLATE_NOOP("gemino", "&About gemino...");
constexpr const char* kReady = QT_TRANSLATE_NOOP("gemino", "Ready");
constexpr const char* kCapsLock = QT_TRANSLATE_NOOP("gemino", "CAP");
constexpr const char* kNumLock = QT_TRANSLATE_NOOP("gemino", "NUM");
constexpr const char* kScrollLock = QT_TRANSLATE_NOOP("gemino", "SCRL");
constexpr const char* kHowToPlay = QT_TRANSLATE_NOOP("gemino", "How to Play\tF1");
constexpr const char* kFullScreen = QT_TRANSLATE_NOOP("gemino", "Full Screen\tF11");
constexpr const char* kLeaveNetworkGame =
    QT_TRANSLATE_NOOP("gemino", "Leave the network game? It ends for your partner too.");
constexpr const char* kLeaveGame =
    QT_TRANSLATE_NOOP("gemino", "A game is in progress. Quit anyway? The game will be lost.");
constexpr const char* kContinueGame = QT_TRANSLATE_NOOP("gemino", "Continue the last game?");
// %1 is the file, %2 why it could not be written.
constexpr const char* kNotKept = QT_TRANSLATE_NOOP(
    "gemino", "The game could not be kept in %1 (%2). Quit anyway? The game will be lost.");

// Where the window's size and state are kept between runs.
constexpr const char* kWindowSection = "Window";
constexpr const char* kWidth = "Width";
constexpr const char* kHeight = "Height";
constexpr const char* kMaximized = "Maximized";

// A command's prompt in the status bar, a line break, then its tool tip. New Game, Best Results,
// Statistics, Chat, Show IP Address and Print have none.
const char* CommandHelp(Command command) {
  switch (command) {
    case Command::Copy:
      return QT_TRANSLATE_NOOP("gemino", "Copy the selection and put it on the Clipboard\nCopy");
    case Command::Cut:
      return QT_TRANSLATE_NOOP("gemino", "Cut the selection and put it on the Clipboard\nCut");
    case Command::Paste:
      return QT_TRANSLATE_NOOP("gemino", "Insert Clipboard contents\nPaste");
    case Command::About:
      return QT_TRANSLATE_NOOP("gemino",
                               "Display program information, version number and copyright\nAbout");
    case Command::Exit:
      return QT_TRANSLATE_NOOP("gemino", "Quit the application; prompts to save documents\nExit");
    case Command::HowToPlay:
      return QT_TRANSLATE_NOOP("gemino", "Show the rules of the game\nHow to Play");
    case Command::FullScreen:
      return QT_TRANSLATE_NOOP("gemino",
                               "Show the game on the whole screen, or leave it\nFull Screen");
    default:
      return nullptr;
  }
}

// PNG bytes as an image, null if they are not a PNG. libpng reads them: Qt's image reader, even
// when told the format, first loads every image-format plugin to ask whether it reads it, which
// costs the start-up a millisecond and the process those plugins' libraries.
QImage DecodePng(std::span<const unsigned char> bytes) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) == 0) return {};
  png.format = PNG_FORMAT_RGBA;
  QImage image(static_cast<int>(png.width), static_cast<int>(png.height), QImage::Format_RGBA8888);
  // One byte per component: the row stride in components is the line's length in bytes.
  if (image.isNull() ||
      png_image_finish_read(&png, nullptr, image.bits(),
                            static_cast<png_int_32>(image.bytesPerLine()), nullptr) == 0) {
    png_image_free(&png);
    return {};
  }
  return image;
}

QIcon ButtonIcon(res::ToolButton button) {
  QImage image(res::kButtonWidth, res::kButtonHeight, QImage::Format_ARGB32);
  const auto rows = res::ButtonArt(button);
  for (int y = 0; y < res::kButtonHeight; ++y) {
    for (int x = 0; x < res::kButtonWidth; ++x) {
      const long rgb = res::ArtRgb(rows[static_cast<std::size_t>(y)][x]);
      image.setPixel(x, y, rgb < 0 ? qRgba(0, 0, 0, 0) : (0xFF000000u | static_cast<QRgb>(rgb)));
    }
  }
  return QIcon(QPixmap::fromImage(image));
}

bool IsLockKey(int key) {
  return key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock;
}

// A tool bar that draws its background once per look. Styles paint it as a gradient, computed
// pixel by pixel, and a top-level window's resize repaints it whole at every step of a drag
// although it looks the same: the cached picture is then only copied.
class CToolBar : public QToolBar {
 public:
  using QToolBar::QToolBar;

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (isWindow()) {
      QToolBar::paintEvent(event);
      return;
    }
    QStyleOptionToolBar opt;
    initStyleOption(&opt);
    QStyleOptionToolBar handle = opt;
    handle.rect = style()->subElementRect(QStyle::SE_ToolBarHandle, &opt, this);
    const qreal ratio = devicePixelRatioF();
    const Look look{size(),
                    ratio,
                    opt.state,
                    opt.features,
                    opt.toolBarArea,
                    opt.positionOfLine,
                    opt.positionWithinLine,
                    palette().cacheKey(),
                    style()};
    if (m_picture.isNull() || !(look == m_look)) {
      m_look = look;
      m_picture = QPixmap((QSizeF(size()) * ratio).toSize());
      m_picture.setDevicePixelRatio(ratio);
      QPainter p(&m_picture);
      p.fillRect(opt.rect, palette().window());
      style()->drawControl(QStyle::CE_ToolBar, &opt, &p, this);
      if (handle.rect.isValid()) {
        style()->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &handle, &p, this);
      }
    }
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
  }

 private:
  struct Look {
    QSize size;
    qreal ratio = 0;
    QStyle::State state;
    QStyleOptionToolBar::ToolBarFeatures features;
    Qt::ToolBarArea area = Qt::NoToolBarArea;
    QStyleOptionToolBar::ToolBarPosition line = QStyleOptionToolBar::OnlyOne;
    QStyleOptionToolBar::ToolBarPosition inLine = QStyleOptionToolBar::OnlyOne;
    qint64 palette = 0;
    const QStyle* style = nullptr;
    bool operator==(const Look&) const = default;
  };
  Look m_look;
  QPixmap m_picture;
};

}  // namespace

CMainFrame::CMainFrame(CCardStore* cards, QWidget* parent)
    : QMainWindow(parent), m_pView(new CGameView(cards, this)) {
  m_pView->Controller().SetPreferences(LoadPreferences());
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(platform::ApplicationTitle());
  if (const QImage icon = DecodePng(res::IconPng()); !icon.isNull())
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon)));
  setCentralWidget(m_pView);
  CreateMenus();
  CreateToolBar();
  CreateStatusBar();
  setMinimumSize(MIN_FRAME_WIDTH, MIN_FRAME_HEIGHT);
  RestorePlacement();
  // A kept game is one to come back to only until another game takes its place or it ends.
  const CGameController& game = m_pView->Controller();
  connect(&game, &CGameController::dealt, this, [this] {
    if (!m_bResuming) m_savedGame.Remove();
  });
  connect(&game, &CGameController::scoresChanged, this, [this] {
    const CMatch* match = m_pView->Controller().GetMatch();
    if (match != nullptr && match->GetPhase() == Phase::Over) m_savedGame.Remove();
  });
}

CMainFrame::~CMainFrame() = default;

QAction* CMainFrame::MakeAction(Command command, const char* text) {
  auto* action = new QAction(text != nullptr ? TrQ(text) : QString(), this);
  if (const char* help = CommandHelp(command)) {
    const QString both = TrQ(help);
    const qsizetype lineBreak = both.indexOf(QLatin1Char('\n'));
    action->setStatusTip(both.left(lineBreak));
    action->setToolTip(lineBreak < 0 ? QString() : both.mid(lineBreak + 1));
  } else {
    action->setToolTip(QString());
  }
  m_actions[static_cast<std::size_t>(command)] = action;
  return action;
}

void CMainFrame::CreateMenus() {
  MakeAction(Command::NewGame, kNewGame);
  MakeAction(Command::BestResults, kBestResults);
  // The desktop's own key for preferences, where it has one; the menu shows it.
  MakeAction(Command::Preferences, kPreferences)->setShortcuts(QKeySequence::Preferences);
  MakeAction(Command::Statistics, kStatistics);
  MakeAction(Command::Exit, kExit);
  MakeAction(Command::Chat, kChat);
  MakeAction(Command::ShowAddress, kShowAddress);
  MakeAction(Command::About, kAbout);
  MakeAction(Command::HowToPlay, kHowToPlay);
  MakeAction(Command::FullScreen, kFullScreen)->setCheckable(true);
  connect(&Action(Command::NewGame), &QAction::triggered, m_pView, &CGameView::OnNewGame);
  connect(&Action(Command::BestResults), &QAction::triggered, m_pView, &CGameView::OnBestResults);
  connect(&Action(Command::Preferences), &QAction::triggered, this, &CMainFrame::OnPreferences);
  connect(&Action(Command::Statistics), &QAction::triggered, m_pView, &CGameView::OnStatistics);
  connect(&Action(Command::Exit), &QAction::triggered, this, &QWidget::close);
  connect(&Action(Command::Chat), &QAction::triggered, m_pView, &CGameView::OnViewChat);
  connect(&Action(Command::ShowAddress), &QAction::triggered, m_pView, &CGameView::OnShowAddress);
  connect(&Action(Command::About), &QAction::triggered, this, &CMainFrame::OnAbout);
  connect(&Action(Command::HowToPlay), &QAction::triggered, this, &CMainFrame::OnHowToPlay);
  connect(&Action(Command::FullScreen), &QAction::triggered, this, &CMainFrame::ToggleFullScreen);

  const std::vector<std::pair<const char*, std::vector<Command>>> menus = {
      {kGameMenu,
       {Command::NewGame, Command::BestResults, Command::Statistics, Command::Preferences,
        Command::Exit}},
      {kViewMenu, {Command::Chat, Command::FullScreen}},
      {kHelpMenu, {Command::HowToPlay, Command::ShowAddress, Command::About}},
  };
  std::vector<QString> titles;
  for (const auto& menu : menus) titles.push_back(TrQ(menu.first));
  titles = WithAccessKeys(titles);
  for (std::size_t i = 0; i < menus.size(); ++i) {
    QMenu* menu = menuBar()->addMenu(titles[i]);
    // Each menu's items get access keys of their own among themselves.
    std::vector<QString> texts;
    for (Command command : menus[i].second) texts.push_back(Action(command).text());
    texts = WithAccessKeys(texts);
    for (std::size_t j = 0; j < menus[i].second.size(); ++j) {
      const Command command = menus[i].second[j];
      // The game ends here; Exit stands apart from what starts or shows one.
      if (command == Command::Exit) menu->addSeparator();
      Action(command).setText(texts[j]);
      menu->addAction(&Action(command));
    }
    connect(menu, &QMenu::aboutToHide, this, &CMainFrame::ShowIdlePrompt);
  }

  // Ctrl+N reaches the game from any of the program's windows (the chat's too), unless a box or a
  // modal dialog waits for the player. The menu shows the key from its text.
  auto* newGame = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this);
  newGame->setContext(Qt::ApplicationShortcut);
  connect(newGame, &QShortcut::activated, this, [this] {
    if (!platform::ModalRunning()) Action(Command::NewGame).trigger();
  });
  // F1 and F11 act on the main window alone; the menu shows the keys from their texts.
  const std::pair<Qt::Key, Command> windowKeys[] = {{Qt::Key_F1, Command::HowToPlay},
                                                    {Qt::Key_F11, Command::FullScreen}};
  for (const auto& [key, command] : windowKeys) {
    auto* shortcut = new QShortcut(QKeySequence(key), this);
    connect(shortcut, &QShortcut::activated, &Action(command), &QAction::trigger);
  }
}

void CMainFrame::CreateToolBar() {
  m_pToolBar = new CToolBar(this);
  m_pToolBar->setObjectName(QStringLiteral("toolbar"));
  // The gripper: the bar can be dragged to any side or left floating.
  m_pToolBar->setMovable(true);
  m_pToolBar->setFloatable(true);
  m_pToolBar->setIconSize(QSize(res::kButtonWidth, res::kButtonHeight));
  const std::pair<Command, res::ToolButton> buttons[] = {
      {Command::Cut, res::ToolButton::Cut},     {Command::Copy, res::ToolButton::Copy},
      {Command::Paste, res::ToolButton::Paste}, {Command::Print, res::ToolButton::Print},
      {Command::About, res::ToolButton::About},
  };
  for (const auto& [command, picture] : buttons) {
    if (command == Command::Print || command == Command::About) m_pToolBar->addSeparator();
    QAction* action = m_actions[static_cast<std::size_t>(command)];
    if (action == nullptr) {
      action = MakeAction(command, nullptr);
      action->setEnabled(false);
    }
    action->setIcon(ButtonIcon(picture));
    m_pToolBar->addAction(action);
  }
  // The About item's text is the menu's; its button shows the picture alone.
  addToolBar(Qt::TopToolBarArea, m_pToolBar);
}

void CMainFrame::CreateStatusBar() {
  QStatusBar* bar = statusBar();
  const char* indicators[] = {kCapsLock, kNumLock, kScrollLock};
  m_panes[0] = new QLabel(TrQ(kReady), bar);
  m_panes[0]->setTextFormat(Qt::PlainText);
  bar->addWidget(m_panes[0], 1);
  for (std::size_t i = 0; i < std::size(indicators); ++i) {
    auto* pane = new QLabel(bar);
    pane->setTextFormat(Qt::PlainText);
    // Wide enough for its text whether it shows or not, so the panes never shift.
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pane->setAlignment(Qt::AlignCenter);
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(TrQ(indicators[i])) +
                          2 * pane->fontMetrics().averageCharWidth());
    bar->addPermanentWidget(pane);
    m_panes[i + 1] = pane;
  }
  RefreshIndicators();
}

QAction& CMainFrame::Action(Command command) const {
  return *m_actions[static_cast<std::size_t>(command)];
}

QString CMainFrame::PaneText(StatusPane pane) const {
  return m_panes[static_cast<std::size_t>(pane)]->text();
}

void CMainFrame::ShowIdlePrompt() {
  m_panes[0]->setText(TrQ(kReady));
}

void CMainFrame::RefreshIndicators() {
  int locks = -1;
#if QT_CONFIG(xcb)
  if (auto* x11 =
          qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
    locks = ReadLockKeys(x11->display());
  }
#endif
  const std::pair<int, const char*> indicators[] = {
      {kCapsLockBit, kCapsLock}, {kNumLockBit, kNumLock}, {kScrollLockBit, kScrollLock}};
  for (std::size_t i = 0; i < std::size(indicators); ++i) {
    // Where the windowing system does not tell, the indicator stays blank.
    const bool on = locks >= 0 && (locks & indicators[i].first) != 0;
    m_panes[i + 1]->setText(on ? TrQ(indicators[i].second) : QString());
  }
}

void CMainFrame::ApplyOuterSize() {
  if (windowHandle() == nullptr) return;
  const QMargins m = windowHandle()->frameMargins();
  if (m == m_appliedMargins) return;
  const QMargins before = m_appliedMargins;
  m_appliedMargins = m;
  const int dx = m.left() + m.right();
  const int dy = m.top() + m.bottom();
  setMinimumSize(std::max(0, MIN_FRAME_WIDTH - dx), std::max(0, MIN_FRAME_HEIGHT - dy));
  // Only a window still at its first size is corrected; one the player has sized stays as it is.
  const QSize first(m_firstOuter.width() - before.left() - before.right(),
                    m_firstOuter.height() - before.top() - before.bottom());
  if (m_firstOuter.isValid() && size() == first) {
    resize(std::max(0, m_firstOuter.width() - dx), std::max(0, m_firstOuter.height() - dy));
  } else if (windowState() == Qt::WindowNoState && screen() != nullptr) {
    // A remembered size counted without the frame: the frame too stays on the screen.
    const QSize room = screen()->availableGeometry().size().shrunkBy(m);
    if (!room.isEmpty()) resize(size().boundedTo(room));
  }
}

void CMainFrame::RestorePlacement() {
  const QRect area = screen()->availableGeometry();
  const CProfile profile;
  const QSize remembered(profile.GetInt(kWindowSection, kWidth, 0),
                         profile.GetInt(kWindowSection, kHeight, 0));
  // The panel and the bottom row are the game: all of the window fits the screen's free area.
  const QSize smallest(MIN_FRAME_WIDTH, MIN_FRAME_HEIGHT);
  if (remembered.width() > 0 && remembered.height() > 0) {
    // The size the player left it at, inside its frame; a larger screen's is fitted into this one.
    m_firstOuter = QSize();
    resize(remembered.boundedTo(area.size()).expandedTo(smallest));
  } else {
    m_firstOuter = QSize(FRAME_WIDTH, FRAME_HEIGHT).boundedTo(area.size()).expandedTo(smallest);
    resize(m_firstOuter);
  }
  move(area.topLeft());
  if (profile.GetInt(kWindowSection, kMaximized, 0) != 0) setWindowState(Qt::WindowMaximized);
}

void CMainFrame::SavePlacement() const {
  CProfile profile;
  // The size inside the frame the window comes back to when it is no longer maximised or full
  // screen.
  const QSize size = normalGeometry().size();
  if (!size.isEmpty()) {
    profile.WriteInt(kWindowSection, kWidth, size.width());
    profile.WriteInt(kWindowSection, kHeight, size.height());
  }
  const bool maximized =
      isFullScreen() ? m_bMaximizedBeforeFullScreen : windowState().testFlag(Qt::WindowMaximized);
  profile.WriteInt(kWindowSection, kMaximized, maximized ? 1 : 0);
  // A size that cannot be kept costs the player nothing worth a box at the end of the game.
  (void)profile.Save();
}

void CMainFrame::StartFirstGame() {
  if (!ResumeKeptGame()) m_pView->StartRememberedGame();
}

bool CMainFrame::ResumeKeptGame() {
  const CSavedGameFile::Reading kept = m_savedGame.Load();
  if (kept.outcome == CSavedGameFile::Outcome::Missing) return false;
  platform::Message message;
  message.parent = this;
  if (kept.outcome == CSavedGameFile::Outcome::Damaged) {
    message.text = m_savedGame.SetAside(kept.reason);
    message.kind = platform::MessageKind::Warning;
    platform::ShowMessage(message);
    return false;
  }
  message.text = TrQ(kContinueGame);
  message.yesNo = true;
  if (platform::ShowMessage(message) != platform::Answer::Yes) {
    m_savedGame.Remove();
    return false;
  }
  m_bResuming = true;
  const bool resumed = m_pView->ResumeGame(kept.game);
  m_bResuming = false;
  return resumed;
}

QString CMainFrame::KeepGame() {
  const CGameController& game = m_pView->Controller();
  if (!game.CanKeep()) return {};
  return m_savedGame.Save(game.Kept());
}

bool CMainFrame::ConfirmClose() {
  const CGameController& game = m_pView->Controller();
  const CMatch* match = game.GetMatch();
  if (match == nullptr || match->GetPhase() == Phase::Over) return true;
  // Leaving a network game ends it for the partner; a game alone or against the computer is kept
  // for the next start; any other is lost, unless not a card of it has been turned.
  if (!game.IsNetwork() && !match->HasBegun()) return true;
  QString notKept;
  if (game.CanKeep()) {
    notKept = KeepGame();
    if (notKept.isEmpty()) return true;
  }
  platform::Message question;
  question.text = notKept.isEmpty() ? TrQ(game.IsNetwork() ? kLeaveNetworkGame : kLeaveGame)
                                    : TrQ(kNotKept).arg(m_savedGame.FilePath(), notKept);
  question.kind = platform::MessageKind::Warning;
  question.yesNo = true;
  question.parent = this;
  return platform::ShowMessage(question) == platform::Answer::Yes;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (!ConfirmClose()) {
    event->ignore();
    return;
  }
  SavePlacement();
  QMainWindow::closeEvent(event);
}

void CMainFrame::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) {
    Action(Command::FullScreen).setChecked(isFullScreen());
  }
  QMainWindow::changeEvent(event);
}

void CMainFrame::ToggleFullScreen() {
  if (isFullScreen()) {
    setWindowState(m_bMaximizedBeforeFullScreen ? Qt::WindowMaximized : Qt::WindowNoState);
  } else {
    m_bMaximizedBeforeFullScreen = isMaximized();
    setWindowState(Qt::WindowFullScreen);
  }
  Action(Command::FullScreen).setChecked(isFullScreen());
}

void CMainFrame::OnHowToPlay() {
  CHowToPlayDlg dlg(this);
  platform::RunModal(dlg);
}

bool CMainFrame::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::StatusTip: {
      const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
      m_panes[0]->setText(tip.isEmpty() ? TrQ(kReady) : tip);
      return true;
    }
    case QEvent::Show:
    case QEvent::Move:
      ApplyOuterSize();
      break;
    case QEvent::WindowActivate:
      ApplyOuterSize();
      RefreshIndicators();
      // The keyboard plays on the board whenever the window comes back.
      if (focusWidget() == nullptr) m_pView->setFocus();
      break;
    default:
      break;
  }
  return QMainWindow::event(event);
}

void CMainFrame::keyPressEvent(QKeyEvent* event) {
  if (IsLockKey(event->key())) RefreshIndicators();
  QMainWindow::keyPressEvent(event);
}

void CMainFrame::keyReleaseEvent(QKeyEvent* event) {
  if (IsLockKey(event->key())) RefreshIndicators();
  QMainWindow::keyReleaseEvent(event);
}

void CMainFrame::OnPreferences() {
  CGameController& game = m_pView->Controller();
  CPreferencesDlg dlg(game.GetPreferences(), this);
  if (platform::RunModal(dlg) != QDialog::Accepted) return;
  const Preferences prefs = dlg.GetPreferences();
  game.SetPreferences(prefs);
  if (!SavePreferences(prefs)) {
    platform::ShowMessage(
        {TrQ(kPreferencesNotSaved), {}, platform::MessageKind::Warning, false, this});
  }
}

void CMainFrame::OnAbout() {
  CAboutDlg dlg(this);
  platform::RunModal(dlg);
}

}  // namespace gemino
