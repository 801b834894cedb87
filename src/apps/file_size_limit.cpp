// SPDX-License-Identifier: MIT
#include "apps/file_size_limit.h"

#include <signal.h>

namespace nascora {

void fail_writes_past_file_size_limit() {
    signal(SIGXFSZ, SIG_IGN);
}

}  // namespace nascora
