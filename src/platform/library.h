#pragma once
// Loading a shared library and looking up its entry points by export name.
#include <string>

namespace vh {

class SharedLibrary {
 public:
  SharedLibrary() = default;
  ~SharedLibrary() { unload(); }
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // A bare name ("BIFDLL") is turned into the platform's file name for it
  // ("libBIFDLL.so", "BIFDLL.DLL") and found through the system's library search, which
  // for the editor starts beside its executable. A name with a separator is loaded
  // from that path as it stands. False when nothing could be loaded.
  bool load(const std::string& name);
  bool loaded() const { return handle_ != nullptr; }
  // The entry point of that export name, or null.
  void* symbol(const char* exportName) const;
  void unload();

  // The file name that load() asks the system for.
  static std::string fileNameFor(const std::string& name);

 private:
  void* handle_ = nullptr;
};

}  // namespace vh
