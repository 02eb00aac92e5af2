// Network namespaces, private buses and Avahi daemons started and stopped for one test run.
#include "lan_sandbox.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

// Builds two network namespaces joined by a veth pair and starts a private dbus-daemon and Avahi
// daemon in each, then runs test programs inside them. Start makes a temporary folder, runs the ip
// steps and calls StartMachine for each side; StartMachine writes both configs from templates
// through Fill and launches both daemons through Spawn. Every child Spawn starts is recorded in
// m_children. Wait removes a child once reaped, and the destructor ends whatever is left, deletes
// the namespaces and then the folder. Run expects Start to have succeeded, since it needs the
// namespace names and bus addresses.
extern char** environ;

namespace lan {
namespace {

// Output and errors are discarded; the result is true only when the command exits with status
// zero.
bool Shell(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

bool Which(const std::string& program) {
  return Shell("command -v " + program);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Polls every 10 ms until the deadline and then checks once more, so even ms of 0 gives ready one
// try.
bool WaitFor(const std::function<bool()>& ready, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return ready();
}

// A bus anyone on this machine may use and own names on: it serves nothing else than the test.
constexpr const char* kBusConfig = R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=@SOCKET@</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
  </policy>
</busconfig>
)";

constexpr const char* kAvahiConfig = R"([server]
host-name=@HOST@
use-ipv4=yes
use-ipv6=yes
allow-interfaces=@IFACE@
enable-dbus=yes
[wide-area]
enable-wide-area=no
[publish]
publish-hinfo=no
publish-workstation=no
)";

// Replaces every occurrence of key, searching again from the start after each replacement.
std::string Fill(std::string text, const std::string& key, const std::string& value) {
  for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key)) {
    text.replace(at, key.size(), value);
  }
  return text;
}

}  // namespace

std::string Sandbox::Start() {
  if (::geteuid() != 0) return "network namespaces and daemons need root";
  for (const char* program : {"ip", "dbus-daemon", "avahi-daemon", "unshare"}) {
    if (!Which(program)) return std::string(program) + " is not installed";
  }
  char dirTemplate[] = "/tmp/gemino-lan-XXXXXX";
  if (::mkdtemp(dirTemplate) == nullptr) return "no temporary folder";
  m_dir = dirTemplate;

  // The namespace names, interface names and subnet come from the pid. For example, pid 123456
  // gives id "23456", interfaces "gla23456" and "glb23456", and subnet "10.78.206.", with
  // addresses .1 and .2.
  const std::string id = std::to_string(::getpid() % 100000);
  const std::string subnet = "10.78." + std::to_string(::getpid() % 250) + ".";
  m_a.netns = "gemino-lan-a-" + id;
  m_b.netns = "gemino-lan-b-" + id;
  m_a.address = subnet + "1";
  m_b.address = subnet + "2";
  const std::string va = "gla" + id, vb = "glb" + id;
  const std::vector<std::string> steps = {
      "ip netns add " + m_a.netns,
      "ip netns add " + m_b.netns,
      "ip link add " + va + " type veth peer name " + vb,
      "ip link set " + va + " netns " + m_a.netns,
      "ip link set " + vb + " netns " + m_b.netns,
      // Fresh links would hold their IPv6 addresses back for duplicate detection for a while.
      "ip netns exec " + m_a.netns + " sysctl -qw net.ipv6.conf." + va + ".accept_dad=0",
      "ip netns exec " + m_b.netns + " sysctl -qw net.ipv6.conf." + vb + ".accept_dad=0",
      "ip -n " + m_a.netns + " addr add " + m_a.address + "/24 dev " + va,
      "ip -n " + m_b.netns + " addr add " + m_b.address + "/24 dev " + vb,
      "ip -n " + m_a.netns + " link set " + va + " up",
      "ip -n " + m_b.netns + " link set " + vb + " up",
      "ip -n " + m_a.netns + " link set lo up",
      "ip -n " + m_b.netns + " link set lo up",
  };
  for (const std::string& step : steps) {
    // The name is recorded before the step runs, so the destructor also tries to delete a
    // namespace whose creation failed partway.
    if (step.rfind("ip netns add ", 0) == 0) {
      m_namespaces.push_back(step.substr(std::string("ip netns add ").size()));
    }
    if (!Shell(step)) return "network namespaces cannot be made here (" + step + " failed)";
  }
  if (std::string why = StartMachine(m_a, va, "gemino-a-" + id); !why.empty()) return why;
  if (std::string why = StartMachine(m_b, vb, "gemino-b-" + id); !why.empty()) return why;
  return "";
}

std::string Sandbox::StartMachine(Machine& m, const std::string& iface,
                                  const std::string& hostName) {
  // Each machine gets its own socket, configs and logs in the folder, all named after its
  // namespace.
  const std::string socket = m_dir + "/" + m.netns + ".bus";
  const std::string busConfig = m_dir + "/" + m.netns + "-bus.conf";
  const std::string avahiConfig = m_dir + "/" + m.netns + "-avahi.conf";
  std::ofstream(busConfig) << Fill(kBusConfig, "@SOCKET@", socket);
  std::ofstream(avahiConfig) << Fill(Fill(kAvahiConfig, "@HOST@", hostName), "@IFACE@", iface);
  m.bus = "unix:path=" + socket;
  m.avahiLog = m_dir + "/" + m.netns + "-avahi.log";

  // The bus counts as started only when the spawn succeeds and its socket appears within 5 s.
  if (Spawn({"ip", "netns", "exec", m.netns, "dbus-daemon", "--config-file=" + busConfig,
             "--nofork", "--nopidfile"},
            "", m_dir + "/" + m.netns + "-bus.log") < 0 ||
      !WaitFor([&] { return std::filesystem::exists(socket); }, 5000)) {
    return "the private D-Bus did not start";
  }
  // The daemon's pid file lives in /run; a mount namespace of its own keeps each one apart.
  if (Spawn({"ip", "netns", "exec", m.netns, "unshare", "-m", "sh", "-c",
             "mount -t tmpfs none /run && exec avahi-daemon -f " + avahiConfig +
                 " --no-drop-root --no-chroot --no-rlimits"},
            m.bus, m.avahiLog) < 0 ||
      !WaitFor(
          [&] { return ReadFile(m.avahiLog).find("Server startup complete") != std::string::npos; },
          10000)) {
    return "the private Avahi daemon did not start: " + ReadFile(m.avahiLog);
  }
  return "";
}

pid_t Sandbox::Spawn(const std::vector<std::string>& argv, const std::string& bus,
                     const std::string& logFile) {
  std::vector<std::string> env;
  // Any inherited system bus address is dropped, so the child sees only the bus passed here, or
  // none when bus is empty.
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::string(*e).rfind("DBUS_SYSTEM_BUS_ADDRESS=", 0) != 0) env.emplace_back(*e);
  }
  if (!bus.empty()) env.push_back("DBUS_SYSTEM_BUS_ADDRESS=" + bus);
  std::vector<char*> args, envp;
  // These pointers stay valid only while argv and env live, which covers the posix_spawnp call.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Standard error goes to the same log as standard output.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // A pid is recorded only on success, so the destructor only signals children that were really
  // started.
  if (rc != 0) return -1;
  m_children.push_back(pid);
  return pid;
}

pid_t Sandbox::Run(const Machine& machine, const std::vector<std::string>& argv,
                   const std::string& logFile) {
  std::vector<std::string> command = {"ip", "netns", "exec", machine.netns};
  command.insert(command.end(), argv.begin(), argv.end());
  return Spawn(command, machine.bus, logFile);
}

int Sandbox::Wait(pid_t pid, int ms) {
  int status = 0;
  // Reaps without blocking until the deadline. On timeout the child is killed and reaped, and
  // status is set to -1 so that -1 is returned.
  if (!WaitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, ms)) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    status = -1;
  }
  std::erase(m_children, pid);
  // A child that ended by a signal also yields -1, because WIFEXITED is false.
  return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Sandbox::~Sandbox() {
  // Ends children in reverse start order, so each Avahi daemon stops before its bus and the test's
  // programs stop first. Each child gets SIGTERM and then SIGKILL after 3 s.
  for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
    ::kill(*it, SIGTERM);
    int status = 0;
    if (!WaitFor([&] { return ::waitpid(*it, &status, WNOHANG) == *it; }, 3000)) {
      ::kill(*it, SIGKILL);
      ::waitpid(*it, &status, 0);
    }
  }
  // Namespaces are deleted only after every process in them has been reaped.
  for (const std::string& ns : m_namespaces) Shell("ip netns del " + ns);
  if (!m_dir.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }
}

}  // namespace lan
