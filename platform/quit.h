// The program's end: an exit code asked for now and reached by the event loop later, so the game
// goes on (and its boxes show) until the loop gets there.
#pragma once

class QEventLoop;

namespace gemino::platform {

// Asks the event loop to end with this code once it reaches the request; a request already on its
// way keeps its code (a missing picture's 666 is the one the program ends with).
void RequestQuit(int exitCode);
// A quit has been asked for and not yet reached.
bool QuitPending();
// The request has been reached: every loop has ended and no modal run starts any more.
bool QuitReached();

// Runs the program's event loop until the quit is reached; returns its code and clears it.
int RunUntilQuit();
// Runs a modal dialog's loop as one of the program's loops, so a reached quit ends it.
void RunModalLoop(QEventLoop& loop);
// A modal dialog or message box of the program is open.
bool ModalLoopRunning();

}  // namespace gemino::platform
