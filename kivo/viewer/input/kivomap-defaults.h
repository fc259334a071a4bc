// The built-in key bindings of the two styles, olvex-like (the default) and
// vi-like, for document windows and for the echo area. Each table is a key
// section of the compiled key file (a zero stop flag, then entries of key
// bytes, a 0x00 byte and an action code), so that it is applied entry by
// entry, once the terminal's key strings are known, by the same code that
// applies a user's key file.
#pragma once

#include <span>

extern const std::span<const unsigned char> default_olvex_like_kivo_keys;
extern const std::span<const unsigned char> default_olvex_like_ea_keys;
extern const std::span<const unsigned char> default_vi_like_kivo_keys;
extern const std::span<const unsigned char> default_vi_like_ea_keys;
