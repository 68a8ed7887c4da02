#pragma once
// The fields of one unit, kept as the unit's text (the fields joined by TAB) followed,
// in the same block, by the end of each field. A load creates thousands of units of
// fifty-odd fields each; this keeps each unit's fields in one block instead of one
// string per field, and the text is exactly what the writer puts in the file.
//
// A block never changes once made: an edit makes a new one. So copies share it, and
// the blocks of one load can lie side by side in a few large chunks (FieldArena), in
// file order, which the writer then reads almost as one run of memory.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vh {

// Large chunks that the field lists of one load are cut from. A chunk lives as long as
// any field list in it.
class FieldArena {
 public:
  // Room for n bytes, and what keeps them alive.
  char* allocate(std::size_t n, std::shared_ptr<const char[]>& keep);

 private:
  std::shared_ptr<char[]> chunk_;
  std::size_t used_ = 0;
  std::size_t capacity_ = 0;
};

class FieldList {
 public:
  FieldList() = default;
  FieldList(const std::vector<std::string>& fields);  // NOLINT: a list of texts is a field list
  FieldList(std::initializer_list<std::string_view> fields);
  FieldList(const FieldList&) = default;
  FieldList& operator=(const FieldList&) = default;
  // A moved-from list is empty, never left pointing at a block it no longer keeps.
  FieldList(FieldList&& other) noexcept { swap(other); }
  FieldList& operator=(FieldList&& other) noexcept {
    FieldList(std::move(other)).swap(*this);
    return *this;
  }
  void swap(FieldList& other) noexcept {
    std::swap(keep_, other.keep_);
    std::swap(data_, other.data_);
    std::swap(textSize_, other.textSize_);
    std::swap(count_, other.count_);
  }

  // The fields of first immediately followed by second (the two lines of a unit),
  // split at every TAB: n TABs give n + 1 fields.
  // With an arena, the block is cut from it.
  static FieldList split(std::string_view first, std::string_view second = {}, FieldArena* arena = nullptr);

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // const, so that assigning to a field by mistake does not compile: use set().
  const std::string_view operator[](std::size_t i) const {
    std::size_t start = i == 0 ? 0 : endOf(i - 1) + 1;
    return std::string_view(data_ + start, endOf(i) - start);
  }
  void set(std::size_t i, std::string_view value);
  void push_back(std::string_view value);
  // Keeps the first n fields, or appends empty ones up to n.
  void resize(std::size_t n);
  void assign(std::size_t n, std::string_view value);

  // The fields joined by TAB.
  std::string_view joined() const { return std::string_view(data_, textSize_); }
  std::vector<std::string> toVector() const;

  bool operator==(const FieldList& other) const {
    return count_ == other.count_ && textSize_ == other.textSize_ &&
           std::memcmp(data_, other.data_, textSize_ + 4 * static_cast<std::size_t>(count_)) == 0;
  }

  class const_iterator {
   public:
    const_iterator(const FieldList* list, std::size_t i) : list_(list), i_(i) {}
    std::string_view operator*() const { return (*list_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator!=(const const_iterator& o) const { return i_ != o.i_; }
    bool operator==(const const_iterator& o) const { return i_ == o.i_; }

   private:
    const FieldList* list_;
    std::size_t i_;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

 private:
  std::size_t endOf(std::size_t i) const {
    std::uint32_t e;
    std::memcpy(&e, data_ + textSize_ + 4 * i, 4);
    return e;
  }
  std::vector<std::uint32_t> ends() const;
  void rebuild(std::string_view text, const std::vector<std::uint32_t>& ends);

  std::shared_ptr<const char[]> keep_;  // owns the block (alone, or with others in a chunk)
  const char* data_ = "";               // the text, then count_ field ends of four bytes each
  std::uint32_t textSize_ = 0;
  std::uint32_t count_ = 0;
};

}  // namespace vh
