#pragma once
// The moment every program a test starts lives in: 01-02-2027 12:00:00, given to it as
// SOURCE_DATE_EPOCH, so that no test depends on the day it runs (or on crossing midnight).

namespace orvex::testing {

inline constexpr const char* fixed_epoch = "1798891200";
inline constexpr const char* fixed_date = "01-02-2027";

}  // namespace orvex::testing
