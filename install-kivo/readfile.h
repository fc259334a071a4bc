// Reading a document or a dir file whole, plain or compressed, and splitting
// its data into line records.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "process.h"

struct spec_entry;
struct spec_section;

// One line of a file's data; findlines adds one record more, with a null
// start, standing for the end of the file.
struct line_data {
  const char *start = nullptr;  // first byte of the line
  int size = 0;                 // bytes without the ending newline
  // Entries and new sections to write just before this line (dir file only).
  std::vector<spec_entry *> add_entries_before;
  std::vector<spec_section *> add_sections_before;
  int delete_ = 0;  // 1: not written again ("delete" is a C++ keyword)
};

// Recognising compressed data by its first bytes: a record matches when the
// bytes at offset equal magic. Tested in this order; no match means plain text.
struct decompressor {
  const char *program;
  size_t offset;
  size_t length;
  const char *magic;
};
constexpr size_t magic_check_bytes = 13;
constexpr decompressor decompressors[] = {
  {"gzip", 0, 2, "\x1f\x8b"},
  {"xz", 0, 6, "\xfd" "7zXZ\0"},
  {"bzip2", 0, 3, "BZh"},
  {"bzip", 0, 3, "BZ0"},
  {"lzip", 0, 5, "LZIP\x01"},
  {"lzma", 9, 4, "\0\0\0\0"},
  {"lzma", 5, 8, "\xff\xff\xff\xff\xff\xff\xff\xff"},
  {"lzma", 0, 6, "\xff" "LZMA\0"},
};

// The program that decompresses data starting with these 13 bytes, or null.
const char *compression_program_for(const unsigned char *head);

// A file opened for reading: the file itself, or the pipe from the
// decompressor reading it.
struct opened_input {
  unique_fd data;
  child_process decompressor;
  int is_pipe = 0;
};

using create_hook = void (*)(const char *filename);

// Opens FILENAME or a compressed variant of it (calling CREATE_CALLBACK when
// none exists), positioned at the start of its data. With LOCK, the file is
// locked against other runs first (dirfile-lock.h), and *LOCK holds the lock
// until it is closed. Never returns on failure.
opened_input open_possibly_compressed_file(const char *filename, create_hook create_callback,
                                           std::string *opened_filename,
                                           const char **compression_program,
                                           unique_fd *lock = nullptr);

// The whole (decompressed) content of FILENAME, locked with LOCK as above. A
// decompressor that fails ends the run, so a truncated read is never taken
// for the whole file.
std::string readfile(const char *filename, create_hook create_callback,
                     std::string *opened_filename, const char **compression_program,
                     unique_fd *lock = nullptr);

// The line records of DATA, plus the end record; *NLINES gets the lines' count.
std::vector<line_data> findlines(const char *data, size_t size, int *nlines);

// FILENAME without one compression suffix and then one format suffix.
std::string strip_kivo_suffix(const char *filename);

// The program that writes the compressed files that FILENAME's suffix names
// (".gz": gzip, ".xz", ".bz2", ".lz", ".lzma"), or null.
const char *compression_program_for_name(const char *filename);
