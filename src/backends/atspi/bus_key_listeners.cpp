// SPDX-License-Identifier: MIT
#include "backends/atspi/bus_key_listeners.h"

#include <dbus/dbus.h>
#include <dlfcn.h>

#include <cstring>

namespace nascora {

namespace {

// Asks the accessibility registry how many key listeners there are, and asks again when a signal
// says that one came or went. listen() gets the bus connection, installs heard() as a filter and
// requests the signals; heard() calls ask(), which sends a call without waiting, and answered()
// hands the number to counted(). listen() must succeed before ask(), which uses the connection it
// stores. The object travels as the callbacks' data pointer, so it has to outlive them.
constexpr const char* kRegistry = "org.a11y.atspi.Registry";
constexpr const char* kController = "/org/a11y/atspi/registry/deviceeventcontroller";
constexpr const char* kControllerInterface = "org.a11y.atspi.DeviceEventController";
constexpr const char* kListenerInterface = "org.a11y.atspi.DeviceEventListener";

// An empty `error` means that every pointer here was found; listen() checks it before calling
// through them.
struct Dbus {
    DBusConnection* (*a11y_bus)() = nullptr;
    dbus_bool_t (*add_filter)(DBusConnection*, DBusHandleMessageFunction, void*,
                              DBusFreeFunction) = nullptr;
    DBusMessage* (*new_method_call)(const char*, const char*, const char*, const char*) = nullptr;
    dbus_bool_t (*send_with_reply)(DBusConnection*, DBusMessage*, DBusPendingCall**, int) = nullptr;
    dbus_bool_t (*set_notify)(DBusPendingCall*, DBusPendingCallNotifyFunction, void*,
                              DBusFreeFunction) = nullptr;
    DBusMessage* (*steal_reply)(DBusPendingCall*) = nullptr;
    void (*pending_unref)(DBusPendingCall*) = nullptr;
    void (*message_unref)(DBusMessage*) = nullptr;
    dbus_bool_t (*is_signal)(DBusMessage*, const char*, const char*) = nullptr;
    dbus_bool_t (*iter_init)(DBusMessage*, DBusMessageIter*) = nullptr;
    int (*iter_arg_type)(DBusMessageIter*) = nullptr;
    void (*iter_recurse)(DBusMessageIter*, DBusMessageIter*) = nullptr;
    dbus_bool_t (*iter_next)(DBusMessageIter*) = nullptr;
    void (*add_match)(DBusConnection*, const char*, DBusError*) = nullptr;
    std::string error;
};

template <typename F>
void find(void* handle, const char* name, F& f, std::string& error) {
    // A library that did not open leaves a null handle, which dlsym on Linux takes as a search
    // through the whole program, so it is not passed on.
    f = handle ? reinterpret_cast<F>(dlsym(handle, name)) : nullptr;
    if (!f && error.empty()) error = std::string(name) + " is missing";
}

const Dbus& dbus() {
    static const Dbus& loaded = *new Dbus([] {
        Dbus d;
        // Both are the bridge's own libraries, loaded with it already.
        void* atspi = dlopen("libatspi.so.0", RTLD_NOW | RTLD_LOCAL);
        // Opening a library that is already loaded gives the same copy, its state included.
        void* lib = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_LOCAL);
        find(atspi, "atspi_get_a11y_bus", d.a11y_bus, d.error);
        find(lib, "dbus_connection_add_filter", d.add_filter, d.error);
        find(lib, "dbus_message_new_method_call", d.new_method_call, d.error);
        find(lib, "dbus_connection_send_with_reply", d.send_with_reply, d.error);
        find(lib, "dbus_pending_call_set_notify", d.set_notify, d.error);
        find(lib, "dbus_pending_call_steal_reply", d.steal_reply, d.error);
        find(lib, "dbus_pending_call_unref", d.pending_unref, d.error);
        find(lib, "dbus_message_unref", d.message_unref, d.error);
        find(lib, "dbus_message_is_signal", d.is_signal, d.error);
        find(lib, "dbus_message_iter_init", d.iter_init, d.error);
        find(lib, "dbus_message_iter_get_arg_type", d.iter_arg_type, d.error);
        find(lib, "dbus_message_iter_recurse", d.iter_recurse, d.error);
        find(lib, "dbus_message_iter_next", d.iter_next, d.error);
        find(lib, "dbus_bus_add_match", d.add_match, d.error);
        return d;
    }());
    return loaded;
}

// The registry's list of key listeners: how many.
void answered(DBusPendingCall* pending, void* data) {
    const Dbus& d = dbus();
    // The reply now belongs to this function and is released below, as is the pending call that
    // ask() left to it.
    DBusMessage* reply = d.steal_reply(pending);
    d.pending_unref(pending);
    int listeners = 0;
    DBusMessageIter all, one;
    // An error reply, which a timeout also brings, does not start with an array and so counts as
    // no listeners.
    if (reply && d.iter_init(reply, &all) && d.iter_arg_type(&all) == DBUS_TYPE_ARRAY) {
        d.iter_recurse(&all, &one);
        // Elements are counted without being read: with two listeners, the second iter_next()
        // moves past the end, the type becomes invalid and the count is 2.
        while (d.iter_arg_type(&one) != DBUS_TYPE_INVALID) {
            ++listeners;
            d.iter_next(&one);
        }
    }
    if (reply) d.message_unref(reply);
    static_cast<BusKeyListeners*>(data)->counted(listeners);
}

DBusHandlerResult heard(DBusConnection*, DBusMessage* message, void* data) {
    const Dbus& d = dbus();
    // The filter sees every message the connection dispatches, not just these two. Either signal
    // leads to a new count instead of adding or taking one, so a missed signal does not leave the
    // number off for good.
    if (d.is_signal(message, kListenerInterface, "KeystrokeListenerRegistered") ||
        d.is_signal(message, kListenerInterface, "KeystrokeListenerDeregistered"))
        static_cast<BusKeyListeners*>(data)->ask();
    // The bridge's own handler hears them next.
    return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
}

}  // namespace

void BusKeyListeners::ask() {
    const Dbus& d = dbus();
    auto* connection = static_cast<DBusConnection*>(connection_);
    DBusMessage* call =
        d.new_method_call(kRegistry, kController, kControllerInterface, "GetKeystrokeListeners");
    if (!call) return;
    DBusPendingCall* pending = nullptr;
    // On a closed connection the call can succeed and still leave `pending` null, so both are
    // tested. After 5000 ms without an answer, answered() gets an error reply.
    if (d.send_with_reply(connection, call, &pending, 5000) && pending)
        d.set_notify(pending, answered, this, nullptr);
    // The connection holds its own reference to a message it has queued, so this one can go.
    d.message_unref(call);
}

bool BusKeyListeners::listen(std::string& why) {
    const Dbus& d = dbus();
    if (!d.error.empty()) {
        why = d.error;
        return false;
    }
    connection_ = d.a11y_bus();
    if (!connection_) {
        why = "no accessibility bus answers";
        return false;
    }
    // The registry's signals of key listeners, sent to whoever asks for
    // them: a screen reader that starts after the window says so there.
    auto* connection = static_cast<DBusConnection*>(connection_);
    // Installed before the matches, so that no signal they bring arrives without a handler.
    d.add_filter(connection, heard, this, nullptr);
    // With a null error pointer libdbus sends the request without waiting for the bus to answer.
    d.add_match(connection,
                "type='signal',interface='org.a11y.atspi.DeviceEventListener',"
                "member='KeystrokeListenerRegistered'",
                nullptr);
    d.add_match(connection,
                "type='signal',interface='org.a11y.atspi.DeviceEventListener',"
                "member='KeystrokeListenerDeregistered'",
                nullptr);
    // No count has been requested yet: the first comes from a call to ask() or from the first
    // signal.
    return true;
}

}  // namespace nascora
