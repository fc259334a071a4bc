// Checks of the program's own bookkeeping: an index or a count that has gone
// wrong ends the program at once, naming the expression and where it was
// checked, in every build; going on would read or write outside the data.
// Not for outside input, which gets a message.
#pragma once

#define CHECK_INVARIANT(expression) \
  ((expression) ? void(0) : invariant_failed(#expression, __FILE__, __LINE__))

// Writes "PROGRAM: FILE:LINE: broken invariant: EXPRESSION" on standard error
// and aborts.
[[noreturn]] void invariant_failed(const char *expression, const char *file, int line);
