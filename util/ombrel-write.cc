/*
 * Turns sorted index lines into typesetter commands, joining the pages of equal entries into one
 * list. write_index_file opens the output and calls writelines, which resets the state, passes
 * lines that are not repeats to indexify and closes the last list. The pending count and the last
 * names carry over from line to line, so equal entries must arrive next to each other to be
 * merged.
 */
#include "ombrel-write.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "diag.h"
#include "i18n.h"
#include "ombrel-diag.h"
#include "ombrel-keys.h"
#include "ombrel-read.h"
#include "output-signals.h"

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
  // EIO stands in when errno is 0, because a 0 in output_error would read as success.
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

namespace {

// The groups of one index line.
struct index_fields {
  std::string initial;
  std::string_view page;
  std::string_view primary;
  bool has_secondary = false;
  std::string_view secondary;
};

// The heading letter of a sort key: its first byte in upper case, or a
// leading inner group, such as a symbol, braces included.
std::string initial_of(const char *key)
{
  if (*key == '{') {
    const char *end = find_braced_end(key + 1);
    // For a key {!}a, end - key is 2 and the closing brace adds 1, giving {!}. A group cut off by
    // a newline or NUL adds nothing.
    return {key, static_cast<size_t>(end - key) + (*end == '}')};
  }
  return std::string(1, static_cast<char>(toupper(static_cast<unsigned char>(*key))));
}

// For \entry {foo}{3}{Foo}{bar} the initial is F, the page 3, the primary Foo and the secondary
// bar. All but the initial are views into the line and last only as long as its text.
index_fields fields_of(const char *line)
{
  index_fields fields;
  long length;
  fields.initial = initial_of(find_field(&keyfields[0], line, &length));
  const char *page = find_field(&keyfields[1], line, &length);
  fields.page = {page, static_cast<size_t>(length)};
  fields.primary = group_text(find_braced_pos(line, 2, 0, 0));
  const char *secondary = find_braced_pos(line, 3, 0, 0);
  fields.has_secondary = *secondary != '\0' && *secondary != '\n';
  if (fields.has_secondary)
    fields.secondary = group_text(secondary);
  return fields;
}

void close_page_list(FILE *ostream)
{
  if (pending) {
    put(ostream, "}\n");
    pending = 0;
  }
}

// A new primary: its initial when that changes, then its entry line.
void start_primary(const index_fields &fields, FILE *ostream)
{
  close_page_list(ostream);
  if (need_initials && fields.initial != lastinitial) {
    put(ostream, "\\initial {");
    put(ostream, fields.initial);
    put(ostream, "}\n");
    lastinitial = fields.initial;
  }
  if (fields.has_secondary) {
    put(ostream, "\\primary {");
    put(ostream, fields.primary);
    put(ostream, "}\n");
  } else {
    put(ostream, "\\entry {");
    put(ostream, fields.primary);
    put(ostream, "}{");
    pending = 1;
  }
  lastprimary = fields.primary;
  // Lets the first secondary under the new primary open its own list even when it has the same
  // name as the one before.
  lastsecondary.clear();
}

void start_secondary(std::string_view secondary, FILE *ostream)
{
  close_page_list(ostream);
  put(ostream, "\\secondary {");
  put(ostream, secondary);
  put(ostream, "}{");
  pending = 1;
  lastsecondary = secondary;
}

void add_page(std::string_view page, FILE *ostream)
{
  // A list just opened has pending at 1, so its first page gets no comma. Pages 3 and 7 come out
  // as "3, 7" and leave pending at 3.
  if (pending != 1)
    put(ostream, ", ");
  pending++;
  put(ostream, page);
}

}  // namespace

write_result indexify(const char *line, FILE *ostream)
{
  index_fields fields = fields_of(line);
  // Checked before any output, so a line without a page writes nothing. The primary comes next
  // because starting one clears lastsecondary, which the secondary is then compared with.
  if (fields.page.empty())
    return {write_status::no_page_number, line, 0};

  if (fields.primary != lastprimary)
    start_primary(fields, ostream);
  if (!fields.has_secondary && !lastsecondary.empty())
    error(_("entry %s follows an entry with a secondary name"), line);
  if (fields.has_secondary && fields.secondary != lastsecondary)
    start_secondary(fields.secondary, ostream);
  add_page(fields.page, ostream);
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

write_result writelines(char **lines, long count, FILE *ostream)
{
  init_index();
  for (long i = 0; i < count; i++) {
    char *line = lines[i];
    if (i > 0) {
      const char *previous = lines[i - 1];
      // Sort key and page alone decide a repeat: of three lines for foo on page 3 the first is
      // written, even if their entry texts differ. text_base must still be set here.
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

struct file_closer {
  void operator()(FILE *stream) const { fclose(stream); }
};

// Removes what was written of an output that failed, when it is a regular
// file (never, say, a device named as the output).
void remove_partial_output(const char *outfile, bool regular)
{
  if (regular)
    unlink(outfile);
}

}  // namespace

void write_index_file(const char *outfile, char **lines, long count)
{
  // A terminating signal removes the partial output, as a failure does.
  removal_on_signal on_signal;
  std::unique_ptr<FILE, file_closer> ostream;
  bool regular = false;
  {
    // Held from creation to arming, so that no signal ends the program with the file made but not
    // yet marked for removal.
    terminating_signals_held held;
    ostream.reset(fopen(outfile, "w"));
    struct stat status;
    regular = ostream && fstat(fileno(ostream.get()), &status) == 0 && S_ISREG(status.st_mode);
    if (regular)
      on_signal.arm(outfile);
  }
  if (!ostream)
    pfatal_with_name(outfile);

  write_result result = writelines(lines, count, ostream.get());
  // Closing flushes buffered text, so it can fail after every write succeeded. It runs whatever
  // the status, but an earlier failure is the one kept.
  if (fclose(ostream.release()) != 0 && result.status == write_status::ok)
    result = {write_status::write_failed, nullptr, errno};

  switch (result.status) {
  case write_status::ok:
    return;
  case write_status::no_page_number:
    remove_partial_output(outfile, regular);
    fatal(_("No page number in %s"), result.line);
  case write_status::write_failed:
    remove_partial_output(outfile, regular);
    // Set after the removal, since unlink may change errno.
    errno = result.error_number;
    pfatal_with_name(outfile);
  }
}

}  // namespace ombrel
