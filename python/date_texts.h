// Dates given to the module as text, read by the one calendar date reader
// every front end uses (sun/sun_dates.h), with the module's own allowances: blanks around
// the text, "" and "NaT" for no date, and a time after the date
// ("2024-06-22T00:30+01:00", "2024-06-22 00:30"), whose day is the date as
// written, on its own clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "python/batch_convert.h"
#include "sun/sun_dates.h"

namespace gridwise::python {

enum class DateTextRead { Date, Missing, Unreadable };

// The date of one text; with Unreadable, error says why in the words the
// command line gives its --sun.
DateTextRead ReadDateText(std::string_view text, CalendarDate& date, std::string& error);

// Days from 1970-01-01 for each text, NaT's number (INT64_MIN) where there is
// none; unreadable marks the texts that are not missing but no date either.
void ReadDateTexts(const TextColumn& texts, std::size_t count, std::int64_t* days,
                   bool* unreadable);

}  // namespace gridwise::python
