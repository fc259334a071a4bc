// Requested sections and entries to add: from the command line and from the
// entry markers inside a document.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "readfile.h"

// A requested section; lists grow at their head.
struct spec_section {
  std::unique_ptr<spec_section> next;  // the next (older) section
  std::string name;
  int missing = 1;  // no section of this name is known to exist in the dir file
};

// An entry to add; lists grow at their head, so they run from the latest
// entry to the first.
struct spec_entry {
  std::unique_ptr<spec_entry> next;  // the next (earlier) entry
  std::string text;  // the menu item line and its continuation lines, each with its newline
  // The entry's sections run from entry_sections along the next links up
  // to, not including, entry_sections_tail (null: to the end of the list).
  spec_section *entry_sections = nullptr;
  spec_section *entry_sections_tail = nullptr;
  int missing_name = 0;         // the text lacks its item name and file part
  int missing_description = 0;  // the text lacks a description
  int missing_basename = 0;     // the text holds the placeholder ": (). "
};

using section_list = std::unique_ptr<spec_section>;
using entry_list = std::unique_ptr<spec_entry>;

spec_section *push_section(section_list &list, std::string_view name, int missing);
// Whether one of ENTRY's sections is named exactly NAME.
bool entry_in_section(const spec_entry &entry, std::string_view name);

// The command-line options that make entries and sections; each returns
// nothing but adds to the lists. Entries made here are counted in *COUNT.
void add_option_entry(entry_list &entries, int *count, std::string_view text);        // --entry
void add_option_name(entry_list &entries, int *count, std::string_view text);         // --name
void add_option_description(entry_list &entries, int *count, std::string_view text);  // --description

// Scans a document's lines for its section lines and entry blocks; fills
// SECTIONS (only when it is empty on entry) and ENTRIES. Entries with an
// empty text are dropped. Returns the number of entries added.
int parse_input(const line_data *lines, int nlines, section_list &sections, entry_list &entries);
