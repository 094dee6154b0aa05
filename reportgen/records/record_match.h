#pragma once
// The record test of a Select report: does the record satisfy the criteria list?
//
// Normal mode: every entered criterion must hold. Only criterion 1 understands a numeric range
// (a money or number field compared as a 32-bit float); later criteria compare the field's
// upper-cased stored text, whatever its kind. ANDS mode: the record passes when any one
// criterion's field equals that criterion's low value (numerically for every criterion when
// criterion 1 is on a numeric field, as text otherwise).

#include "reportgen/records/record_fields.h"
#include "reportgen/report_state.h"

namespace orvex::reportgen {

// Error 5 when a field that must be decoded as a number is narrower than 8 bytes.
Result<bool> record_passes(const Selection& selection, const FieldKinds& kinds, const RecordFields& record);

// Letters a-z to A-Z; every other byte unchanged.
std::string upper_cased(std::string_view text);

}  // namespace orvex::reportgen
