// Where a name finds its buffer in the cache of loaded files: maps from each
// name to the first buffer it matches, rebuilt whenever the cache changed, so
// that a lookup costs the same however many files a document has; and the
// buffers that the last names asked for found in a file check round.
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

#include "kivo-utils.h"
#include "nodes.h"

namespace {

struct cache_index {
  int count = 0;  // the buffers whose names the maps hold
  bool stale = true;
  bool only_added = false;  // nothing but additions at the end since built
  // A name matches a buffer by its name as asked or its full path; a relative
  // name also by the last component of the full path.
  std::unordered_map<std::string_view, int> absolute;
  std::unordered_map<std::string_view, int> relative;
  // A batch asks for a document and one of its subfiles, one after the
  // other, for every node.
  struct found_name {
    std::string name;
    FILE_BUFFER *buffer = nullptr;
    unsigned long round = 0;  // 0: nothing found
  };
  std::array<found_name, 2> found;
  size_t last_found = 0;  // the entry that answered last
};

cache_index &index()
{
  static cache_index cached;
  return cached;
}

// Adds the names of the buffer at position I; emplace keeps the first buffer
// of a name.
void add_names(cache_index &built, int i)
{
  FILE_BUFFER *fb = kivo_loaded_files[i];
  for (const char *name : {fb->filename, fb->fullpath}) {
    built.absolute.emplace(name, i);
    built.relative.emplace(name, i);
  }
  built.relative.emplace(filename_non_directory(fb->fullpath), i);
}

// A cache that only had buffers added at its end since, as while a
// document's subfiles are read one by one, keeps the maps of those it had.
void rebuild(cache_index &built)
{
  if (!built.only_added) {
    built.count = 0;
    built.absolute.clear();
    built.relative.clear();
  }
  for (; built.count < kivo_loaded_files.index(); built.count++)
    add_names(built, built.count);
  built.stale = false;
  built.only_added = true;
}

int first_match(const cache_index &built, const char *filename)
{
  const auto &names = filename[0] == '/' ? built.absolute : built.relative;
  auto found = names.find(filename);
  return found == names.end() ? -1 : found->second;
}

}  // namespace

int cached_file_index(const char *filename)
{
  cache_index &built = index();
  if (built.stale)
    rebuild(built);
  return first_match(built, filename);
}

void cached_files_changed()
{
  cache_index &built = index();
  built.stale = true;
  built.only_added = false;
  for (cache_index::found_name &entry : built.found)
    entry.round = 0;
}

void cached_file_added()
{
  cache_index &built = index();
  const bool only_added = built.only_added;
  cached_files_changed();
  built.only_added = only_added;
}

void remember_found_in_round(const char *filename, FILE_BUFFER *file_buffer, unsigned long round)
{
  cache_index &built = index();
  // The entry that did not answer last makes room.
  built.last_found = 1 - built.last_found;
  built.found[built.last_found] = {filename, file_buffer, round};
}

FILE_BUFFER *found_in_round(const char *filename, unsigned long round)
{
  cache_index &built = index();
  // Until the maps are built again after a change, lookups go the long way.
  if (!round || built.stale)
    return nullptr;
  for (size_t i = 0; i < built.found.size(); i++) {
    const cache_index::found_name &entry = built.found[i];
    if (entry.round == round && strcmp(entry.name.c_str(), filename) == 0) {
      built.last_found = i;
      return entry.buffer;
    }
  }
  return nullptr;
}
