// What a regular expression's every match must contain, so that a text
// without it is passed over without running the matcher, which in a
// multibyte locale folding letter case costs many times a plain scan; and
// what the matcher may do with it, so that a long text can be searched in
// parts and a pattern that may take very long runs where it can be stopped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The runs of characters that every match of the extended regular expression
// PATTERN (escapes already translated) holds as they stand, or, with FOLD, in
// either letter case; none when none can be told for sure.
// Only characters whose matching a byte comparison decides exactly in the
// current locale are taken: none in a multibyte locale other than UTF-8, and
// with FOLD no letter that a character outside ASCII folds to or from.
std::vector<std::string> required_literals(std::string_view pattern, bool fold);

// What the matcher may do with an extended regular expression, as compiled
// newline-sensitive.
struct pattern_traits {
  // It has a back reference: matching may take time exponential in the
  // length of the text.
  bool back_reference = false;
  // No match holds a newline or is empty, and nothing in it tells the ends
  // of the text searched from the ends of a line: matches found between two
  // line ends are the ones a search of the whole text finds there.
  bool within_lines = false;
};
// Told for sure only where the pattern shows it; in doubt, a back reference
// and matches across lines.
pattern_traits traits_of_pattern(std::string_view pattern);

// How many pieces the matcher's compiled form of PATTERN may hold, at most:
// it writes a repeated atom out once for each count of an interval and twice
// for '+', so that repeats of repeats multiply. Counted up to a bound far
// past any compiled form that fits in memory.
long compiled_size_bound(std::string_view pattern);
