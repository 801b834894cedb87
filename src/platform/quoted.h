// SPDX-License-Identifier: MIT
// A value as a message shows it: between double quotes, on one line, every
// byte that a terminal could take for a control (and every byte outside
// ASCII) written as an escape, so that a value cannot break a message into
// lines or send the terminal an escape sequence.
#pragma once

#include <string>
#include <string_view>

namespace nascora {

// "value" (or 'value' with `quote` '\''): a backslash before the quote and
// the backslash, \n \r \t for those controls, \xHH for any other byte
// below 0x20 or from 0x7F up.
std::string in_quotes(std::string_view value, char quote = '"');

}  // namespace nascora
