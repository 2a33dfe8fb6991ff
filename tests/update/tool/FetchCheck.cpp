// sortilex-fetch-check URL [CA-FILE]: one download through the module, as the program would make
// it; prints the size and validators, or the refusal (exit 1). For the test of which runs load
// the network library, and for trying a server by hand.
#include <iostream>
#include <variant>

#include "update/Fetch.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: sortilex-fetch-check URL [CA-FILE]\n";
        return 2;
    }
    const base::Result<update::Fetcher> fetcher = update::LoadFetcher();
    if (!fetcher.Ok()) {
        std::cerr << fetcher.Error() << '\n';
        return 1;
    }
    update::FetchOptions options;
    options.url = argv[1];
    if (argc == 3) options.caFile = argv[2];
    const base::Result<update::FetchOutcome> outcome = fetcher->Fetch(options);
    if (!outcome.Ok()) {
        std::cerr << outcome.Error() << '\n';
        return 1;
    }
    if (const auto* fetched = std::get_if<update::Fetched>(&*outcome)) {
        std::cout << fetched->bytes.size() << " bytes from " << fetched->finalUrl << "; ETag "
                  << fetched->validators.etag << "; Last-Modified " << fetched->validators.lastModified << '\n';
    } else {
        std::cout << "not modified\n";
    }
    return 0;
}
