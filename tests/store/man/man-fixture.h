// Temporary directories, files and manual-page buffers for the tests of the
// manual-page module.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "display-layout.h"
#include "man.h"
#include "nodes-hooks.h"
#include "nodes.h"

namespace man_fixture {

// A directory under /tmp, removed with everything in it at the end.
class temp_dir {
 public:
  temp_dir()
  {
    char pattern[] = "/tmp/kivo-man-XXXXXX";
    if (mkdtemp(pattern))
      path_ = pattern;
  }
  ~temp_dir()
  {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  temp_dir(const temp_dir &) = delete;
  temp_dir &operator=(const temp_dir &) = delete;

  const std::string &path() const { return path_; }

  // Writes TEXT to NAME (directories made as needed) and gives its path.
  std::string write(const std::string &name, const std::string &text, mode_t mode = 0644) const
  {
    std::string file = path_ + "/" + name;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
    std::ofstream(file, std::ios::binary) << text;
    chmod(file.c_str(), mode);
    return file;
  }

 private:
  std::string path_;
};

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
