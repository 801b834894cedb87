// Placeholder until the intro is built: the screen extent, then the title
// prompt on page 0, then a plain black page 0.
#include "intro/intro.h"

#include "platform/graphics.h"
#include "shell/shared.h"
#include "shell/shell.h"

namespace nascora {

void babyscreen() {
    setactivepage(0);
    setvisualpage(0);
    MaxX = getmaxx();
    MaxY = getmaxy();
    pause();
}

void clear_screen() { cleardevice(); }

void pelmar() {}

}  // namespace nascora
