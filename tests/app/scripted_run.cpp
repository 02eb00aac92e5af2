// The program's own main with a script in the player's place, for the tests of its start: every box
// is answered and written to the standard output, a New Game dialog is confirmed, and once the
// window shows, what the desktop sees of it is written too. With GEMINO_SCRIPT=exit the player then
// starts a game and chooses Exit; with GEMINO_SCRIPT=start it tells the game the program started
// with, chooses New Game, tells the game again and chooses Exit; otherwise the program runs until
// something ends it.
#include "app/main_frame.h"
#include "game/computer_player.h"
#include "game/new_game_dlg.h"
#include "platform/prompts.h"
#include "res/game_resources.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <span>

namespace gemino {
namespace {

void Say(const QString& line) {
  std::printf("%s\n", line.toUtf8().constData());
  std::fflush(stdout);
}

// A box's text on one line: its line breaks written as \n.
QString OneLine(QString text) {
  return text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
      .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

gemino::CMainFrame* ShownFrame() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* frame = qobject_cast<gemino::CMainFrame*>(widget);
    if (frame != nullptr && frame->isVisible()) return frame;
  }
  return nullptr;
}

bool IconIsTheProgramsOwn() {
  const std::span<const unsigned char> png = res::IconPng();
  const QImage expected = QImage::fromData(png.data(), static_cast<int>(png.size()), "PNG")
                              .convertToFormat(QImage::Format_ARGB32);
  return !expected.isNull() && QGuiApplication::windowIcon()
                                       .pixmap(expected.size())
                                       .toImage()
                                       .convertToFormat(QImage::Format_ARGB32) == expected;
}

// The game on the board: its players, its cards, the computer's level and whether it takes
// cards now.
QString GameNow(gemino::CMainFrame& frame) {
  const gemino::CGameController& game = frame.GetView().Controller();
  if (!game.HasGame()) return QStringLiteral("no game");
  QStringList seats;
  for (std::size_t i = 0; i < game.GetMatch()->Seats().size(); ++i) {
    const gemino::Seat& seat = game.GetMatch()->Seats()[i];
    seats << QString::fromStdString(game.Score(static_cast<int>(i)).name) +
                 (seat.kind == gemino::SeatKind::Computer ? QStringLiteral(" (computer)")
                                                          : QString());
  }
  QString line = QStringLiteral("game of %1, cards %2")
                     .arg(seats.join(QStringLiteral(" and ")))
                     .arg(game.CardSet());
  if (game.GetComputer() != nullptr)
    line += QStringLiteral(", level %1").arg(static_cast<int>(game.GetComputer()->GetLevel()));
  if (game.IsInputEnabled()) line += QStringLiteral(", ready");
  return line;
}

// Runs then once the program has got to its event loop and no dialog or box is open.
void AfterDialogs(std::function<void()> then) {
  QTimer::singleShot(10, [then = std::move(then)]() mutable {
    if (gemino::platform::ModalRunning()) {
      AfterDialogs(std::move(then));
    } else {
      then();
    }
  });
}

// The player has chosen Exit and means it: the question about the game in progress gets Yes.
bool g_leaving = false;

// Waits for the window main shows, a few seconds at most, then plays the script.
void Play(int triesLeft) {
  gemino::CMainFrame* frame = ShownFrame();
  if (frame == nullptr) {
    if (triesLeft > 0) {
      QTimer::singleShot(10, [triesLeft] { Play(triesLeft - 1); });
    } else {
      Say(QStringLiteral("no window"));
    }
    return;
  }
  Say(QStringLiteral("window shown"));
  Say(QStringLiteral("desktop entry ") + QGuiApplication::desktopFileName());
  Say(IconIsTheProgramsOwn() ? QStringLiteral("icon is the program's")
                             : QStringLiteral("icon differs"));
  if (qgetenv("GEMINO_SCRIPT") == "start") {
    // Once what the start posted has run: the game the program started with, then New Game.
    AfterDialogs([frame] {
      Say(GameNow(*frame));
      frame->Action(gemino::Command::NewGame).trigger();
      Say(QStringLiteral("after New Game: ") + GameNow(*frame));
      frame->Action(gemino::Command::Exit).trigger();
    });
    return;
  }
  if (qgetenv("GEMINO_SCRIPT") != "exit") return;
  frame->Action(gemino::Command::NewGame).trigger();
  frame->GetView().Controller().ChooseCell(0,
                                           0);  // a game with a card turned has something to lose
  if (frame->GetView().IsInputEnabled()) Say(QStringLiteral("a game is on"));
  Say(QStringLiteral("exit chosen"));
  g_leaving = true;
  frame->Action(gemino::Command::Exit).trigger();
}

// Runs as the application is made, before main goes on to the card store and the window.
void InstallScript() {
  gemino::platform::test::SetMessageHandler([](const gemino::platform::Message& message) {
    const QString title =
        message.title.isEmpty() ? gemino::platform::ApplicationTitle() : message.title;
    Say(QStringLiteral("box over %1, titled %2: %3")
            .arg(message.parent != nullptr ? QStringLiteral("the window")
                                           : QStringLiteral("nothing"),
                 title, OneLine(message.text)));
    if (!message.yesNo) return gemino::platform::Answer::Ok;
    return g_leaving ? gemino::platform::Answer::Yes : gemino::platform::Answer::No;
  });
  gemino::platform::test::SetDialogScript([](QDialog& dlg) {
    if (auto* newGame = dynamic_cast<gemino::CNewGameDlg*>(&dlg)) {
      if (qgetenv("GEMINO_SCRIPT") == "start") {
        Say(QStringLiteral("New Game dialog, network game %1")
                .arg(newGame->ModeButton(gemino::GameMode::Network).isChecked() ? "checked"
                                                                                : "not checked"));
        // A network game would look for its partner: the script does not go that far.
        if (newGame->ModeButton(gemino::GameMode::Network).isChecked()) {
          newGame->CancelButton().click();
          return;
        }
      }
      newGame->OkButton().click();
    } else {
      Say(QStringLiteral("an unexpected dialog: ") + dlg.windowTitle());
      dlg.reject();
    }
  });
  // Posted now, delivered once main's event loop runs.
  QTimer::singleShot(0, [] { Play(500); });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallScript)

}  // namespace gemino
