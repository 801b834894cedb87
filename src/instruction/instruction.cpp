// Placeholder until the instruction window is built: waits for a key.
#include "instruction/instruction.h"

#include "platform/graphics.h"

namespace nascora {

Screen instruction() {
    getch();
    return Screen::menu_resumed;
}

}  // namespace nascora
