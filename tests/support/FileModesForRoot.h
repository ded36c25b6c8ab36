// SPDX-License-Identifier: GPL-3.0-or-later
// Makes root obey the file modes for a while, as every other user does, so
// that a test of a read-only folder or an unreadable file fails the same way
// whoever runs it (CI runs as root, in a container, where a mount of our own
// may not be allowed). Root's overrides of the modes are lowered from this
// thread's effective capabilities and raised again afterwards: they stay
// permitted, so no privilege is needed for either. For any other user it
// changes nothing.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class TFileModesForRoot {
public:
  TFileModesForRoot() {
    if (syscall(SYS_capget, &Header, Saved) != 0) return;
    __user_cap_data_struct lowered[2] = {Saved[0], Saved[1]};
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
      lowered[cap / 32].effective &= ~(1u << (cap % 32));
    Lowered = syscall(SYS_capset, &Header, lowered) == 0;
  }
  ~TFileModesForRoot() {
    if (Lowered) syscall(SYS_capset, &Header, Saved);
  }
  TFileModesForRoot(const TFileModesForRoot&) = delete;
  TFileModesForRoot& operator=(const TFileModesForRoot&) = delete;

private:
  __user_cap_header_struct Header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct Saved[2] = {};
  bool Lowered = false;
};
