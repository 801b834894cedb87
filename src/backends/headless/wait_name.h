// SPDX-License-Identifier: MIT
// The name of a key wait's picture and texts: 000 to 999, then one z in front
// for each digit past three (z1000 ... z9999, zz10000 ...), so that the
// files of any session list in order, by plain `ls` as by `ls -v`: a digit
// sorts before a letter in both, and among names with as many z's the
// numbers are as long.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nascora {

std::string wait_name(int64_t wait);

// Whether `file` is one a session writes: a wait's or the end's picture or
// texts (NNN.png, z1000.txt, final.png, ...).
bool session_file_name(std::string_view file);

}  // namespace nascora
