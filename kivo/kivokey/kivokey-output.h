// Puts the compiled key file in place without ever leaving it half written.
#pragma once

#include "key.h"

// Writes SECTIONS as the compiled key file OUTPUT_FILENAME. A regular file
// (the one a symbolic link leads to, for a link) is replaced only once the
// whole new file is written to a temporary file beside it, keeping the old
// file's mode; any other existing file (a device, say) is written in place.
// Failures are reported and leave the old file as it was: 1 on success, 0
// after a reported failure.
int write_output_file(const char *output_filename, sect sections[KEYFILE_SECTION_COUNT]);
