#pragma once
// The fields of the record in the data file's buffer, and the kind of each field as its
// header name gives it. A report run takes the kinds once per header load and the fields once
// per record, so the record test and the body line read plain views.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "folderstore/folder_layout.h"
#include "platform/dos_error.h"
#include "platform/files/recordfile.h"
#include "reportgen/per_field.h"

namespace orvex::reportgen {

using folderstore::FieldKind;

// Fields 1..21 as the buffer holds them, at the widths of CT2.
struct RecordFields {
    PerField<std::string_view> text{};
};

using FieldKinds = PerField<FieldKind>;

// Which of fields 1..21 a report reads from each record (bit k for field k).
using FieldSet = std::uint32_t;
constexpr FieldSet field_bit(int field) { return is_field_number(field) ? FieldSet{1} << field : 0; }

// The buffer of file 1 after a read, into a record the caller keeps for a loop over many
// records; fields outside `wanted` are left empty.
Result<void> read_current_fields(const RecordFiles& records, FieldSet wanted, RecordFields& fields);

// load_header_names: reads the header record (record 1 of the data file); header names 1..20
// are its fields 1..20 at their full width, name 21 is "DATE      ". The reports load them
// before every output, and they decide each field's kind.
Result<void> load_header_names(RecordFiles& records, PerField<std::string>& header_names);

// Kinds by header names 1..21 (name 21 is "DATE      ", always text).
FieldKinds kinds_from_header_names(const PerField<std::string>& header_names);

inline bool is_numeric(FieldKind kind) { return kind != FieldKind::Text; }

}  // namespace orvex::reportgen
