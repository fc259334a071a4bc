// Whether a record may be made or freed on the heap by code that is not its
// own pair of allocation functions: for records that keep one family.
#pragma once

template <typename T>
constexpr bool made_elsewhere = requires { new T; };
template <typename T>
constexpr bool freed_elsewhere = requires(T *record) { delete record; };

namespace record_family_check {
// The checks can tell: a record that keeps no family is made and freed
// anywhere.
struct plain {};
static_assert(made_elsewhere<plain> && freed_elsewhere<plain>);
}  // namespace record_family_check
