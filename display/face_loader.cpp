// Decoding card pictures on a worker thread, delivered through the owner's event loop.
#include "display/face_loader.h"

#include "display/dib_image.h"

#include <QMetaObject>
#include <QObject>

#include <utility>

namespace gemino {

FaceLoader::FaceLoader(Receiver receiver)
    : m_receiver(std::move(receiver)), m_context(std::make_unique<QObject>()) {}

FaceLoader::~FaceLoader() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bStop = true;
    ++m_generation;
    m_jobs.clear();
  }
  m_wake.notify_all();
  if (m_thread.joinable()) m_thread.join();
  // Deliveries still posted go with their target; the results left are released on this thread.
  m_context.reset();
  m_done.clear();
}

void FaceLoader::Queue(int job, std::vector<Picture> pictures) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_jobs.push_back(Job{m_generation, job, std::move(pictures)});
  }
  if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
  m_wake.notify_all();
}

void FaceLoader::Cancel() {
  std::deque<Done> stale;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_generation;
    m_jobs.clear();
    stale.swap(m_done);
  }
  // Released here, on the owner's thread, and before the next set is read.
  stale.clear();
}

void FaceLoader::Run() {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_bStop || !m_jobs.empty(); });
    if (m_bStop) return;
    Job job = std::move(m_jobs.front());
    m_jobs.pop_front();
    const int count = static_cast<int>(job.pictures.size());
    for (int index = 0; index <= count && !m_bStop && job.generation == m_generation; ++index) {
      Result result;
      result.job = job.job;
      result.index = index < count ? index : -1;
      if (index < count) {
        const Picture& picture = job.pictures[static_cast<size_t>(index)];
        lock.unlock();
        // Converted here too, so the owner's thread only takes the finished picture over.
        DibImage decoded;
        if (picture.jpeg) {
          decoded.LoadJpeg(picture.path.c_str());
        } else {
          decoded.LoadPng(picture.path.c_str());
        }
        QImage image = decoded.ToImage();
        decoded.Free();
        lock.lock();
        result.image = std::move(image);
      }
      m_done.push_back(Done{job.generation, std::move(result)});
      if (!m_bDeliveryPosted) {
        m_bDeliveryPosted = true;
        QMetaObject::invokeMethod(
            m_context.get(), [this] { Deliver(); }, Qt::QueuedConnection);
      }
    }
  }
}

void FaceLoader::Deliver() {
  for (;;) {
    Done done;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (m_done.empty()) {
        m_bDeliveryPosted = false;
        return;
      }
      done = std::move(m_done.front());
      m_done.pop_front();
      if (done.generation != m_generation) continue;
    }
    // Unlocked: the receiver may queue, cancel, or run a nested event loop (a message box).
    m_receiver(done.result);
  }
}

}  // namespace gemino
