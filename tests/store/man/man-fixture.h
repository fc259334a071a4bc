// Manual-page buffers and node records for the tests of the manual-page
// module.
#pragma once

#include <memory>
#include <string>

#include "display-layout.h"
#include "man.h"
#include "nodes-hooks.h"
#include "nodes.h"
#include "temp-dir.h"

namespace man_fixture {

// A fresh "*manpages*" buffer, released with its text at the end (once the
// test's nodes are gone); pages are cleaned as the reader cleans them.
struct manpage_buffer {
  FILE_BUFFER *fb = create_manpage_file_buffer();
  manpage_buffer() { clean_manpage_hook = clean_manpage; }
  manpage_buffer(const manpage_buffer &) = delete;
  manpage_buffer &operator=(const manpage_buffer &) = delete;
  ~manpage_buffer()
  {
    clean_manpage_hook = nullptr;
    free_file_buffer(fb);
  }
};

// A node record, released alone as callers do.
struct node_deleter {
  void operator()(NODE *node) const { release_node(node); }
};
using node_ptr = std::unique_ptr<NODE, node_deleter>;

inline std::string text_of(const NODE *node)
{
  return std::string(node->contents, static_cast<size_t>(node->nodelen));
}

}  // namespace man_fixture
