// SPDX-License-Identifier: MIT
// The window's widgets as ATK objects, for ATK's bridge to serve on the
// accessibility bus: the application, its frame named as the window's
// title, and the screen's widget in the frame (see accessible_screen.h).
// Changes come as ATK's signals, which the bridge passes on as the bus's
// events: focus, selection and active descendant, value, name, the
// frame's activation.
//
// ATK is not made for threads: everything here runs on the bridge's thread.
#pragma once

#include <string>
#include <vector>

#include "backends/atspi/accessible_screen.h"
#include "backends/atspi/accessible_text.h"
#include "backends/atspi/atk_library.h"

namespace nascora {

// What an ATK object of ours stands for.
struct AtkNode {
    AtkObject* object = nullptr;
    std::vector<AtkObject*> children;
    bool focusable = false;
    bool focused = false;
    bool selectable = false;
    bool selected = false;
    bool active = false;  // the frame, while the window has the focus
    int selected_child = -1;
    AccessibleText text;
    double value = 0;
    std::string value_text;
};

class AtkWidgets {
public:
    // Makes the application and its frame, and tells ATK which object is
    // the application; once in the program's life.
    explicit AtkWidgets(const AtkLibrary& atk);
    AtkWidgets(const AtkWidgets&) = delete;
    AtkWidgets& operator=(const AtkWidgets&) = delete;

    void show(const AccessibleScreen& screen);
    void retitle(const std::string& title);
    void window_focused(bool focused);

private:
    AtkObject* make(GType type, AtkRole role, const std::string& name, AtkObject* parent);
    void show_list(const AccessibleScreen& screen, bool fresh);
    void show_slider(const AccessibleScreen& screen, bool fresh);
    void put_in_frame(AtkObject* widget);
    void focus(AtkObject* object);

    const AtkLibrary& atk_;
    AtkObject* application_ = nullptr;
    AtkObject* frame_ = nullptr;
    AtkObject* widget_ = nullptr;  // the screen's, in the frame
    AtkObject* focused_ = nullptr;
    AccessibleScreen shown_;
    bool showing_ = false;
};

}  // namespace nascora
