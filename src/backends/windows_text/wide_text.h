// SPDX-License-Identifier: MIT
// Windows speaks UTF-16; the program's paths and messages are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace nascora {

// `text` from UTF-8 to UTF-16 and back; a sequence that is not valid
// becomes U+FFFD, as Windows converts it.
std::wstring wide_text(std::string_view text);
std::string utf8_text(std::wstring_view text);

// The message of a Windows error code (GetLastError()), in UTF-8, without
// the line break Windows ends it with.
std::string windows_error_text(unsigned long code);

}  // namespace nascora
