#pragma once
// A CSV file's rows turned into a folder's fields, widths and stored records, or the first
// problem found, with its line and column.

#include <string>
#include <vector>

#include "folderstore/folder_layout.h"
#include "tools/orvexdb/csv_table.h"
#include "tools/orvexdb/data_directory.h"
#include "tools/orvexdb/text_codec.h"

namespace orvex::orvexdb {

// The column names with a meaning of their own (compared without regard to case).
inline constexpr std::string_view date_created_column = "Date Created";
inline constexpr std::string_view deleted_column = "Deleted";

struct Column {
    enum class Role { Field, DateCreated, Deleted } role = Role::Field;
    std::string name;  // code page 437
    folderstore::FieldKind kind = folderstore::FieldKind::Text;
    int width = 0;
};

struct ImportPlan {
    std::vector<Column> columns;  // in the CSV's order
    std::vector<int> field_columns;  // the columns that are fields, in field order
    struct Row {
        std::vector<std::string> fields;  // stored bytes, field order
        std::string date;
        bool deleted = false;
    };
    std::vector<Row> rows;
    int transliterated_cells = 0;  // header names included
};

// `today` ("mm-dd-yyyy") is the Date Created of rows that give none. A failure's message
// is ":line:column: ..." for the CSV file's name to go in front of.
Outcome<ImportPlan> plan_folder(const std::vector<CsvRow>& rows, const std::string& today, Transliteration mode);

}  // namespace orvex::orvexdb
