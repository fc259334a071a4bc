// The document search path, and locating a document file along it.
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "filesys.h"
#include "kivo-utils.h"
#include "mbstring.h"
#include "tilde.h"
#include "xalloc.h"

char *kivopath = nullptr;
int kivopath_size = 0;

const char *const kivo_suffixes[] = {".kivo", "-kivo", "/index", ".kiv", "", nullptr};

namespace {

// A resolved name, kept for the rest of the run.
struct FILENAME_LIST {
  std::string filename;
  std::string expansion;
};

std::vector<std::unique_ptr<FILENAME_LIST>> names_and_files;
// Holds a joined "./" or "../" name that was not found.
std::string local_temp_filename;

const char *lookup_kivo_filename(const char *filename)
{
  for (const auto &entry : names_and_files)
    if (entry->filename == filename)
      return entry->expansion.c_str();
  return nullptr;
}

const char *remember_kivo_filename(const char *filename, std::string expansion)
{
  names_and_files.push_back(
      std::make_unique<FILENAME_LIST>(FILENAME_LIST{filename, std::move(expansion)}));
  return names_and_files.back()->expansion.c_str();
}

void maybe_initialize_kivopath()
{
  if (kivopath_size == 0)
    kivo_add_path(DEFAULT_KIVOPATH, PATH_APPEND);
}

bool is_directory(const std::string &path)
{
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The directories being looked into, so that a directory that leads back to
// one of them (through a symbolic link) is not searched again and again.
struct directory_id {
  dev_t dev;
  ino_t ino;
};
using directory_chain = std::vector<directory_id>;

bool on_chain(const directory_chain &chain, const struct stat &st)
{
  for (const directory_id &id : chain)
    if (id.dev == st.st_dev && id.ino == st.st_ino)
      return true;
  return false;
}

std::string search_in_directory(std::string directory, const char *filename,
                                directory_chain &chain);

// The first regular file among BASE with each document suffix, each followed
// by each compression suffix when it does not exist; a directory of such a
// name is looked into for the last component of FILENAME.
std::string search_suffixes(const std::string &base, const char *filename,
                            directory_chain &chain)
{
  for (const char *const *suffix = kivo_suffixes; *suffix; suffix++) {
    std::string candidate = base + *suffix;
    struct stat st;
    if (stat(candidate.c_str(), &st) == 0) {
      if (S_ISREG(st.st_mode))
        return candidate;
      if (S_ISDIR(st.st_mode) && !on_chain(chain, st)) {
        chain.push_back({st.st_dev, st.st_ino});
        std::string found = search_in_directory(candidate, filename_non_directory(filename), chain);
        chain.pop_back();
        if (!found.empty())
          return found;
      }
      continue;
    }
    for (const COMPRESSION_ALIST *row = compress_suffixes; row->suffix; row++) {
      std::string compressed = candidate + row->suffix;
      if (stat(compressed.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return compressed;
    }
  }
  return {};
}

std::string search_in_directory(std::string directory, const char *filename,
                                directory_chain &chain)
{
  if (!*filename || strcmp(filename, ".") == 0 || strcmp(filename, "..") == 0)
    return {};
  if (directory.empty() || directory.back() != '/')
    directory += '/';
  return search_suffixes(directory + filename, filename, chain);
}

// The path of FILENAME in the first element of PATH that has it, or "".
std::string kivo_file_in_path(const char *filename, const char *path)
{
  directory_chain chain;
  int index = 0;
  while (char *element = extract_colon_unit(path, &index)) {
    char *directory = tilde_expand_word(element);
    free(element);
    std::string found = search_in_directory(directory, filename, chain);
    free(directory);
    if (!found.empty())
      return found;
  }
  return {};
}

// An absolute name is searched in its own directory only; one directly
// under the root is not searched.
std::string kivo_absolute_file(const char *name)
{
  const char *slash = strrchr(name, '/');
  if (slash == name)
    return {};
  directory_chain chain;
  return search_in_directory(std::string(name, slash), slash + 1, chain);
}

// The directories next to those of PATH where documents are installed:
// for each distinct parent directory, its "share/kivo", else its "kivo".
std::string build_kivopath_from_path()
{
  std::string expansion;
  const char *path = getenv("PATH");
  if (!path)
    return expansion;
  std::vector<std::string> prefixes_taken;
  int index = 0;
  while (char *element = extract_colon_unit(path, &index)) {
    std::string_view name(element);
    size_t slash = name.rfind('/');
    bool has_prefix = slash != std::string_view::npos && slash != 0 &&
                      slash + 1 < name.size() && name.substr(slash + 1) != ".";
    std::string prefix(name.substr(0, has_prefix ? slash + 1 : 0));
    free(element);
    if (!has_prefix)
      continue;
    bool taken = false;
    for (const std::string &earlier : prefixes_taken)
      taken = taken || earlier == prefix;
    if (taken)
      continue;
    prefixes_taken.push_back(prefix);
    for (const char *leaf : {"share/kivo", "kivo"}) {
      if (is_directory(prefix + leaf)) {
        if (!expansion.empty())
          expansion += ':';
        expansion += prefix + leaf;
        break;
      }
    }
  }
  return expansion;
}

// PATH with its first element "PATH" replaced by the expansion.
std::string expand_path_element(const char *path)
{
  std::string text(path);
  size_t start = 0;
  for (;;) {
    size_t end = text.find(':', start);
    if (end == std::string::npos)
      end = text.size();
    if (std::string_view(text).substr(start, end - start) == "PATH") {
      text.replace(start, 4, build_kivopath_from_path());
      break;
    }
    if (end == text.size())
      break;
    start = end + 1;
  }
  return text;
}

}  // namespace

void kivo_add_path(const char *path, int where)
{
  std::string added = expand_path_element(path);
  size_t old_length = kivopath ? strlen(kivopath) : 0;
  size_t both = old_length + added.size();
  if (!kivopath) {
    kivopath_size = static_cast<int>(added.size() + 200);
    kivopath = static_cast<char *>(xzalloc(kivopath_size));
  } else if (both + 2 >= static_cast<size_t>(kivopath_size)) {
    kivopath_size += static_cast<int>(2 * both + 2);
    kivopath = static_cast<char *>(xrealloc(kivopath, kivopath_size));
  }

  if (old_length == 0) {
    memcpy(kivopath, added.c_str(), added.size() + 1);
  } else if (where == PATH_APPEND) {
    kivopath[old_length] = ':';
    memcpy(kivopath + old_length + 1, added.c_str(), added.size() + 1);
  } else if (where == PATH_PREPEND) {
    memmove(kivopath + added.size() + 1, kivopath, old_length + 1);
    memcpy(kivopath, added.data(), added.size());
    kivopath[added.size()] = ':';
  }
}

void zap_kivopath()
{
  free(kivopath);
  kivopath = nullptr;
  kivopath_size = 0;
}

void filesys_reset_path()
{
  zap_kivopath();
  names_and_files.clear();
  local_temp_filename.clear();
}

char *extract_colon_unit(const char *string, int *index)
{
  if (!string || *index < 0 || static_cast<size_t>(*index) >= strlen(string))
    return nullptr;
  const char *start = string + *index;
  size_t length = strcspn(start, ":");
  *index += static_cast<int>(length) + (start[length] == ':' ? 1 : 0);
  char *unit = static_cast<char *>(xmalloc(length + 1));
  memcpy(unit, start, length);
  unit[length] = '\0';
  return unit;
}

namespace {

// Every directory-file name begins with "dir" in some letter case, so most
// names are told apart by their first bytes, before any name is built. ASCII
// bytes are single characters in every locale; others take the multibyte
// comparison.
bool begins_with_dir(const char *filename)
{
  for (int i = 0; i < 3; i++) {
    const auto byte = static_cast<unsigned char>(filename[i]);
    if (byte >= 0x80)
      return mbsncasecmp(filename, "dir", 3) == 0;
    if (tolower(byte) != "dir"[i])
      return false;
  }
  return true;
}

}  // namespace

int is_dir_name(const char *filename)
{
  if (!begins_with_dir(filename))
    return 0;
  for (const char *const *suffix = kivo_suffixes; *suffix; suffix++) {
    std::string name = std::string("dir") + *suffix;
    if (mbscasecmp(filename, name.c_str()) == 0)
      return 1;
    for (const COMPRESSION_ALIST *row = compress_suffixes; row->suffix; row++)
      if (mbscasecmp(filename, (name + row->suffix).c_str()) == 0)
        return 1;
  }
  return 0;
}

const char *kivo_find_fullpath(const char *partial)
{
  filesys_error_number = 0;
  maybe_initialize_kivopath();
  if (!partial || !*partial)
    return partial;
  if (const char *remembered = lookup_kivo_filename(partial))
    return remembered;

  std::string found;
  if (partial[0] == '/') {
    found = kivo_absolute_file(partial);
  } else if (partial[0] == '~') {
    char *expansion = tilde_expand_word(partial);
    // An expansion that is no absolute name counts as found as it stands.
    found = expansion[0] == '/' ? kivo_absolute_file(expansion) : std::string(expansion);
    free(expansion);
  } else if (strncmp(partial, "./", 2) == 0 || strncmp(partial, "../", 3) == 0) {
    char *cwd = getcwd(nullptr, 0);
    if (!cwd) {
      filesys_error_number = errno;
      return partial;
    }
    std::string joined = std::string(cwd) + "/" + partial;
    free(cwd);
    found = kivo_absolute_file(joined.c_str());
    if (found.empty()) {
      local_temp_filename = std::move(joined);
      return local_temp_filename.c_str();
    }
  } else {
    found = kivo_file_in_path(partial, kivopath);
  }
  if (found.empty())
    return partial;
  return remember_kivo_filename(partial, std::move(found));
}
