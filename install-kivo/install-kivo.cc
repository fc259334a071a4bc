// install-kivo: adds a document's entries to a dir file, or removes them.
// One run parses its command line, plans the new dir file from the files
// it reads, then writes it.

#include <cstdio>
#include <cstdlib>

#include "options.h"
#include "output.h"
#include "plan.h"
#include "program.h"
#include "settings.h"

namespace {

// Writes the planned dir file, or in test mode says that it would.
void write_dir_update(const install_options &options, const dir_update &update)
{
  if (options.debug_flag)
    printf("debug: writing dir file %s\n", update.opened_dirfilename.c_str());
  if (chicken_flag)
    printf("test mode, not updating dir file %s\n", update.opened_dirfilename.c_str());
  else
    output_dirfile(update.opened_dirfilename.c_str(), update.dir_nlines, update.dir_lines.data(),
                   update.entries, update.compression_program);
}

}  // namespace

int main(int argc, char **argv)
{
  program_init(progname);
  install_options options = parse_command_line(argc, argv);
  dir_update update;
  if (plan_dir_update(options, update) == plan_result::write)
    write_dir_update(options, update);
  exit(0);
}
