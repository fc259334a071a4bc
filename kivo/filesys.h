// Document files: reading them whole, through their decompressor when the
// name has a compression suffix.
// Nothing here prints: failures leave the system's error number in
// filesys_error_number, and callers form the message with
// filesys_error_string.
#pragma once

#include <sys/stat.h>

#include <cstddef>

// Reading.
//
// The text of PATHNAME, NUL-terminated, owned by the caller (free), its
// length in *FILESIZE; FILE_STAT, the caller's stat of the file, gives the
// size of an uncompressed file. *IS_COMPRESSED tells whether the name has a
// compression suffix. CR LF pairs become LF and in-text tags are expanded.
// Null on failure.
char *filesys_read_kivo_file(const char *pathname, size_t *filesize,
                             const struct stat *file_stat, int *is_compressed);
// The output of PATHNAME's decompressor, NUL-terminated; null (size 0) on
// failure or when the name has no compression suffix. A decompressor that is
// missing or fails gives an empty text.
char *filesys_read_compressed(const char *pathname, size_t *filesize);
// The decompressor command for the suffix from the last '.' of FILENAME, or
// null.
const char *filesys_decompressor_for_file(const char *filename);
int compressed_filename_p(const char *filename);
// Drops the CR of every CR LF pair in place; returns the new length.
size_t convert_eols(char *text, size_t textlen);
// "FILENAME: reason" for ERROR_NUM in a buffer reused by every call; null for
// error number 0.
char *filesys_error_string(const char *filename, int error_num);

// The system error number of the last failed file operation of the document
// store, 0 when it did not fail in a system call.
extern int filesys_error_number;

struct COMPRESSION_ALIST {
  const char *suffix;
  const char *decompressor;
};
// In the order in which the file search tries the suffixes; ends with nulls.
extern const COMPRESSION_ALIST compress_suffixes[];
