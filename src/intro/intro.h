// SPDX-License-Identifier: MIT
// The intro: the animated title and its prompt, then the tile wipe that
// leaves the maker panel on page 0.
#pragma once

namespace nascora {

// The title animation on page 0; ends in the title prompt, which returns
// only when the key was not ESC.
void babyscreen();
// Wipes page 0 to black, drawing the maker panel after the first band.
void clear_screen();
// The maker panel in the top right corner.
void pelmar();

}  // namespace nascora
