// The entry of the portal module: the only code that sees libdbus. It asks
// org.freedesktop.portal.FileChooser.OpenFile on the session bus and waits for the Response
// signal of the request that call made.
#include <dbus/dbus.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "portal/FileChooser.h"

namespace portal {

namespace {

// Used both as the destination of the calls and as the name whose owner Choose watches.
constexpr char kService[] = "org.freedesktop.portal.Desktop";
constexpr char kObject[] = "/org/freedesktop/portal/desktop";
constexpr char kChooser[] = "org.freedesktop.portal.FileChooser";
constexpr char kRequest[] = "org.freedesktop.portal.Request";
// The call itself is answered at once (the chooser shows after it); its answer comes later.
constexpr int kCallTimeoutMs = 25000;
// How often a wait that may be cancelled looks at its flag.
constexpr int kCancelCheckMs = 250;

// The path stays empty here; FromResponse fills it in for a Chosen answer.
Choice Answer(Choice::Answer answer, std::string reason = {}) {
    Choice choice;
    choice.answer = answer;
    choice.reason = std::move(reason);
    return choice;
}

// One DBusError, freed at the end of its scope.
struct Error {
    DBusError error;
    Error() { dbus_error_init(&error); }
    ~Error() { dbus_error_free(&error); }
    // A copy would hold the same message pointer, and both destructors would free it.
    Error(const Error&) = delete;
    Error& operator=(const Error&) = delete;
    bool Set() const { return dbus_error_is_set(&error); }
    bool Is(const char* name) const { return dbus_error_has_name(&error, name); }
    // Only for an error that is set: an unset one has neither message nor name to build a string
    // from.
    std::string Text() const { return error.message != nullptr ? error.message : error.name; }
};

// libdbus wants a private connection closed before its last reference is dropped, and forbids
// closing a shared one. This deleter therefore fits only connections from
// dbus_connection_open_private.
struct CloseConnection {
    void operator()(DBusConnection* bus) const {
        dbus_connection_close(bus);
        dbus_connection_unref(bus);
    }
};
using Connection = std::unique_ptr<DBusConnection, CloseConnection>;

struct UnrefMessage {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using Message = std::unique_ptr<DBusMessage, UnrefMessage>;

// The session bus of the environment (DBUS_SESSION_BUS_ADDRESS, else $XDG_RUNTIME_DIR/bus where
// a bus listens). Never autolaunched: a run with no session bus has no portal to ask.
std::string SessionBusAddress() {
    // A variable that is set but empty counts as unset and falls through to the runtime folder.
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && *address != '\0')
        return address;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') return {};
    const std::string socket = std::string(runtime) + "/bus";
    // Without a socket this process may read and write, the address is empty and Choose answers
    // NoPortal without trying to connect.
    if (::access(socket.c_str(), R_OK | W_OK) != 0) return {};
    return "unix:path=" + socket;
}

// The part of a request's object path that names this connection: ":1.42" as "1_42".
std::string SenderPart(const char* unique) {
    // The elements of a D-Bus object path may hold only letters, digits and underscores, so the
    // colon is dropped and the dots are replaced.
    std::string part = unique[0] == ':' ? unique + 1 : unique;
    for (char& c : part)
        if (c == '.') c = '_';
    return part;
}

// The path narrows the rule to one request, so it does not let in the Response signals of others.
std::string MatchResponse(const std::string& handle) {
    return "type='signal',interface='" + std::string(kRequest) + "',member='Response',path='" + handle + "'";
}

// Appends one {sv} entry holding a string or a boolean.
void AppendString(DBusMessageIter& dict, const char* key, const std::string& value) {
    // libdbus takes the address of the value, which for a string is the address of a char pointer;
    // hence the local variable. Containers are closed in the reverse order of opening, the inner
    // one first.
    DBusMessageIter entry, variant;
    const char* text = value.c_str();
    dbus_message_iter_open_container(&dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "s", &variant);
    dbus_message_iter_append_basic(&variant, DBUS_TYPE_STRING, &text);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(&dict, &entry);
}

void AppendBool(DBusMessageIter& dict, const char* key, bool value) {
    DBusMessageIter entry, variant;
    // libdbus reads a boolean as a 32-bit dbus_bool_t through the pointer, so the address of a C++
    // bool would not do.
    const dbus_bool_t flag = value ? TRUE : FALSE;
    dbus_message_iter_open_container(&dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "b", &variant);
    dbus_message_iter_append_basic(&variant, DBUS_TYPE_BOOLEAN, &flag);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(&dict, &entry);
}

// filters: a(sa(us)), each pattern as (0, "*.csv") and each media type as (1, "text/csv").
void AppendFilters(DBusMessageIter& dict, const std::vector<FileFilter>& filters) {
    DBusMessageIter entry, variant, list;
    const char* key = "filters";
    dbus_message_iter_open_container(&dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "a(sa(us))", &variant);
    // Arrays and variants need their contents' signature spelled out, which also gives an empty
    // list its type. Structs and dictionary entries take null, as their type follows from what is
    // appended.
    dbus_message_iter_open_container(&variant, DBUS_TYPE_ARRAY, "(sa(us))", &list);
    for (const FileFilter& filter : filters) {
        DBusMessageIter one, rules;
        const char* name = filter.name.c_str();
        dbus_message_iter_open_container(&list, DBUS_TYPE_STRUCT, nullptr, &one);
        dbus_message_iter_append_basic(&one, DBUS_TYPE_STRING, &name);
        dbus_message_iter_open_container(&one, DBUS_TYPE_ARRAY, "(us)", &rules);
        // Adds one (us) pair to the filter that is open at the moment, so it may be called only
        // between the opening and closing of rules.
        const auto rule = [&rules](dbus_uint32_t kind, const std::string& value) {
            DBusMessageIter pair;
            const char* text = value.c_str();
            dbus_message_iter_open_container(&rules, DBUS_TYPE_STRUCT, nullptr, &pair);
            dbus_message_iter_append_basic(&pair, DBUS_TYPE_UINT32, &kind);
            dbus_message_iter_append_basic(&pair, DBUS_TYPE_STRING, &text);
            dbus_message_iter_close_container(&rules, &pair);
        };
        for (const std::string& pattern : filter.patterns) rule(0, pattern);
        for (const std::string& type : filter.mediaTypes) rule(1, type);
        dbus_message_iter_close_container(&one, &rules);
        dbus_message_iter_close_container(&list, &one);
    }
    dbus_message_iter_close_container(&variant, &list);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(&dict, &entry);
}

// The arguments are the parent window, the title and a dictionary of options, in that order:
// signature ssa{sv}. Null when libdbus cannot allocate the message.
Message OpenFileCall(const ChooseRequest& request, const std::string& token) {
    Message call(dbus_message_new_method_call(kService, kObject, kChooser, "OpenFile"));
    if (!call) return call;
    DBusMessageIter args, dict;
    const char* parent = request.parentWindow.c_str();
    const char* title = request.title.c_str();
    dbus_message_iter_init_append(call.get(), &args);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &parent);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &title);
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &dict);
    // The portal ends the request's object path with this token, which lets Choose work out the
    // path before it makes the call.
    AppendString(dict, "handle_token", token);
    // Left out when empty, so that the chooser keeps a label of its own.
    if (!request.acceptLabel.empty()) AppendString(dict, "accept_label", request.acceptLabel);
    AppendBool(dict, "modal", true);
    // One file at most, which is why FirstUri reads no further than the first entry.
    AppendBool(dict, "multiple", false);
    if (!request.filters.empty()) AppendFilters(dict, request.filters);
    dbus_message_iter_close_container(&args, &dict);
    return call;
}

// The first of the "uris" in the results a{sv} of a Response, or empty.
std::string FirstUri(DBusMessageIter& results) {
    // The iterator must already stand on the second argument. If the message ends before it, the
    // type is DBUS_TYPE_INVALID and the result is empty.
    if (dbus_message_iter_get_arg_type(&results) != DBUS_TYPE_ARRAY) return {};
    DBusMessageIter entries;
    dbus_message_iter_recurse(&results, &entries);
    for (; dbus_message_iter_get_arg_type(&entries) == DBUS_TYPE_DICT_ENTRY; dbus_message_iter_next(&entries)) {
        DBusMessageIter entry, variant, uris;
        dbus_message_iter_recurse(&entries, &entry);
        if (dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_STRING) continue;
        const char* key = nullptr;
        dbus_message_iter_get_basic(&entry, &key);
        // The step to the next element moves from the key to its value; an entry without a value
        // is passed over.
        if (std::string(key) != "uris" || !dbus_message_iter_next(&entry)) continue;
        dbus_message_iter_recurse(&entry, &variant);
        if (dbus_message_iter_get_arg_type(&variant) != DBUS_TYPE_ARRAY) return {};
        dbus_message_iter_recurse(&variant, &uris);
        // An empty array also ends here, since its iterator has no string to stand on.
        if (dbus_message_iter_get_arg_type(&uris) != DBUS_TYPE_STRING) return {};
        const char* uri = nullptr;
        dbus_message_iter_get_basic(&uris, &uri);
        // The pointer belongs to the message; the returned string is a copy that outlives it.
        return uri;
    }
    return {};
}

Choice FromResponse(DBusMessage* response) {
    DBusMessageIter args;
    dbus_uint32_t code = 2;
    if (dbus_message_iter_init(response, &args) && dbus_message_iter_get_arg_type(&args) == DBUS_TYPE_UINT32) {
        dbus_message_iter_get_basic(&args, &code);
        // Moves on to the results dictionary, where FirstUri expects the iterator.
        dbus_message_iter_next(&args);
    } else {
        return Answer(Choice::Answer::Failed, "the file chooser's answer holds no response code");
    }
    // 1 means that the person cancelled, which is no failure and carries no reason. 0 goes on to
    // read the file, and other codes end as Failed.
    if (code == 1) return Answer(Choice::Answer::Cancelled);
    if (code != 0) return Answer(Choice::Answer::Failed, "the file chooser ended without a file");
    const std::string uri = FirstUri(args);
    if (uri.empty()) return Answer(Choice::Answer::Failed, "the file chooser's answer names no file");
    const base::Result<std::filesystem::path> path = PathOfFileUri(uri);
    if (!path.Ok()) return Answer(Choice::Answer::Failed, path.Error());
    Choice choice = Answer(Choice::Answer::Chosen);
    choice.path = *path;
    return choice;
}

// A token of this process, new for every call.
std::string NewToken() {
    // Atomic because calls may come from several threads. In process 300 the first token is
    // "sortilex300_1", whose characters are all allowed in an object path.
    static std::atomic<unsigned> next{0};
    return "sortilex" + std::to_string(::getpid()) + "_" + std::to_string(++next);
}

// Connects to the bus, subscribes to the answer, calls OpenFile and then reads signals until one
// settles the outcome. Each early return frees the connection, messages and error through their
// owners.
Choice Choose(const ChooseRequest& request) {
    const std::string address = SessionBusAddress();
    if (address.empty()) return Answer(Choice::Answer::NoPortal, "there is no session bus (DBUS_SESSION_BUS_ADDRESS is not set)");
    Error error;
    // A connection of its own, because the loop below pops and drops messages that do not concern
    // it; on a shared connection they could belong to other code.
    Connection bus(dbus_connection_open_private(address.c_str(), &error.error));
    if (!bus) return Answer(Choice::Answer::NoPortal, "the session bus cannot be reached: " + error.Text());
    // With this on, libdbus would end the whole process when the bus goes away. Off, the loss ends
    // the wait below and becomes a Failed answer.
    dbus_connection_set_exit_on_disconnect(bus.get(), FALSE);
    // Registering gives the connection its unique name, which the handle below is built from.
    if (!dbus_bus_register(bus.get(), &error.error))
        return Answer(Choice::Answer::NoPortal, "the session bus does not answer: " + error.Text());

    // The answer's path is known before the call, so that the signal cannot come before the
    // match that lets it in. A portal that ends meanwhile ends the wait.
    const std::string token = NewToken();
    // For the connection ":1.42" and the token "sortilex300_1" this is
    // "/org/freedesktop/portal/desktop/request/1_42/sortilex300_1".
    std::string handle = std::string(kObject) + "/request/" + SenderPart(dbus_bus_get_unique_name(bus.get())) + "/" + token;
    // Given an error to fill, the call waits for the bus to confirm, so the match is in force
    // before OpenFile is sent.
    dbus_bus_add_match(bus.get(), MatchResponse(handle).c_str(), &error.error);
    const std::string ownerChanged = "type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',"
                                     "member='NameOwnerChanged',arg0='" + std::string(kService) + "'";
    // Skipped after a failure, since libdbus wants an unset error passed in and the first reason
    // is the one to report.
    if (!error.Set()) dbus_bus_add_match(bus.get(), ownerChanged.c_str(), &error.error);
    if (error.Set()) return Answer(Choice::Answer::Failed, "the session bus refuses to pass the answer on: " + error.Text());

    const Message call = OpenFileCall(request, token);
    if (!call) return Answer(Choice::Answer::Failed, "there is not enough memory to ask the file chooser");
    // Signals that arrive during this wait stay queued on the connection for the loop below.
    const Message reply(dbus_connection_send_with_reply_and_block(bus.get(), call.get(), kCallTimeoutMs, &error.error));
    if (!reply) {
        // These errors mean that nothing on the bus took the call or answered in time, so the
        // outcome is NoPortal. Other errors came from a portal that did answer, and count as
        // Failed.
        if (error.Is(DBUS_ERROR_SERVICE_UNKNOWN) || error.Is(DBUS_ERROR_NAME_HAS_NO_OWNER) ||
            error.Is(DBUS_ERROR_UNKNOWN_METHOD) || error.Is(DBUS_ERROR_UNKNOWN_INTERFACE) ||
            error.Is(DBUS_ERROR_UNKNOWN_OBJECT) || error.Is(DBUS_ERROR_NO_REPLY) || error.Is(DBUS_ERROR_TIMEOUT) ||
            error.Is(DBUS_ERROR_SPAWN_EXEC_FAILED) || error.Is(DBUS_ERROR_SPAWN_CHILD_EXITED) ||
            error.Is(DBUS_ERROR_SPAWN_SERVICE_NOT_FOUND))
            return Answer(Choice::Answer::NoPortal, "no desktop portal answers on the session bus (" + error.Text() + ")");
        return Answer(Choice::Answer::Failed, "the desktop portal refused: " + error.Text());
    }
    // Points into reply, which lives until the end of the function.
    const char* path = nullptr;
    if (!dbus_message_get_args(reply.get(), &error.error, DBUS_TYPE_OBJECT_PATH, &path, DBUS_TYPE_INVALID))
        return Answer(Choice::Answer::Failed, "the desktop portal's answer is not a request: " + error.Text());
    if (handle != path) {
        // An older portal chose its own path: listen there too.
        handle = path;
        // With a null error the call does not wait for the bus to confirm and reports no failure.
        dbus_bus_add_match(bus.get(), MatchResponse(handle).c_str(), nullptr);
    }

    // The answer may have come in with the call's reply: what is queued is read before waiting.
    do {
        // A popped message belongs to the caller, and the Message below releases it on the early
        // returns too.
        while (DBusMessage* raw = dbus_connection_pop_message(bus.get())) {
            const Message message(raw);
            // The path is compared as well as the signal's name, so only the answer to this
            // request is taken.
            if (dbus_message_is_signal(raw, kRequest, "Response") && dbus_message_has_path(raw, handle.c_str()))
                return FromResponse(raw);
            if (dbus_message_is_signal(raw, "org.freedesktop.DBus", "NameOwnerChanged")) {
                // The signal carries the name, its old owner and its new one. An empty new owner
                // means that the portal has left the bus and no answer can follow; a portal that
                // has just started has a new owner, and the wait goes on.
                const char *name = nullptr, *before = nullptr, *after = nullptr;
                if (dbus_message_get_args(raw, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING, &before,
                                          DBUS_TYPE_STRING, &after, DBUS_TYPE_INVALID) &&
                    std::string(name) == kService && *after == '\0')
                    return Answer(Choice::Answer::Failed, "the desktop portal ended before the file was chosen");
            }
        }
        // Looked at only after the queue is empty, so an answer that has already come in wins over
        // a cancel.
        if (request.cancel != nullptr && request.cancel->load()) {
            // The program ends: the chooser goes with it.
            Message close(dbus_message_new_method_call(kService, handle.c_str(), kRequest, "Close"));
            if (close) {
                dbus_connection_send(bus.get(), close.get(), nullptr);
                // Sending only queues the message. Without the flush it could be lost when the
                // connection is closed on return.
                dbus_connection_flush(bus.get());
            }
            return Answer(Choice::Answer::Cancelled);
        }
    } while (dbus_connection_read_write(bus.get(), request.cancel != nullptr ? kCancelCheckMs : -1));
    // Reached when dbus_connection_read_write reports that the connection is gone. A wait that
    // merely times out returns true, and the loop goes round to look at the cancel flag again.
    return Answer(Choice::Answer::Failed, "the session bus closed before the file was chosen");
}

}  // namespace

}  // namespace portal

// C linkage keeps the name as written, so that dlsym finds it under kChooseEntry, and default
// visibility exports it even when the module is built with hidden symbols.
extern "C" __attribute__((visibility("default"))) void sortilex_choose_file(const portal::ChooseRequest* request,
                                                                           portal::Choice* choice) {
    // A std::exception becomes a Failed answer here instead of leaving the module through the
    // function pointer.
    try {
        *choice = portal::Choose(*request);
    } catch (const std::exception& failure) {  // only memory can run out here
        choice->answer = portal::Choice::Answer::Failed;
        choice->reason = std::string("the file chooser could not be asked: ") + failure.what();
    }
}

// Load casts the result of dlsym without any check of its type, so this stops the build if the
// entry and ChooseFunction drift apart.
static_assert(std::is_same_v<decltype(&sortilex_choose_file), portal::ChooseFunction>);
