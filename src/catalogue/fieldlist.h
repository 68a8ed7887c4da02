#pragma once
// The fields of one unit, kept as the unit's text (the fields joined by TAB) with the
// end of each field. A load creates thousands of units of fifty-odd fields each; this
// keeps each unit's fields in two slices of memory instead of one string per field.
//
// A unit read from its two lines keeps its text as the file holds it: the first line,
// a bare LF, the second line and CR LF, so that saving an unchanged unit is writing
// those bytes again. This holds when the first line ends with a TAB (the LF then falls
// between two fields) and the second line's marker is the text's first.
//
// A slice never changes once made: an edit makes a new one. So copies share slices,
// and the slices of one load can lie side by side in a few large chunks (FieldArena),
// in file order, which the writer then hands to the system as a few long runs.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vh {

// Large chunks that the field lists of one load are cut from: texts follow each other
// without a gap in one run of chunks, field ends go to another. A chunk lives as long
// as any field list in it.
class FieldArena {
 public:
  char* text(std::size_t n, std::shared_ptr<const char[]>& keep) { return texts_.take(n, 1, keep); }
  char* ends(std::size_t n, std::shared_ptr<const char[]>& keep) { return ends_.take(n, 4, keep); }

 private:
  struct Run {
    char* take(std::size_t n, std::size_t align, std::shared_ptr<const char[]>& keep);
    std::shared_ptr<char[]> chunk;
    std::size_t used = 0;
    std::size_t capacity = 0;
  };
  Run texts_;
  Run ends_;
};

class FieldList {
 public:
  FieldList() = default;
  FieldList(const std::vector<std::string>& fields);  // NOLINT: a list of texts is a field list
  FieldList(std::initializer_list<std::string_view> fields);
  FieldList(const FieldList&) = default;
  FieldList& operator=(const FieldList&) = default;
  // A moved-from list is empty, never left pointing at memory it no longer keeps.
  FieldList(FieldList&& other) noexcept { swap(other); }
  FieldList& operator=(FieldList&& other) noexcept {
    FieldList(std::move(other)).swap(*this);
    return *this;
  }
  void swap(FieldList& other) noexcept;

  // The fields of first immediately followed by second (the two lines of a unit),
  // split at every TAB: n TABs give n + 1 fields. With an arena, the slices are cut
  // from it.
  static FieldList split(std::string_view first, std::string_view second = {}, FieldArena* arena = nullptr);

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // const, so that assigning to a field by mistake does not compile: use set().
  const std::string_view operator[](std::size_t i) const {
    std::size_t start = i == 0 ? 0 : endOf(i - 1) + 1;
    return std::string_view(text_ + start + (start >= lineBreak_ ? 1 : 0), endOf(i) - start);
  }
  void set(std::size_t i, std::string_view value);
  // Replaces length bytes at offset inside field i with value, every other byte as it
  // was; false (and nothing changed) when that part runs past the field's end.
  bool replace(std::size_t i, std::size_t offset, std::size_t length, std::string_view value);
  void push_back(std::string_view value);
  // Keeps the first n fields, or appends empty ones up to n.
  void resize(std::size_t n);
  void assign(std::size_t n, std::string_view value);

  // The fields joined by TAB.
  std::string joined() const;
  // The unit's two lines as the file held them (first line, LF, second line, CR LF),
  // or "" when the fields were changed or the lines were not of that shape.
  std::string_view fileLines() const {
    return lineBreak_ == kNoBreak ? std::string_view() : std::string_view(text_, textSize_ + 3);
  }
  // Where the second line began in the text, for a list split from a unit's two lines
  // (the second beginning with "OUTFLANKING_FORCE"); npos when the fields were changed
  // since or did not come from two such lines.
  std::size_t firstLineSize() const { return firstLine_ == kNoBreak ? std::string::npos : firstLine_; }
  std::vector<std::string> toVector() const;

  bool operator==(const FieldList& other) const;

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
  static constexpr std::uint32_t kNoBreak = 0xFFFFFFFF;

  std::size_t endOf(std::size_t i) const {
    std::uint32_t e;
    std::memcpy(&e, ends_ + 4 * i, 4);
    return e;
  }
  std::vector<std::uint32_t> ends() const;
  void rebuild(std::string_view text, const std::vector<std::uint32_t>& ends);

  std::shared_ptr<const char[]> keepText_;  // keeps text_ (alone, or with others in a chunk)
  std::shared_ptr<const char[]> keepEnds_;  // keeps ends_
  const char* text_ = "";
  const char* ends_ = nullptr;  // count_ field ends of four bytes each, in the joined text
  std::uint32_t textSize_ = 0;  // of the joined text
  std::uint32_t count_ = 0;
  // Where the LF between the two lines stands in text_ (a field's start in the joined
  // text), or kNoBreak when text_ is the joined text alone.
  std::uint32_t lineBreak_ = kNoBreak;
  std::uint32_t firstLine_ = kNoBreak;  // see firstLineSize()
};

}  // namespace vh
