// A stand-in for the desktop portal's file chooser, on the session bus the test started:
//   sortilex-portal-stand-in LOG answer URI   answers every OpenFile with URI
//   sortilex-portal-stand-in LOG cancel       as if the person closed the chooser
//   sortilex-portal-stand-in LOG vanish       takes the call, then ends without an answer
//   sortilex-portal-stand-in LOG hold         takes the call and never answers ("closed" is
//                                             logged when the request is closed)
// It owns org.freedesktop.portal.Desktop, prints "ready" once it does, and writes what each call
// asked for into LOG (title, accept label, modal, multiple, the filters) for the test to read.
#include <dbus/dbus.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// Turns an option's value into text for the log: strings as they are, booleans as true or false,
// an array read as filters of type a(sa(us)), and "?" for other types.
std::string Variant(DBusMessageIter& variant) {
    switch (dbus_message_iter_get_arg_type(&variant)) {
        case DBUS_TYPE_STRING: {
            const char* text = nullptr;
            // libdbus hands out a pointer into the message, which must not be freed here; the
            // return copies the text.
            dbus_message_iter_get_basic(&variant, &text);
            return text;
        }
        case DBUS_TYPE_BOOLEAN: {
            // The call below writes a whole dbus_bool_t, which is wider than a C++ bool.
            dbus_bool_t flag = FALSE;
            dbus_message_iter_get_basic(&variant, &flag);
            return flag ? "true" : "false";
        }
        case DBUS_TYPE_ARRAY: {  // the filters: name: kind pattern, ...; next filter
            std::string text;
            DBusMessageIter filters;
            dbus_message_iter_recurse(&variant, &filters);
            // Past the last element the type is DBUS_TYPE_INVALID, which ends the loop, at once
            // for an empty array.
            for (; dbus_message_iter_get_arg_type(&filters) == DBUS_TYPE_STRUCT; dbus_message_iter_next(&filters)) {
                DBusMessageIter filter, rules;
                dbus_message_iter_recurse(&filters, &filter);
                const char* name = nullptr;
                dbus_message_iter_get_basic(&filter, &name);
                // The separator goes before every filter but the first, giving for example "Draws:
                // 0 *.csv 0 *.pdf 1 text/csv; Every file: 0 *".
                text += std::string(text.empty() ? "" : "; ") + name + ":";
                dbus_message_iter_next(&filter);
                dbus_message_iter_recurse(&filter, &rules);
                for (; dbus_message_iter_get_arg_type(&rules) == DBUS_TYPE_STRUCT; dbus_message_iter_next(&rules)) {
                    DBusMessageIter rule;
                    dbus_message_iter_recurse(&rules, &rule);
                    dbus_uint32_t kind = 0;
                    const char* value = nullptr;
                    dbus_message_iter_get_basic(&rule, &kind);
                    dbus_message_iter_next(&rule);
                    dbus_message_iter_get_basic(&rule, &value);
                    text += " " + std::to_string(kind) + " " + value;
                }
            }
            return text;
        }
        default:
            return "?";
    }
}

// The options a{sv} of the call, one "key=value" line each; the handle token returned.
std::string LogCall(DBusMessage* call, const char* logPath) {
    // Appending keeps what earlier calls logged. The stream closes on return, so the text is in
    // the file before main replies.
    std::ofstream log(logPath, std::ios::app);
    DBusMessageIter args, options;
    dbus_message_iter_init(call, &args);
    const char* parent = nullptr;
    const char* title = nullptr;
    dbus_message_iter_get_basic(&args, &parent);
    dbus_message_iter_next(&args);
    dbus_message_iter_get_basic(&args, &title);
    dbus_message_iter_next(&args);
    log << "parent=" << parent << "\ntitle=" << title << "\n";
    std::string token;
    dbus_message_iter_recurse(&args, &options);
    for (; dbus_message_iter_get_arg_type(&options) == DBUS_TYPE_DICT_ENTRY; dbus_message_iter_next(&options)) {
        DBusMessageIter entry, variant;
        dbus_message_iter_recurse(&options, &entry);
        const char* key = nullptr;
        dbus_message_iter_get_basic(&entry, &key);
        dbus_message_iter_next(&entry);
        dbus_message_iter_recurse(&entry, &variant);
        const std::string value = Variant(variant);
        if (std::strcmp(key, "handle_token") == 0) token = value;
        else log << key << "=" << value << "\n";
    }
    return token;
}

// Ends a request by the signal its caller waits for, sent from the request's own path: code 0 with
// the URI for a choice, code 1 with a null uri for a cancel.
void Respond(DBusConnection* bus, const std::string& handle, dbus_uint32_t code, const char* uri) {
    DBusMessage* signal = dbus_message_new_signal(handle.c_str(), "org.freedesktop.portal.Request", "Response");
    DBusMessageIter args, results, entry, variant, uris;
    dbus_message_iter_init_append(signal, &args);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &code);
    // Opened even without a URI, so the signal has the signature ua{sv} in both cases; a cancel
    // carries an empty dictionary.
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &results);
    if (uri != nullptr) {
        const char* key = "uris";
        dbus_message_iter_open_container(&results, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
        dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
        // A variant needs the signature of its content when it is opened; the containers then
        // close innermost first.
        dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "as", &variant);
        dbus_message_iter_open_container(&variant, DBUS_TYPE_ARRAY, "s", &uris);
        dbus_message_iter_append_basic(&uris, DBUS_TYPE_STRING, &uri);
        dbus_message_iter_close_container(&variant, &uris);
        dbus_message_iter_close_container(&entry, &variant);
        dbus_message_iter_close_container(&results, &entry);
    }
    dbus_message_iter_close_container(&args, &results);
    dbus_connection_send(bus, signal, nullptr);
    // Sending only queues the message; the flush blocks until it is written out.
    dbus_connection_flush(bus);
    dbus_message_unref(signal);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc >= 3 ? argv[2] : "";
    // With the program's name counted, answer takes four arguments and the other modes exactly
    // three. The uses of argv[1] and argv[3] below rely on this check.
    if ((mode != "answer" || argc != 4) && ((mode != "cancel" && mode != "vanish" && mode != "hold") || argc != 3)) {
        std::fprintf(stderr, "usage: sortilex-portal-stand-in LOG answer URI | cancel | vanish | hold\n");
        return 2;
    }
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* bus = dbus_bus_get(DBUS_BUS_SESSION, &error);
    if (bus == nullptr) {
        std::fprintf(stderr, "stand-in: no session bus: %s\n", error.message);
        return 1;
    }
    if (dbus_bus_request_name(bus, "org.freedesktop.portal.Desktop", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) !=
        DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
        std::fprintf(stderr, "stand-in: cannot own the portal's name\n");
        return 1;
    }
    std::printf("ready\n");
    // The tests read stdout through a pipe, where it is buffered; unflushed, the line would stay
    // here and the test's ReadLine would keep waiting.
    std::fflush(stdout);
    // Messages that are already queued are taken before the first wait. The read at the bottom
    // then blocks without a time limit until there is traffic, and returns false once the
    // connection is closed, which ends the program.
    do {
        while (DBusMessage* call = dbus_connection_pop_message(bus)) {
            if (dbus_message_is_method_call(call, "org.freedesktop.portal.Request", "Close")) {
                std::ofstream(argv[1], std::ios::app) << "closed\n";
                dbus_message_unref(call);
                continue;
            }
            // Anything else is dropped, such as the bus's own NameAcquired signal. A popped
            // message belongs to this loop, so each way out of it has to unreference the call.
            if (!dbus_message_is_method_call(call, "org.freedesktop.portal.FileChooser", "OpenFile")) {
                dbus_message_unref(call);
                continue;
            }
            const std::string token = LogCall(call, argv[1]);
            std::string sender = dbus_message_get_sender(call) + 1;  // ":1.7" as "1_7"
            for (char& c : sender)
                if (c == '.') c = '_';
            // The caller can work out this path from its own bus name and token, and so listen for
            // the Response before it calls. Sender ":1.7" with token "t" gives
            // /org/freedesktop/portal/desktop/request/1_7/t. The dot had to go because object
            // paths allow only letters, digits and underscores between slashes.
            const std::string handle = "/org/freedesktop/portal/desktop/request/" + sender + "/" + token;
            DBusMessage* reply = dbus_message_new_method_return(call);
            const char* path = handle.c_str();
            dbus_message_append_args(reply, DBUS_TYPE_OBJECT_PATH, &path, DBUS_TYPE_INVALID);
            dbus_connection_send(bus, reply, nullptr);
            dbus_connection_flush(bus);
            dbus_message_unref(reply);
            dbus_message_unref(call);
            // The reply is already flushed, so the caller holds its handle and is waiting when the
            // exit drops the portal's name from the bus.
            if (mode == "vanish") return 0;
            // Back to the queue without a Response, so that a later Close is still popped and
            // logged.
            if (mode == "hold") continue;
            Respond(bus, handle, mode == "answer" ? 0 : 1, mode == "answer" ? argv[3] : nullptr);
        }
    } while (dbus_connection_read_write(bus, -1));
    return 0;
}
