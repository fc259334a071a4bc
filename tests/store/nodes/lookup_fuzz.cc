// Fuzz target: node lookup in a document file of arbitrary text, read from
// disk as the reader reads it. Every node found lies inside the file's text,
// and looking a name up again, once its tag is verified, finds the same node.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz-target.h"
#include "nodes.h"

namespace {

// The one document file, rewritten for each input, in a folder of this
// process that goes when the process ends.
struct ScratchDocument {
  std::string folder;
  std::string path;
  ScratchDocument()
  {
    const char *tmp = getenv("TMPDIR");
    folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/kivo-fuzz-XXXXXX";
    if (!mkdtemp(folder.data()))
      abort();
    path = folder + "/doc";
  }
  ~ScratchDocument()
  {
    unlink(path.c_str());
    rmdir(folder.c_str());
  }
};

const std::string &document_path()
{
  static ScratchDocument document;
  return document.path;
}

bool write_document(const uint8_t *data, size_t size)
{
  FILE *out = fopen(document_path().c_str(), "wb");
  if (!out)
    return false;
  bool written = fwrite(data, 1, size, out) == size;
  return fclose(out) == 0 && written;
}

void check_node(const FILE_BUFFER *fb, const NODE *node)
{
  const char *text = fb->contents;
  const char *end = text + fb->filesize;
  if (node->contents < text || node->contents > end || node->nodelen < 0 ||
      node->nodelen > end - node->contents || node->body_start > node->nodelen ||
      (node->nodelen > 0 && node->display_pos >= static_cast<unsigned long>(node->nodelen)))
    abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  if (!write_document(data, size))
    abort();
  FILE_BUFFER *fb = kivo_find_file(document_path().c_str());
  if (!fb)
    return 0;
  for (TAG **entry = fb->tags.data(); entry && *entry; entry++) {
    // Subfiles would be other files beside it, named by the document.
    if (strcmp((*entry)->filename, fb->fullpath) != 0)
      continue;
    NODE *first = kivo_get_node_of_file_buffer((*entry)->nodename, fb);
    if (!first)
      continue;
    check_node(fb, first);
    NODE *again = kivo_get_node_of_file_buffer((*entry)->nodename, fb);
    if (!again || again->contents != first->contents || again->nodelen != first->nodelen)
      abort();
    release_node(again);
    release_node(first);
  }
  // Frees the buffer and its tags: no node holds them any more.
  nodes_reset_loaded_files();
  return 0;
}
