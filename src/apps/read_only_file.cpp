// SPDX-License-Identifier: MIT
#include "apps/read_only_file.h"

#include <fcntl.h>

namespace nascora {

int open_read_only(const std::string& path) {
    // O_CLOEXEC in the open itself leaves no gap for another thread's exec.
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

}  // namespace nascora
