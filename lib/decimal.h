// Numbers that users type, in prompts and in their key files: read as C's
// decimal conversion reads them, but a number too big for an int is refused
// instead of giving whatever the conversion makes of it.
#pragma once

#include <optional>
#include <string_view>

// The number that TEXT's leading white space, optional sign and digits give;
// 0 when no digit follows them, whatever comes after; none when the number
// does not fit an int.
std::optional<int> leading_decimal(std::string_view text);
