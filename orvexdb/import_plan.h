#pragma once
// A CSV file's rows turned into a folder's fields, widths and stored records, or the first
// problem found, with its line and column: a first pass measures, a second writes, and neither
// keeps more than one row.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "folderstore/folder_layout.h"
#include "orvexdb/cell_values.h"
#include "orvexdb/csv_table.h"
#include "orvexdb/data_directory.h"
#include "orvexdb/text_codec.h"

namespace orvex::orvexdb {

// The column names with a meaning of their own (compared without regard to case).
inline constexpr std::string_view date_created_column = "Date Created";
inline constexpr std::string_view deleted_column = "Deleted";

struct Column {
    enum class Role { Field, DateCreated, Deleted } role = Role::Field;
    std::string name;    // code page 437
    std::string header;  // the header cell as the CSV gives it, blanks around it removed
    folderstore::FieldKind kind = folderstore::FieldKind::Text;
    int width = 0;
};

struct ImportPlan {
    std::vector<Column> columns;     // in the CSV's order
    std::vector<int> field_columns;  // the columns that are fields, in field order
    struct Row {
        std::vector<std::string> fields;  // stored bytes, field order
        std::string date;
        bool deleted = false;
        int transliterated = 0;  // cells of the row
    };
    int transliterated_cells = 0;                       // header names included
    int record_length = folderstore::date_field_width;  // of the widths so far
    // Of the whole file, once measured (measure_csv).
    std::size_t records = 0;  // deleted ones included
    std::size_t deleted = 0;
    int joined_cells = 0;          // cells whose line breaks became blanks
    std::size_t skipped_rows = 0;  // rows of only separators
};

// How an import reads the values of its rows.
struct ValueRules {
    std::string today;  // "mm-dd-yyyy": the Date Created of rows that give none
    Transliteration mode = Transliteration::Refuse;
    DateOrder dates = DateOrder::MonthFirst;
    bool encoding_given = false;  // the bytes were converted to UTF-8 from an encoding the user named
};

// The columns of the header row, their widths those of their names. A failure's message is
// ":line:column: ..." for the CSV file's name to go in front of, as are those below.
Outcome<ImportPlan> plan_columns(const CsvRow& header, Transliteration mode);

// One data row's values as the folder stores them, into `out` (whose strings keep their room
// from row to row). A value that would make the records wider than the format allows is
// refused here too.
Outcome<> row_values(const ImportPlan& plan, const CsvRow& row, const ValueRules& rules, ImportPlan::Row& out);

// Widens the text fields to a row's values (from row_values) and counts its transliterated
// cells.
void measure_row(ImportPlan& plan, const ImportPlan::Row& values);

// The records as wide as the format allows, once every row is measured.
Outcome<> check_record_length(const ImportPlan& plan, const CsvRow& header);

using ByteSink = std::function<Outcome<>(std::string_view)>;

// The first pass over the whole file: every row checked and measured, and its values handed to
// `kept` a block at a time, for write_records. A syntax error anywhere in the file is the one
// reported, else the first refused value; the messages begin with `file_name`.
Outcome<ImportPlan> measure_csv(ByteSource& csv, const CsvOptions& options, const ValueRules& rules,
                                std::string_view file_name, const ByteSink& kept);

// The layout of the plan's fields (the plan must have passed check_record_length).
folderstore::LayoutValues layout_values(const ImportPlan& plan);

// The second pass: the data file's bytes, its header record (the field names, `header_date`
// in field 21) and then a record per row kept by measure_csv, handed to `out` a block at a
// time. The CSV is read once: the rows' values are kept, not the records, whose widths are
// known only at the end.
Outcome<> write_records(ByteSource& kept, const ImportPlan& plan, std::string_view header_date, const ByteSink& out);

}  // namespace orvex::orvexdb
