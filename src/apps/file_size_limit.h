// SPDX-License-Identifier: MIT
// A file-size limit (ulimit -f) that a write would pass: without this, the
// kernel ends the program with SIGXFSZ in the middle of the write, leaving
// part of a file and no word; ignored, the write fails with EFBIG and the
// program reports it as any other failed write.
#pragma once

namespace nascora {

// First thing in main, before any file is written.
void fail_writes_past_file_size_limit();

}  // namespace nascora
