// SPDX-License-Identifier: MIT
#include "backends/atspi/atk_library.h"

#include <dlfcn.h>

namespace nascora {

namespace {

// Opens `name` once and for all; "" when it opens, else why not.
std::string open(const char* name, void*& handle) {
    // RTLD_NOW resolves the library's symbols here, so that one lacking something fails now and
    // not in the middle of a later call. RTLD_LOCAL keeps its names out of the look-ups of
    // libraries loaded afterwards.
    handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (handle) return "";
    // dlerror() may return null, from which no std::string can be made.
    const char* why = dlerror();
    return why ? why : std::string(name) + " cannot be loaded";
}

template <typename F>
void find(void* handle, const char* name, F& f, std::string& error) {
    // F is deduced from the member passed in, so the pointer gets the signature declared in the
    // header; dlsym checks only the name.
    f = reinterpret_cast<F>(dlsym(handle, name));
    // Keeps the first missing name: later look-ups still run but leave the message alone.
    if (!f && error.empty()) error = std::string(name) + " is missing from its library";
}

AtkLibrary load() {
    AtkLibrary l;
    void *glib, *gobject, *atk, *bridge;
    // The first library that fails ends the loading. The return has to come before any find(),
    // because the handles after the failed one have not been set.
    for (auto [name, handle] : {std::pair{"libglib-2.0.so.0", &glib},
                                {"libgobject-2.0.so.0", &gobject},
                                {"libatk-1.0.so.0", &atk},
                                {"libatk-bridge-2.0.so.0", &bridge}}) {
        l.error = open(name, *handle);
        if (!l.loaded()) return l;
    }
    // The same string serves both stages: empty after the loop, it is filled by the first find()
    // that fails, and loaded() is then false even though other pointers are set.
    std::string& e = l.error;
    find(glib, "g_main_loop_new", l.main_loop_new, e);
    find(glib, "g_log_set_default_handler", l.log_set_default_handler, e);
    find(glib, "g_main_loop_run", l.main_loop_run, e);
    find(glib, "g_main_loop_quit", l.main_loop_quit, e);
    find(glib, "g_idle_add", l.idle_add, e);
    find(glib, "g_strdup", l.strdup, e);
    find(glib, "g_strndup", l.strndup, e);
    find(glib, "g_slist_prepend", l.slist_prepend, e);
    find(glib, "g_malloc0", l.malloc0, e);
    find(gobject, "g_type_register_static_simple", l.type_register_static_simple, e);
    find(gobject, "g_type_add_interface_static", l.type_add_interface_static, e);
    find(gobject, "g_type_class_ref", l.type_class_ref, e);
    find(gobject, "g_type_class_peek_parent", l.type_class_peek_parent, e);
    find(gobject, "g_object_new", l.object_new, e);
    find(gobject, "g_object_ref", l.object_ref, e);
    find(gobject, "g_object_unref", l.object_unref, e);
    find(gobject, "g_value_init", l.value_init, e);
    find(gobject, "g_value_set_double", l.value_set_double, e);
    find(gobject, "g_object_notify", l.object_notify, e);
    find(gobject, "g_signal_emit_by_name", l.signal_emit_by_name, e);
    find(atk, "atk_object_get_type", l.object_get_type, e);
    find(atk, "atk_util_get_type", l.util_get_type, e);
    find(atk, "atk_text_get_type", l.text_get_type, e);
    find(atk, "atk_value_get_type", l.value_get_type, e);
    find(atk, "atk_selection_get_type", l.selection_get_type, e);
    find(atk, "atk_window_get_type", l.window_get_type, e);
    find(atk, "atk_object_set_name", l.object_set_name, e);
    find(atk, "atk_object_set_role", l.object_set_role, e);
    find(atk, "atk_object_set_parent", l.object_set_parent, e);
    find(atk, "atk_object_notify_state_change", l.object_notify_state_change, e);
    find(atk, "atk_state_set_add_state", l.state_set_add_state, e);
    find(atk, "atk_state_set_new", l.state_set_new, e);
    find(atk, "atk_range_new", l.range_new, e);
    find(bridge, "atk_bridge_adaptor_init", l.bridge_init, e);
    find(bridge, "atk_bridge_adaptor_cleanup", l.bridge_cleanup, e);
    return l;
}

}  // namespace

const AtkLibrary& atk_library() {
    // A local static is initialised once, even if several threads arrive together. The object is
    // on the heap and never deleted, so its pointers stay usable while the program exits.
    static const AtkLibrary& loaded = *new AtkLibrary(load());
    return loaded;
}

}  // namespace nascora
