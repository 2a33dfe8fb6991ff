#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/Sortilex.h"

namespace testing_support {

// What one run of the program's command line gave.
struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the program's command line in this process ("sortilex" then args), with input as its
// standard input.
inline Outcome Sortilex(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), "sortilex");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    Outcome run;
    run.exitCode = app::RunSortilex(static_cast<int>(args.size()), argv.data(), in, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

}  // namespace testing_support
