#pragma once
// Root reads and writes a file or folder whatever its permission bits say: its capabilities
// override them. While one of these lives, the two that do so are dropped from the thread's
// effective set (and raised again at the end), so a file or folder without permission
// refuses the test whoever runs it. For anyone else it changes nothing.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace larkspur::testing {

class PermissionBitsBindRoot {
 public:
  PermissionBitsBindRoot() {
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    for (unsigned cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) lowered[cap / 32].effective &= ~(1u << (cap % 32));
    active_ = ::syscall(SYS_capset, &header_, lowered) == 0;
  }
  ~PermissionBitsBindRoot() {
    if (active_) ::syscall(SYS_capset, &header_, saved_);
  }
  PermissionBitsBindRoot(const PermissionBitsBindRoot&) = delete;
  PermissionBitsBindRoot& operator=(const PermissionBitsBindRoot&) = delete;

  // The permission bits hold for this thread now.
  bool active() const { return active_; }

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool active_ = false;
};

}  // namespace larkspur::testing
