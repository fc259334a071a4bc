// STAND-IN until the window commands (windows) land with toggle-regexp: the
// setting the search commands read, under the name that branch gives it.
// Removed when it is merged.
#pragma once

// Searches take regular expressions when 1, literal strings when 0.
extern int use_regex;
// As at start-up.
void regexp_setting_stand_in_reset();
