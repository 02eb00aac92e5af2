// What screen readers learn of the board and the score panel: the board as a table of named
// cells, the panel as text, and the game's announcements.
#pragma once

namespace gemino {

class CBoardWnd;
class CScorePanel;

// Makes board and panel widgets answer screen readers from the game's own state; once is enough.
void InstallBoardAccessible();

// The keyboard's frame is on another cell, a cell changed its state, the board has something to
// say, the panel's text changed.
void NotifyBoardFocus(CBoardWnd& board);
void NotifyBoardCellChanged(CBoardWnd& board, int nCol, int nRow);
void NotifyBoardAnnouncement(CBoardWnd& board);
void NotifyPanelChanged(CScorePanel& panel);

}  // namespace gemino
