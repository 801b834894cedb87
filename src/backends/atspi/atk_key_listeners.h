// SPDX-License-Identifier: MIT
// ATK's key event listeners, which the toolkit keeps: the bridge adds one
// that shows each key to whoever listens on the accessibility bus and says
// whether a listener took it for itself. On the bridge's thread only.
#pragma once

#include <atk/atk.h>

#include "backends/atspi/key_stroke.h"

namespace nascora {

// Makes `util` keep key listeners; before the bridge starts.
void keep_key_listeners(AtkUtilClass* util);

// Shows `key` to every key listener; true when one took it.
bool key_taken(const KeyStroke& key);

}  // namespace nascora
