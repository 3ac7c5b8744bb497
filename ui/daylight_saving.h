// Whether the computer's clock is in daylight-saving time: the window adds
// its hour to the sun times it shows.
#pragma once

namespace gridwise {

// 1 while the local clock is in daylight-saving time now, else 0 (also when
// the C library cannot tell).
int CurrentDaylightSavingFlag() noexcept;

}  // namespace gridwise
