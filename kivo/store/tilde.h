// Expansion of a leading "~" (the user's home directory) or "~user" (that
// user's) in file names.
#pragma once

// A new string: FILENAME with a leading "~" or "~user" expanded, else a
// copy; an unknown user leaves the name as it is. Null for null.
char *tilde_expand_word(const char *filename);
// A new string in which every "~word" at the start of STRING or after one of
// tilde_additional_prefixes is expanded; a word ends at '/' or at one of
// tilde_additional_suffixes.
char *tilde_expand(const char *string);

// Null-terminated.
extern const char *const *tilde_additional_prefixes;
extern const char *const *tilde_additional_suffixes;
// When set, asked for the home directory of a user whom the password file
// does not know: a new string, or null.
extern char *(*tilde_expansion_failure_hook)(const char *username);
// The default prefixes and suffixes, and no hook.
void tilde_reset_settings();
