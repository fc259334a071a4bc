// Fuzz target: merging directory files. The input's parts, split at NUL
// bytes, are the texts of directory files: the first is the directory
// buffer, the menus of the others are appended to it, and its tags are
// built again as after a merge. The buffer stays NUL-terminated, its size
// and recorded status agree, and its tags lie inside it.
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "dir.h"
#include "fuzz-target.h"
#include "nodes.h"
#include "xalloc.h"

namespace {

FILE_BUFFER *directory_buffer(std::string_view text)
{
  FILE_BUFFER *fb = make_file_buffer();
  fb->fullpath = xstrdup("/fuzz/dir");
  fb->contents = static_cast<char *>(xmalloc(text.size() + 1));
  memcpy(fb->contents, text.data(), text.size());
  fb->contents[text.size()] = '\0';
  fb->filesize = text.size();
  fb->file_stat.st_size = static_cast<off_t>(text.size());
  return fb;
}

void check(const FILE_BUFFER *fb)
{
  if (fb->contents[fb->filesize] != '\0' ||
      fb->file_stat.st_size != static_cast<off_t>(fb->filesize))
    abort();
  if (fb->flags & NF_TAG_TABLE)
    return;
  for (TAG **tag = fb->tags.data(); tag && *tag; tag++)
    if ((*tag)->nodestart < 0 || static_cast<size_t>((*tag)->nodestart) >= fb->filesize)
      abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  std::string_view input(reinterpret_cast<const char *>(data), size);
  size_t end = input.find('\0');
  FILE_BUFFER *fb = directory_buffer(input.substr(0, end));
  while (end != std::string_view::npos) {
    size_t start = end + 1;
    end = input.find('\0', start);
    std::string_view other = input.substr(start, end == std::string_view::npos ? end : end - start);
    // The other file's text as it is read: exactly its bytes and a NUL.
    char *copy = static_cast<char *>(xmalloc(other.size() + 1));
    memcpy(copy, other.data(), other.size());
    copy[other.size()] = '\0';
    add_menu_to_file_buffer(copy, other.size(), fb);
    free(copy);
    check(fb);
  }
  build_tags_and_nodes(fb);
  check(fb);

  free_file_buffer(fb);
  return 0;
}
