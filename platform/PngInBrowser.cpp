// The browser's build has no libpng: its page saves the canvas as a picture itself.
#include "platform/Bitmap.h"

namespace platform {

base::Status WritePng(const Bitmap&, const std::string& path) {
    return base::Status::Failure("cannot write " + path + ": in the browser the page saves the picture (Save picture)");
}

base::Result<std::vector<std::uint8_t>> EncodePng(const Bitmap&) {
    return base::Result<std::vector<std::uint8_t>>::Failure("in the browser the page saves the picture (Save picture)");
}

}  // namespace platform
