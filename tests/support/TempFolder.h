#pragma once

// A new, empty folder of this process's own under the temporary folder, so that two test runs
// on one machine (two checkouts, or ctest beside a helper's run) never share a path.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace testing_support {

inline std::filesystem::path MakeTempFolder(std::string_view stem) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder like " + pattern);
    return pattern;
}

}  // namespace testing_support
