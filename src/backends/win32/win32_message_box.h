// SPDX-License-Identifier: MIT
// What the window program says when it has nowhere to write it: started
// without a console (a double-click, a shortcut), its help and its
// refusals come in a message box.
#pragma once

#include <string>

namespace nascora::win32 {

enum class MessageKind { information, error };

// Shows `text` (UTF-8) in a box titled "Nascora" and waits until it is
// closed.
void show_message_box(const std::string& text, MessageKind kind);

}  // namespace nascora::win32
