// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <io.h>

#include "apps/standard_streams.h"

namespace nascora {

// A program started without a console or with a descriptor closed has
// nothing behind 0, 1 or 2; NUL takes the place. Every stream is binary,
// so that what the programs print is the same bytes as elsewhere.
int open_standard_streams() {
    int opened = 0;
    for (int fd = 0; fd <= 2; ++fd) {
        if (_get_osfhandle(fd) == -1 || _get_osfhandle(fd) == -2) {
            int null = ::_open("NUL", _O_RDWR | _O_BINARY);
            if (null >= 0 && null != fd) {
                _dup2(null, fd);
                ::_close(null);
            }
            opened |= 1 << fd;
        }
        _setmode(fd, _O_BINARY);
    }
    return opened;
}

// Windows has no SIGPIPE: a write into a closed pipe fails by itself.
void ignore_broken_pipes() {}

}  // namespace nascora
