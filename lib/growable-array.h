// Arrays that grow in fixed steps, each use with its own step, its count of
// entries (index) and of allocated entries (slots). One that ends with an
// empty entry (null, or 0) keeps one behind the last, growing whenever
// index + 2 reaches slots, so that data() serves wherever a null-terminated
// array is expected; an open one (a ring) grows only when it is full. The
// array owns its storage; its entries are borrowed or owned, as its release
// says, and an owned entry is released whenever the array lets it go.
#pragma once

#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>

#include "invariant.h"
#include "xalloc.h"

// What an array does with an entry it lets go.
struct entries_borrowed {  // nothing: they belong to someone else
  template <typename T>
  void operator()(const T &) const {}
};
struct entries_freed {  // blocks of the allocation helpers
  void operator()(void *entry) const { free(entry); }
};
struct entries_deleted {  // records made with new
  template <typename T>
  void operator()(T *entry) const { delete entry; }
};

enum class array_end { empty_entry, open };

template <typename T, typename Release = entries_borrowed,
          array_end End = array_end::empty_entry>
class growable_array {
  static_assert(std::is_trivially_copyable_v<T>, "entries move with xrealloc");

 public:
  explicit growable_array(int step) : step_(step) { CHECK_INVARIANT(step >= min_step); }
  ~growable_array() { reset(); }
  growable_array(growable_array &&other) noexcept
      : array_(std::exchange(other.array_, nullptr)),
        index_(std::exchange(other.index_, 0)),
        slots_(std::exchange(other.slots_, 0)),
        step_(other.step_)
  {
  }
  growable_array &operator=(growable_array &&other) noexcept
  {
    if (this != &other) {
      reset();
      array_ = std::exchange(other.array_, nullptr);
      index_ = std::exchange(other.index_, 0);
      slots_ = std::exchange(other.slots_, 0);
      step_ = other.step_;
    }
    return *this;
  }
  growable_array(const growable_array &) = delete;
  growable_array &operator=(const growable_array &) = delete;

  // The entries, with the empty one after them unless the array is open;
  // null until the first entry is added.
  T *data() const { return array_; }
  int index() const { return index_; }
  int slots() const { return slots_; }
  bool empty() const { return index_ == 0; }

  T &operator[](int at) const
  {
    CHECK_INVARIANT(at >= 0 && at < index_);
    return array_[at];
  }
  T &back() const
  {
    CHECK_INVARIANT(index_ > 0);
    return array_[index_ - 1];
  }
  T *begin() const { return array_; }
  T *end() const { return array_ ? array_ + index_ : nullptr; }
  bool contains(const T &entry) const
  {
    for (const T &held : *this)
      if (held == entry)
        return true;
    return false;
  }

  void push_back(T entry) { push_back(entry, step_); }
  // Grows by STEP this time: some uses grow by another step before another
  // kind of entry.
  void push_back(T entry, int step)
  {
    CHECK_INVARIANT(step >= min_step);
    if (End == array_end::empty_entry ? index_ + 2 >= slots_ : index_ >= slots_) {
      slots_ += step;
      array_ = static_cast<T *>(xrealloc(array_, static_cast<size_t>(slots_) * sizeof(T)));
    }
    array_[index_++] = entry;
    end_entries();
  }
  // Takes the last entry off and releases it; take_back hands it over.
  void pop_back() { Release()(take_back()); }
  T take_back()
  {
    CHECK_INVARIANT(index_ > 0);
    T entry = array_[--index_];
    end_entries();
    return entry;
  }
  // Takes entry AT off, the later ones moving down, and releases it; take
  // hands it over.
  void erase(int at) { Release()(take(at)); }
  T take(int at)
  {
    T entry = (*this)[at];
    memmove(array_ + at, array_ + at + 1, static_cast<size_t>(index_ - at - 1) * sizeof(T));
    index_--;
    end_entries();
    return entry;
  }
  // Puts ENTRY in place of entry AT, which is released.
  void replace(int at, T entry)
  {
    T old = (*this)[at];
    array_[at] = entry;
    Release()(old);
  }
  // Releases the entries from COUNT on, the last first, each taken off
  // before it goes, so that a release that looks at the array sees only
  // what is held; the storage stays.
  void truncate(int count)
  {
    CHECK_INVARIANT(count >= 0 && count <= index_);
    while (index_ > count)
      pop_back();
  }
  void clear() { truncate(0); }
  // Hands every entry in order to TAKE, which owns it from then on, and is
  // left empty, its storage kept.
  template <typename Take>
  void hand_over_each(Take &&take)
  {
    for (T entry : *this)
      take(entry);
    index_ = 0;
    if (array_)
      end_entries();
  }
  // Releases the entries and the storage: the array is as new.
  void reset()
  {
    clear();
    free(array_);
    array_ = nullptr;
    slots_ = 0;
  }

 private:
  static constexpr int min_step = End == array_end::empty_entry ? 2 : 1;

  void end_entries()
  {
    if constexpr (End == array_end::empty_entry)
      array_[index_] = T{};
  }

  T *array_ = nullptr;
  int index_ = 0;
  int slots_ = 0;
  int step_;
};
