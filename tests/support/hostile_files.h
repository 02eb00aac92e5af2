// Files that fight back, for the tests of the player's own files: a named pipe nobody writes to,
// and a file system with no room left.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/mount.h>
#include <thread>
#include <unistd.h>

namespace gemino::test {

// Calls `call` on a thread of its own and says whether it came back within `seconds`. When it has
// not, the named pipe `fifo` gets a writer and loses it again, which frees a reader blocked in
// opening it: the test fails instead of hanging.
inline bool ReturnsPromptly(const std::function<void()>& call, const QString& fifo,
                            int seconds = 30) {
  std::packaged_task<void()> task(call);
  std::future<void> done = task.get_future();
  std::thread thread(std::move(task));
  const bool prompt = done.wait_for(std::chrono::seconds(seconds)) == std::future_status::ready;
  if (!prompt) {
    const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
  }
  thread.join();
  return prompt;
}

// Where a test runs that needs a mount namespace of its own.
struct MountNamespace {
  bool inside = false;  // this is the second run, in the namespace: the test goes on
  QString skip;         // why the test cannot run here, or empty
};

// In the test process: runs the current test again in a user and mount namespace of its own
// (`unshare -rm`), makes its failures this test's, and returns `inside` false. In that second
// run: returns `inside` true.
inline MountNamespace RunInMountNamespace() {
  static constexpr const char* kInside = "GEMINO_TEST_IN_MOUNT_NAMESPACE";
  if (qEnvironmentVariableIsSet(kInside)) return {true, {}};
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(kInside, "1");
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QStringLiteral("unshare"),
              {QStringLiteral("--user"), QStringLiteral("--map-root-user"),
               QStringLiteral("--mount"), QCoreApplication::applicationFilePath(),
               QStringLiteral("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
  if (!child.waitForStarted()) return {false, QStringLiteral("unshare cannot be started")};
  if (!child.waitForFinished(240'000)) {
    child.kill();
    child.waitForFinished();
    ADD_FAILURE() << "the run in a namespace of its own did not end";
    return {};
  }
  const QByteArray output = child.readAll();
  if (output.startsWith("unshare:")) return {false, QString::fromLocal8Bit(output.trimmed())};
  if (output.contains("[  SKIPPED ]")) {
    return {false, QStringLiteral("the run in a namespace of its own was skipped")};
  }
  if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
    ADD_FAILURE() << "in a mount namespace of its own:\n" << output.toStdString();
  }
  return {};
}

// An empty tmpfs of `kib` kibibytes mounted on `folder` for the object's life, inside a mount
// namespace of the test's own.
class TinyTmpfs {
 public:
  TinyTmpfs(const QString& folder, int kib) : m_folder(QFile::encodeName(folder)) {
    const QByteArray options = "size=" + QByteArray::number(kib) + "k";
    if (::mount("tmpfs", m_folder.constData(), "tmpfs", 0, options.constData()) != 0) {
      m_error = QString::fromLocal8Bit(std::strerror(errno));
    }
  }
  ~TinyTmpfs() {
    if (m_error.isEmpty()) ::umount2(m_folder.constData(), MNT_DETACH);
  }
  TinyTmpfs(const TinyTmpfs&) = delete;
  TinyTmpfs& operator=(const TinyTmpfs&) = delete;

  // Why it could not be mounted, or empty.
  const QString& Error() const { return m_error; }

 private:
  QByteArray m_folder;
  QString m_error;
};

// Fills the file system of `folder` with a file named "filler", to the last byte but `leave`.
inline void FillFileSystem(const QString& folder, off_t leave = 0) {
  const QByteArray path = QFile::encodeName(folder + QStringLiteral("/filler"));
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  static const char kBlock[4096] = {};
  std::size_t size = sizeof kBlock;
  off_t written = 0;
  while (size > 0) {
    const ssize_t n = ::write(fd, kBlock, size);
    if (n < 0) {
      size /= 2;
    } else {
      written += n;
    }
  }
  if (leave > 0) {
    const int truncated = ::ftruncate(fd, written > leave ? written - leave : 0);
    EXPECT_EQ(truncated, 0);
  }
  ::close(fd);
}

}  // namespace gemino::test
