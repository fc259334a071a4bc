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
  FILE_BUFFER **array = nullptr;     // kivo_loaded_files then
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

// Every change the store makes to the cache marks the maps stale. A change
// made from outside without saying so is still caught when it moved the
// array, its end or its last entry; the entry a lookup finds is checked too.
// All of this costs the same however many files are cached.
bool is_current(const cache_index &built)
{
  if (built.stale || kivo_loaded_files != built.array)
    return false;
  const size_t count = built.files.size();
  if (count == 0)
    return !kivo_loaded_files || !kivo_loaded_files[0];
  return kivo_loaded_files[count - 1] == built.files.back() && !kivo_loaded_files[count];
}

void rebuild(cache_index &built)
{
  built.array = kivo_loaded_files;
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
  if (!is_current(built))
    rebuild(built);
  int found = first_match(built, filename);
  if (found >= 0 && kivo_loaded_files[found] != built.files[static_cast<size_t>(found)]) {
    rebuild(built);
    found = first_match(built, filename);
  }
  return found;
}

void cached_files_changed()
{
  index().stale = true;
}
