// An AvahiPoll on QSocketNotifier and QTimer.
#include "net/avahi_poll.h"

#include <avahi-common/watch.h>

#include <QSocketNotifier>
#include <QTimer>

#include <sys/time.h>

#include <memory>

// Avahi declares these structs and leaves their contents to the poll that implements them.
struct AvahiWatch {
  const AvahiPoll* api = nullptr;
  int fd = -1;
  AvahiWatchEvent wanted{};
  // The event of the latest firing, which WatchGetEvents hands back to Avahi while it handles that
  // event.
  AvahiWatchEvent happened{};
  AvahiWatchCallback callback = nullptr;
  void* userdata = nullptr;
  std::unique_ptr<QSocketNotifier> read;
  std::unique_ptr<QSocketNotifier> write;
  bool firing = false;  // inside callback: a free waits until it returns
  // Set by WatchFree during the callback; Fire deletes the watch once the callback returns.
  bool freed = false;
};

struct AvahiTimeout {
  QTimer timer;
  AvahiTimeoutCallback callback = nullptr;
  void* userdata = nullptr;
  bool firing = false;
  bool freed = false;
};

namespace gemino::discovery {
namespace {

// Avahi often frees a watch or timeout from inside its own callback; it goes once that returns.
void Fire(AvahiWatch* w, AvahiWatchEvent event) {
  // Stored before the callback runs, so a WatchGetEvents call from inside it sees this event.
  w->happened = event;
  w->firing = true;
  w->callback(w, w->fd, event, w->userdata);
  w->firing = false;
  if (w->freed) {
    delete w;
  }
}

void ArmWatch(AvahiWatch* w, AvahiWatchEvent events) {
  w->wanted = events;
  // Hang-up and error wants are served by the read notifier too, and its firings are reported as
  // AVAHI_WATCH_IN.
  w->read->setEnabled((events & (AVAHI_WATCH_IN | AVAHI_WATCH_HUP | AVAHI_WATCH_ERR)) != 0);
  w->write->setEnabled((events & AVAHI_WATCH_OUT) != 0);
}

AvahiWatch* WatchNew(const AvahiPoll* api, int fd, AvahiWatchEvent event,
                     AvahiWatchCallback callback, void* userdata) {
  auto* w = new AvahiWatch;
  w->api = api;
  w->fd = fd;
  w->callback = callback;
  w->userdata = userdata;
  // Both notifiers always exist; ArmWatch enables only those the wanted mask asks for.
  w->read = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  w->write = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
  QObject::connect(w->read.get(), &QSocketNotifier::activated, [w] { Fire(w, AVAHI_WATCH_IN); });
  QObject::connect(w->write.get(), &QSocketNotifier::activated, [w] { Fire(w, AVAHI_WATCH_OUT); });
  ArmWatch(w, event);
  return w;
}

void WatchUpdate(AvahiWatch* w, AvahiWatchEvent event) {
  ArmWatch(w, event);
}

AvahiWatchEvent WatchGetEvents(AvahiWatch* w) {
  return w->happened;
}

void WatchFree(AvahiWatch* w) {
  if (w->firing) {
    // Disabled at once, so the watch cannot fire again before Fire deletes it.
    w->read->setEnabled(false);
    w->write->setEnabled(false);
    w->freed = true;
  } else {
    delete w;
  }
}

void ArmTimeout(AvahiTimeout* t, const struct timeval* tv) {
  // A null time disarms the timeout without freeing it.
  if (tv == nullptr) {
    t->timer.stop();
    return;
  }
  timeval now{};
  gettimeofday(&now, nullptr);
  // Milliseconds left until the deadline, e.g. tv 10.200000 s and now 9.900000 s give 1000 +
  // (200000 - 900000) / 1000 = 300.
  const long long ms = (static_cast<long long>(tv->tv_sec) - now.tv_sec) * 1000 +
                       (static_cast<long long>(tv->tv_usec) - now.tv_usec) / 1000;
  // A deadline already past is clamped to 0, so the callback runs on the event loop's next pass.
  t->timer.start(static_cast<int>(ms < 0 ? 0 : ms));
}

AvahiTimeout* TimeoutNew(const AvahiPoll* /*api*/, const struct timeval* tv,
                         AvahiTimeoutCallback callback, void* userdata) {
  auto* t = new AvahiTimeout;
  t->callback = callback;
  t->userdata = userdata;
  // Fires once per arming; Avahi arms it again through TimeoutUpdate.
  t->timer.setSingleShot(true);
  QObject::connect(&t->timer, &QTimer::timeout, [t] {
    t->firing = true;
    t->callback(t, t->userdata);
    t->firing = false;
    if (t->freed) {
      delete t;
    }
  });
  ArmTimeout(t, tv);
  return t;
}

void TimeoutUpdate(AvahiTimeout* t, const struct timeval* tv) {
  ArmTimeout(t, tv);
}

void TimeoutFree(AvahiTimeout* t) {
  if (t->firing) {
    // Stopped, so it cannot fire again before the callback's end deletes it.
    t->timer.stop();
    t->freed = true;
  } else {
    delete t;
  }
}

}  // namespace

const AvahiPoll* QtAvahiPoll() {
  // The fields follow AvahiPoll's order: userdata first, left null, then the four watch and four
  // timeout functions.
  static const AvahiPoll poll = {nullptr,   WatchNew,   WatchUpdate,   WatchGetEvents,
                                 WatchFree, TimeoutNew, TimeoutUpdate, TimeoutFree};
  return &poll;
}

}  // namespace gemino::discovery
