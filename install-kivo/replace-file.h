// Replacing a file's contents without ever leaving it half written: the new
// contents go to a temporary file in the same directory, which is renamed
// over the old one only once it is complete.
#pragma once

#include <string_view>

enum replace_status {
  replace_ok,
  replace_open_failed,        // no temporary file could be made
  replace_start_failed,       // the compressor could not be started
  replace_write_failed,       // writing, syncing, closing or renaming failed
  replace_compressor_failed,  // the compressor did not end with status 0
};

// Replaces NAME (the file a symbolic link leads to, when it is one) by
// CONTENTS, piped through COMPRESSOR started without arguments when it is not
// null. A new file gets the mode 0666 less the umask, an existing one keeps
// its mode (and, where allowed, its owner). On failure the old file is
// untouched, the temporary file is removed and *ERROR_NUMBER holds the
// system's error number (0 for a failed compressor).
replace_status replace_file(const char *name, std::string_view contents, const char *compressor,
                            int *error_number);
