// Field kinds, the deleted-record mark and the 8-byte doubles of money and number fields.

#include "folderstore/folder_layout.h"
#include "platform/numbers/dos_numbers.h"

namespace orvex::folderstore {

FieldKind field_kind(std::string_view field_name) {
    auto end = field_name.find_last_not_of(' ');
    if (end == std::string_view::npos) return FieldKind::Text;
    switch (field_name[end]) {
    case '$': return FieldKind::Money;
    case '#': return FieldKind::Number;
    default: return FieldKind::Text;
    }
}

bool is_deleted_record(std::string_view date_field_text) {
    return date_field_text.starts_with("**");
}

Result<double> decode_double(std::string_view field) { return double_from_field(field); }

std::string encode_double(double value) { return field_from_double(value); }

}  // namespace orvex::folderstore
