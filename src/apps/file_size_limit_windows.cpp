// SPDX-License-Identifier: MIT
#include "apps/file_size_limit.h"

namespace nascora {

// Windows has no file-size limit that ends a program: a write past what the
// disk holds fails as a write already.
void fail_writes_past_file_size_limit() {}

}  // namespace nascora
