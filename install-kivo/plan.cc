#include "plan.h"

#include <regex.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "diag.h"
#include "i18n.h"
#include "layout.h"
#include "output.h"
#include "settings.h"

namespace {

// Every section of the dir file whose title the --regex expression matches
// becomes a requested section that exists.
void select_sections_by_regex(const node_list &nodes, section_list &sections)
{
  for (const node *n = nodes.get(); n; n = n->next.get())
    for (const menu_section *s = n->sections.get(); s; s = s->next.get())
      if (regexec(psecreg, s->name.c_str(), 0, nullptr, 0) == 0)
        push_section(sections, s->name, 0);
}

// The name the dir file's entries give the document: with --remove-exactly
// the name as given, else its last component without its suffixes.
std::string document_basename(const std::string &infile)
{
  if (remove_exactly)
    return infile;
  size_t slash = infile.rfind('/');
  return strip_kivo_suffix(infile.c_str() + (slash == std::string::npos ? 0 : slash + 1));
}

// Fills the command-line entries' missing parts from the document's last
// entry, or from its base name.
void complete_option_entries(const entry_list &entries, const entry_list &from_file,
                             const std::string &basename)
{
  if (!from_file) {
    add_missing_names(entries, basename);
    return;
  }
  std::optional<std::string> name, description;
  split_entry(from_file->text, &name, &description);
  if (name)
    add_missing_names(entries, name->starts_with('*') ? *name : basename);
  if (description)
    add_missing_descriptions(entries, *description);
}

// Queues the entries in the sections they go into, existing or new.
void queue_entries(const install_options &options, dir_update &update)
{
  merge_entries(update.dir_lines.data(), update.dir_nodes, options.input_sections,
                update.entries);
  new_sections placed =
      add_new_sections(update.dir_lines.data(), update.dir_nodes, options.input_sections);
  // Only warned of, with status 0: scripts install into such dir files and
  // expect to succeed.
  if (options.quiet_flag)
    return;
  if (placed == new_sections::no_top_node)
    warning(_("no Top node in `%s'; entries for new sections not added"),
            update.opened_dirfilename.c_str());
  if (placed == new_sections::outside_menu)
    warning(_("no menu in the Top node of `%s'; new sections written outside any menu"),
            update.opened_dirfilename.c_str());
}

// The entries to add, completed and laid out, placed in the dir file.
plan_result plan_addition(install_options &options, entry_list from_file, int n_from_file,
                          const std::string &basename, dir_update &update)
{
  int n_entries_to_add = options.n_entries_to_add;
  if (!options.entries_to_add) {
    update.entries = std::move(from_file);
    n_entries_to_add = n_from_file;
  } else {
    complete_option_entries(options.entries_to_add, from_file, basename);
    update.entries = std::move(options.entries_to_add);
  }
  add_missing_basenames(update.entries, basename);
  if (indent_flag && !getenv("INSTALL_KIVO_NO_INDENT"))
    reformat_new_entries(update.entries, options.calign, options.align, options.maxwidth);
  if (!options.input_sections)
    push_section(options.input_sections, "Miscellaneous", 1);
  if (!update.entries) {
    if (!options.quiet_flag)
      warning(_("no kivo dir entry in `%s'"), options.infile->c_str());
    return plan_result::no_entries;
  }
  // Entries of the command line have no sections of their own: they go into
  // every requested one.
  if (n_entries_to_add > 0 && !update.entries->entry_sections)
    for (spec_entry *e = update.entries.get(); e; e = e->next.get()) {
      e->entry_sections = options.input_sections.get();
      e->entry_sections_tail = nullptr;
    }
  queue_entries(options, update);
  return plan_result::write;
}

// The document's entries marked deleted, and the sections they leave empty.
plan_result plan_deletion(install_options &options, const std::string &basename,
                          dir_update &update)
{
  update.entries = std::move(options.entries_to_add);
  int something_deleted =
      mark_entry_for_deletion(update.dir_lines.data(), update.dir_nlines, basename.c_str());
  if (something_deleted && !keep_old_flag)
    remove_empty_sections(update.dir_lines.data(), update.dir_nodes);
  if (!something_deleted && !options.quiet_flag)
    warning(_("no entries found for `%s'; nothing deleted"), options.infile->c_str());
  return plan_result::write;
}

}  // namespace

plan_result plan_dir_update(install_options &options, dir_update &update)
{
  if (options.debug_flag)
    printf("debug: reading dir file %s\n", options.dirfile->c_str());
  update.dir_data =
      readfile(options.dirfile->c_str(), ensure_dirfile_exists, &update.opened_dirfilename,
               &update.compression_program, chicken_flag ? nullptr : &update.dir_lock);
  std::string document;
  if (!remove_exactly) {
    if (options.debug_flag)
      printf("debug: reading input file %s\n", options.infile->c_str());
    document = readfile(options.infile->c_str(), nullptr, nullptr, nullptr);
  }
  return decide_dir_update(options, document, update);
}

plan_result decide_dir_update(install_options &options, std::string_view document,
                              dir_update &update)
{
  update.dir_lines = findlines(update.dir_data.data(), update.dir_data.size(), &update.dir_nlines);
  update.dir_nodes = parse_dir_file(update.dir_lines.data(), update.dir_nlines);
  if (!options.delete_flag && psecreg)
    select_sections_by_regex(update.dir_nodes, options.input_sections);
  const std::string basename = document_basename(*options.infile);

  int input_nlines = 0;
  std::vector<line_data> input_lines = findlines(document.data(), document.size(), &input_nlines);
  entry_list from_file;
  int n_from_file = parse_input(input_lines.data(), input_nlines, options.input_sections, from_file);
  if (options.delete_flag)
    return plan_deletion(options, basename, update);
  return plan_addition(options, std::move(from_file), n_from_file, basename, update);
}
