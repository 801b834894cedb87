// SPDX-License-Identifier: MIT
// The lines where two texts differ, for a failing test to show first.
#pragma once

#include <string>

namespace nascora::testing {

// The lines of `expected` missing from `actual` ("-") and those `actual`
// has instead ("+"), each with its line number and `context` lines around
// it ("  "); empty when the texts are the same.
std::string line_difference(const std::string& expected, const std::string& actual,
                            int context = 2);

}  // namespace nascora::testing
