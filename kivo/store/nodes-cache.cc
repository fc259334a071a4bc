// Where a name finds its buffer in the cache of loaded files: maps from each
// name to the first buffer it matches, rebuilt whenever the cache changed, so
// that a lookup costs the same however many files a document has.
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kivo-utils.h"
#include "nodes.h"

namespace {

struct cache_index {
  std::vector<FILE_BUFFER *> files;  // the cache as the maps were built for it
  bool stale = true;
  // A name matches a buffer by its name as asked or its full path; a relative
  // name also by the last component of the full path.
  std::unordered_map<std::string_view, int> absolute;
  std::unordered_map<std::string_view, int> relative;
};

cache_index &index()
{
  static cache_index cached;
  return cached;
}

// The cache may also be changed from outside the store: it is compared with
// the files the maps were built for too.
bool is_current(const cache_index &built)
{
  if (built.stale)
    return false;
  size_t count = 0;
  for (; kivo_loaded_files && kivo_loaded_files[count]; count++)
    if (count == built.files.size() || built.files[count] != kivo_loaded_files[count])
      return false;
  return count == built.files.size();
}

void rebuild(cache_index &built)
{
  built.files.clear();
  built.absolute.clear();
  built.relative.clear();
  for (int i = 0; kivo_loaded_files && kivo_loaded_files[i]; i++) {
    FILE_BUFFER *fb = kivo_loaded_files[i];
    built.files.push_back(fb);
    // emplace keeps the first buffer of a name.
    for (const char *name : {fb->filename, fb->fullpath}) {
      built.absolute.emplace(name, i);
      built.relative.emplace(name, i);
    }
    built.relative.emplace(filename_non_directory(fb->fullpath), i);
  }
  built.stale = false;
}

}  // namespace

int cached_file_index(const char *filename)
{
  cache_index &built = index();
  if (!is_current(built))
    rebuild(built);
  const auto &names = filename[0] == '/' ? built.absolute : built.relative;
  auto found = names.find(filename);
  return found == names.end() ? -1 : found->second;
}

void cached_files_changed()
{
  index().stale = true;
}
