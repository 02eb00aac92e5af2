// Spoken names of cards and cells.
#include "display/card_names.h"

#include "display/board_layout.h"
#include "platform/text.h"
#include "res/card_faces.h"

namespace gemino {
namespace {

// Marked only, not translated here: each text goes through TrQ when a name is built, so names
// follow the player's language at that moment.
const char* const kRowColumn = QT_TRANSLATE_NOOP("gemino", "Row %1, column %2");
const char* const kFaceDown = QT_TRANSLATE_NOOP("gemino", "face down");
const char* const kTaken = QT_TRANSLATE_NOOP("gemino", "taken");
const char* const kLogo = QT_TRANSLATE_NOOP("gemino", "gemino logo");
// A cell left over after the last card where the logo does not fit.
const char* const kNoCard = QT_TRANSLATE_NOOP("gemino", "no card");
const char* const kCardNumber = QT_TRANSLATE_NOOP("gemino", "card %1");

}  // namespace

QString FaceName(int set, int card) {
  const CardFaceNames* names = CardFaceNamesOf(set);
  // A set without names, or a card outside 0..CARD_PAIRS-1, falls back to its one-based number,
  // e.g. card 4 reads "card 5".
  if (names != nullptr && card >= 0 && card < CARD_PAIRS) {
    return TrQ((*names)[static_cast<std::size_t>(card)]);
  }
  return TrQ(kCardNumber).arg(card + 1);
}

QString CellName(const CBoardModel& board, int set, int col, int row) {
  if (!board.IsOnBoard(col, row)) return {};
  // Shown to the player counted from 1: column 4, row 2 reads "Row 3, column 5".
  const QString place = TrQ(kRowColumn).arg(row + 1).arg(col + 1);
  // A cell with no card is named the logo when the board shows one, otherwise "no card".
  if (!board.IsCardCell(col, row))
    return place + QStringLiteral(", ") + TrQ(ShowsLogo(board) ? kLogo : kNoCard);
  QString state;
  switch (board.GetState(col, row)) {
    case CardState::Up:
      state = FaceName(set, board.GetCard(col, row));
      break;
    case CardState::Taken:
      state = TrQ(kTaken);
      break;
    // Any state other than Up and Taken is spoken as face down.
    default:
      state = TrQ(kFaceDown);
      break;
  }
  return place + QStringLiteral(", ") + state;
}

}  // namespace gemino
