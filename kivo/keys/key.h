// The compiled key file: what kivokey writes and the reader loads at
// start-up. Layout: the head magic, the suite version and a 0x00 byte, zero
// or more sections (code byte, two length bytes, data), the tail magic.
#pragma once

#include <cstdio>

#include "config.h"

inline constexpr unsigned char KEYFILE_HEAD_MAGIC[4] = {0x01, 'K', 'i', 'v'};
inline constexpr unsigned char KEYFILE_TAIL_MAGIC[4] = {'A', 'l', 'f', 'n'};
// The reader refuses a file that carries another version.
inline constexpr char SUITE_VERSION[] = VERSION;

// Section codes.
inline constexpr unsigned char KEYFILE_SECT_KIVO = 'k';  // document-window keys
inline constexpr unsigned char KEYFILE_SECT_EA = 'e';    // echo-area keys
inline constexpr unsigned char KEYFILE_SECT_VAR = 'v';   // variable settings

// A section length L is stored as two bytes, low part first: L % 64, then
// L / 64 % 64. A length byte of 64 or more is invalid.
inline constexpr unsigned KEYFILE_LENGTH_BASE = 64;
inline constexpr unsigned KEYFILE_LENGTH_MAX = KEYFILE_LENGTH_BASE * KEYFILE_LENGTH_BASE - 1;

constexpr unsigned char keyfile_length_low(unsigned length)
{
  return static_cast<unsigned char>(length % KEYFILE_LENGTH_BASE);
}
constexpr unsigned char keyfile_length_high(unsigned length)
{
  return static_cast<unsigned char>(length / KEYFILE_LENGTH_BASE % KEYFILE_LENGTH_BASE);
}
// The length the two bytes stand for, or -1 when either is out of range.
constexpr int keyfile_length_decode(unsigned char low, unsigned char high)
{
  if (low >= KEYFILE_LENGTH_BASE || high >= KEYFILE_LENGTH_BASE)
    return -1;
  return low + high * static_cast<int>(KEYFILE_LENGTH_BASE);
}

// Key section data: the stop flag byte (non-zero: the reader skips its
// built-in bindings for that map), then entries of key bytes, one 0x00 byte
// and an action code (a row of the command table; larger codes unbind).
// A key byte with bit 7 set is the Meta form of its low 7 bits.
inline constexpr unsigned char KEYFILE_ACTION_INVALID = 121;  // "invalid"

// A key byte whose low 7 bits are KEYSEQ_TERMKEY is a marker followed by a
// terminal-key code; any code not in the table, written as TERMKEY_LITERAL,
// stands for the key C-k itself. A Meta marker gives the key's whole string
// bit 7.
inline constexpr unsigned char KEYSEQ_TERMKEY = 0x0B;
enum termkey_code : unsigned char {
  TERMKEY_RIGHT = 1,
  TERMKEY_LEFT = 2,
  TERMKEY_UP = 3,
  TERMKEY_DOWN = 4,
  TERMKEY_PAGE_UP = 5,
  TERMKEY_PAGE_DOWN = 6,
  TERMKEY_HOME = 7,
  TERMKEY_END = 8,
  TERMKEY_DELETE = 9,
  TERMKEY_INSERT = 10,
  TERMKEY_LITERAL = 40,
};

// Variable section data: pairs of name, 0x00, value (possibly empty), 0x00.

// Limits of what kivokey writes (a terminal key or a C-k counts 2 bytes in a
// key sequence; a section's capacity includes its stop flag).
inline constexpr unsigned KEYSEQ_STORED_MAX = 20;
inline constexpr unsigned KEYFILE_ACTION_NAME_MAX = 79;
inline constexpr unsigned KEYFILE_VARNAME_MAX = 80;
inline constexpr unsigned KEYFILE_VALUE_MAX = 80;
inline constexpr unsigned KEYFILE_SECT_CAPACITY = 500;
static_assert(KEYFILE_SECT_CAPACITY <= KEYFILE_LENGTH_MAX);

// Limits of what the reader accepts.
inline constexpr long KEYFILE_SIZE_MIN = 10;
inline constexpr long KEYFILE_SIZE_MAX = 102400;
inline constexpr unsigned KEYSEQ_DECODED_MAX = 255;

// One section being built by the compiler.
struct sect {
  unsigned cur = 0;  // bytes used
  unsigned char data[KEYFILE_SECT_CAPACITY] = {};
};

// The writer's three sections, in the order they are written.
enum class sect_e { kivo = 0, ea = 1, var = 2 };
inline constexpr int KEYFILE_SECTION_COUNT = 3;

// Writes the whole file to FP, stopping at the first failed write: 1 on
// success, 0 on failure (what was written stays). A key section holding only
// a zero stop flag is emptied first, so it is left out.
int write_kivokey_file(FILE *fp, sect sections[KEYFILE_SECTION_COUNT]);
// Writes one section (nothing when it is empty); 1 on success.
int putsect(const sect *s, int code, FILE *fp);
// Writes a section length; 1 on success.
int putint(int i, FILE *fp);
