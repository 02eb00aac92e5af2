// Waiting until the windowing system has shown what a process drew: the end point of every start-up
// timing.
#pragma once

class QObject;

namespace bench {

// Returns once the windowing system has carried out every drawing request sent so far. On an X
// server that is one round trip (the server answers requests in order, so the answer comes after
// the window's pixels are on its screen); on Qt's offscreen platform nothing is left to wait for.
void WaitUntilDisplayed();

// What a yardstick window does after its first paint: once the loop has handed the paint on and
// the windowing system has carried it out, writes one byte to the descriptor fd (if any) and ends
// the application. Queued on `context`.
void ReportDisplayedAndQuit(QObject* context, int fd);

}  // namespace bench
