// SPDX-License-Identifier: MIT
// The text of the instruction window below its heading.
#pragma once

#include <cstdint>

namespace nascora {

// A row left-justified at x = 75, its centre line `row` text heights down.
// A red heading shares its line with the black row drawn after it, which
// starts with as many blanks as the heading has characters (or more), so
// that the heading stays readable.
struct InstructionLine {
    int16_t row;
    int16_t color;
    const char* text;
};

constexpr int kInstructionLines = 16;
extern const InstructionLine instruction_lines[kInstructionLines];

}  // namespace nascora
