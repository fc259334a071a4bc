// A temporary directory for one test, removed with everything in it when
// the test ends.
#pragma once

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

class temp_dir {
 public:
  temp_dir()
  {
    const char *tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kivo-test-XXXXXX";
    // mkdtemp fills in the X's within the string itself. On failure the path stays empty, and the
    // destructor then removes nothing.
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  // Two objects with one path would both remove it.
  temp_dir(const temp_dir &) = delete;
  temp_dir &operator=(const temp_dir &) = delete;
  ~temp_dir()
  {
    // FTW_DEPTH visits contents before their directory, since remove() fails on a full one.
    // FTW_PHYS does not follow links, so a link to "." cannot lead round in circles.
    if (!path_.empty())
      nftw(path_.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
  }

  const std::string &path() const { return path_; }
  std::string operator/(const std::string &name) const { return path_ + "/" + name; }

  // Writes BYTES to NAME below the directory, making its directories.
  std::string write(const std::string &name, const std::string &bytes) const
  {
    std::string file = *this / name;
    make_parents(file);
    if (FILE *out = fopen(file.c_str(), "wb")) {
      fwrite(bytes.data(), 1, bytes.size(), out);
      fclose(out);
    }
    return file;
  }

  std::string make_dir(const std::string &name) const
  {
    std::string dir = *this / name;
    make_parents(dir);
    mkdir(dir.c_str(), 0755);
    return dir;
  }

 private:
  void make_parents(const std::string &file) const
  {
    // Starts past the directory's own path and stops before the last part: "a/sub/f" makes a and
    // a/sub. A mkdir that fails because the directory exists is ignored.
    for (size_t slash = file.find('/', path_.size() + 1); slash != std::string::npos;
         slash = file.find('/', slash + 1))
      mkdir(file.substr(0, slash).c_str(), 0755);
  }

  static int remove_entry(const char *path, const struct stat *, int, struct FTW *)
  {
    return remove(path);
  }

  std::string path_;
};
