// Completing command-line entries from the document, and laying entries out
// in columns with wrapped descriptions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "entries.h"

// The column after showing C at COLUMN.
int adjust_column(int column, char c);

// Splits an entry into its name (up to the first '.' followed by white space)
// and its description as one paragraph ending in a newline. Both stay empty
// for an empty text; the description also without such a '.'.
void split_entry(std::string_view entry, std::optional<std::string> *name,
                 std::optional<std::string> *description);

// The entry laid out: NAME, blanks up to column CALIGN, DESCRIPTION wrapped
// at WIDTH with continuation lines indented to ALIGN (1-based columns).
std::string format_entry(std::string_view name, std::string_view description, int calign,
                         int align, int width);

// Lays out every entry of the list; -1 for a setting that was not given.
void reformat_new_entries(const entry_list &entries, int calign, int align, int maxwidth);

void add_missing_basenames(const entry_list &entries, std::string_view basename);
void add_missing_names(const entry_list &entries, std::string_view name);
void add_missing_descriptions(const entry_list &entries, std::string_view description);
