#include "i18n.h"

#include <clocale>

#include "install-paths.h"
#include "xalloc.h"

const char *program_name = nullptr;

void program_init(const char *name)
{
  program_name = name;
  setlocale(LC_ALL, "");
  bindtextdomain(PACKAGE, kivo_localedir);
  textdomain(PACKAGE);
  xalloc_install_new_handler();
}
