#pragma once
// The nearest code page 437 text for a character code page 437 lacks, for importing text
// from spreadsheets that write typographic quotes, euro signs and letters of other alphabets
// of the Latin script.

#include <optional>
#include <string_view>

namespace orvex::orvexdb {

// UTF-8 text made only of code page 437 characters, or nothing where no text comes close.
std::optional<std::string_view> closest_cp437_text(char32_t cp);

}  // namespace orvex::orvexdb
