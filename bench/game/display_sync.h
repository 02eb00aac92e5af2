// Waiting until the windowing system has shown what a process drew: the end point of both start-up
// timings.
#pragma once

namespace bench {

// Returns once the windowing system has carried out every drawing request sent so far. On an X
// server that is one round trip (the server answers requests in order, so the answer comes after
// the window's pixels are on its screen); on Qt's offscreen platform nothing is left to wait for.
void WaitUntilDisplayed();

}  // namespace bench
