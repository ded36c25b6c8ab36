// SPDX-License-Identifier: GPL-3.0-or-later
// The single-instance guard on an abstract Unix socket, and the call a second
// start makes on it.
#include "platform/sdl/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// The longest abstract name: the address's path less its leading zero byte.
constexpr size_t kNameRoom = sizeof(sockaddr_un::sun_path) - 1;

// An abstract name: a zero byte, then the name, not zero-terminated. False
// when the name does not fit.
bool AbstractAddress(const std::string& name, sockaddr_un& address, socklen_t& length) {
  if (name.size() > kNameRoom) return false;
  address = {};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  return true;
}

// The user the program at the other end of a connection ran as; -1 when the
// system does not say.
long PeerUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return -1;
  return long(peer.uid);
}

bool SameUser(int fd) { return PeerUser(fd) == long(geteuid()); }

// FNV-1a: the same folder gives the same name in every build of the game.
uint64_t NameHash(const std::string& text) {
  uint64_t h = 14695981039346656037ull;
  for (const unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

}  // namespace

std::string GuardNameFor(uid_t uid, const char* runtimeDir) {
  std::string name = std::string(kSingleInstanceName) + "." + std::to_string(uid);
  if (runtimeDir == nullptr || *runtimeDir == 0) return name;
  std::string folder = runtimeDir;
  if (name.size() + 1 + folder.size() > kNameRoom) {
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(NameHash(folder)));
    folder = hash;
  }
  return name + ":" + folder;
}

std::string PlayersGuardName() { return GuardNameFor(geteuid(), std::getenv("XDG_RUNTIME_DIR")); }

// Binding a socket is the whole lock: it never listens or connects, and the open descriptor in Fd
// holds the name until Release or destruction.
TSingleInstance::TSingleInstance(std::string name) : Name(std::move(name)) {}

TSingleInstance::~TSingleInstance() { Release(); }

bool TSingleInstance::Acquire() {
  if (Fd >= 0) return true;
  sockaddr_un address;
  socklen_t length;
  if (!AbstractAddress(Name, address, length)) {
    LastError = ENAMETOOLONG;
    return false;
  }
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    LastError = errno;
    return false;
  }
  // Listening at once: a second start never finds the name held and no one
  // to take its call.
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 || ::listen(fd, 8) != 0) {
    LastError = errno;
    ::close(fd);
    return false;
  }
  Fd = fd;
  LastError = 0;
  return true;
}

void TSingleInstance::Release() {
  StopWatching();
  if (Fd < 0) return;
  ::close(Fd);
  Fd = -1;
}

TSingleInstance::TKnock TSingleInstance::Knock() const {
  sockaddr_un address;
  socklen_t length;
  if (!AbstractAddress(Name, address, length)) return knNobody;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return knNobody;
  TKnock knock = knNobody;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0)
    knock = SameUser(fd) ? knAnswered : knStranger;
  ::close(fd);
  return knock;
}

void TSingleInstance::Watch(std::function<void()> called) {
  if (Fd < 0 || Watcher.joinable()) return;
  if (::pipe2(StopPipe, O_CLOEXEC) != 0) {
    StopPipe[0] = StopPipe[1] = -1;
    return;
  }
  // The quit signals are the main thread's to take, as in SDL's own threads:
  // the watcher starts with every signal blocked.
  sigset_t all, was;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &was);
  Watcher = std::thread([listener = Fd, stop = StopPipe[0], called = std::move(called)] {
    for (;;) {
      pollfd fds[2] = {{listener, POLLIN, 0}, {stop, POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      // Stopped, or the socket failed: the game goes on without the calls.
      if (fds[1].revents != 0 || (fds[0].revents & POLLIN) == 0) return;
      const int caller = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (caller < 0) {
        if (errno == EINTR || errno == ECONNABORTED) continue;
        return;
      }
      const bool ours = SameUser(caller);
      ::close(caller);
      if (ours && called) called();
    }
  });
  pthread_sigmask(SIG_SETMASK, &was, nullptr);
}

void TSingleInstance::StopWatching() {
  if (Watcher.joinable()) {
    const char stop = 1;
    while (::write(StopPipe[1], &stop, 1) < 0 && errno == EINTR) {
    }
    Watcher.join();
  }
  for (int& fd : StopPipe) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}
