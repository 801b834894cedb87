// SPDX-License-Identifier: MIT
#include "backends/desktop/speech/accessibility_bus.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>

namespace nascora {

namespace {

// libdbus's types as its ABI has them. DBusError is two pointers, a word
// of flags and a pointer; a message iterator is a block of private words,
// given more room here than it takes.
struct DBusError {
    const char* name;
    const char* message;
    unsigned int flags;
    void* padding;
};
struct alignas(8) DBusMessageIter {
    // The private words include pointers, so the block is aligned as a pointer needs to be on a
    // 64-bit machine.
    unsigned char room[128];
};
// The type codes are the letters of D-Bus signatures; zero is no type and closes the argument list
// given to append_args.
constexpr int kTypeInvalid = 0;
constexpr int kTypeString = 's';
constexpr int kTypeBoolean = 'b';
constexpr int kTypeVariant = 'v';

// The pointers may be called only when `loaded` is true: after a failed lookup some are still
// null. libdbus's own boolean is a 32-bit word, hence `unsigned` in these signatures.
struct Bus {
    int (*threads_init_default)() = nullptr;
    void (*error_init)(DBusError*) = nullptr;
    void (*error_free)(DBusError*) = nullptr;
    void* (*open_private)(const char*, DBusError*) = nullptr;
    unsigned (*bus_register)(void*, DBusError*) = nullptr;
    void (*set_exit_on_disconnect)(void*, unsigned) = nullptr;
    void* (*new_method_call)(const char*, const char*, const char*, const char*) = nullptr;
    unsigned (*append_args)(void*, int, ...) = nullptr;
    void (*set_auto_start)(void*, unsigned) = nullptr;
    void* (*send_with_reply_and_block)(void*, void*, int, DBusError*) = nullptr;
    unsigned (*iter_init)(void*, DBusMessageIter*) = nullptr;
    int (*iter_get_arg_type)(DBusMessageIter*) = nullptr;
    void (*iter_recurse)(DBusMessageIter*, DBusMessageIter*) = nullptr;
    void (*iter_get_basic)(DBusMessageIter*, void*) = nullptr;
    void (*message_unref)(void*) = nullptr;
    void (*connection_close)(void*) = nullptr;
    void (*connection_unref)(void*) = nullptr;
    bool loaded = false;
};

// A missing symbol gives false, which ends the chain of lookups in bus_library at that name.
template <typename F>
bool find(void* handle, const char* name, F& f) {
    f = reinterpret_cast<F>(dlsym(handle, name));
    return f != nullptr;
}

// Loaded once, never unloaded nor destroyed: a look left behind may still
// run while the program ends.
const Bus& bus_library() {
    // The language runs this initialiser once even when several threads arrive together, and the
    // others wait for it. What is kept is a reference to a heap object, so no destructor runs at
    // exit.
    static const Bus& loaded = *new Bus([] {
        Bus b;
        // RTLD_LOCAL keeps libdbus's names from resolving symbols of libraries loaded later.
        // Without the library `loaded` stays false and the caller gets no answer rather than an
        // error.
        void* h = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_LOCAL);
        if (!h) return b;
        b.loaded =
            find(h, "dbus_threads_init_default", b.threads_init_default) &&
            find(h, "dbus_error_init", b.error_init) && find(h, "dbus_error_free", b.error_free) &&
            find(h, "dbus_connection_open_private", b.open_private) &&
            find(h, "dbus_bus_register", b.bus_register) &&
            find(h, "dbus_connection_set_exit_on_disconnect", b.set_exit_on_disconnect) &&
            find(h, "dbus_message_new_method_call", b.new_method_call) &&
            find(h, "dbus_message_append_args", b.append_args) &&
            find(h, "dbus_message_set_auto_start", b.set_auto_start) &&
            find(h, "dbus_connection_send_with_reply_and_block", b.send_with_reply_and_block) &&
            find(h, "dbus_message_iter_init", b.iter_init) &&
            find(h, "dbus_message_iter_get_arg_type", b.iter_get_arg_type) &&
            find(h, "dbus_message_iter_recurse", b.iter_recurse) &&
            find(h, "dbus_message_iter_get_basic", b.iter_get_basic) &&
            find(h, "dbus_message_unref", b.message_unref) &&
            find(h, "dbus_connection_close", b.connection_close) &&
            find(h, "dbus_connection_unref", b.connection_unref);
        // libdbus's locks are set up before the first connection is opened here, since looks run
        // on a thread of their own.
        if (b.loaded) b.threads_init_default();
        return b;
    }());
    return loaded;
}

// The boolean in the variant a Properties.Get answers with.
std::optional<bool> boolean_in(const Bus& b, void* reply) {
    DBusMessageIter top{}, inner{};
    // iter_init gives 0 for a reply without arguments. Get wraps its value in a variant, so the
    // boolean lies one level down and both levels are checked before reading.
    if (!b.iter_init(reply, &top) || b.iter_get_arg_type(&top) != kTypeVariant) return {};
    b.iter_recurse(&top, &inner);
    if (b.iter_get_arg_type(&inner) != kTypeBoolean) return {};
    // get_basic writes a whole 32-bit word for a boolean; a C++ bool here would be overrun.
    unsigned value = 0;
    b.iter_get_basic(&inner, &value);
    return value != 0;
}

}  // namespace

// A non-empty bus_address is passed on unchecked. Otherwise the folder must be an absolute path
// holding a real socket: "/run/user/1000" gives "unix:path=/run/user/1000/bus".
std::string session_bus_address(const char* bus_address, const char* runtime_dir) {
    if (bus_address && *bus_address) return bus_address;
    if (!runtime_dir || *runtime_dir != '/') return "";
    std::string socket = std::string(runtime_dir) + "/bus";
    struct stat s {};
    if (stat(socket.c_str(), &s) != 0 || !S_ISSOCK(s.st_mode)) return "";
    return "unix:path=" + socket;
}

// An empty result means "not known" and differs from false: screen_reader_look goes on to GNOME's
// setting only for the empty one.
std::optional<bool> accessibility_bus_says(int limit_ms) {
    std::string address = session_bus_address(std::getenv("DBUS_SESSION_BUS_ADDRESS"),
                                              std::getenv("XDG_RUNTIME_DIR"));
    if (address.empty()) return {};
    const Bus& b = bus_library();
    if (!b.loaded) return {};
    DBusError error{};
    b.error_init(&error);
    std::optional<bool> said;
    // A private connection is not shared with other users of libdbus in the process, so it can be
    // closed below without cutting them off.
    void* connection = b.open_private(address.c_str(), &error);
    if (connection) {
        // With this flag on, libdbus ends the whole process when the bus goes away.
        b.set_exit_on_disconnect(connection, 0);
        // The bus accepts no other message before this greeting. It takes no time limit, so
        // `limit_ms` does not bound it.
        if (b.bus_register(connection, &error)) {
            void* call = b.new_method_call("org.a11y.Bus", "/org/a11y/bus",
                                           "org.freedesktop.DBus.Properties", "Get");
            const char* interface = "org.a11y.Status";
            const char* property = "ScreenReaderEnabled";
            // append_args wants the address of a char pointer for each string, which is why both
            // names are held in variables.
            if (call && b.append_args(call, kTypeString, &interface, kTypeString, &property,
                                      kTypeInvalid)) {
                // Only a launcher already running answers: none is started
                // for this.
                b.set_auto_start(call, 0);
                // A timeout or an error reply gives null, and `said` then stays empty.
                if (void* reply = b.send_with_reply_and_block(connection, call, limit_ms, &error)) {
                    said = boolean_in(b, reply);
                    b.message_unref(reply);
                }
            }
            // Sending leaves the caller's reference in place, so the call is released here whether
            // or not it was sent.
            if (call) b.message_unref(call);
        }
        // libdbus requires a private connection to be closed before its last reference is dropped.
        b.connection_close(connection);
        b.connection_unref(connection);
    }
    // This is valid on an error that was never set. Each failure above skips the later calls, so
    // the one error is not filled twice.
    b.error_free(&error);
    return said;
}

}  // namespace nascora
