// Downloads through the module sortilex-fetch.so (loaded as the program loads it) from servers
// this test starts on 127.0.0.1 (tests/update/serve.py): whole files, the validators and their
// 304, the caps on size and time, redirects, certificates, and a clear message for each refusal.
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"
#include "tests/update/TestServers.h"
#include "update/Fetch.h"

namespace update {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using update_test::TestServers;

// No test traffic may leave this machine: no proxy from the environment, except the one a test
// sets itself, and that is one of ours.
void ClearProxies() {
    // Names are cleared in both cases because libcurl reads the lower-case form and, for most of
    // them, the upper-case one too. Unsetting a name that is not set does no harm. The "*" set
    // below then exempts every host, so a proxy named some other way would not be used for these
    // requests either.
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        ::unsetenv(name);
    ::setenv("NO_PROXY", "*", 1);
    ::setenv("no_proxy", "*", 1);
}

// The two parameterized fixtures below derive from this one. Each is a test suite of its own to
// googletest, so each starts its own servers in its own folder and ends them before the next suite
// begins; the static pointers serve one suite at a time.
class FetchTest : public ::testing::Test {
protected:
    // Runs once per suite, not per test. Tests in a suite therefore share the published files and
    // must use different names or publish again.
    static void SetUpTestSuite() {
        ClearProxies();
        // The folder comes first, because the servers are constructed on it.
        folder_ = new std::filesystem::path(testing_support::MakeTempFolder("sortilex-fetch"));
        servers_ = new TestServers(*folder_);
    }

    // The reverse of the set-up: the servers go while their folder still exists, and the path
    // object goes last because remove_all still reads it.
    static void TearDownTestSuite() {
        delete servers_;
        std::filesystem::remove_all(*folder_);
        delete folder_;
    }

    // Valid only between SetUpTestSuite and TearDownTestSuite, so nothing built during static
    // initialization may call it.
    static const TestServers& servers() { return *servers_; }

    // A request with the test's authority trusted and limits short enough for a test.
    static FetchOptions Options(const std::string& url) {
        // The size cap, the previous validators and the progress keep their defaults here; a test
        // that is about one of them sets it on the returned copy.
        FetchOptions options;
        options.url = url;
        options.caFile = servers().Authority();
        options.limits.connect = 2s;
        options.limits.stall = 1s;
        return options;
    }

    // The file the servers serve as NAME, with the ETag /etag/NAME gives it.
    static void Publish(const std::string& name, const std::string& bytes, const std::string& etag = "\"any\"") {
        // Each stream is a temporary that is closed at the end of its statement, so the bytes are
        // on disk before the next request. Opening truncates, so publishing a name again replaces
        // its content. The default ETag holds its own double quotes, as HTTP writes an entity tag.
        std::ofstream(servers().Files() / name, std::ios::binary) << bytes;
        std::ofstream(servers().Files() / (name + ".etag"), std::ios::binary) << etag;
    }

    // Sets the file's time, which /modified/NAME gives as its Last-Modified.
    static void SetModified(const std::string& name, std::time_t when) {
        // The first entry is the access time, the second the modification time. The nanoseconds
        // are zero because an HTTP date counts whole seconds.
        const timespec times[2] = {{when, 0}, {when, 0}};
        // A failed ASSERT leaves only this helper; the calling test goes on and fails at its own
        // date checks.
        ASSERT_EQ(::utimensat(AT_FDCWD, (servers().Files() / name).c_str(), times, 0), 0);
    }

    // Loads the module anew for each download. A failure to load is passed on as a failed outcome,
    // so a test sees one kind of result whichever step failed.
    static base::Result<FetchOutcome> Fetch(const FetchOptions& options) {
        const base::Result<Fetcher> fetcher = LoadFetcher();
        if (!fetcher.Ok()) return base::Result<FetchOutcome>::Failure(fetcher.Error());
        return fetcher->Fetch(options);
    }

    // The download, which must have brought a file.
    static Fetched Downloaded(const FetchOptions& options) {
        // This helper returns a value, so it cannot use ASSERT, which needs a void function. It
        // records the failure with EXPECT and returns an empty Fetched, which callers can compare
        // without dereferencing anything missing.
        const base::Result<FetchOutcome> outcome = Fetch(options);
        EXPECT_TRUE(outcome.Ok()) << outcome.Error();
        if (!outcome.Ok()) return {};
        // get_if gives null when the outcome holds NotModified, which the next check reports
        // together with the address.
        const Fetched* fetched = std::get_if<Fetched>(&*outcome);
        EXPECT_NE(fetched, nullptr) << options.url << " was answered NotModified";
        return fetched != nullptr ? *fetched : Fetched{};
    }

private:
    // Inline static members need no definition outside the class, and the derived fixtures share
    // them.
    static inline std::filesystem::path* folder_ = nullptr;
    static inline TestServers* servers_ = nullptr;
};

// The parameter is the scheme, which also serves as the server's name in Url().
class FetchOverBothSchemes : public FetchTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FetchOverBothSchemes, TheETagNamesTheVersionSoOnlyAChangedFileIsFetchedAgain) {
    // Both schemes run in one suite and share its folder, so the scheme in the name
    // (record-http.pdf, record-https.pdf) keeps one run from reading the other's version.
    const std::string name = std::string("record-") + GetParam() + ".pdf";
    const std::string url = servers().Url(GetParam(), "/etag/" + name);
    Publish(name, "the first version", "\"v1\"");

    const Fetched first = Downloaded(Options(url));
    EXPECT_EQ(first.bytes, "the first version");
    // The fields are the ETag and then the Last-Modified. The second is empty, so this address is
    // shown to work by ETag alone.
    EXPECT_EQ(first.validators, (Validators{"\"v1\"", ""}));
    // Without a redirect the final address is the one asked for.
    EXPECT_EQ(first.finalUrl, url);

    // The same version: the server answers 304 to the validator sent back.
    FetchOptions again = Options(url);
    // Sending the validators back is what makes the request conditional; without them a 304 would
    // be an error, as the row NotModifiedWhenNoVersionWasNamed expects.
    again.previous = first.validators;
    const base::Result<FetchOutcome> same = Fetch(again);
    ASSERT_TRUE(same.Ok()) << same.Error();
    const NotModified* unchanged = std::get_if<NotModified>(&*same);
    ASSERT_NE(unchanged, nullptr) << "the unchanged file was downloaded again";
    // NotModified hands back the validators as well, so a caller can keep them for its next
    // request.
    EXPECT_EQ(unchanged->validators, first.validators);
    EXPECT_EQ(unchanged->finalUrl, url);

    // A new version under the old validator is downloaded whole, with its own.
    Publish(name, "the second, longer version", "\"v2\"");
    // The request still names "v1" while the server now holds "v2", so the answer is a whole file
    // and not a 304.
    const Fetched second = Downloaded(again);
    EXPECT_EQ(second.bytes, "the second, longer version");
    EXPECT_EQ(second.validators, (Validators{"\"v2\"", ""}));
}

TEST_P(FetchOverBothSchemes, FiveRedirectsWithinTheSchemeAreFollowed) {
    // The number in the path counts the redirects left: 5 -> 4 -> 3 -> 2 -> 1 -> 0 makes five, the
    // most that are followed. The row SixRedirects covers the first count past the limit.
    Publish("hops.txt", "after five hops");
    const Fetched fetched = Downloaded(Options(servers().Url(GetParam(), "/hops/5/hops.txt")));
    EXPECT_EQ(fetched.bytes, "after five hops");
    EXPECT_EQ(fetched.finalUrl, servers().Url(GetParam(), "/hops/0/hops.txt"));
}

INSTANTIATE_TEST_SUITE_P(Fetch, FetchOverBothSchemes, ::testing::Values("http", "https"));

TEST_F(FetchTest, LastModifiedIsSentBackAsIfModifiedSince) {
    const std::string url = servers().Url("http", "/modified/dated.pdf");
    Publish("dated.pdf", "January's record");
    // The time is set after publishing, since writing the file gives it the current time.
    SetModified("dated.pdf", 1704067200);  // 2024-01-01 00:00:00 UTC

    const Fetched first = Downloaded(Options(url));
    EXPECT_EQ(first.bytes, "January's record");
    // Here the ETag is the empty one, so only the date can bring about the 304 below.
    EXPECT_EQ(first.validators, (Validators{"", "Mon, 01 Jan 2024 00:00:00 GMT"}));

    FetchOptions again = Options(url);
    again.previous = first.validators;
    const base::Result<FetchOutcome> same = Fetch(again);
    ASSERT_TRUE(same.Ok()) << same.Error();
    // An ASSERT, because std::get on the next line throws when the outcome holds the other type.
    ASSERT_TRUE(std::holds_alternative<NotModified>(*same));
    EXPECT_EQ(std::get<NotModified>(*same).validators, first.validators);

    Publish("dated.pdf", "February's record");
    // Writing has moved the file's time to now; this puts it at a known date one month after the
    // one sent back, so the file counts as changed.
    SetModified("dated.pdf", 1706745600);  // 2024-02-01 00:00:00 UTC
    const Fetched second = Downloaded(again);
    EXPECT_EQ(second.bytes, "February's record");
    EXPECT_EQ(second.validators.lastModified, "Thu, 01 Feb 2024 00:00:00 GMT");
}

// The body is 0, 1, …, 255 over and over; the progress sees every count as it grows.
TEST_F(FetchTest, ProgressSeesTheCountGrowToTheWholeAndTheAnnouncedTotal) {
    // A body's length is either announced in advance or known only when the connection closes. The
    // progress must work in both cases, but has a total to show only in the first.
    for (const bool announced : {true, false}) {
        SCOPED_TRACE(announced ? "with Content-Length" : "ended by closing");
        constexpr std::size_t kSize = 300000;
        std::vector<std::pair<std::size_t, std::optional<std::size_t>>> calls;
        FetchOptions options =
            Options(servers().Url("http", "/bytes/" + std::to_string(kSize) + "?announce=" + (announced ? "1" : "0")));
        options.progress = [&calls](std::size_t got, std::optional<std::size_t> total) {
            calls.emplace_back(got, total);
        };

        const Fetched fetched = Downloaded(options);
        // The loop below indexes up to kSize, so a shorter body must end the test here.
        ASSERT_EQ(fetched.bytes.size(), kSize);
        // A step of 4099 checks 74 bytes instead of 300000. As 4099 % 256 is 3, each sample
        // expects another value (0, 3, 6, ...), so a piece lost or repeated would be likely to
        // show. The cast is needed where char is signed, as bytes above 127 would otherwise
        // compare as negative numbers.
        for (std::size_t i = 0; i < kSize; i += 4099)
            ASSERT_EQ(static_cast<unsigned char>(fetched.bytes[i]), i % 256) << "byte " << i;

        // This also guards calls.back() below, which needs at least one call.
        ASSERT_GT(calls.size(), 1u) << "300000 bytes in one piece: the progress saw nothing grow";
        // Strictly less: a call that repeats the count before it fails the test.
        for (std::size_t i = 1; i < calls.size(); ++i) EXPECT_LT(calls[i - 1].first, calls[i].first);
        EXPECT_EQ(calls.back().first, kSize);
        for (const auto& call : calls)
            EXPECT_EQ(call.second, announced ? std::optional<std::size_t>(kSize) : std::nullopt);
    }
}

// An exception may not cross libcurl's frames: it ends the download with its words.
TEST_F(FetchTest, AProgressThatThrowsEndsTheDownloadWithItsReason) {
    FetchOptions options = Options(servers().Url("https", "/bytes/300000"));
    // Throws at the first call, so the download must end early, and what() must reappear inside
    // the message expected below.
    options.progress = [](std::size_t, std::optional<std::size_t>) {
        throw std::runtime_error("the terminal is gone");
    };
    const base::Result<FetchOutcome> outcome = Fetch(options);
    ASSERT_FALSE(outcome.Ok());
    EXPECT_EQ(outcome.Error(),
              "Cannot download " + options.url + ": the progress display failed: the terminal is gone.");
}

TEST_F(FetchTest, AFileOfExactlyTheCapIsAccepted) {
    // The limit is inclusive whether the size is announced or counted on arrival. The row
    // PastTheCapOneByte holds the other side, 1001 bytes against 1000.
    for (const char* announce : {"1", "0"}) {
        FetchOptions options = Options(servers().Url("http", std::string("/bytes/1000?announce=") + announce));
        options.limits.maxBytes = 1000;
        EXPECT_EQ(Downloaded(options).bytes.size(), 1000u) << "announce=" << announce;
    }
}

TEST_F(FetchTest, AProxyFromTheEnvironmentCarriesThePlainRequest) {
    // The address itself is a closed port here: only the proxy can answer it.
    const std::string target = "http://127.0.0.1:" + std::to_string(servers().Port("closed")) + "/l6.pdf";
    ::setenv("http_proxy", ("http://127.0.0.1:" + std::to_string(servers().Port("http"))).c_str(), 1);
    ::unsetenv("NO_PROXY");
    ::unsetenv("no_proxy");
    // The result is only stored here. Checking it before the proxy is cleared could leave the test
    // early, with the proxy still set for the tests that follow.
    const base::Result<FetchOutcome> outcome = Fetch(Options(target));
    ClearProxies();
    ASSERT_TRUE(outcome.Ok()) << outcome.Error();
    ASSERT_TRUE(std::holds_alternative<Fetched>(*outcome));
    // A client asks a proxy for the full address rather than the path alone. The echoed target
    // shows that the request came as one for a proxy.
    EXPECT_EQ(std::get<Fetched>(*outcome).bytes, "proxied " + target);
}

TEST_F(FetchTest, TheModuleIsFoundBesideTheProgram) {
    // Paths compare by their text, so the expected one is normalized first.
    EXPECT_EQ(FetchModulePath(),
              std::filesystem::path(SORTILEX_BINARY_DIR "/lib/sortilex/sortilex-fetch.so").lexically_normal());
    // Finding the path is not enough; the module there must also load.
    const base::Result<Fetcher> fetcher = LoadFetcher();
    EXPECT_TRUE(fetcher.Ok()) << fetcher.Error();
}

// A plain TEST without the fixture, since it needs no servers.
TEST(FetchModule, AMissingModuleIsNamedWithTheLoadersReason) {
    const std::filesystem::path missing =
        std::filesystem::temp_directory_path() / "no-such-folder" / "sortilex-fetch.so";
    const base::Result<Fetcher> fetcher = LoadFetcherFrom(missing);
    ASSERT_FALSE(fetcher.Ok());
    EXPECT_THAT(fetcher.Error(), StartsWith("Cannot load the download module " + missing.string() + ": "));
    // The text after the colon is the loader's own, so only the telling piece of it is checked.
    EXPECT_THAT(fetcher.Error(), HasSubstr("No such file or directory"));
}

// One refusal: the request and the message it must give (whole, or its start when libcurl's own
// words follow, with a piece of those).
struct Refusal {
    // Becomes the end of the test's name, so it must be unique in the table and made of letters
    // and digits.
    const char* name;
    // Functions rather than finished values, because the table is built during static
    // initialization, before any server runs and its port is known.
    std::function<FetchOptions(const TestServers&)> request;
    std::function<std::string(const TestServers&)> message;
    // Null means that the message is compared whole; otherwise message gives only its start and
    // this piece must occur in it.
    const char* curlSays = nullptr;
};

// A request with the test's authority and short limits, to this path on this server.
FetchOptions To(const TestServers& servers, const char* server, const std::string& path) {
    // The table stands outside the fixture and cannot reach its protected Options(). Unlike that
    // one, this also sets a cap of 1000 bytes, which the size rows are built around.
    FetchOptions options;
    options.url = servers.Url(server, path);
    options.caFile = servers.Authority();
    options.limits.connect = 2s;
    options.limits.stall = 1s;
    options.limits.maxBytes = 1000;
    return options;
}

// Adds the closing period itself. Rows whose message goes on with libcurl's words, or names a
// redirect already followed, write out their own text.
std::string Cannot(const std::string& url, const std::string& reason) {
    return "Cannot download " + url + ": " + reason + ".";
}

std::string Port(const TestServers& servers, const char* server) { return std::to_string(servers.Port(server)); }

// A host name whose first label is longer than a name may have (63): the resolver refuses it
// without asking any server, so the test sends nothing off this machine.
const std::string kUnresolvable = std::string(64, 'a') + ".example";

// Each row becomes one test. A new refusal needs only a new row with a name not yet taken.
const Refusal kRefusals[] = {
    {"NotFound", [](const TestServers& s) { return To(s, "http", "/status/404"); },
     [](const TestServers& s) { return Cannot(s.Url("http", "/status/404"), "the server answered 404 Not Found"); }},
    {"ServiceUnavailable", [](const TestServers& s) { return To(s, "https", "/status/503"); },
     [](const TestServers& s) {
         return Cannot(s.Url("https", "/status/503"),
                       "the server answered 503 Service Unavailable, a fault on the server's side");
     }},
    {"NotModifiedWhenNoVersionWasNamed", [](const TestServers& s) { return To(s, "http", "/status/304"); },
     [](const TestServers& s) {
         // To() leaves the previous validators unset, so this 304 answers a question that was
         // never asked and there is no kept file it could stand for.
         return Cannot(s.Url("http", "/status/304"),
                       "the server answered 304 Not Modified to a request that named no version");
     }},
    {"AnnouncedPastTheCap", [](const TestServers& s) { return To(s, "http", "/bytes/5000?announce=1"); },
     [](const TestServers& s) {
         // The announced length alone is enough to refuse, so the message can name the full 5000
         // bytes.
         return Cannot(s.Url("http", "/bytes/5000?announce=1"),
                       "the server announces 5000 bytes, more than the limit of 1000 bytes");
     }},
    {"PastTheCapUnannounced", [](const TestServers& s) { return To(s, "http", "/bytes/5000?announce=0"); },
     [](const TestServers& s) {
         // With no length announced, the excess shows only while bytes arrive, so the message
         // names the limit and not a size.
         return Cannot(s.Url("http", "/bytes/5000?announce=0"),
                       "the download passed the limit of 1000 bytes and was stopped");
     }},
    {"PastTheCapOneByte", [](const TestServers& s) { return To(s, "https", "/bytes/1001?announce=0"); },
     [](const TestServers& s) {
         return Cannot(s.Url("https", "/bytes/1001?announce=0"),
                       "the download passed the limit of 1000 bytes and was stopped");
     }},
    {"StalledDuringTheBody", [](const TestServers& s) { return To(s, "http", "/stall?sent=10"); },
     [](const TestServers& s) {
         // Ten bytes come and then nothing. The announced 1000 bytes equal the cap, so the stall
         // limit is what ends this download and not the size.
         return Cannot(s.Url("http", "/stall?sent=10"),
                       "the download stalled: nothing arrived for 1 s after 10 bytes of 1000 bytes");
     }},
    {"SilentAfterTheRequest", [](const TestServers& s) { return To(s, "https", "/silent"); },
     [](const TestServers& s) {
         // The connection is made but not one byte of an answer comes, so the message names the
         // server rather than a byte count.
         return Cannot(s.Url("https", "/silent"),
                       "the server at 127.0.0.1 port " + Port(s, "https") + " sent no answer for 1 s");
     }},
    {"HandshakeNeverFinishes",
     [](const TestServers& s) {
         FetchOptions options = To(s, "silent", "/l6.pdf");
         // The two limits are set far apart so that the test shows which one governs: an
         // unfinished TLS handshake counts against the connect limit, and the wait ends after 1 s,
         // not 30.
         options.limits.connect = 1s;
         options.limits.stall = 30s;
         return options;
     },
     [](const TestServers& s) {
         return Cannot(s.Url("silent", "/l6.pdf"),
                       "no secure connection to 127.0.0.1 port " + Port(s, "silent") + " within 1 s");
     }},
    {"CutShort", [](const TestServers& s) { return To(s, "http", "/short"); },
     [](const TestServers& s) {
         // The connection ends before the announced length is reached, which must not pass for a
         // complete file of 100 bytes.
         return Cannot(s.Url("http", "/short"), "the download was cut short: 100 bytes of 1000 bytes arrived");
     }},
    {"ConnectionRefused",
     [](const TestServers& s) {
         FetchOptions options = To(s, "http", "/l6.pdf");
         options.url = "http://127.0.0.1:" + Port(s, "closed") + "/l6.pdf";
         return options;
     },
     [](const TestServers& s) {
         return Cannot("http://127.0.0.1:" + Port(s, "closed") + "/l6.pdf",
                       "cannot connect to 127.0.0.1 port " + Port(s, "closed") + ": Connection refused");
     }},
    {"UntrustedCertificate",
     [](const TestServers& s) {
         FetchOptions options = To(s, "https", "/plain/l6.pdf");
         options.caFile.reset();  // the system's authorities do not know the test's
         return options;
     },
     [](const TestServers& s) {
         // Left open after the bracket, because the TLS library's reason follows; curlSays checks
         // that part.
         return "Cannot download " + s.Url("https", "/plain/l6.pdf") +
                ": the certificate of 127.0.0.1 cannot be trusted (";
     },
     "unable to get local issuer certificate"},
    {"CertificateForAnotherAddress", [](const TestServers& s) { return To(s, "wrong-name", "/plain/l6.pdf"); },
     [](const TestServers& s) {
         return "Cannot download " + s.Url("wrong-name", "/plain/l6.pdf") +
                ": the certificate of 127.0.0.1 cannot be trusted (";
     },
     "127.0.0.1"},
    {"MissingAuthorityFile",
     [](const TestServers& s) {
         FetchOptions options = To(s, "https", "/plain/l6.pdf");
         options.caFile = "/no-such-folder/authority.pem";
         return options;
     },
     [](const TestServers& s) {
         return Cannot(
             s.Url("https", "/plain/l6.pdf"),
             "the certificate authority /no-such-folder/authority.pem cannot be read: No such file or directory");
     }},
    {"RedirectFromHttpsToHttp",
     [](const TestServers& s) { return To(s, "https", "/redirect?to=" + s.Url("http", "/plain/l6.pdf")); },
     [](const TestServers& s) {
         // The refused target is named as the place it redirects to. There is no "(redirected to
         // ...)" after the address, since that redirect was not followed.
         return Cannot(s.Url("https", "/redirect?to=" + s.Url("http", "/plain/l6.pdf")),
                       "it redirects to " + s.Url("http", "/plain/l6.pdf") +
                           ", and a redirect from https:// to another scheme is not followed");
     }},
    {"RedirectFromHttpToHttps",
     [](const TestServers& s) { return To(s, "http", "/redirect?to=" + s.Url("https", "/plain/l6.pdf")); },
     [](const TestServers& s) {
         // The rule is the same scheme, not a better one: even a step up to https is refused.
         return Cannot(s.Url("http", "/redirect?to=" + s.Url("https", "/plain/l6.pdf")),
                       "it redirects to " + s.Url("https", "/plain/l6.pdf") +
                           ", and a redirect from http:// to another scheme is not followed");
     }},
    {"RedirectToALocalFile", [](const TestServers& s) { return To(s, "http", "/redirect?to=file:///etc/passwd"); },
     [](const TestServers& s) {
         return Cannot(
             s.Url("http", "/redirect?to=file:///etc/passwd"),
             "it redirects to file:///etc/passwd, and a redirect from http:// to another scheme is not followed");
     }},
    {"RedirectLoop", [](const TestServers& s) { return To(s, "http", "/loop/a"); },
     [](const TestServers& s) {
         // The second redirect leads back to the first address, so the loop is reported as such
         // well before the limit of five redirects. The address in brackets is the last one
         // reached, b.
         const std::string a = s.Url("http", "/loop/a"), b = s.Url("http", "/loop/b");
         return "Cannot download " + a + " (redirected to " + b + "): the redirects go round in a loop: " + a + " -> " +
                b + " -> " + a + ".";
     }},
    {"SixRedirects", [](const TestServers& s) { return To(s, "https", "/hops/6/l6.pdf"); },
     [](const TestServers& s) {
         // Five redirects are followed, from 6 down to 1. The sixth, to 0, is refused, so the
         // message gives hops/1 as the address reached and hops/0 as the one not followed.
         return "Cannot download " + s.Url("https", "/hops/6/l6.pdf") + " (redirected to " +
                s.Url("https", "/hops/1/l6.pdf") + "): more than 5 redirects (the last to " +
                s.Url("https", "/hops/0/l6.pdf") + ").";
     }},
    {"NameThatDoesNotResolve",
     [](const TestServers& s) {
         FetchOptions options = To(s, "http", "/l6.pdf");
         options.url = "http://" + kUnresolvable + "/l6.pdf";
         return options;
     },
     [](const TestServers&) {
         return Cannot("http://" + kUnresolvable + "/l6.pdf",
                       "the name " + kUnresolvable + " does not resolve (no network, or no such server)");
     }},
    {"AnotherScheme",
     [](const TestServers& s) {
         FetchOptions options = To(s, "http", "/l6.pdf");
         // The port is closed, so an attempt to connect would give a different message. The
         // expected one shows that the scheme is judged first.
         options.url = "ftp://127.0.0.1:" + Port(s, "closed") + "/l6.pdf";
         return options;
     },
     [](const TestServers& s) {
         return Cannot("ftp://127.0.0.1:" + Port(s, "closed") + "/l6.pdf",
                       "only https:// and http:// addresses are downloaded, not ftp://");
     }},
    {"NoScheme",
     [](const TestServers& s) {
         FetchOptions options = To(s, "http", "/l6.pdf");
         options.url = "files.example/l6.pdf";
         return options;
     },
     [](const TestServers&) {
         // libcurl by itself guesses a scheme for an address without one; here such an address
         // must be refused instead.
         return Cannot("files.example/l6.pdf", "it is not a web address: it names no scheme, such as https://");
     }},
};

class FetchRefusal : public FetchTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(FetchRefusal, SaysWhatHappened) {
    const Refusal& refusal = GetParam();
    // The request is built only now, when the suite's servers are up and their ports known.
    const base::Result<FetchOutcome> outcome = Fetch(refusal.request(servers()));
    ASSERT_FALSE(outcome.Ok()) << "the download succeeded";
    if (refusal.curlSays == nullptr) {
        EXPECT_EQ(outcome.Error(), refusal.message(servers()));
    } else {
        EXPECT_THAT(outcome.Error(), StartsWith(refusal.message(servers())));
        EXPECT_THAT(outcome.Error(), HasSubstr(refusal.curlSays));
    }
}

INSTANTIATE_TEST_SUITE_P(Fetch, FetchRefusal, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& refusal) {
                             // Names the tests after their rows, as in SaysWhatHappened/NotFound,
                             // where googletest would otherwise number them.
                             return std::string(refusal.param.name);
                         });

}  // namespace
}  // namespace update
