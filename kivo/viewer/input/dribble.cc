#include "dribble.h"

FILE *kivo_dribble_file = nullptr;

void open_dribble_file(const char *name)
{
  close_dribble_file();
  kivo_dribble_file = fopen(name, "w");
  // Unbuffered, so that each key is in the file even if the reader dies.
  if (kivo_dribble_file)
    setvbuf(kivo_dribble_file, nullptr, _IONBF, 0);
}

void close_dribble_file()
{
  if (!kivo_dribble_file)
    return;
  fclose(kivo_dribble_file);
  kivo_dribble_file = nullptr;
}

void dribble(unsigned char byte)
{
  if (kivo_dribble_file)
    fputc(byte, kivo_dribble_file);
}
