// Writing sorted index lines as the typesetter's index commands: initials
// (when the file has more than one), entries with merged page lists, and
// secondary entries under their primary.
#pragma once

#include <cstdio>
#include <string>

namespace ombrel {

// Writer state, reset by init_index for every output file. pending is 0
// when no page list is open, else one more than the pages in the open list.
extern int pending;
extern std::string lastinitial;
extern std::string lastprimary;
extern std::string lastsecondary;

enum class write_status { ok, no_page_number, write_failed };

struct write_result {
  write_status status = write_status::ok;
  const char *line = nullptr;  // no_page_number: the line without one
  int error_number = 0;        // write_failed: why
};

// Writes the sorted lines to ostream, dropping a line whose sort key and
// page equal the previous line's. Cuts each written line at its newline.
// Stops at the first line without a page number or failed write.
write_result writelines(char **lines, long count, FILE *ostream);

void init_index();
write_result indexify(const char *line, FILE *ostream);
write_result finish_index(FILE *ostream);

// Creates outfile and writes the sorted lines into it. When it cannot be
// created or written, or a line has no page number, the failure is
// reported, a partly written file removed, and the program ends with
// status 1.
void write_index_file(const char *outfile, char **lines, long count);

}  // namespace ombrel
