// Runs the Avahi client library on the Qt event loop: its watches become socket notifiers and its
// timeouts single-shot timers, so every Avahi callback comes on the UI thread.
#pragma once

struct AvahiPoll;

namespace gemino::discovery {

// The one poll of the process; it lives until the process ends and needs a QCoreApplication.
const AvahiPoll* QtAvahiPoll();

}  // namespace gemino::discovery
