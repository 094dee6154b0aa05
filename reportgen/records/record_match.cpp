#include "reportgen/records/record_match.h"

#include <limits>

#include "platform/numbers/dos_numbers.h"

namespace orvex::reportgen {

namespace {

bool is_free(const Criterion& c) { return c.low.empty(); }

std::string_view field_text(const RecordFields& record, int field) {
    return is_field_number(field) ? record.text[field] : std::string_view{};
}

// Single precision, as the criteria were always compared. A value beyond its range is held
// at infinity, so that a huge stored or typed number still compares by its sign.
float single(double value) {
    constexpr double largest = std::numeric_limits<float>::max();
    if (value > largest) return std::numeric_limits<float>::infinity();
    if (value < -largest) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// The numeric cell the selection compares: the stored double narrowed to single precision.
Result<float> numeric_value(const RecordFields& record, int field) {
    auto value = TRY(decode_double(field_text(record, field)));
    return single(value);
}

float number_of(std::string_view text) { return single(number_from_text(text)); }

// Inside the range, both ends included. Eight damaged bytes that are no number at all are in
// no range: the body line would print them as 0 beside the records the range selected.
bool inside(float v, float lo, float hi) { return v >= lo && v <= hi; }

bool text_outside(const RecordFields& record, const Criterion& c) {
    std::string t = upper_cased(field_text(record, c.field));
    return t < c.low || t > c.high;
}

Result<bool> normal_test(const Selection& s, const FieldKinds& kinds, const RecordFields& record) {
    const Criterion& first = s.criteria[1];
    FieldKind kind = is_field_number(first.field) ? kinds[first.field] : FieldKind::Text;
    if (is_numeric(kind)) {
        auto v = TRY(numeric_value(record, first.field));
        if (!inside(v, number_of(first.low), number_of(first.high))) return false;
    } else if (text_outside(record, first)) {
        return false;
    }
    for (int i = 2; i <= last_criterion; ++i) {
        const Criterion& c = s.criteria[i];
        if (is_free(c)) return true;
        if (text_outside(record, c)) return false;
    }
    return true;
}

Result<bool> ands_test(const Selection& s, const FieldKinds& kinds, const RecordFields& record) {
    int first_field = s.criteria[1].field;
    bool numeric = is_field_number(first_field) && is_numeric(kinds[first_field]);
    for (int i = 1; i <= last_criterion; ++i) {
        const Criterion& c = s.criteria[i];
        if (is_free(c)) return false;
        if (numeric) {
            auto v = TRY(numeric_value(record, c.field));
            if (v == number_of(c.low)) return true;
        } else if (upper_cased(field_text(record, c.field)) == c.low) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string upper_cased(std::string_view text) {
    std::string out(text);
    for (char& ch : out)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return out;
}

Result<bool> record_passes(const Selection& selection, const FieldKinds& kinds, const RecordFields& record) {
    return selection.ands_mode == AndsMode::On ? ands_test(selection, kinds, record)
                                               : normal_test(selection, kinds, record);
}

}  // namespace orvex::reportgen
