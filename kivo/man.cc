#include "man.h"

#include "xalloc.h"

namespace {
constexpr char manpage_buffer_name[] = "*manpages*";
}  // namespace

// Manual pages are not shown as nodes yet, so none has references.
REFERENCE **xrefs_of_manpage(NODE *)
{
  return nullptr;
}

// Until the formatter is run, no page is found.
NODE *make_manpage_node(const char *)
{
  return nullptr;
}

NODE *get_manpage_node(FILE_BUFFER *, const char *)
{
  return nullptr;
}

FILE_BUFFER *create_manpage_file_buffer()
{
  FILE_BUFFER *fb = make_file_buffer();
  fb->filename = xstrdup(manpage_buffer_name);
  fb->fullpath = xstrdup(manpage_buffer_name);
  fb->flags = NF_INTERNAL | NF_KEEP_CONTENTS | NF_MANPAGE;
  return fb;
}
