// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <io.h>
#include <stdlib.h>

#include "apps/read_only_file.h"
#include "backends/windows_text/wide_text.h"

namespace nascora {

// Bytes as they are: a text-mode descriptor would end the file at a Ctrl+Z.
int open_read_only(const std::string& path) {
    _doserrno = 0;  // the reason for a failure is Windows' own
    return ::_wopen(wide_text(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

}  // namespace nascora
