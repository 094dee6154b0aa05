// The CSV reader takes its bytes in pieces of whatever size a file or a converter gives, and
// may parse on a thread of its own: the rows, their lines and the errors are the same however
// the bytes are cut.

#include <gtest/gtest.h>

#include "orvexdb/csv_table.h"

namespace orvex::testing {
namespace {

using orvexdb::ByteSource;
using orvexdb::CsvOptions;
using orvexdb::CsvRow;

// The bytes `size` at a time.
class Pieces final : public ByteSource {
public:
    Pieces(std::string_view bytes, std::size_t size) : bytes_(bytes), size_(size) {}
    Result<std::string_view, std::string> next() override {
        auto piece = bytes_.substr(0, size_);
        bytes_.remove_prefix(piece.size());
        return piece;
    }

private:
    std::string_view bytes_;
    std::size_t size_;
};

// Each row as "line:cell|cell|...", and the error as "error line:column: message".
std::string read_all(ByteSource& source, CsvOptions options = {}) {
    std::string out;
    auto read = orvexdb::read_csv_rows(source, options, [&](const CsvRow& row) {
        out += std::to_string(row.line) + ":";
        for (std::size_t i = 0; i < row.cells.size(); ++i) out += (i ? "|" : "") + row.cells[i];
        out += row.joined_cells ? " (" + std::to_string(row.joined_cells) + " joined)\n" : "\n";
        return true;
    });
    if (!read) out += "error " + orvexdb::describe(read.error(), "");
    return out;
}

TEST(CsvRows, TheSameHoweverTheBytesAreCut) {
    struct Case {
        std::string csv, rows;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBFName,City\r\nSmith,Boston\r\n\r\nJones,Salem\r\n",
         "1:Name|City\n2:Smith|Boston\n4:Jones|Salem\n"},
        // A cell of several lines is one line; the rows after it keep their own line numbers.
        {"Name,Street\n\"Ann\",\"1 Main St\r\nApt 2\nBack door\"\nBob,x\n",
         "1:Name|Street\n2:Ann|1 Main St Apt 2 Back door (1 joined)\n5:Bob|x\n"},
        {"a,b\n,,\n\n c , d \n", "1:a|b\n2:||\n4:c|d\n"},
        {"a\n\"b\nc", "1:a\nerror :2:1: a quoted value that is never closed"},
        {"a,b\n\n\"x\"y,z\n", "1:a|b\nerror :3:1: a quote inside an unquoted value, or text after a closing quote"},
        {"a,b\n\"one\ntwo\",x\"y\n",
         "1:a|b\nerror :3:2: a quote inside an unquoted value, or text after a closing quote"},
        {"\xEF\xBB", "1:\xEF\xBB\n"},
    };
    for (const auto& c : cases) {
        for (std::size_t size : {std::size_t{1}, std::size_t{2}, std::size_t{5}, c.csv.size()}) {
            for (bool ahead : {false, true}) {
                Pieces source(c.csv, size);
                EXPECT_EQ(read_all(source, {.separator = ',', .parse_ahead = ahead}), c.rows)
                    << c.csv << " in pieces of " << size << (ahead ? ", parsed ahead" : "");
            }
        }
    }
}

// More rows than the batches the parsing thread hands over, and a reader that stops early.
TEST(CsvRows, ParsedAheadKeepsEveryRowInOrderAndStopsWhenAsked) {
    std::string csv;
    for (int i = 1; i <= 5000; ++i) csv += std::to_string(i) + ",x\n";
    csv += "\"never closed\n";
    orvexdb::StringSource whole(csv);
    int expected = 1;
    auto read = orvexdb::read_csv_rows(whole, {.separator = ',', .parse_ahead = true}, [&](const CsvRow& row) {
        EXPECT_EQ(row.cells[0], std::to_string(expected));
        EXPECT_EQ(row.line, expected);
        ++expected;
        return true;
    });
    EXPECT_EQ(expected, 5001);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().line, 5001);

    orvexdb::StringSource again(csv);
    int seen = 0;
    auto stopped = orvexdb::read_csv_rows(
        again, {.separator = ',', .parse_ahead = true}, [&](const CsvRow&) { return ++seen < 1500; });
    EXPECT_TRUE(stopped) << "stopped before the syntax error";
    EXPECT_EQ(seen, 1500);
}

}  // namespace
}  // namespace orvex::testing
