#include "ombrel-write.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "diag.h"
#include "i18n.h"
#include "ombrel-diag.h"
#include "ombrel-keys.h"
#include "ombrel-read.h"

namespace ombrel {

int pending = 0;
std::string lastinitial;
std::string lastprimary;
std::string lastsecondary;

namespace {

// The errno of the first failed write to the current output; once set,
// nothing more is written.
int output_error = 0;

void put(FILE *ostream, std::string_view text)
{
  if (output_error || text.empty())
    return;
  if (fwrite(text.data(), 1, text.size(), ostream) != text.size())
    output_error = errno ? errno : EIO;
}

write_result result_of_output()
{
  if (output_error)
    return {write_status::write_failed, nullptr, output_error};
  return {};
}

// The text of the group that starts at start.
std::string_view group_text(const char *start)
{
  return {start, static_cast<size_t>(find_braced_end(start) - start)};
}

}  // namespace

void init_index()
{
  pending = 0;
  lastinitial.clear();
  lastprimary.clear();
  lastsecondary.clear();
  output_error = 0;
}

write_result indexify(const char *line, FILE *ostream)
{
  long keylength;
  const char *key = find_field(&keyfields[0], line, &keylength);
  char initial1 = 0;
  std::string_view initial;
  if (*key == '{') {
    // A braced initial, such as a symbol, is the whole inner group.
    const char *end = find_braced_end(key + 1);
    initial = {key, static_cast<size_t>(end - key) + (*end == '}')};
  } else {
    initial1 = static_cast<char>(toupper(static_cast<unsigned char>(*key)));
    initial = {&initial1, 1};
  }

  long pagelength;
  const char *page = find_field(&keyfields[1], line, &pagelength);
  if (pagelength == 0)
    return {write_status::no_page_number, line, 0};

  std::string_view primary = group_text(find_braced_pos(line, 2, 0, 0));
  const char *secondary_start = find_braced_pos(line, 3, 0, 0);
  bool has_secondary = *secondary_start != '\0' && *secondary_start != '\n';
  std::string_view secondary;
  if (has_secondary)
    secondary = group_text(secondary_start);

  if (primary != lastprimary) {
    if (pending) {
      put(ostream, "}\n");
      pending = 0;
    }
    if (need_initials && initial != lastinitial) {
      put(ostream, "\\initial {");
      put(ostream, initial);
      put(ostream, "}\n");
      lastinitial = initial;
    }
    put(ostream, has_secondary ? "\\primary {" : "\\entry {");
    put(ostream, primary);
    if (has_secondary)
      put(ostream, "}\n");
    else {
      put(ostream, "}{");
      pending = 1;
    }
    lastprimary = primary;
    lastsecondary.clear();
  }

  if (!has_secondary && !lastsecondary.empty())
    error(_("entry %s follows an entry with a secondary name"), line);

  if (has_secondary && secondary != lastsecondary) {
    if (pending) {
      put(ostream, "}\n");
      pending = 0;
    }
    put(ostream, "\\secondary {");
    put(ostream, secondary);
    put(ostream, "}{");
    pending = 1;
    lastsecondary = secondary;
  }

  if (pending != 1)
    put(ostream, ", ");
  pending++;
  put(ostream, {page, static_cast<size_t>(pagelength)});
  return result_of_output();
}

write_result finish_index(FILE *ostream)
{
  if (pending)
    put(ostream, "}\n");
  lastprimary.clear();
  lastsecondary.clear();
  return result_of_output();
}

write_result writelines(char **linearray, long nlines, FILE *ostream)
{
  init_index();
  for (long i = 0; i < nlines; i++) {
    char *line = linearray[i];
    if (i > 0) {
      const char *previous = linearray[i - 1];
      if (compare_general(previous, line, previous - text_base, line - text_base, 2) == 0)
        continue;
    }
    if (char *newline = strchr(line, '\n'))
      *newline = '\0';
    write_result result = indexify(line, ostream);
    if (result.status != write_status::ok)
      return result;
  }
  return finish_index(ostream);
}

namespace {

// Removes what was written of an output that failed, when it is a regular
// file (never, say, a device named as the output).
void remove_partial_output(const char *outfile, bool regular)
{
  int saved = errno;
  if (regular)
    unlink(outfile);
  errno = saved;
}

}  // namespace

void write_index_file(const char *outfile, char **lines, long count)
{
  FILE *ostream = fopen(outfile, "w");
  if (!ostream)
    pfatal_with_name(outfile);
  struct stat status;
  bool regular = fstat(fileno(ostream), &status) == 0 && S_ISREG(status.st_mode);

  write_result result = writelines(lines, count, ostream);
  if (fclose(ostream) != 0 && result.status == write_status::ok)
    result = {write_status::write_failed, nullptr, errno};

  switch (result.status) {
  case write_status::ok:
    return;
  case write_status::no_page_number:
    remove_partial_output(outfile, regular);
    fatal(_("No page number in %s"), result.line);
  case write_status::write_failed:
    remove_partial_output(outfile, regular);
    errno = result.error_number;
    pfatal_with_name(outfile);
  }
}

}  // namespace ombrel
