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

// `value` as a window's title or a line of text shows it, without quotes:
// valid UTF-8 kept as it is, letters outside ASCII too; each byte of a
// control (below 0x20, DEL, and the C1 controls U+0080 to U+009F, which a
// terminal may obey as ESC's sequences) and each byte that is not part of
// valid UTF-8 written as \xHH (\n \r \t for those), the backslash doubled.
std::string as_text(std::string_view value);

// as_text and in_quotes for Windows' paths and messages, where a backslash
// is the folders' separator: it stays as it is. (A double quote, which no
// Windows name holds, still takes a backslash before it.)
std::string as_windows_text(std::string_view value);
std::string in_windows_quotes(std::string_view value);

}  // namespace nascora
