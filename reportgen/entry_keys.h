#pragma once
// What the typed entries can hold, for readers of texts that a user's keys once made (a kept
// design's heading and criteria). Kept apart from key_input.h so such a reader needs nothing
// of the program around the keys.

#include <cstdint>

#include "reportgen/report_state.h"

namespace orvex::reportgen {

// Whether `ch` typed in `stage` goes into the entry (no earlier row of dispatch_key takes it).
bool typed_into_entry(InputStage stage, std::uint8_t ch);

}  // namespace orvex::reportgen
