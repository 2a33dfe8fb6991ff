// The browser's build has no libpng: its page saves the canvas as a picture itself.
#include "platform/Bitmap.h"

namespace platform {

base::Status WritePng(const Bitmap&, const std::string& path) {
    return base::Status::Failure("cannot write " + path + ": in the browser the page saves the picture (Save picture)");
}

}  // namespace platform
