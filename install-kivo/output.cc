#include "output.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "diag.h"
#include "dirfile.h"
#include "i18n.h"
#include "pfatal.h"
#include "replace-file.h"
#include "settings.h"

namespace {

// A translation must keep both %s in this order: the first takes the node header and the second
// the menu line, which are passed in untranslated.
const char *dirfile_template()
{
  return _("This is the file .../kivo/dir, which contains the\n"
           "topmost node of the Kivo hierarchy, called (dir)Top.\n"
           "The first time you invoke Kivo you start off looking at this node.\n"
           "\x1f\n"
           "%s\tThis is the top of the KIVO tree\n"
           "\n"
           "  This (the Directory node) gives a menu of major topics.\n"
           "  Typing \"q\" exits, \"?\" lists all Kivo commands, \"d\" returns here,\n"
           "  \"h\" gives a primer for first-timers,\n"
           "  \"mOlvex<Return>\" visits the Olvex manual, etc.\n"
           "\n"
           "  In Olvex, you can click mouse button 2 on a menu item or cross reference\n"
           "  to select it.\n"
           "\n"
           "%s\n");
}

// Writes the sections queued before one line, each followed by its entries
// in case-insensitive order.
void write_new_sections(std::string &out, const std::vector<spec_section *> &queued,
                        const entry_list &entries)
{
  // Copies of the pointers are sorted, so the queue and the entry list keep their order. The sort
  // is stable: items that compare equal stay in the order they had.
  std::vector<spec_section *> sorted_sections = queued;
  std::stable_sort(sorted_sections.begin(), sorted_sections.end(),
                   [](const spec_section *a, const spec_section *b) {
                     return compare_section_names(&a, &b) < 0;
                   });
  std::vector<const spec_entry *> sorted_entries;
  for (const spec_entry *e = entries.get(); e; e = e->next.get())
    sorted_entries.push_back(e);
  std::stable_sort(sorted_entries.begin(), sorted_entries.end(),
                   [](const spec_entry *a, const spec_entry *b) {
                     return compare_entries_text(&a, &b) < 0;
                   });

  for (spec_section *section : sorted_sections) {
    // The flag is cleared once the section is written, so a section queued twice, here or before a
    // later line, appears only once.
    if (!section->missing)
      continue;
    out += '\n';
    out += section->name;
    out += '\n';
    section->missing = 0;
    for (const spec_entry *entry : sorted_entries)
      if (entry_in_section(*entry, section->name))
        out += entry->text;
  }
}

// The system's message for NAME, as perror gives it, and exit 1.
[[noreturn]] void fail_on(const char *name, int error_number)
{
  fprintf(stderr, "%s: %s\n", name, strerror(error_number));
  exit(1);
}

}  // namespace

std::string dirfile_contents_from_template()
{
  const char *format = dirfile_template();
  // The first call only measures. The second is given one byte more than the string's size for the
  // terminating null, which lands on the null that std::string already keeps there.
  int length = snprintf(nullptr, 0, format, "File: dir,\tNode: Top", "* Menu:");
  std::string text(static_cast<size_t>(length), '\0');
  snprintf(text.data(), text.size() + 1, format, "File: dir,\tNode: Top", "* Menu:");
  return text;
}

void ensure_dirfile_exists(const char *dirfile)
{
  if (chicken_flag)
    return;
  int fd = open(dirfile, O_RDONLY | O_CLOEXEC);
  if (fd >= 0 || errno != ENOENT) {
    if (fd >= 0)
      close(fd);
    return;
  }
  std::string read_reason = strerror(errno);

  // A name with a compressor's suffix is made compressed, as it would be
  // read and written back.
  const char *compressor = compression_program_for_name(dirfile);
  int error_number = 0;
  switch (create_file(dirfile, dirfile_contents_from_template(), compressor, &error_number)) {
  case replace_ok:
    return;
  case replace_create_failed:
    fatal(_("%s: could not read (%s) and could not create (%s)"), dirfile, read_reason.c_str(),
          strerror(error_number));
  case replace_start_failed:
    fatal(_("%s: could not start %s to create it (%s)"), dirfile, compressor,
          strerror(error_number));
  case replace_compressor_failed:
    fatal(_("%s: %s failed; no dir file was made"), dirfile, compressor);
  default:
    errno = error_number;
    pfatal_with_name(dirfile);
  }
}

std::string dirfile_contents(int dir_nlines, const line_data *dir_lines, const entry_list &entries)
{
  std::string out;
  int n_entries_added = 0;
  bool add_once = !add_entries_into_all_matching_sections;
  // Runs one step past the last line, since additions can be queued on the end record too.
  // dir_lines must therefore hold dir_nlines + 1 records, as findlines returns them.
  for (int i = 0; i <= dir_nlines; i++) {
    const line_data &line = dir_lines[i];
    for (const spec_entry *entry : line.add_entries_before) {
      if (add_once && n_entries_added >= 1)
        break;
      out += entry->text;
      n_entries_added++;
    }
    if (!line.add_sections_before.empty() && !(add_once && n_entries_added >= 1)) {
      write_new_sections(out, line.add_sections_before, entries);
      n_entries_added++;
    }
    // Tested after the additions, so whatever is queued at a deleted line is still written. Kept
    // lines each get a newline, even a last line that had none.
    if (i < dir_nlines && !line.delete_) {
      out.append(line.start, static_cast<size_t>(line.size));
      out += '\n';
    }
  }
  return out;
}

void output_dirfile(const char *dirfile, int dir_nlines, const line_data *dir_lines,
                    const entry_list &entries, const char *compression_program)
{
  std::string contents = dirfile_contents(dir_nlines, dir_lines, entries);
  int error_number = 0;
  replace_status status = replace_file(dirfile, contents, compression_program, &error_number);
  if (status == replace_ok)
    return;
  // A failed compressor is reported by its name, as error_number is used only for the other
  // failures.
  if (status == replace_compressor_failed)
    fatal(_("%s: %s failed; the file is left as it was"), dirfile, compression_program);
  fail_on(dirfile, error_number);
}
