// SPDX-License-Identifier: MIT
// The keyboard helpers the screens read keys with, and the beep for a
// refused key.
#pragma once

namespace nascora {

// The title prompt: ESC ends the program with exit code 1, any other key
// returns.
void pause();
// Waits for one key: *c1 its character code, *c2 its scan code when *c1 is
// 0 (an extended key), else 0.
void kbr_reply(char* c1, char* c2);
// Empties the keyboard ring.
void clr_kbr();
// The beep for a refused key: 4000 Hz for 100 ms.
void signal();

}  // namespace nascora
