// Fuzz target: tags of arbitrary document text. Every tag of a one-file
// document must lie inside the text, every subfile of a split one inside
// the document's folder, and rebuilding must give the same tags.
#include <cstdlib>
#include <cstring>

#include "fuzz-target.h"
#include "nodes.h"
#include "search.h"
#include "xalloc.h"

namespace {

bool in_the_folder(const char *path)
{
  const size_t length = strlen(path);
  return strncmp(path, "/fuzz/", 6) == 0 && !strstr(path, "/../") &&
         !(length >= 3 && strcmp(path + length - 3, "/..") == 0);
}

int count_tags(const FILE_BUFFER *fb)
{
  int count = 0;
  while (fb->tags.data() && fb->tags.data()[count])
    count++;
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  FILE_BUFFER *fb = make_file_buffer();
  fb->fullpath = xstrdup("/fuzz/doc");
  fb->contents = static_cast<char *>(xmalloc(size + 1));
  memcpy(fb->contents, data, size);
  fb->contents[size] = '\0';
  fb->filesize = size;

  build_tags_and_nodes(fb);
  const int first = count_tags(fb);
  SEARCH_BINDING whole{fb->contents, 0, static_cast<long>(size)};
  for (int i = 0; i < first; i++) {
    TAG *tag = fb->tags[i];
    if (!(fb->flags & NF_TAG_TABLE) && (tag->nodestart < 0 || tag->nodestart >= static_cast<long>(size)))
      abort();
    if (!(fb->flags & NF_INDIRECT) && tag->filename != fb->fullpath)
      abort();
    if ((fb->flags & NF_INDIRECT) && !in_the_folder(tag->filename))
      abort();
    find_node_in_binding(tag->nodename, &whole);
  }
  build_tags_and_nodes(fb);
  if (count_tags(fb) != first)
    abort();

  free_file_buffer(fb);
  return 0;
}
