#pragma once
#include <string>
#include <string_view>

namespace vh::test {

// A fresh folder under the system's temporary folder, removed with its content
// (write permissions restored first) when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + relative, with parent folders created on write.
  std::string file(std::string_view relative) const;
  std::string write(std::string_view relative, std::string_view bytes) const;
  std::string read(std::string_view relative) const;

 private:
  std::string path_;
};

std::string readFile(const std::string& path);

}  // namespace vh::test
