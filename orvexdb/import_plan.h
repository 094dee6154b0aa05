#pragma once
// A CSV file's rows turned into a folder's fields, widths and stored records, or the first
// problem found, with its line and column.

#include <string>
#include <vector>

#include "folderstore/folder_layout.h"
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
    std::vector<Row> rows;                              // plan_folder only: an import takes them one at a time
    int transliterated_cells = 0;                       // header names included
    int record_length = folderstore::date_field_width;  // of the widths so far
};

// The columns of the header row, their widths those of their names. A failure's message is
// ":line:column: ..." for the CSV file's name to go in front of, as are those below.
Outcome<ImportPlan> plan_columns(const CsvRow& header, Transliteration mode);

// One data row's values as the folder stores them, into `out` (whose strings keep their room
// from row to row). `today` ("mm-dd-yyyy") is the Date Created of rows that give none. A value
// that would make the records wider than the format allows is refused here too.
Outcome<> row_values(const ImportPlan& plan, const CsvRow& row, const std::string& today, Transliteration mode,
                     ImportPlan::Row& out);

// Widens the text fields to a row's values (from row_values) and counts its transliterated
// cells.
void measure_row(ImportPlan& plan, const ImportPlan::Row& values);

// The records as wide as the format allows, once every row is measured.
Outcome<> check_record_length(const ImportPlan& plan, const CsvRow& header);

// All of it over rows held in memory, the rows kept in the plan.
Outcome<ImportPlan> plan_folder(const std::vector<CsvRow>& rows, const std::string& today, Transliteration mode);

}  // namespace orvex::orvexdb
