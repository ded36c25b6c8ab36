// SPDX-License-Identifier: GPL-3.0-or-later
// The single-instance guard on an abstract Unix socket.
#include "platform/sdl/SingleInstance.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <utility>

TSingleInstance::TSingleInstance(std::string name) : Name(std::move(name)) {}

TSingleInstance::~TSingleInstance() { Release(); }

bool TSingleInstance::Acquire() {
  if (Fd >= 0) return true;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // An abstract name: a zero byte, then the name, not zero-terminated.
  if (Name.size() + 1 > sizeof address.sun_path) {
    LastError = ENAMETOOLONG;
    return false;
  }
  std::memcpy(address.sun_path + 1, Name.data(), Name.size());
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + Name.size());

  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    LastError = errno;
    return false;
  }
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
    LastError = errno;
    ::close(fd);
    return false;
  }
  Fd = fd;
  LastError = 0;
  return true;
}

void TSingleInstance::Release() {
  if (Fd < 0) return;
  ::close(Fd);
  Fd = -1;
}
