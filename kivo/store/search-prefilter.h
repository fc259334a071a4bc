// What a regular expression's every match must contain, so that a text
// without it is passed over without running the matcher, which in a
// multibyte locale folding letter case costs many times a plain scan.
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
