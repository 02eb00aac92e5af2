// What a screen reader calls a card and a cell of the board, in the player's language.
#pragma once

#include "core/board_model.h"

#include <QString>

namespace gemino {

// The face's name of card `card` of card set `set`; "card n" where the set has no names.
QString FaceName(int set, int card);
// A cell's spoken name: its place and its state ("Row 3, column 5, face down"), the face of a card
// that is up, the logo, or no card where a cell left over shows none; empty off the board.
QString CellName(const CBoardModel& board, int set, int col, int row);

}  // namespace gemino
