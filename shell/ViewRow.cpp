/*
 * Looks a window up by code or name; the first match wins, and the pointer leads into the caller's
 * table.
 */
#include "shell/ViewRow.h"

namespace shell {

const ViewRow* FindRow(ViewTable views, ViewCode code) {
    for (const ViewRow& row : views) {
        if (row.code == code) return &row;
    }
    return nullptr;
}

const ViewRow* FindRow(ViewTable views, std::string_view name) {
    for (const ViewRow& row : views) {
        if (row.name == name) return &row;
    }
    return nullptr;
}

}  // namespace shell
