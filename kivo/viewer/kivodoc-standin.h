// STAND-IN, to be removed when the key-description module (kivodoc.h) lands:
// the two of its routines the session uses, with that module's signatures.
#pragma once

// The key names of the NUL-terminated KEYSEQ, separated by blanks.
char *pretty_keyseq(const char *keyseq);
// STRING with each "\[NAME]" replaced by the keys bound to command NAME in
// the document-window map.
char *replace_in_documentation(const char *string, int help_is_only_window_p);
