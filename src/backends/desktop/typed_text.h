// SPDX-License-Identifier: MIT
// Typed text as the PC's one-byte characters, for every window backend.
#pragma once

#include <string>

namespace nascora {

// What a character outside Latin-1 (the euro sign, a letter a dead key
// composed) gives the program: a key like any other, as every key press
// gave one on the PC, and the one a code page gives for a character it
// lacks.
constexpr char kStandInCharacter = '?';

// The one-byte characters of a piece of typed UTF-8 text, one for each
// character: ASCII, Latin-1 for U+00A0 to U+00FF, and the stand-in for
// every other printable character. Control characters, which no key types
// as text, and broken sequences are left out.
std::string single_byte_characters(const char* utf8);

}  // namespace nascora
