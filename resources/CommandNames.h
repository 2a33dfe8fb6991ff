#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace resources {

// A command id and its name in CommandIds.h ("cmExit").
struct CommandName {
    std::string_view name;
    int id;
};
std::span<const CommandName> CommandNames();

// The id of a command by its name in CommandIds.h, with or without its "cm" ("cmExit", "Exit");
// nothing for any other word. Names are compared exactly, case and all.
std::optional<int> CommandByName(std::string_view name);

}  // namespace resources
