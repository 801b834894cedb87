// Placeholder until the main screen frame is built: clears page 1.
#include "shell/main_screen.h"

#include "platform/graphics.h"

namespace nascora {

Screen main_screen() {
    setactivepage(1);
    cleardevice();
    return Screen::menu;
}

}  // namespace nascora
