/*
 * Builds the document search path back to front, adding first what is to be searched last; a
 * file's own directory can be put ahead of the rest.
 */
#include "kivo-path.h"

#include <cstdlib>
#include <string>

#include "filesys.h"
#include "install-paths.h"
#include "kivo-utils.h"
#include "xalloc.h"

void initialize_kivo_search_path()
{
  if (kivopath)
    return;
  // Every addition goes in front, so the last one added is searched first.
  const char *value = getenv("KIVOPATH");
  if (!value) {
    kivo_add_path(DEFAULT_KIVOPATH, PATH_PREPEND);
    kivo_add_path(kivo_docdir, PATH_PREPEND);
    return;
  }
  std::string elements = value;
  if (!elements.empty() && elements.back() == ':') {
    elements.pop_back();
    kivo_add_path(DEFAULT_KIVOPATH, PATH_PREPEND);
  }
  kivo_add_path(kivo_docdir, PATH_PREPEND);
  kivo_add_path(elements.c_str(), PATH_PREPEND);
}

void add_file_directory_to_path(const char *filename)
{
  char *directory = xstrdup(filename);
  char *base = filename_non_directory(directory);
  if (base != directory) {
    // Cuts the copy at the separator before the base name, so "docs/a.kivo" adds "docs"; a bare
    // file name adds nothing.
    base[-1] = '\0';
    kivo_add_path(directory, PATH_PREPEND);
  }
  free(directory);
}
