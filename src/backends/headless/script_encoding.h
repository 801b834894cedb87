// SPDX-License-Identifier: MIT
// A key file's bytes as UTF-8 text, whichever way Windows wrote it: UTF-8
// with a byte order mark (Notepad), UTF-16 in either byte order with its
// mark (PowerShell's `>`). Bytes without a mark pass as they are, so that
// any other encoding meets the script reader's own message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nascora {

class ScriptDecoder {
public:
    // The text of the next bytes, in pieces of any size; the first call
    // may return nothing until the mark is known.
    std::string add(std::string_view bytes);
    // What is left at the end: a file shorter than a mark, or half a
    // character (which becomes U+FFFD).
    std::string finish();

private:
    enum class Form { unknown, as_is, utf16_le, utf16_be };
    std::string decide(bool at_end);
    std::string utf16_text(std::string_view bytes);
    void put(char32_t point, std::string& out);

    Form form_ = Form::unknown;
    std::string start_;       // bytes read before the form is known
    std::string odd_byte_;    // half a UTF-16 unit
    char16_t high_half_ = 0;  // the first of a surrogate pair
};

}  // namespace nascora
