// JSON string literals of any bytes: input lines are not always UTF-8, and a
// message that quotes one must still make valid JSON.
#pragma once

#include <string_view>

#include "records/write/output_buffer.h"

namespace gridwise::records {

// Appends text as a JSON string, quotes included: '"', '\' and control
// characters escaped, well-formed UTF-8 kept, and each byte that is not part
// of a well-formed UTF-8 sequence replaced by U+FFFD.
void AppendJsonString(OutputBuffer& out, std::string_view text);

}  // namespace gridwise::records
