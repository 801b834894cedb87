// Start-up, the end screen, the status line and the keyboard helpers.
#pragma once

namespace nascora {

// The program: opens graphics and runs the screens until one of the two
// exits ends it.
[[noreturn]] void main();
// Opens graphics with automatic detection.
void mode();
// The end screen: says goodbye, waits for a key and ends with exit code 1.
[[noreturn]] void end();

// The status line: a red bar with a white frame across the bottom of the
// screen, the text centred in white.
void message(const char* msg);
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
