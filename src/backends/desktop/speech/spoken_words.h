// SPDX-License-Identifier: MIT
// A sentence as the window's voice says it: the signs that a speech
// server's punctuation rule would drop said as words ("62 %" as
// "62 percent", "'+'" as "plus", "'-'" as "minus"). A sign inside a word
// ("X-ray") stays as it is.
#pragma once

#include <string>
#include <string_view>

namespace nascora {

std::string spoken_words(std::string_view sentence);

}  // namespace nascora
