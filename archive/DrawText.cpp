/*
 * Reads draws from plain text or from the text of PDF pages and stops at the first line that
 * fails, naming its place. For plain text, the first line that is neither blank nor a comment
 * settles the format: a separator in it sends that line and all later ones to the CSV reader,
 * otherwise each goes to ReadRecordLine. PDF pages go to ReadRecordLine without that choice.
 */
#include "archive/DrawText.h"

#include <string>

#include "archive/ImportFields.h"
#include "archive/RecordLine.h"
#include "archive/Utf16Text.h"

namespace archive {

namespace {

base::Status AtPlace(const Place& place, const base::Status& status) {
    if (status) return status;
    return base::Status::Failure(PlaceText(place) + ": " + status.Error());
}

base::Status TooLong(const Place& place) {
    return base::Status::Failure(PlaceText(place) + ": The line is longer than " +
                                 std::to_string(kMaxImportLineLength / 1024) + " KiB; this is not a file of draws.");
}

// Calls read(line, number) for each line of text (without its '\n'), numbered from 1, until one
// fails.
template <typename ReadLine>
base::Status ForEachLine(std::string_view text, ReadLine read) {
    int number = 0;
    std::size_t start = 0;
    // A final '\n' adds no empty line, and empty text makes no call; blank lines inside the text
    // still count, so numbers match what an editor shows.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        if (const base::Status status = read(text.substr(start, end - start), ++number); !status) return status;
        start = end + 1;
    }
    return {};
}

}  // namespace

base::Status DrawTextReader::Read(std::string_view line, const Place& place) {
    if (line.size() > kMaxImportLineLength) return TooLong(place);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!started_ && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
    // Returns before started_ is set, so comments at the top, even ones with commas, do not choose
    // the format.
    if (IsBlankOrComment(line)) return {};
    if (!started_) {
        started_ = true;
        if (const std::optional<char> separator = CsvSeparatorOf(line)) csv_.emplace(*separator, fileGame_);
    }
    if (csv_) return AtPlace(place, csv_->Read(line, place, rows_));
    return AtPlace(place, ReadRecordLine(line, place, fileGame_, rows_));
}

base::Result<ImportRows> ReadDrawText(std::string_view text, const Game& fileGame) {
    std::string decoded;
    if (const std::optional<Utf16Order> order = Utf16OrderOf(text)) {
        decoded = Utf16ToUtf8(text, *order);
        // The view now points into decoded, which has to live until the reading ends.
        text = decoded;
    }
    DrawTextReader reader(fileGame);
    const base::Status read =
        ForEachLine(text, [&reader](std::string_view line, int number) { return reader.Read(line, Place{0, number}); });
    if (!read) return base::Result<ImportRows>::Failure(read.Error());
    return reader.TakeRows();
}

base::Result<ImportRows> ReadPdfPagesText(std::string_view pages, const Game& fileGame) {
    // Form feeds count as blank here, so a PDF of many empty pages is also reported as having no
    // text.
    if (pages.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos)
        return base::Result<ImportRows>::Failure(
            "The PDF holds no text: its pages may be scanned pictures, which cannot be read. Use a PDF with text, "
            "or type the draws as lines or CSV.");
    ImportRows rows;
    int page = 0;
    std::size_t start = 0;
    while (start < pages.size()) {
        std::size_t end = pages.find('\f', start);
        if (end == std::string_view::npos) end = pages.size();
        ++page;
        // Line numbers start again at 1 on each page, while rows gathers the draws of all pages.
        const base::Status read =
            ForEachLine(pages.substr(start, end - start), [&](std::string_view line, int number) {
                const Place place{page, number};
                if (line.size() > kMaxImportLineLength) return TooLong(place);
                return AtPlace(place, ReadRecordLine(line, place, fileGame, rows));
            });
        if (!read) return base::Result<ImportRows>::Failure(read.Error());
        start = end + 1;
    }
    return rows;
}

}  // namespace archive
