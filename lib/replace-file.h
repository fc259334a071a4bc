// Replacing a file's contents without ever leaving it half written: the new
// contents go to a temporary file beside the old one, which is renamed over
// it only once it is complete. Used by install-kivo for the dir file and by
// kivokey for the compiled key file.
#pragma once

#include <string_view>

enum replace_status {
  replace_ok,
  replace_create_failed,      // no new file could be made or put in place
  replace_start_failed,       // the compressor could not be started
  replace_write_failed,       // writing or syncing failed
  replace_close_failed,       // closing the written file failed
  replace_compressor_failed,  // the compressor did not end with status 0
};

// Replaces NAME (the file a symbolic link leads to, when it is one) by
// CONTENTS, piped through COMPRESSOR started without arguments when it is not
// null. A new file gets the mode 0666 less the umask, an existing one keeps
// its mode (and, where allowed, its owner). An existing file that is not a
// regular one (a device, say) cannot be replaced and is written as it is.
// On failure a regular file is untouched, the temporary file is removed and
// *ERROR_NUMBER holds the system's error number (0 for a failed compressor).
replace_status replace_file(const char *name, std::string_view contents, const char *compressor,
                            int *error_number);
