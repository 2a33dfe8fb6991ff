#include "pdftext/PdfReading.h"

#include <memory>
#include <new>
#include <string>

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

namespace pdftext {

namespace {

// The library's complaints about damaged files would only reach a terminal nobody reads.
void Quiet(const std::string&, void*) {}

Outcome Read(const char* bytes, std::size_t size, const std::function<bool(std::string_view)>& write) {
    poppler::set_debug_error_function(Quiet, nullptr);
    if (size == 0 || size > 0x7fffffff) return Outcome::CannotOpen;
    const std::unique_ptr<poppler::document> document(
        poppler::document::load_from_raw_data(bytes, static_cast<int>(size)));
    if (!document) return Outcome::CannotOpen;
    // A PDF locked only against changes opens without a password; one that needs a password to
    // be read stays locked.
    if (document->is_locked()) return Outcome::NeedsPassword;
    const int pages = document->pages();
    for (int i = 0; i < pages; ++i) {
        const std::unique_ptr<poppler::page> page(document->create_page(i));
        if (page) {
            const poppler::byte_array text = page->text(poppler::rectf(), poppler::page::physical_layout).to_utf8();
            // The library may end a page with a form feed of its own; exactly one follows each page.
            std::size_t length = text.size();
            while (length > 0 && text[length - 1] == '\f') --length;
            if (!write(std::string_view(text.data(), length))) return Outcome::IoError;
        }
        if (!write("\f")) return Outcome::IoError;
    }
    return Outcome::Written;
}

}  // namespace

Outcome WritePagesText(const char* bytes, std::size_t size, const std::function<bool(std::string_view)>& write) {
    try {
        return Read(bytes, size, write);
    } catch (const std::bad_alloc&) {
        return Outcome::OutOfMemory;
    } catch (...) {
        return Outcome::CannotOpen;
    }
}

}  // namespace pdftext
