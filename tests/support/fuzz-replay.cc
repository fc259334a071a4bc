// The main of a fuzz target outside the fuzz build: runs the target once
// over every file of the folders (or files) named on the command line, so
// that the seeds and the regression cases of a corpus are checked by the
// ordinary and sanitizer builds, which have no libFuzzer.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "fuzz-target.h"

namespace {

bool run_file(const std::filesystem::path &path)
{
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    fprintf(stderr, "fuzz-replay: cannot read %s\n", path.c_str());
    return false;
  }
  // Exactly the input's size, so that a read past it is caught.
  std::vector<uint8_t> input{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // libFuzzer never passes a null pointer, not even for an empty input.
  static const uint8_t no_bytes = 0;
  LLVMFuzzerTestOneInput(input.empty() ? &no_bytes : input.data(), input.size());
  return true;
}

}  // namespace

int main(int argc, char **argv)
{
  if (LLVMFuzzerInitialize)
    LLVMFuzzerInitialize(&argc, &argv);
  int inputs = 0;
  for (int i = 1; i < argc; i++) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(argv[i], error)) {
      for (const auto &entry : std::filesystem::directory_iterator(argv[i], error))
        if (entry.is_regular_file(error))
          files.push_back(entry.path());
      std::sort(files.begin(), files.end());
    } else {
      files.push_back(argv[i]);
    }
    for (const auto &file : files) {
      if (!run_file(file))
        return 1;
      inputs++;
    }
  }
  if (inputs == 0) {
    fprintf(stderr, "fuzz-replay: no inputs\n");
    return 1;
  }
  printf("fuzz-replay: %d inputs\n", inputs);
  return 0;
}
