// Replacing a file's contents without ever leaving it half written. Used by
// install-kivo for the dir file and by kivokey for the compiled key file.
//
// The new contents go to a temporary file beside the old one, which is
// renamed over it once complete; that is done only where it gives what a
// rewrite of the file would give. A file the user may not write is refused.
// Where the directory takes no new file, where the file has other hard links
// (which must see the new contents too), or where the new file could not
// have the old one's owner, group and mode, the file is rewritten in place
// once the new contents are completely built, with the terminating signals
// held until it is done. While a temporary file exists, a terminating signal
// removes it (see output-signals.h); SIGXFSZ is ignored throughout, so that
// a file-size limit gives a reported failure.
#pragma once

#include <string_view>

enum replace_status {
  replace_ok,
  replace_create_failed,      // the file may not be written, or no new file could be made
  replace_start_failed,       // the compressor could not be started
  replace_write_failed,       // writing or syncing failed
  replace_close_failed,       // closing the written file failed
  replace_compressor_failed,  // the compressor did not end with status 0
};

// Replaces NAME (the file a symbolic link leads to, when it is one) by
// CONTENTS, piped through COMPRESSOR started without arguments when it is not
// null. A new file gets the mode 0666 less the umask, an existing one keeps
// its mode, owner and group. An existing file that is not a regular one (a
// device, say) is written as it is. On failure a regular file keeps its old
// contents, no temporary file is left, and *ERROR_NUMBER holds the system's
// error number (0 for a failed compressor).
replace_status replace_file(const char *name, std::string_view contents, const char *compressor,
                            int *error_number);

// Makes NAME (followed like replace_file's) with CONTENTS, piped through
// COMPRESSOR when it is not null, complete or not at all, unless a file of
// that name exists by then: that one is kept, and the result is replace_ok
// all the same.
replace_status create_file(const char *name, std::string_view contents, const char *compressor,
                           int *error_number);
