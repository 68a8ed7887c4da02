#pragma once
// The fields of one unit, kept as the unit's text (the fields joined by TAB) followed,
// in the same block, by the end of each field. A load creates thousands of units of
// fifty-odd fields each; this keeps each unit's fields in one allocation instead of
// one string per field, and the text is exactly what the writer puts in the file.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace vh {

class FieldList {
 public:
  FieldList() = default;
  FieldList(const std::vector<std::string>& fields);  // NOLINT: a list of texts is a field list
  FieldList(std::initializer_list<std::string_view> fields);

  // The fields of first immediately followed by second (the two lines of a unit),
  // split at every TAB: n TABs give n + 1 fields.
  static FieldList split(std::string_view first, std::string_view second = {});

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // const, so that assigning to a field by mistake does not compile: use set().
  const std::string_view operator[](std::size_t i) const {
    std::size_t start = i == 0 ? 0 : endOf(i - 1) + 1;
    return std::string_view(block_.data() + start, endOf(i) - start);
  }
  void set(std::size_t i, std::string_view value);
  void push_back(std::string_view value);
  // Keeps the first n fields, or appends empty ones up to n.
  void resize(std::size_t n);
  void assign(std::size_t n, std::string_view value);

  // The fields joined by TAB.
  std::string_view joined() const { return std::string_view(block_.data(), textSize_); }
  std::vector<std::string> toVector() const;

  bool operator==(const FieldList& other) const {
    return count_ == other.count_ && textSize_ == other.textSize_ && block_ == other.block_;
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
    std::memcpy(&e, block_.data() + textSize_ + 4 * i, 4);
    return e;
  }
  std::vector<std::uint32_t> ends() const;
  void rebuild(std::string_view text, const std::vector<std::uint32_t>& ends);

  std::string block_;  // the text, then count_ field ends of four bytes each
  std::uint32_t textSize_ = 0;
  std::uint32_t count_ = 0;
};

}  // namespace vh
