// The download module (sortilex-fetch.so): the only code that sees libcurl. Each request is one
// easy handle; redirects are followed here, hop by hop, so that each one is checked (same
// scheme, no loop, at most the limit) and a refusal can say where it was sent.
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>
#include <vector>

#include "update/Fetch.h"

#ifndef SORTILEX_VERSION
#error "SORTILEX_VERSION: the program's version, for the User-Agent header"
#endif

namespace update {

namespace {

using Outcome = base::Result<FetchOutcome>;
using Clock = std::chrono::steady_clock;

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The cast to unsigned char matters: std::tolower is undefined for a negative value other than
    // EOF, and a plain char above 0x7f may be negative.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Returns a view into the caller's text, so the result may not outlive it. Line breaks are cut at
// the end alone, because libcurl hands over header lines with their CR LF. Text of blanks alone
// gives an empty view.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

std::string Seconds(std::chrono::seconds limit) { return std::to_string(limit.count()) + " s"; }

// An address as libcurl parses it: the whole of it, its scheme (lower case), host and port.
struct Address {
    std::string url;
    std::string scheme;
    std::string host;
    std::string port;

    std::string Place() const { return host + " port " + port; }
};

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

// One part of a parsed address, or an empty string when the address has no such part or libcurl
// cannot give it. libcurl allocates the text, so it is copied and released with curl_free here.
std::string UrlPart(CURLU* url, CURLUPart part, unsigned flags = 0) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK || text == nullptr) return {};
    std::string copy(text);
    curl_free(text);
    return copy;
}

// The address text, resolved against base when it is relative (a Location header), or why it is
// not a web address (libcurl's words).
base::Result<Address> ParseAddress(const std::string& text, const std::string& base = {}) {
    UrlHandle url(curl_url());
    if (!url) return base::Result<Address>::Failure("out of memory");
    if (!base.empty() && curl_url_set(url.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK)
        return base::Result<Address>::Failure("the address " + base + " cannot be parsed");
    // The flag lets a scheme that this libcurl does not support through the parser, so that Run
    // can name the scheme in its own refusal instead of passing on a parser error.
    const CURLUcode parsed = curl_url_set(url.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME);
    if (parsed != CURLUE_OK) return base::Result<Address>::Failure(curl_url_strerror(parsed));
    Address address;
    address.url = UrlPart(url.get(), CURLUPART_URL);
    address.scheme = Lower(UrlPart(url.get(), CURLUPART_SCHEME));
    address.host = UrlPart(url.get(), CURLUPART_HOST);
    // With this flag an address that names no port gets its scheme's own, 443 for https, so
    // Place() has a number to show.
    address.port = UrlPart(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    return address;
}

// A validator fit to send back in a header: the server's own text, without line breaks or other
// control characters (a stored value that has them is dropped, not sent).
bool Sendable(const std::string& value) {
    // An empty validator is not sendable either, so Configure adds no header for it. Bytes from
    // 0x80 up pass.
    return !value.empty() &&
           std::none_of(value.begin(), value.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

// The most of a page other than the file (a redirect's, an error's) that is read and dropped.
constexpr std::size_t kDiscardedBytes = 64 << 10;

// What one request (one hop) brought back, filled by libcurl's callbacks.
struct Hop {
    // Set by Run before the transfer starts; the callbacks read the limits and the progress
    // function through it.
    const FetchOptions* options = nullptr;
    // The response's status line and the headers that matter here.
    long status = 0;
    std::string reason;
    Validators validators;
    // Stays empty when the header is absent or is not a plain number that fits. Messages then
    // leave out the "of N bytes" part, and the size is checked as the bytes arrive.
    std::optional<std::size_t> announced;  // Content-Length
    std::string location;
    // The body of a 200 answer (the bodies of other answers are not wanted).
    std::string body;
    // What happened on the way, for the message when the transfer ends early.
    bool connected = false;
    // Set by OnConnected, then moved on by each header line and each piece of body. OnTick
    // measures silence from here, and reads it once connected is true.
    Clock::time_point lastByte;
    bool stalled = false;
    // This flag and the others here record why a callback stopped the transfer. libcurl itself
    // reports just a general code for that, so DescribeFailure looks at them before it looks at
    // the code.
    bool announcedOverCap = false;
    bool overCap = false;
    std::size_t discarded = 0;
    bool unwantedBody = false;
    bool outOfMemory = false;
    std::string progressFailure;

    // One request can bring several header blocks, for instance an interim 100 before the 200.
    // Clearing these fields at each status line keeps the headers of an earlier block from being
    // taken for those of the final answer. The connection and body fields belong to the whole
    // transfer and stay.
    void StartResponse() {
        status = 0;
        reason.clear();
        validators = {};
        announced.reset();
        location.clear();
    }
};

// Reads at most three digits after the first space and takes the rest as the reason: "HTTP/1.1 404
// Not Found" gives 404 and "Not Found", "HTTP/2 200" gives 200 and an empty reason. Without a
// space the status stays 0, which counts elsewhere as no answer yet.
void ParseStatusLine(Hop& hop, std::string_view line) {
    // "HTTP/1.1 404 Not Found", "HTTP/2 200"
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return;
    std::string_view rest = line.substr(space + 1);
    long code = 0;
    std::size_t digits = 0;
    while (digits < rest.size() && digits < 3 && rest[digits] >= '0' && rest[digits] <= '9')
        code = code * 10 + (rest[digits++] - '0');
    hop.status = code;
    hop.reason = std::string(Trim(rest.substr(digits)));
}

// libcurl calls this once per header line, the status line and the closing blank line included.
// Returning the full length means go on; any other count makes libcurl end the transfer with a
// write error.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    Hop& hop = *static_cast<Hop*>(user);
    const std::size_t length = size * count;
    hop.lastByte = Clock::now();
    const std::string_view line = Trim(std::string_view(data, length));
    if (line.starts_with("HTTP/")) {
        hop.StartResponse();
        ParseStatusLine(hop, line);
        return length;
    }
    if (line.empty()) {
        // The end of a response's headers: a file announced past the cap is refused before its
        // body arrives.
        if (hop.status == 200 && hop.announced && *hop.announced > hop.options->limits.maxBytes) {
            // A file of exactly maxBytes is let through. Returning 0 ends the transfer, and the
            // flag tells DescribeFailure to name the announced size.
            hop.announcedOverCap = true;
            return 0;
        }
        return length;
    }
    const std::size_t colon = line.find(':');
    // A line without a colon is not a header that matters here; it is skipped and the transfer
    // goes on.
    if (colon == std::string_view::npos) return length;
    // Header names are compared in lower case because HTTP ignores their case, and HTTP/2 sends
    // them in lower case. The value keeps its case: an ETag must go back exactly as it came.
    const std::string name = Lower(Trim(line.substr(0, colon)));
    const std::string value(Trim(line.substr(colon + 1)));
    if (name == "etag") {
        hop.validators.etag = value;
    } else if (name == "last-modified") {
        hop.validators.lastModified = value;
    } else if (name == "location") {
        hop.location = value;
    } else if (name == "content-length") {
        std::size_t announced = 0;
        bool valid = !value.empty();
        for (const char c : value) {
            // The bound is tested before the multiplication: while announced is at most (max - 9)
            // / 10, announced * 10 + 9 still fits in a size_t. A number that would not fit counts
            // as no announcement, instead of wrapping round to a small one that would pass the
            // cap.
            if (c < '0' || c > '9' || announced > (std::numeric_limits<std::size_t>::max() - 9) / 10) {
                valid = false;
                break;
            }
            announced = announced * 10 + static_cast<std::size_t>(c - '0');
        }
        if (valid) hop.announced = announced;
    }
    return length;
}

// Receives the body piece by piece, under the same contract as OnHeader: the full length to go on,
// 0 to stop. Before it returns 0 it sets the field in Hop that gives the reason.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    Hop& hop = *static_cast<Hop*>(user);
    const std::size_t length = size * count;
    hop.lastByte = Clock::now();
    if (hop.status != 200) {
        // A redirect's or an error's page: the status says all. A short one is read and
        // dropped, so that the connection can carry the next request; a long one ends it.
        hop.discarded += length;
        // The count includes the current piece: 65536 bytes in all are still dropped quietly, and
        // the piece that goes past that ends the transfer. Run does not treat this stop as a
        // failure.
        if (hop.discarded <= kDiscardedBytes) return length;
        hop.unwantedBody = true;
        return 0;
    }
    // The subtraction cannot wrap, since this same test keeps the body at or below maxBytes.
    // Adding length to the size instead could overflow when the limit is very large. With a limit
    // of 100 and 90 bytes held, a piece of 10 fits and one of 11 stops the download.
    if (length > hop.options->limits.maxBytes - hop.body.size()) {
        hop.overCap = true;
        return 0;
    }
    try {
        hop.body.append(data, length);
    } catch (const std::bad_alloc&) {
        hop.outOfMemory = true;
        return 0;
    }
    // Progress is reported after the piece is stored, so the count includes it. Redirect and error
    // pages return earlier and are not reported.
    if (!hop.options->progress) return length;
    // No exception may cross libcurl's C frames.
    try {
        hop.options->progress(hop.body.size(), hop.announced);
    } catch (const std::exception& error) {
        hop.progressFailure = error.what();
        return 0;
    } catch (...) {
        hop.progressFailure = "unknown error";
        return 0;
    }
    return length;
}

// Called once the connection (and its secure handshake) is up, before the request is sent:
// from here on, a silence longer than the stall limit ends the transfer.
int OnConnected(void* user, char*, char*, int, int) {
    Hop& hop = *static_cast<Hop*>(user);
    hop.connected = true;
    // The silence is counted from here, so the time spent on connecting, which has its own limit,
    // does not use up the stall limit.
    hop.lastByte = Clock::now();
    return CURL_PREREQFUNC_OK;
}

// libcurl calls this often while bytes flow and about once a second while none do.
int OnTick(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    Hop& hop = *static_cast<Hop*>(user);
    // The test on connected comes first because lastByte holds no real time before that. The
    // nonzero return makes libcurl abort the transfer, and stalled tells DescribeFailure why. As
    // the check runs at libcurl's ticks, the stop can come a little after the limit.
    if (hop.connected && Clock::now() - hop.lastByte > hop.options->limits.stall) {
        hop.stalled = true;
        return 1;
    }
    return 0;
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Adds libcurl's own detail in brackets when there is some; the error buffer may have been left
// empty.
std::string WithReason(std::string what, const char* detail) {
    if (detail != nullptr && *detail != '\0') what += " (" + std::string(detail) + ")";
    return what;
}

std::string Bytes(std::size_t count) { return std::to_string(count) + (count == 1 ? " byte" : " bytes"); }

// Why a transfer that libcurl ended with this code failed, in words.
std::string DescribeFailure(CURLcode code, CURL* easy, const Hop& hop, const Address& at, const FetchOptions& options,
                            const char* detail) {
    const FetchLimits& limits = options.limits;
    // What the callbacks recorded goes first: when one of them stops the transfer, the code says
    // merely that a write failed or a callback aborted, which would tell the user nothing.
    if (!hop.progressFailure.empty()) return "the progress display failed: " + hop.progressFailure;
    if (hop.outOfMemory) return "out of memory after " + Bytes(hop.body.size());
    if (hop.announcedOverCap)
        return "the server announces " + Bytes(*hop.announced) + ", more than the limit of " + Bytes(limits.maxBytes);
    if (hop.overCap) return "the download passed the limit of " + Bytes(limits.maxBytes) + " and was stopped";
    if (hop.stalled) {
        // Status 0 means that no status line was read, so the server went silent before answering;
        // otherwise the silence came in the middle of the answer.
        if (hop.status == 0) return "the server at " + at.Place() + " sent no answer for " + Seconds(limits.stall);
        return "the download stalled: nothing arrived for " + Seconds(limits.stall) + " after " +
               Bytes(hop.body.size()) + (hop.announced ? " of " + Bytes(*hop.announced) : std::string());
    }
    long osError = 0;
    // The system's error number for a failed connection, 0 if there is none. It gives a plainer
    // message, such as "Connection refused", than libcurl's detail text.
    curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &osError);
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
            return "the name " + at.host + " does not resolve (no network, or no such server)";
        case CURLE_COULDNT_RESOLVE_PROXY:
            return WithReason("the proxy's name does not resolve (no network, or a wrong proxy setting)", detail);
        case CURLE_COULDNT_CONNECT:
            if (osError != 0)
                return "cannot connect to " + at.Place() + ": " + std::strerror(static_cast<int>(osError));
            return WithReason("cannot connect to " + at.Place(), detail);
        case CURLE_OPERATION_TIMEDOUT:
            // A timeout before OnConnected ran is the connect limit's. For https that limit covers
            // the secure handshake too, hence the different wording.
            if (!hop.connected)
                return (at.scheme == "https" ? "no secure connection to " : "no connection to ") + at.Place() +
                       " within " + Seconds(limits.connect);
            return WithReason("the transfer timed out", detail);
        case CURLE_PEER_FAILED_VERIFICATION:
            return WithReason("the certificate of " + at.host + " cannot be trusted", detail);
        case CURLE_SSL_CACERT_BADFILE:
            if (options.caFile)
                return WithReason("the certificate authority " + options.caFile->string() + " cannot be used", detail);
            return WithReason("the system's certificates cannot be read (is ca-certificates installed?)", detail);
        case CURLE_SSL_CONNECT_ERROR:
            return WithReason("no secure connection to " + at.Place() + " could be made", detail);
        case CURLE_PARTIAL_FILE:
            return "the download was cut short: " + Bytes(hop.body.size()) +
                   (hop.announced ? " of " + Bytes(*hop.announced) : std::string()) + " arrived";
        case CURLE_GOT_NOTHING:
            return "the server at " + at.Place() + " closed the connection without an answer";
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
            // A status means that the answer had begun, so the message tells how much arrived;
            // without one, the connection broke before any answer.
            if (hop.status != 0)
                return WithReason("the download was cut short after " + Bytes(hop.body.size()) +
                                      (hop.announced ? " of " + Bytes(*hop.announced) : std::string()),
                                  detail);
            return WithReason("the connection to " + at.Place() + " broke", detail);
        case CURLE_WEIRD_SERVER_REPLY:
            return WithReason("the server at " + at.Place() + " does not answer in HTTP", detail);
        case CURLE_OUT_OF_MEMORY:
            return "out of memory";
        default:
            return WithReason(curl_easy_strerror(code), detail);
    }
}

std::string StatusText(const Hop& hop) {
    return std::to_string(hop.status) + (hop.reason.empty() ? std::string() : " " + hop.reason);
}

// One download from the first address to the final answer. Run checks the request, configures a
// single easy handle and then performs one request per hop on it, so that libcurl can reuse an
// open connection from one hop to the next.
class Download {
public:
    explicit Download(const FetchOptions& options) : options_(options) {}

    Outcome Run() {
        const base::Result<Address> start = ParseAddress(options_.url);
        // Tested before the parser's result is looked at, so that "example.com/a.pdf" gets this
        // plainer message rather than the parser's.
        if (options_.url.find("://") == std::string::npos)
            return Fail("it is not a web address: it names no scheme, such as https://");
        if (!start.Ok()) return Fail("it is not a web address (" + start.Error() + ")");
        if (start->scheme != "https" && start->scheme != "http")
            return Fail("only https:// and http:// addresses are downloaded, not " + start->scheme + "://");
        if (const std::string limits = CheckLimits(); !limits.empty()) return Fail(limits);
        if (options_.caFile) {
            // Opened just to find out whether it can be read: a wrong path is then reported with
            // the system's reason before any connection is made.
            std::FILE* file = std::fopen(options_.caFile->c_str(), "rb");
            if (file == nullptr)
                return Fail("the certificate authority " + options_.caFile->string() +
                            " cannot be read: " + std::strerror(errno));
            std::fclose(file);
        }

        // A static local is initialised once per process, even with several threads, so later
        // downloads reuse this result, a failure included.
        static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (initialised != CURLE_OK)
            return Fail(std::string("libcurl cannot start: ") + curl_easy_strerror(initialised));
        easy_.reset(curl_easy_init());
        if (!easy_) return Fail("libcurl cannot start a transfer");
        if (!Configure(start->scheme)) return Fail("libcurl refuses the transfer's settings");

        // Kept in libcurl's form of the address, the same form as at.url, so that Fail can tell by
        // comparing them whether a redirect has happened.
        startUrl_ = start->url;
        std::vector<std::string> visited{start->url};
        Address at = *start;
        for (;;) {
            // A new Hop for each request, so no status, body or flag is carried over from the
            // redirect before it. The four data pointers below must therefore be set again before
            // each perform.
            Hop hop;
            hop.options = &options_;
            char detail[CURL_ERROR_SIZE] = {};
            curl_easy_setopt(easy_.get(), CURLOPT_ERRORBUFFER, detail);
            curl_easy_setopt(easy_.get(), CURLOPT_URL, at.url.c_str());
            curl_easy_setopt(easy_.get(), CURLOPT_HEADERDATA, &hop);
            curl_easy_setopt(easy_.get(), CURLOPT_WRITEDATA, &hop);
            curl_easy_setopt(easy_.get(), CURLOPT_PREREQDATA, &hop);
            curl_easy_setopt(easy_.get(), CURLOPT_XFERINFODATA, &hop);
            const CURLcode code = curl_easy_perform(easy_.get());
            // The buffer ends with this pass of the loop while the handle lives on, so the handle
            // must not keep pointing at it.
            curl_easy_setopt(easy_.get(), CURLOPT_ERRORBUFFER, nullptr);
            // A write error with unwantedBody set is OnBody's own stop after a long redirect or
            // error page. The status and headers are complete by then, so the answer is handled
            // below like any other.
            if (code != CURLE_OK && !(code == CURLE_WRITE_ERROR && hop.unwantedBody))
                return Fail(DescribeFailure(code, easy_.get(), hop, at, options_, detail), at);

            if (hop.status == 200) return FetchOutcome(Fetched{std::move(hop.body), hop.validators, at.url});
            if (hop.status == 304) {
                // A 304 answers a conditional request. With no earlier version stored there is
                // nothing it could refer to, and no file to fall back on.
                if (options_.previous.Empty())
                    return Fail("the server answered " + StatusText(hop) + " to a request that named no version", at);
                NotModified same{options_.previous, at.url};
                // The stored validators are kept unless the 304 brings newer ones; each is
                // replaced separately, so an answer with just an ETag leaves the stored date in
                // place.
                if (!hop.validators.etag.empty()) same.validators.etag = hop.validators.etag;
                if (!hop.validators.lastModified.empty()) same.validators.lastModified = hop.validators.lastModified;
                return FetchOutcome(std::move(same));
            }
            if (!IsRedirect(hop.status)) {
                std::string what = "the server answered " + StatusText(hop);
                // Covers what is left: 5xx blames the server, 4xx speaks for itself, and anything
                // below 400, such as a 204, is an answer without the wanted file.
                if (hop.status >= 500)
                    what += ", a fault on the server's side";
                else if (hop.status < 400)
                    what += " instead of the file";
                return Fail(what, at);
            }

            if (hop.location.empty())
                return Fail("the server answered " + StatusText(hop) + " without saying where to", at);
            // The base is the address of this hop, not the first one, as a relative Location
            // refers to the page that sent it.
            const base::Result<Address> next = ParseAddress(hop.location, at.url);
            if (!next.Ok())
                return Fail(
                    "it redirects to \"" + hop.location + "\", which is not a web address (" + next.Error() + ")", at);
            // Compared with the first address's scheme, to which Configure also limits the handle.
            // This refuses a step from https down to http, and equally one from http up to https.
            if (next->scheme != start->scheme)
                return Fail("it redirects to " + next->url + ", and a redirect from " + start->scheme +
                                ":// to another scheme is not followed",
                            at);
            // Comes before the count, so that a loop is reported as a loop even when the limit is
            // reached at the same hop. Addresses are compared as whole text.
            if (std::find(visited.begin(), visited.end(), next->url) != visited.end())
                return Fail("the redirects go round in a loop: " + Path(visited, next->url), at);
            // visited holds the first address plus one entry per redirect followed. With a limit
            // of 2, the third redirect finds three entries and is refused; with 0, the first
            // redirect finds one and is refused.
            if (static_cast<int>(visited.size()) > options_.limits.maxRedirects)
                return Fail("more than " + std::to_string(options_.limits.maxRedirects) + " redirects (the last to " +
                                next->url + ")",
                            at);
            visited.push_back(next->url);
            at = *next;
        }
    }

private:
    // Other 3xx answers, such as 300, are not followed and end as a refusal in Run.
    static bool IsRedirect(long status) {
        return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    }

    // Joins the addresses in the order visited and ends with the repeated one: "A -> B -> A".
    static std::string Path(const std::vector<std::string>& visited, const std::string& last) {
        std::string path;
        for (const std::string& url : visited) path += url + " -> ";
        return path + last;
    }

    // Returns the first limit that makes no sense, or an empty string when they all do. A connect
    // time of 0 has to be refused here, as libcurl would read it as its own default time.
    std::string CheckLimits() const {
        const FetchLimits& limits = options_.limits;
        if (limits.connect.count() < 1) return "the connect time limit must be at least 1 s";
        if (limits.stall.count() < 1) return "the stalled-transfer time limit must be at least 1 s";
        if (limits.maxRedirects < 0) return "the number of redirects allowed cannot be negative";
        return {};
    }

    // Sets what stays the same for all hops; Run sets the address and the data pointers per hop.
    // The validator headers are therefore sent to redirect targets too.
    bool Configure(const std::string& scheme) {
        CURL* easy = easy_.get();
        const Validators& previous = options_.previous;
        curl_slist* headers = nullptr;
        if (Sendable(previous.etag)) headers = curl_slist_append(headers, ("If-None-Match: " + previous.etag).c_str());
        if (Sendable(previous.lastModified))
            headers = curl_slist_append(headers, ("If-Modified-Since: " + previous.lastModified).c_str());
        // libcurl does not copy the list, so headers_ keeps it alive for as long as the transfers
        // use it.
        headers_.reset(headers);

        bool ok = true;
        // Collects the results, so that a single refused option, the certificate checks among
        // them, stops the download before anything is sent. Redirects are turned off in libcurl
        // because Run follows them, a proxy's CONNECT headers are held back so that OnHeader does
        // not take them for the server's, and NOPROGRESS must be 0 for OnTick to be called.
        auto set = [&ok](CURLcode code) { ok = ok && code == CURLE_OK; };
        set(curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, scheme.c_str()));
        set(curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L));
        set(curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L));
        set(curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L));
        if (options_.caFile) set(curl_easy_setopt(easy, CURLOPT_CAINFO, options_.caFile->c_str()));
        set(curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(options_.limits.connect.count())));
        set(curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L));
        set(curl_easy_setopt(easy, CURLOPT_USERAGENT, "Sortilex/" SORTILEX_VERSION));
        set(curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers_.get()));
        set(curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L));
        set(curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader));
        set(curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody));
        set(curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &OnConnected));
        set(curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnTick));
        set(curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L));
        return ok;
    }

    Outcome Fail(const std::string& reason) const {
        return Outcome::Failure("Cannot download " + options_.url + ": " + reason + ".");
    }

    // For failures once a request was made: names the redirect target beside the requested address
    // when the two differ.
    Outcome Fail(const std::string& reason, const Address& at) const {
        if (at.url == startUrl_) return Fail(reason);
        return Outcome::Failure("Cannot download " + options_.url + " (redirected to " + at.url + "): " + reason + ".");
    }

    // A reference, not a copy: the caller's options must outlive this object. The callbacks reach
    // the same options through Hop.
    const FetchOptions& options_;
    std::string startUrl_;
    std::unique_ptr<CURL, EasyDeleter> easy_;
    std::unique_ptr<curl_slist, ListDeleter> headers_;
};

}  // namespace

}  // namespace update

// The module's entry point, with C linkage so that it can be looked up by its plain name. On true
// the outcome is filled in; on false the error holds a full sentence. The pointers are used
// without a check, so the caller must pass valid ones.
extern "C" __attribute__((visibility("default"))) bool sortilex_fetch(const update::FetchOptions* options,
                                                                      update::FetchOutcome* outcome,
                                                                      std::string* error) {
    try {
        base::Result<update::FetchOutcome> fetched = update::Download(*options).Run();
        if (!fetched.Ok()) {
            *error = fetched.Error();
            return false;
        }
        *outcome = std::move(*fetched);
        return true;
    } catch (const std::exception& failure) {
        *error = "Cannot download " + options->url + ": " + failure.what() + ".";
        return false;
    }
}

// Breaks the build if the signature here and the function type in the shared header drift apart, a
// mismatch that a lookup by name could not detect at run time.
static_assert(std::is_same_v<decltype(&sortilex_fetch), update::FetchFunction>);
