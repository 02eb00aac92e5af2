// Two machines on one LAN inside this one, for discovery tests and benchmarks: two network
// namespaces joined by a veth pair, each with its own D-Bus system bus and Avahi daemon. Needs
// root; everything it starts ends with the object.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace lan {

class Sandbox {
 public:
  Sandbox() = default;
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  // Empty when both machines run; otherwise why they cannot (for a test's skip message).
  std::string Start();

  struct Machine {
    std::string netns;
    std::string address;  // IPv4 address on the shared link
    std::string bus;      // D-Bus address of its system bus, for DBUS_SYSTEM_BUS_ADDRESS
    std::string avahiLog;
  };
  const Machine& A() const { return m_a; }
  const Machine& B() const { return m_b; }

  // Starts a program on a machine: in its network, with its bus as the system bus (libdbus reads
  // that address once per process, so each machine's programs are processes of their own).
  // Standard output and error go to logFile. -1 when it cannot be started.
  pid_t Run(const Machine& machine, const std::vector<std::string>& argv,
            const std::string& logFile);
  // The exit code of a program started by Run, or -1 when it did not end within ms (it is
  // killed then) or ended by a signal.
  int Wait(pid_t pid, int ms);
  const std::string& Folder() const { return m_dir; }

 private:
  std::string StartMachine(Machine& m, const std::string& iface, const std::string& hostName);
  pid_t Spawn(const std::vector<std::string>& argv, const std::string& bus,
              const std::string& logFile);

  std::string m_dir;
  std::vector<std::string> m_namespaces;
  std::vector<pid_t> m_children;
  Machine m_a;
  Machine m_b;
};

}  // namespace lan
