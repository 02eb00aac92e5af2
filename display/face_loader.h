// Decodes card pictures on a worker thread and hands each to the thread that made the loader.
#pragma once

#include <QImage>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class QObject;

namespace gemino {

// A queue of jobs, each a list of pictures, worked off in order by one thread of its own, with
// DibImage's limits on every file. Results come back through the owner's event loop, so the
// receiver runs on the owner's thread only. Cancel drops everything queued or under way; nothing
// of it reaches the receiver afterwards.
class FaceLoader {
 public:
  struct Picture {
    std::string path;
    bool jpeg = false;
  };
  // One picture of a job (a null image when it was missing or refused), or with index -1 the
  // job's end, which follows its last picture.
  struct Result {
    int job = 0;
    int index = -1;
    QImage image;
  };
  using Receiver = std::function<void(Result&)>;

  // Made on the thread whose event loop delivers the results.
  explicit FaceLoader(Receiver receiver);
  // Waits for the picture under way, if any, and drops every result not yet delivered.
  ~FaceLoader();
  FaceLoader(const FaceLoader&) = delete;
  FaceLoader& operator=(const FaceLoader&) = delete;

  // Adds a job; its pictures are decoded in their order once the jobs before it are done.
  void Queue(int job, std::vector<Picture> pictures);
  // Forgets every job queued, under way or waiting for delivery. The worker finishes the picture it
  // is decoding at most, and drops it.
  void Cancel();

 private:
  struct Job {
    unsigned generation = 0;
    int job = 0;
    std::vector<Picture> pictures;
  };
  struct Done {
    unsigned generation = 0;
    Result result;
  };

  void Run();
  // On the owner's thread: passes the finished results of the present generation on, one by one.
  void Deliver();

  Receiver m_receiver;
  std::unique_ptr<QObject> m_context;  // the owner's thread's target of the queued deliveries
  std::mutex m_mutex;
  std::condition_variable m_wake;
  // All guarded by m_mutex.
  std::deque<Job> m_jobs;
  std::deque<Done> m_done;
  unsigned m_generation = 0;  // raised by Cancel: older jobs and results are stale
  bool m_bDeliveryPosted = false;
  bool m_bStop = false;
  std::thread m_thread;  // started with the first job
};

}  // namespace gemino
