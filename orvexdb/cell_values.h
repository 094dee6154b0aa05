#pragma once
// One CSV cell as a folder stores it, a function per kind of cell, so that any reader of CSV
// rows checks values the same way. A failure's message names the value but not where it
// stands: the caller adds the line and column.

#include <string>
#include <string_view>

#include "orvexdb/data_directory.h"
#include "orvexdb/text_codec.h"

namespace orvex::orvexdb {

// A cell without the blanks and tabs around it, as every kind of cell is read.
std::string trimmed(std::string_view s);

// A Date Created as "mm-dd-yyyy". Accepts that form and ISO "yyyy-mm-dd", blanks around
// either; a date that does not exist (13-45-2024, 02-30-2025) is refused. An empty cell
// gives an empty string: the caller's default date applies.
Outcome<std::string> date_created_value(std::string_view cell);

// A money or number value as spreadsheets write them: 12.50, -3, 1e3, 1,234.50 (thousands
// separators in groups of three before the point), a leading $ (-$5, $-5), and a leading
// minus or parentheses for negatives ((12.50), ($12.50)). An empty cell is 0.
Outcome<double> number_value(std::string_view cell);

// A text value in code page 437 with the trailing blanks removed (they are the field's fill;
// leading ones are kept).
Outcome<Cp437Text> text_value(std::string_view cell, Transliteration mode);
// The same into `out`, whose room is kept from cell to cell; true when a character was
// transliterated.
Outcome<bool> text_value(std::string_view cell, Transliteration mode, std::string& out);

// The accepted forms, for the help text and for the messages that refuse a value.
inline constexpr std::string_view date_forms = "mm-dd-yyyy or yyyy-mm-dd";

}  // namespace orvex::orvexdb
