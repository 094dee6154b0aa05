// The record test as a table: criteria in, one record's fields in, pass or fail out.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "folderstore/folder_layout.h"
#include "platform/numbers/dos_numbers.h"
#include "reportgen/records/record_match.h"

namespace orvex::reportgen {
namespace {

// Fields: 1 Name (10), 2 State (2), 3 Paid$ (8), 4 Qty# (8), 5 Code$ (4: too narrow), 21 date.
FieldKinds kinds() {
    FieldKinds k{};
    k[3] = FieldKind::Money;
    k[4] = FieldKind::Number;
    k[5] = FieldKind::Money;
    return k;
}

struct Record {
    std::string name = "Smith     ", state = "NY", paid = encode_double(0), qty = encode_double(0), code = "abcd",
                date = "01-15-1991";
    RecordFields fields() const {
        RecordFields f;
        f.text[1] = name;
        f.text[2] = state;
        f.text[3] = paid;
        f.text[4] = qty;
        f.text[5] = code;
        f.text[21] = date;
        return f;
    }
};

std::string pad(std::string text, size_t width) {
    text.resize(std::max(text.size(), width), ' ');
    return text;
}

struct Case {
    const char* what;
    int ands;
    std::vector<Criterion> criteria;  // low and high as the dialogue stores them
    Record record;
    bool passes;
};

Record with_name(const char* name) {
    Record r;
    r.name = pad(name, 10);
    return r;
}
Record with_date(const char* date) {
    Record r;
    r.date = date;
    return r;
}
Record with_state(const char* state) {
    Record r;
    r.state = state;
    return r;
}
Record with_paid(double paid) {
    Record r;
    r.paid = encode_double(paid);
    return r;
}

Criterion text_range(int field, const char* low, const char* high, size_t width) {
    return {field, pad(low, width), pad(high, width)};
}

TEST(RecordTest, CriteriaTable) {
    const Criterion march = text_range(21, "03-01-89", "03-31-89", 10);
    const Criterion money_10_50 = text_range(3, "10", "50", 8);
    const Criterion any_name = text_range(1, "A", "Z", 10);
    const std::vector<Case> cases = {
        // The date area compares as text: month and day decide, any year 1xxx/2xxx sorts below 89.
        {"03-15 is inside the March range", 0, {march}, with_date("03-15-1989"), true},
        {"04-01 is above it", 0, {march}, with_date("04-01-1989"), false},
        {"03-01 with a four-digit year is below the low 03-01-89", 0, {march}, with_date("03-01-1989"), false},
        // Padded SMITH is below SMITHSON.
        {"Smithson above SMITH..SMITH", 0, {text_range(1, "SMITH", "SMITH", 10)}, with_name("Smithson"), false},
        {"Smithson inside SMITH..SMITHZ", 0, {text_range(1, "SMITH", "SMITHZ", 10)}, with_name("Smithson"), true},
        {"Smith inside SMITH..SMITH", 0, {text_range(1, "SMITH", "SMITH", 10)}, with_name("Smith"), true},
        // A padded Z is followed by blanks, which sort below E.
        {"ZEBRA outside A..Z", 0, {any_name}, with_name("ZEBRA"), false},
        {"YAK inside A..Z", 0, {any_name}, with_name("YAK"), true},
        // A numeric range is understood as criterion 1 only.
        {"50.00 inside 10..50 as criterion 1", 0, {money_10_50}, with_paid(50.0), true},
        {"50.01 outside 10..50 as criterion 1", 0, {money_10_50}, with_paid(50.01), false},
        {"9.99 outside 10..50 as criterion 1", 0, {money_10_50}, with_paid(9.99), false},
        {"as criterion 2 the stored 8 bytes compare as text", 0, {any_name, money_10_50}, with_paid(50.0), false},
        {"a failing second criterion fails the record",
         0,
         {any_name, text_range(2, "IL", "IL", 2)},
         with_state("NY"),
         false},
        {"both criteria hold", 0, {any_name, text_range(2, "NY", "NY", 2)}, with_state("NY"), true},
        // ANDS: any one criterion's low value, exactly.
        {"ANDS NY or IL: NY", 1, {text_range(2, "NY", "NY", 2), text_range(2, "IL", "IL", 2)}, with_state("NY"), true},
        {"ANDS NY or IL: IL", 1, {text_range(2, "NY", "NY", 2), text_range(2, "IL", "IL", 2)}, with_state("IL"), true},
        {"ANDS NY or IL: CA", 1, {text_range(2, "NY", "NY", 2), text_range(2, "IL", "IL", 2)}, with_state("CA"), false},
        {"ANDS lower case in the record", 1, {text_range(2, "NY", "NY", 2)}, with_state("ny"), true},
        {"ANDS numeric first criterion: equal value",
         1,
         {text_range(3, "25", "25", 8), text_range(3, "50", "50", 8)},
         with_paid(50.0),
         true},
        {"ANDS numeric first criterion: no equal value", 1, {text_range(3, "25", "25", 8)}, with_paid(50.0), false},
    };
    for (const Case& c : cases) {
        Selection s;
        s.mode = SelectionMode::Select;
        s.ands_mode = AndsMode{c.ands};
        for (size_t i = 0; i < c.criteria.size(); ++i) s.criteria[i + 1] = c.criteria[i];
        auto result = record_passes(s, kinds(), c.record.fields());
        ASSERT_TRUE(result.has_value()) << c.what;
        EXPECT_EQ(*result, c.passes) << c.what;
    }
}

TEST(RecordTest, AllTwentyOneCriteriaAreTested) {
    Selection s;
    s.mode = SelectionMode::Select;
    for (int i = 1; i <= 20; ++i) s.criteria[i] = text_range(2, "NY", "NY", 2);
    s.criteria[21] = text_range(1, "A", "B", 10);
    EXPECT_EQ(record_passes(s, kinds(), with_state("NY").fields()), false);  // Smith > B
    s.criteria[21] = text_range(1, "S", "T", 10);
    EXPECT_EQ(record_passes(s, kinds(), with_state("NY").fields()), true);
}

TEST(RecordTest, NumericFieldNarrowerThanEightBytesIsAnError) {
    Selection s;
    s.mode = SelectionMode::Select;
    s.criteria[1] = text_range(5, "1", "2", 4);
    EXPECT_EQ(record_passes(s, kinds(), Record{}.fields()), fail(DosError::IllegalFunctionCall));
    // ANDS with a numeric first criterion decodes every later field as a number.
    s.ands_mode = AndsMode::On;
    s.criteria[1] = text_range(3, "7", "7", 8);
    s.criteria[2] = text_range(1, "SMITH", "SMITH", 10);
    // The name's first 8 bytes decode to a number too small for single precision, 0, and the
    // low value SMITH reads as 0: the record passes on criterion 2.
    EXPECT_EQ(record_passes(s, kinds(), Record{}.fields()), true);
    s.criteria[2] = text_range(5, "7", "7", 4);
    EXPECT_EQ(record_passes(s, kinds(), Record{}.fields()), fail(DosError::IllegalFunctionCall));
}

TEST(RecordTest, MoneyComparesInSinglePrecision) {
    // 0.1 as typed and as stored differ as doubles only beyond single precision.
    Selection s;
    s.mode = SelectionMode::Select;
    s.criteria[1] = text_range(3, ".1", ".1", 8);
    EXPECT_EQ(record_passes(s, kinds(), with_paid(0.1000000001).fields()), true);
}

TEST(RecordTest, DamagedOrHugeMoneyValuesInARange) {
    Selection s;
    s.mode = SelectionMode::Select;
    struct Case {
        const char* what;
        const char* low;
        const char* high;
        double paid;
        bool passes;
    };
    const Case cases[] = {
        // Eight bytes that are no number print as 0: they are in no range.
        {"no number in 10..50", "10", "50", std::numeric_limits<double>::quiet_NaN(), false},
        {"no number in a range of one value", "0", "0", std::numeric_limits<double>::quiet_NaN(), false},
        // Beyond single precision a value keeps its sign and size.
        {"1E300 above 10..50", "10", "50", 1e300, false},
        {"1E300 inside 10..1E39", "10", "1E39", 1e300, true},
        {"-1E300 below -5..5", "-5", "5", -1e300, false},
    };
    for (const Case& c : cases) {
        s.criteria[1] = text_range(3, c.low, c.high, 8);
        EXPECT_EQ(record_passes(s, kinds(), with_paid(c.paid).fields()), c.passes) << c.what;
    }
}

}  // namespace
}  // namespace orvex::reportgen
