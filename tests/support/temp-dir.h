// A fresh directory for the files of one test, removed with everything in
// it when the object goes.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

class temp_dir {
 public:
  // Made in PARENT, else in TMPDIR or /tmp. Its path is empty when it could
  // not be made.
  explicit temp_dir(const std::string &parent = "")
  {
    const char *tmp = getenv("TMPDIR");
    std::string pattern = (!parent.empty() ? parent : tmp && *tmp ? tmp : "/tmp");
    pattern += "/kivo-test-XXXXXX";
    if (mkdtemp(pattern.data()))
      path_ = pattern;
  }
  temp_dir(const temp_dir &) = delete;
  temp_dir &operator=(const temp_dir &) = delete;
  ~temp_dir()
  {
    if (path_.empty())
      return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::string &path() const { return path_; }
  std::string operator/(const std::string &name) const { return path_ + "/" + name; }

  // Writes BYTES to NAME below the directory, making its directories; its
  // path, or an empty string when it could not be written.
  std::string write(const std::string &name, const std::string &bytes, mode_t mode = 0644) const
  {
    std::string file = *this / name;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    out.close();
    if (!out || chmod(file.c_str(), mode) != 0)
      return "";
    return file;
  }

  std::string make_dir(const std::string &name) const
  {
    std::string dir = *this / name;
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    return dir;
  }

 private:
  std::string path_;
};
