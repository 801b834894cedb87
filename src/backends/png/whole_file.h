// SPDX-License-Identifier: MIT
// Files the backends save, written whole or not at all.
#pragma once

#include <functional>
#include <string>
#include <string_view>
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

// As write_whole_file, for a file that must be new: false with EEXIST's
// text when `path` is there already (a file or a link), which is then left
// as it was. Under its final name the file is whole from the first moment.
// `exists` tells that case apart from the others.
bool write_new_whole_file(const std::string& path, const std::vector<unsigned char>& bytes,
                          std::string* why = nullptr, bool* exists = nullptr);

// Removes from `folder` what a writer that was killed left of the files
// above: ".NAME.PID-N.part" where `ours(NAME)` and no process PID runs any
// more. Anything else, and a part a running process still writes, stays.
void remove_leftover_parts(const std::string& folder,
                           const std::function<bool(std::string_view name)>& ours);

// SIGTERM, SIGINT and SIGHUP end the program as they would, but first
// remove the part being written, so that a folder holds only whole files.
// For a program that writes from one thread and has no handlers of its own
// (the headless one); a signal its starter ignored stays ignored.
void end_on_signals_leaving_no_part();

}  // namespace nascora
