// ombrel: sorts the raw index files that the typesetter writes and writes a
// sorted, merged index for each.
#include <cstdint>
#include <string>

#include "diag.h"
#include "ombrel-args.h"
#include "ombrel-read.h"
#include "ombrel-sort.h"
#include "program.h"

using namespace ombrel;

int main(int argc, char **argv)
{
  program_init("ombrel");
  decode_command(argc, argv);

  for (int i = 0; i < num_infiles; i++) {
    const char *infile = infiles[i];
    long size = input_file_size(infile);
    std::string outfile = outfiles[i] ? outfiles[i] : std::string(infile) + "s";
    need_initials = 0;
    first_initial = 0;
    if (size > INT32_MAX)
      fatal("%s: file too large", infile);
    sort_in_core(infile, static_cast<int>(size), outfile.c_str());
  }
  return 0;
}
