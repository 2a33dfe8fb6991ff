#pragma once

#include <string>

#include "platform/Bitmap.h"

namespace platform {

// Reads an RGB(A) PNG, for tests that compare screenshots. Empty bitmap on failure.
Bitmap ReadPng(const std::string& path);

}  // namespace platform
