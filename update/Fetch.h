#pragma once

// One download of a published record, made as a careful client makes it: HTTPS with the
// system's certificates verified (plain http:// only when the address says so), a conditional
// request from the validators of the last answer, a cap on the size and on the time, redirects
// followed within one scheme only, a proxy from the usual environment variables.
//
// libcurl and the TLS libraries it brings live in a module of their own (sortilex-fetch.so),
// loaded only by LoadFetcher, so that a program that never downloads never loads them.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "base/Result.h"

namespace update {

// What a server said about the version it sent (its ETag and Last-Modified headers, as sent),
// kept per source by the caller and handed back on the next request; empty when it said
// nothing.
struct Validators {
    std::string etag;
    std::string lastModified;

    bool Empty() const { return etag.empty() && lastModified.empty(); }
    bool operator==(const Validators&) const = default;
};

struct FetchLimits {
    std::size_t maxBytes = 64u << 20;  // a larger body is refused, announced or not
    std::chrono::seconds connect{15};  // to connect, the secure handshake included
    std::chrono::seconds stall{30};    // with no byte received, before or during the body
    int maxRedirects = 5;
};

// got: the body's bytes received so far; total: what the server announced (Content-Length).
using FetchProgress = std::function<void(std::size_t got, std::optional<std::size_t> total)>;

struct FetchOptions {
    std::string url;      // https://… or http://…, nothing else
    Validators previous;  // sent as If-None-Match / If-Modified-Since
    FetchLimits limits;
    std::optional<std::filesystem::path> caFile;  // a private authority instead of the system's
    FetchProgress progress;                       // called as the body arrives; must not throw
};

// The whole body of a 200 answer.
struct Fetched {
    std::string bytes;
    Validators validators;  // to keep for the next request
    std::string finalUrl;   // after the redirects
};

// The server's copy is the one the validators name (a 304 answer): nothing was downloaded.
struct NotModified {
    Validators validators;  // the previous ones, with any the server renewed
    std::string finalUrl;
};

using FetchOutcome = std::variant<Fetched, NotModified>;

// Whether url can be a record's source: an https:// address with a host, or http:// where it is
// written so (never a quiet downgrade); nothing else, and no blank or control character in it.
// The refusal names the address and what would be taken.
base::Status CheckRecordAddress(const std::string& url);

// The entry sortilex-fetch.so exports as kFetchEntry: true with the outcome, or false with the
// reason in error.
using FetchFunction = bool (*)(const FetchOptions* options, FetchOutcome* outcome, std::string* error);
inline constexpr char kFetchEntry[] = "sortilex_fetch";

// The download module once loaded. Fetch may be called from any thread, one call per transfer.
class Fetcher {
public:
    explicit Fetcher(FetchFunction fetch) : fetch_(fetch) {}

    // The outcome, or a message that says what went wrong and where: an address that is not
    // https:// or http://, a name that does not resolve, a refused connection, a certificate
    // that cannot be trusted, an HTTP status, a time limit, a download cut short or past the
    // cap, a redirect to another scheme or too many of them.
    base::Result<FetchOutcome> Fetch(const FetchOptions& options) const;

private:
    FetchFunction fetch_;
};

// The download module beside the program at a path fixed when it was built (the same in the
// build tree and once installed), loaded on the first call and kept for the run; the reason
// when it is missing or broken.
base::Result<Fetcher> LoadFetcher();

// The download module at this path; for tests of a missing or misplaced module.
base::Result<Fetcher> LoadFetcherFrom(const std::filesystem::path& module);

// Where LoadFetcher looks for the module.
std::filesystem::path FetchModulePath();

}  // namespace update
