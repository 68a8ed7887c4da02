#include "support/tempdir.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>
#include <stdexcept>

#include <stdlib.h>

namespace vh::test {

namespace stdfs = std::filesystem;

namespace {
// The tests' paths are UTF-8; on Windows a narrow file name would be read in the ANSI code
// page, so the streams get the name as a path of its characters.
stdfs::path pathOf(const std::string& utf8) { return stdfs::path(std::u8string(utf8.begin(), utf8.end())); }
}  // namespace

TempDir::TempDir() {
#ifdef _WIN32
  // No mkdtemp on Windows: a random name, taken only when the folder did not exist yet.
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    stdfs::path p = stdfs::temp_directory_path() / ("vhtest-" + std::to_string(random()));
    std::error_code ec;
    if (stdfs::create_directory(p, ec)) {
      path_ = p.string();
      return;
    }
  }
  throw std::runtime_error("no temporary folder could be made");
#else
  std::string pattern = (stdfs::temp_directory_path() / "vhtest-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
#endif
}

TempDir::~TempDir() {
  std::error_code ec;
  for (auto it = stdfs::recursive_directory_iterator(path_, ec); !ec && it != stdfs::recursive_directory_iterator();
       it.increment(ec))
    stdfs::permissions(it->path(), stdfs::perms::owner_all, stdfs::perm_options::add, ec);
  stdfs::permissions(path_, stdfs::perms::owner_all, stdfs::perm_options::add, ec);
#ifdef _WIN32
  // A file the program still holds open with delete sharing (a roster lock of a window that
  // outlives this folder) stays listed, pending deletion, until its handle closes; the
  // runtime's remove_all keeps retrying it forever. Each entry is removed once instead,
  // deepest first; what cannot go yet is left behind.
  std::vector<stdfs::path> entries;
  for (auto it = stdfs::recursive_directory_iterator(path_, ec); !ec && it != stdfs::recursive_directory_iterator();
       it.increment(ec))
    entries.push_back(it->path());
  for (auto p = entries.rbegin(); p != entries.rend(); ++p) stdfs::remove(*p, ec);
  stdfs::remove(path_, ec);
#else
  stdfs::remove_all(path_, ec);
#endif
}

std::string TempDir::file(std::string_view relative) const { return path_ + "/" + std::string(relative); }

std::string TempDir::write(std::string_view relative, std::string_view bytes) const {
  std::string p = file(relative);
  stdfs::create_directories(pathOf(p).parent_path());
  std::ofstream out(pathOf(p), std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return p;
}

std::string TempDir::read(std::string_view relative) const { return readFile(file(relative)); }

std::string readFile(const std::string& path) {
  std::ifstream in(pathOf(path), std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace vh::test
