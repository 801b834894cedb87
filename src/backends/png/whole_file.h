// SPDX-License-Identifier: MIT
// Files the backends save, written whole or not at all.
#pragma once

#include <string>
#include <vector>

namespace nascora {

// Every byte of `bytes` to `fd`; 0, or the error that stopped it.
int write_all(int fd, const std::vector<unsigned char>& bytes);

// The whole file under a name of its own beside `path`, then renamed over
// it: no one ever sees part of a file, a failed write leaves nothing
// behind, and a link at `path` is replaced, never followed. False when it
// cannot, with the reason in `why` when given.
bool write_whole_file(const std::string& path, const std::vector<unsigned char>& bytes,
                      std::string* why = nullptr);

}  // namespace nascora
