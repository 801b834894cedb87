// SPDX-License-Identifier: MIT
// An announcement as a voice says it: one sentence at a time, so that a
// long text (the instruction window's) starts at once and a key cuts it
// off between sentences rather than in one long utterance.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nascora {

// The sentences of `text`, each ending where a '.', '!' or '?' is followed
// by a blank; the runs of blanks that space the screen's columns are one
// blank each, and a sentence is never empty. Nothing for a blank text.
std::vector<std::string> spoken_sentences(std::string_view text);

}  // namespace nascora
