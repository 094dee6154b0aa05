// Field kinds and the deleted-record mark.

#include "folderstore/folder_layout.h"

namespace orvex::folderstore {

FieldKind field_kind(std::string_view field_name) {
    auto end = field_name.find_last_not_of(' ');
    // An empty or all-blank name has no last character to judge by, so it must leave here before
    // end serves as an index.
    if (end == std::string_view::npos) return FieldKind::Text;
    switch (field_name[end]) {
    case '$': return FieldKind::Money;
    case '#': return FieldKind::Number;
    default: return FieldKind::Text;
    }
}

bool is_deleted_record(std::string_view date_field_text) { return date_field_text.starts_with("**"); }

}  // namespace orvex::folderstore
