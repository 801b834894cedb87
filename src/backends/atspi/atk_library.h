// SPDX-License-Identifier: MIT
// ATK, its bridge to the accessibility bus and GLib, loaded when the window
// opens (dlopen) so that it runs where none is installed: their calls the
// window's widgets make, each found by name. The headers give the types
// and structures only; nothing links against the libraries.
#pragma once

#include <atk/atk.h>

#include <string>

namespace nascora {

struct AtkLibrary {
    // GLib
    GMainLoop* (*main_loop_new)(GMainContext*, gboolean) = nullptr;
    GLogFunc (*log_set_default_handler)(GLogFunc, gpointer) = nullptr;
    void (*main_loop_run)(GMainLoop*) = nullptr;
    void (*main_loop_quit)(GMainLoop*) = nullptr;
    guint (*idle_add)(GSourceFunc, gpointer) = nullptr;
    gchar* (*strdup)(const gchar*) = nullptr;
    gchar* (*strndup)(const gchar*, gsize) = nullptr;
    GSList* (*slist_prepend)(GSList*, gpointer) = nullptr;
    gpointer (*malloc0)(gsize) = nullptr;
    // GObject
    GType (*type_register_static_simple)(GType, const gchar*, guint, GClassInitFunc, guint,
                                         GInstanceInitFunc, GTypeFlags) = nullptr;
    void (*type_add_interface_static)(GType, GType, const GInterfaceInfo*) = nullptr;
    gpointer (*type_class_ref)(GType) = nullptr;
    gpointer (*type_class_peek_parent)(gpointer) = nullptr;
    gpointer (*object_new)(GType, const gchar*, ...) = nullptr;
    gpointer (*object_ref)(gpointer) = nullptr;
    void (*object_unref)(gpointer) = nullptr;
    GValue* (*value_init)(GValue*, GType) = nullptr;
    void (*value_set_double)(GValue*, gdouble) = nullptr;
    void (*object_notify)(GObject*, const gchar*) = nullptr;
    void (*signal_emit_by_name)(gpointer, const gchar*, ...) = nullptr;
    // ATK
    GType (*object_get_type)() = nullptr;
    GType (*util_get_type)() = nullptr;
    GType (*text_get_type)() = nullptr;
    GType (*value_get_type)() = nullptr;
    GType (*selection_get_type)() = nullptr;
    GType (*window_get_type)() = nullptr;
    void (*object_set_name)(AtkObject*, const gchar*) = nullptr;
    void (*object_set_role)(AtkObject*, AtkRole) = nullptr;
    void (*object_set_parent)(AtkObject*, AtkObject*) = nullptr;
    void (*object_notify_state_change)(AtkObject*, AtkState, gboolean) = nullptr;
    gboolean (*state_set_add_state)(AtkStateSet*, AtkStateType) = nullptr;
    AtkStateSet* (*state_set_new)() = nullptr;
    AtkRange* (*range_new)(gdouble, gdouble, const gchar*) = nullptr;
    // The bridge
    int (*bridge_init)(gint*, gchar***) = nullptr;
    void (*bridge_cleanup)() = nullptr;

    std::string error;  // why they are not loaded, when they are not
    bool loaded() const { return error.empty(); }
};

// Loaded on the first call, never unloaded.
const AtkLibrary& atk_library();

}  // namespace nascora
