// SPDX-License-Identifier: MIT
#include "common/keys.h"

#include "common/status_line.h"
#include "platform/graphics.h"

namespace nascora {

void pause() {
    static const char msg[] = "ESC aborts or press Any key to continue...";
    message(msg);
    clr_kbr();  // keys typed during the title animation do not answer the prompt
    int16_t c = getch();
    if (c == 27) {
        closegraph();
        exit(1);
    }
}

void kbr_reply(char* c1, char* c2) {
    *c2 = 0;
    *c1 = static_cast<char>(getch());
    if (*c1 == 0) *c2 = static_cast<char>(getch());
}

// The ring is empty when its tail word equals its head word. The pending
// scan code of an extended key whose 0 was already read is not in the ring
// and survives.
void clr_kbr() {
    int16_t ret = static_cast<int16_t>(peek(0x0000, 0x041A));
    poke(0x0000, 0x041C, static_cast<uint16_t>(ret));
}

void signal() {
    sound(4000);
    delay(100);
    nosound();
}

}  // namespace nascora
