/*
 * Turns a report design into lines of text and back, and moves it between that form and the
 * running program's state. On the way out, keep_design copies the state and design_text writes one
 * item per line, closed by "end". On the way in, read_design splits each line into tokens, stores
 * the item's values and at the end checks how the items agree. put_design compares nothing with
 * the open folder, so misfit has to be asked first. Writer and reader share the item words and the
 * \x escapes: a change to one needs the same change in the other.
 */
#include "reportgen/kept/kept_design.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <vector>

#include "reportgen/entry_keys.h"

namespace orvex::reportgen {

namespace {

constexpr std::string_view version_words = "orvex report design ";
constexpr int largest_16_bit = 32767;
constexpr int widest_heading = 65;
constexpr int widest_sheet_name = 200;  // "Brand Part" of a label sheet template
constexpr int widest_spacing = 70;

// Only blanks at the end go; a text of nothing but blanks becomes empty.
std::string without_trailing_blanks(std::string_view s) {
    auto end = s.find_last_not_of(' ');
    return std::string(s.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

template <class... Parts>
std::string line_of(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

// ---- reading ---------------------------------------------------------------------------

struct Token {
    // For a quoted token this is the text after its escapes are undone, without the quotes.
    std::string text;
    // Keeps "12" in quotes apart from the bare number 12: number items refuse the first and text
    // items the second.
    bool quoted = false;
};

// Words apart by blanks; a quoted text is one token whatever it holds. Nothing if the line
// cannot be split (an unterminated quote, a bad \x escape).
std::optional<std::vector<Token>> tokens_of(std::string_view line) {
    // The line `field 2 9 "UNIT COST"` gives four tokens, the last one quoted and 9 characters
    // long with its blank inside.
    std::vector<Token> out;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        Token t;
        if (line[i] == '"') {
            t.quoted = true;
            ++i;
            for (;;) {
                if (i >= line.size()) return std::nullopt;
                char ch = line[i];
                if (ch == '"') {
                    ++i;
                    break;
                }
                if (ch == '\\') {
                    // An escape is exactly four characters, a backslash, an x and two hex digits,
                    // so four must be left before the digits are read. \x22 becomes one quote
                    // character and does not end the text.
                    if (line.size() - i < 4 || line[i + 1] != 'x') return std::nullopt;
                    unsigned value = 0;
                    auto [end, ec] = std::from_chars(line.data() + i + 2, line.data() + i + 4, value, 16);
                    // from_chars stops at the first character that is no hex digit, so \x2g ends
                    // one short and is refused.
                    if (ec != std::errc{} || end != line.data() + i + 4) return std::nullopt;
                    t.text += static_cast<char>(value);
                    i += 4;
                    continue;
                }
                t.text += ch;
                ++i;
            }
            // A closing quote must be followed by a blank or the end of the line; `"a"b` is
            // refused, not read as two tokens.
            if (i < line.size() && line[i] != ' ') return std::nullopt;
        } else {
            size_t end = line.find(' ', i);
            if (end == std::string_view::npos) end = line.size();
            t.text = std::string(line.substr(i, end - i));
            // A quote inside a bare word, as in ab"c, is taken for a damaged text.
            if (t.text.find('"') != std::string::npos) return std::nullopt;
            i = end;
        }
        out.push_back(std::move(t));
    }
    return out;
}

// Accepts a bare decimal number from 0 up that fills the whole token: "12x", "+5" and "-1" give
// nothing. Six characters leave room for 32767 and cannot overflow an int.
std::optional<int> whole_number(const Token& t) {
    if (t.quoted || t.text.empty() || t.text.size() > 6) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), value);
    if (ec != std::errc{} || end != t.text.data() + t.text.size() || value < 0) return std::nullopt;
    return value;
}

// Reads one design. Its members gather values and marks from line to line and are never reset, so
// each text needs a fresh reader. After a refusal d_ may be partly filled, but read returns the
// reason and not the design.
class DesignReader {
public:
    Result<KeptDesign, DesignRefusal> read(std::string_view text);

private:
    // One item line; false (with `why_` set) when it is not understood.
    bool take(const std::vector<Token>& t);
    bool number_at(const std::vector<Token>& t, size_t i, int low, int high, int& out, std::string_view what);
    bool text_at(const std::vector<Token>& t, size_t i, size_t widest, std::string& out, std::string_view what);
    // A text the dialogue takes in `stage`: only what its keys can type there.
    bool typed_text_at(const std::vector<Token>& t, size_t i, size_t widest, std::string& out, std::string_view what,
                       InputStage stage);
    bool once(std::string_view item);
    // Tells whether an item that may stand only once has been met. Repeated items (field, pick,
    // criterion) are not in this list; they have their own marks by number.
    bool given(std::string_view item) const { return std::ranges::find(seen_, item) != seen_.end(); }
    // Returns false so that a check can record its reason and fail in one return statement.
    bool refuse(std::string why) {
        why_ = std::move(why);
        return false;
    }
    std::optional<std::string> check_whole() const;

    KeptDesign d_;
    std::vector<std::string> seen_;
    // Fields are numbered from 1, hence the extra place; place 0 stays unused.
    std::array<bool, folderstore::max_fields + 1> field_seen_{};
    PerPick<bool> pick_seen_{};
    PerCriterion<bool> criterion_seen_{};
    // The reason for the last refusal, without the line number, which read puts in front.
    std::string why_;
};

// Both limits are allowed values. `out` is written only when the number is accepted.
bool DesignReader::number_at(const std::vector<Token>& t, size_t i, int low, int high, int& out,
                             std::string_view what) {
    if (i >= t.size()) return refuse(line_of(what, " is missing"));
    auto n = whole_number(t[i]);
    if (!n || *n < low || *n > high) return refuse(line_of(what, " must be a number from ", low, " to ", high));
    out = *n;
    return true;
}

bool DesignReader::text_at(const std::vector<Token>& t, size_t i, size_t widest, std::string& out,
                           std::string_view what) {
    if (i >= t.size() || !t[i].quoted) return refuse(line_of(what, " must be a quoted text"));
    // The length is counted after the escapes are undone, so \x22 counts as one character and not
    // four.
    if (t[i].text.size() > widest) return refuse(line_of(what, " is longer than ", widest, " characters"));
    out = t[i].text;
    return true;
}

bool DesignReader::typed_text_at(const std::vector<Token>& t, size_t i, size_t widest, std::string& out,
                                 std::string_view what, InputStage stage) {
    // The length and quoting are checked first, so a text that is too long is reported as such
    // before its characters are looked at.
    if (!text_at(t, i, widest, out, what)) return false;
    // A hand-edited design must not carry what no key can type (an escape sequence would go
    // raw into the printer stream); the character is named escaped, never sent raw.
    for (char ch : out)
        if (!typed_into_entry(stage, static_cast<std::uint8_t>(ch)))
            return refuse(line_of(what, " holds ", quoted(std::string_view(&ch, 1)), ", which no key types there"));
    return true;
}

// Marks the item as soon as its name is met, before its values are checked. check_whole later uses
// the same list to find missing items.
bool DesignReader::once(std::string_view item) {
    if (given(item)) return refuse(line_of("\"", item, "\" is given twice"));
    seen_.emplace_back(item);
    return true;
}

bool DesignReader::take(const std::vector<Token>& t) {
    const std::string& item = t[0].text;
    // `n` includes the item's own name, so count(4) for a field line reports "takes 3 values".
    auto count = [&](size_t n) {
        return t.size() == n ? true : refuse(line_of("\"", item, "\" takes ", n - 1, " values"));
    };
    // Gives the place of the matched word in the list, counted from 0. The branches below turn
    // that place into a flag, so the order of the words in each list matters.
    auto word = [&](std::initializer_list<std::string_view> words, int& index) {
        if (t.size() != 2 || t[1].quoted) return refuse(line_of("\"", item, "\" takes one word"));
        int i = 0;
        for (auto w : words) {
            if (t[1].text == w) {
                index = i;
                return true;
            }
            ++i;
        }
        return refuse(line_of("\"", item, "\" does not know \"", t[1].text, "\""));
    };
    KeptFolder& f = d_.folder;
    ReportDesign& r = d_.design;
    Selection& s = d_.selection;
    int w = 0;

    // The && chains stop at the first check that fails, which leaves that check's reason in why_.
    // A missing "kept" line is no error, as check_whole does not ask for it.
    if (item == "kept")
        return once(item) && count(3) && text_at(t, 1, 10, d_.kept_date, "the date") &&
               text_at(t, 2, 8, d_.kept_time, "the time");
    if (item == "folder")
        return once(item) && count(3) && number_at(t, 1, 1, largest_16_bit, f.number, "the folder number") &&
               text_at(t, 2, 12, f.data_file_name, "the data file name");
    if (item == "record-length")
        return once(item) && count(2) && number_at(t, 1, 1, largest_16_bit, f.record_length, "the record length");
    if (item == "fields")
        return once(item) && count(2) &&
               number_at(t, 1, 0, folderstore::max_fields, f.number_of_fields, "the number of fields");
    if (item == "field") {
        int k = 0, width = 0;
        if (!count(4) || !number_at(t, 1, 1, folderstore::max_fields, k, "the field number")) return false;
        if (field_seen_[k]) return refuse(line_of("field ", k, " is given twice"));
        field_seen_[k] = true;
        if (!number_at(t, 2, 0, largest_16_bit, width, "the width")) return false;
        f.widths[k] = width;
        // The name may be no longer than the width just read, so the width has to be taken first.
        // With a width of 8, "AMOUNT" passes and a name of 9 characters is refused.
        if (!text_at(t, 3, static_cast<size_t>(width), f.names[k], "the field name")) return false;
        // Compared without their fill, as the header record's names are.
        f.names[k] = without_trailing_blanks(f.names[k]);
        return true;
    }
    if (item == "heading")
        return once(item) && count(2) &&
               typed_text_at(t, 1, widest_heading, r.heading, "the heading", InputStage::Heading);
    if (item == "order") {
        if (!once(item) || !word({"stored", "sorted"}, w)) return false;
        r.sorted_order_flag = w == 0 ? SortedOrderFlag::Stored : SortedOrderFlag::Sorted;
        return true;
    }
    if (item == "print") {
        if (!once(item) || !word({"regular", "condensed"}, w)) return false;
        r.print_type = w == 0 ? PrintType::Regular : PrintType::Condensed;
        return true;
    }
    if (item == "format") {
        if (!once(item) || !word({"business", "mail"}, w)) return false;
        r.report_format = w == 0 ? ReportFormat::Business : ReportFormat::Mail;
        // This flag has no line of its own in the text; it follows from the format.
        r.labels_ready_flag = w == 0 ? LabelsReadyFlag::No : LabelsReadyFlag::Yes;
        return true;
    }
    if (item == "labels") {
        if (!once(item) || !word({"3", "4"}, w)) return false;
        r.label_lines = w == 0 ? LabelLines::Three : LabelLines::Four;
        return true;
    }
    // May be left out of a Mail Format design. Whether it is allowed at all depends on the format,
    // which may come on a later line, so check_whole decides.
    if (item == "sheet")
        return once(item) && count(2) && text_at(t, 1, widest_sheet_name, d_.label_sheet, "the label sheet");
    if (item == "lines") {
        if (!once(item) || !word({"1", "2"}, w)) return false;
        r.two_line_flag = w == 0 ? TwoLineFlag::OneLine : TwoLineFlag::TwoLines;
        return true;
    }
    if (item == "pick") {
        int k = 0;
        if (!count(4) || !number_at(t, 1, 1, last_pick, k, "the pick number")) return false;
        // number_at has already held k within 1 and last_pick, so it is a valid index here.
        if (pick_seen_[k]) return refuse(line_of("pick ", k, " is given twice"));
        pick_seen_[k] = true;
        return number_at(t, 2, 0, last_field, r.picks[k], "the picked field") &&
               number_at(t, 3, 0, widest_spacing, r.print_spacing[k], "the spacing");
    }
    if (item == "select") {
        if (!once(item) || !word({"all", "criteria", "ands"}, w)) return false;
        // "all" is place 0, "criteria" 1 and "ands" 2: the last two both select, and only "ands"
        // turns the ANDS mode on.
        s.mode = w == 0 ? SelectionMode::All : SelectionMode::Select;
        s.ands_mode = w == 2 ? AndsMode::On : AndsMode::Off;
        return true;
    }
    if (item == "criterion") {
        int k = 0;
        if (!count(5) || !number_at(t, 1, 1, last_criterion, k, "the criterion number")) return false;
        if (criterion_seen_[k]) return refuse(line_of("criterion ", k, " is given twice"));
        criterion_seen_[k] = true;
        Criterion& c = s.criteria[k];
        // The field must be at least 1 here, unlike a pick, where 0 stands for an empty one.
        // Whether the folder has that field is checked once all lines are read.
        return number_at(t, 2, 1, last_field, c.field, "the criterion's field") &&
               typed_text_at(t, 3, largest_16_bit, c.low, "the low value", InputStage::LowValue) &&
               typed_text_at(t, 4, largest_16_bit, c.high, "the high value", InputStage::HighValue);
    }
    return refuse(line_of("\"", item, "\" is no item of a report design"));
}

// What the items say together: the picks and criteria name fields the folder has, the
// widths fit the record, a Mail Format design has its label size.
std::optional<std::string> DesignReader::check_whole() const {
    // These checks wait for the end of the text because the items may come in any order. The first
    // problem found is the one returned.
    for (std::string_view item :
         {"folder", "record-length", "fields", "heading", "order", "lines", "print", "format", "select"})
        if (!given(item)) return line_of("\"", item, "\" is missing");
    const KeptFolder& f = d_.folder;
    const ReportDesign& r = d_.design;
    // "labels" is not in the list above since the format decides: Mail needs it and Business must
    // not have it.
    if (r.report_format == ReportFormat::Mail && !given("labels")) return "a Mail Format design needs \"labels\"";
    if (r.report_format == ReportFormat::Business && given("labels")) return "\"labels\" belongs to Mail Format only";
    if (r.report_format == ReportFormat::Business && !d_.label_sheet.empty())
        return "\"sheet\" belongs to Mail Format only";
    // The sum starts with the date field's 10. Widths of 20 and 30 make 60, which fits a record
    // length of 60 and is refused at 59. Widths given above the number of fields count too.
    long sum = folderstore::date_field_width;
    for (int k = 1; k <= folderstore::max_fields; ++k) sum += f.widths[k];
    if (sum > f.record_length)
        return line_of("the widths plus 10 (", sum, ") exceed the record length ", f.record_length);
    // The date field may be named as well, though it is not among the numbered fields of the
    // folder.
    auto names_a_field = [&](int field) {
        return field == folderstore::date_field || (field >= 1 && field <= f.number_of_fields);
    };
    for (int k : pick_numbers())
        if (r.picks[k] != 0 && !names_a_field(r.picks[k]))
            return line_of("pick ", k, " names field ", r.picks[k], " of a folder of ", f.number_of_fields, " fields");
    for (int k : criterion_numbers()) {
        const Criterion& c = d_.selection.criteria[k];
        // A criterion without a line keeps its starting values, so only those given are checked.
        if (criterion_seen_[k] && !names_a_field(c.field))
            return line_of(
                "criterion ", k, " names field ", c.field, " of a folder of ", f.number_of_fields, " fields");
    }
    return std::nullopt;
}

// Takes the text line by line and gives up at the first problem. Blank lines are passed over but
// counted, so the number in a message matches the one an editor shows.
Result<KeptDesign, DesignRefusal> DesignReader::read(std::string_view text) {
    auto damaged = [](std::string why) { return fail(DesignRefusal{DesignProblem::Damaged, std::move(why)}); };
    int line_number = 0;
    bool ended = false;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        // A last line without a newline is still read; setting `at` to the size then ends the
        // loop.
        at = end == std::string_view::npos ? text.size() : end + 1;
        if (line.ends_with('\r')) line.remove_suffix(1);  // kept through an editor that adds CR
        ++line_number;

        if (line_number == 1) {
            // The version is settled before any item is read, so a design of another version is
            // reported as that and not as damaged by an item this reader does not know.
            if (!line.starts_with(version_words)) return damaged("it is not a report design (no version line)");
            Token version{std::string(line.substr(version_words.size()))};
            auto n = whole_number(version);
            if (!n) return damaged("its version line is damaged");
            if (*n != kept_design_version)
                return fail(DesignRefusal{DesignProblem::UnknownVersion,
                                          line_of("it is a design of version ",
                                                  version.text,
                                                  "; this reportgen reads version ",
                                                  kept_design_version)});
            continue;
        }
        if (line.empty()) continue;
        // Empty lines were skipped above, so they may still follow "end"; further items may not.
        if (ended) return damaged(line_of("line ", line_number, ": nothing may follow \"end\""));
        auto tokens = tokens_of(line);
        if (!tokens) return damaged(line_of("line ", line_number, ": a quoted text is damaged"));
        if (tokens->empty()) continue;
        if ((*tokens)[0].quoted) return damaged(line_of("line ", line_number, ": an item must begin with its name"));
        if ((*tokens)[0].text == "end" && tokens->size() == 1) {
            ended = true;
            continue;
        }
        if (!take(*tokens)) return damaged(line_of("line ", line_number, ": ", why_));
    }
    if (line_number == 0) return damaged("the file is empty");
    // "end" is the last thing design_text writes, so its absence shows a text that lost its tail
    // even when each remaining line reads well.
    if (!ended) return damaged("it ends before its \"end\" line (cut short?)");
    if (auto why = check_whole()) return damaged(*why);
    return d_;
}

// ---- writing ---------------------------------------------------------------------------

std::string_view order_word(SortedOrderFlag f) { return f == SortedOrderFlag::Sorted ? "sorted" : "stored"; }
std::string_view print_word(PrintType t) { return t == PrintType::Condensed ? "condensed" : "regular"; }
std::string_view format_word(ReportFormat f) { return f == ReportFormat::Mail ? "mail" : "business"; }
std::string_view select_word(const Selection& s) {
    // The ANDS mode is not kept when all records are taken: "all" is read back with it off.
    if (s.mode != SelectionMode::Select) return "all";
    return s.ands_mode == AndsMode::On ? "ands" : "criteria";
}

}  // namespace

// Printable ASCII stays as it is, except the quote and the backslash. A"B becomes "A\x22B", and a
// newline becomes \x0a, so a text can never break its line or end its quotes early.
std::string quoted(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out = "\"";
    // As unsigned char, bytes above 127 stay positive; a negative value would index outside `hex`.
    for (unsigned char ch : text) {
        if (ch >= 32 && ch < 127 && ch != '"' && ch != '\\') {
            out += static_cast<char>(ch);
        } else {
            out += "\\x";
            out += hex[ch >> 4];
            out += hex[ch & 15];
        }
    }
    out += '"';
    return out;
}

// Drops two characters at the front and two at the end, then the blank fill: a name of 12
// characters leaves at most 8, starting at the third. With 4 or fewer nothing is left, and
// keep_last_design then keeps no design.
std::string KeptFolder::folder_name() const {
    if (data_file_name.size() <= 4) return "";
    return without_trailing_blanks(std::string_view(data_file_name).substr(2, data_file_name.size() - 4));
}

// Copies what describes the report out of the state and leaves the state unchanged. The label
// sheet is not part of the state, so it stays empty here and the caller fills it in.
KeptDesign keep_design(const ReportState& state, std::string date, std::string time) {
    KeptDesign k;
    k.kept_date = std::move(date);
    k.kept_time = std::move(time);
    const folderstore::FolderLayout& layout = state.layout;
    k.folder.number = layout.folder_number;
    k.folder.data_file_name = layout.data_file_name;
    k.folder.number_of_fields = layout.number_of_fields;
    k.folder.record_length = layout.record_length;
    for (int f = 1; f <= folderstore::max_fields; ++f) {
        k.folder.widths[f] = layout.widths[f];
        // Names are kept without their blank fill, the form in which misfit compares them.
        k.folder.names[f] = without_trailing_blanks(layout.field_names[f]);
    }
    k.design = state.design;
    // The sorted order belongs to the present run and has no line in the text; only the flag
    // asking for sorting is kept.
    k.design.sorted_order.clear();
    k.selection.mode = state.selection.mode;
    k.selection.ands_mode = state.selection.ands_mode;
    k.selection.criteria = state.selection.criteria;
    return k;
}

std::string design_text(const KeptDesign& k) {
    std::ostringstream out;
    const KeptFolder& f = k.folder;
    const ReportDesign& d = k.design;
    out << version_words << kept_design_version << "\n";
    out << "kept " << quoted(k.kept_date) << " " << quoted(k.kept_time) << "\n";
    out << "folder " << f.number << " " << quoted(f.data_file_name) << "\n";
    out << "record-length " << f.record_length << "\n";
    out << "fields " << f.number_of_fields << "\n";
    // Fields within the folder's count are written even when empty. Those above it are written
    // only if they have a width or a name, so that misfit can compare them too.
    for (int n = 1; n <= folderstore::max_fields; ++n)
        if (f.widths[n] != 0 || !f.names[n].empty() || n <= f.number_of_fields)
            out << "field " << n << " " << f.widths[n] << " " << quoted(f.names[n]) << "\n";
    out << "heading " << quoted(d.heading) << "\n";
    out << "order " << order_word(d.sorted_order_flag) << "\n";
    out << "print " << print_word(d.print_type) << "\n";
    out << "format " << format_word(d.report_format) << "\n";
    // The label items are written for Mail Format only, because check_whole refuses them in a
    // business design.
    if (d.report_format == ReportFormat::Mail) out << "labels " << (d.label_lines == LabelLines::Four ? 4 : 3) << "\n";
    if (d.report_format == ReportFormat::Mail && !k.label_sheet.empty())
        out << "sheet " << quoted(k.label_sheet) << "\n";
    out << "lines " << (d.two_line_flag == TwoLineFlag::TwoLines ? 2 : 1) << "\n";
    for (int p : pick_numbers())
        if (d.picks[p] != 0 || d.print_spacing[p] != 0)
            out << "pick " << p << " " << d.picks[p] << " " << d.print_spacing[p] << "\n";
    out << "select " << select_word(k.selection) << "\n";
    for (int c : criterion_numbers()) {
        const Criterion& cr = k.selection.criteria[c];
        if (cr.field != 0 || !cr.low.empty() || !cr.high.empty())
            out << "criterion " << c << " " << cr.field << " " << quoted(cr.low) << " " << quoted(cr.high) << "\n";
    }
    out << "end\n";
    return out.str();
}

Result<KeptDesign, DesignRefusal> read_design(std::string_view text) { return DesignReader().read(text); }

// Returns the first difference between the folder the design was made for and the folder as it is
// now, or nothing when the design fits. The folder's number and data file name are not compared.
std::optional<std::string> misfit(const KeptFolder& kept, const folderstore::FolderLayout& now) {
    if (kept.number_of_fields != now.number_of_fields)
        return line_of(
            "it was made for ", kept.number_of_fields, " fields and the folder now has ", now.number_of_fields);
    // Runs over the whole table, not just the fields in use, so a leftover width or name above the
    // count also makes a difference.
    for (int f = 1; f <= folderstore::max_fields; ++f) {
        std::string name = without_trailing_blanks(now.field_names[f]);
        if (kept.widths[f] == now.widths[f] && kept.names[f] == name) continue;
        return line_of("field ",
                       f,
                       " was ",
                       quoted(kept.names[f]),
                       ", ",
                       kept.widths[f],
                       " wide, and is now ",
                       quoted(name),
                       ", ",
                       now.widths[f],
                       " wide");
    }
    if (kept.record_length != now.record_length)
        return line_of("its records were ", kept.record_length, " bytes long and are now ", now.record_length);
    return std::nullopt;
}

void put_design(const KeptDesign& kept, ReportState& state) {
    // The assignment on the next line replaces the whole design, and a kept design holds no sorted
    // order. The state's own order is therefore moved out first and put back after.
    std::vector<std::int64_t> sorted_order = std::move(state.design.sorted_order);
    state.design = kept.design;
    state.design.sorted_order = std::move(sorted_order);
    // Starts from a fresh Selection, so anything in it beyond the three parts copied below does
    // not carry over from the earlier selection.
    state.selection = Selection{};
    state.selection.mode = kept.selection.mode;
    state.selection.ands_mode = kept.selection.ands_mode;
    state.selection.criteria = kept.selection.criteria;
}

// Builds one line, for example: 3-line labels, Regular Print, sorted, 2 criteria (ANDS). Sheet and
// heading are added only when they are not empty, in quoted form, so control characters in them
// show as escapes.
std::string design_summary(const KeptDesign& k) {
    const ReportDesign& d = k.design;
    std::string s = d.report_format == ReportFormat::Mail
                        ? std::string(d.label_lines == LabelLines::Four ? "4-line labels" : "3-line labels")
                        : std::string("Business Format");
    s += d.print_type == PrintType::Condensed ? ", Condensed Print" : ", Regular Print";
    s += d.sorted_order_flag == SortedOrderFlag::Sorted ? ", sorted" : ", as stored";
    if (k.selection.mode != SelectionMode::Select) {
        s += ", all records";
    } else {
        int n = 0;
        // A criterion counts when its low value is filled; one with only a field or a high value
        // does not.
        for (int c : criterion_numbers())
            if (!k.selection.criteria[c].low.empty()) ++n;
        s += line_of(
            ", ", n, n == 1 ? " criterion" : " criteria", k.selection.ands_mode == AndsMode::On ? " (ANDS)" : "");
    }
    if (!k.label_sheet.empty()) s += ", on sheets of " + quoted(k.label_sheet);
    if (!d.heading.empty()) s += ", heading " + quoted(d.heading);
    return s;
}

}  // namespace orvex::reportgen
