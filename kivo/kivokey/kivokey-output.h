// Puts the compiled key file in place without ever leaving it half written.
#pragma once

#include "key.h"

// Writes SECTIONS as the compiled key file OUTPUT_FILENAME, replacing it as
// replace-file.h says (a file the user may not write is refused). Failures
// are reported and leave the old file as it was: 1 on success, 0 after a
// reported failure.
int write_output_file(const char *output_filename, sect sections[KEYFILE_SECTION_COUNT]);
