/*
 * Fetches field views from the data file's buffer and derives each field's kind from the header
 * record. The names must be loaded before the kinds are taken from them.
 */
#include "reportgen/records/record_fields.h"

namespace orvex::reportgen {

Result<void> read_current_fields(const RecordFiles& records, FieldSet wanted, RecordFields& fields) {
    for (int k : field_numbers()) {
        if (!(wanted & field_bit(k))) continue;
        fields.text[k] = TRY(records.field(folderstore::file_number::data, k));
    }
    return {};
}

Result<void> load_header_names(RecordFiles& records, PerField<std::string>& header_names) {
    using folderstore::file_number::data;
    // This puts the header record into the buffer the field views show, so a record loop must read
    // a record again before it uses them.
    TRY(records.read(data, 1));
    // Into the strings the names had, as the printed report loads them again at every page.
    for (int k = 1; k <= folderstore::max_fields; ++k) header_names[k].assign(TRY(records.field(data, k)));
    header_names[folderstore::date_field] = "DATE      ";
    return {};
}

FieldKinds kinds_from_header_names(const PerField<std::string>& header_names) {
    FieldKinds kinds{};
    for (int k : field_numbers()) kinds[k] = folderstore::field_kind(header_names[k]);
    kinds[folderstore::date_field] = FieldKind::Text;
    return kinds;
}

}  // namespace orvex::reportgen
