/*
 * Holds at most one loaded library as an opaque handle. load maps a name to a file name, opens it
 * and keeps the handle; symbol looks exports up in that handle; unload closes it and clears the
 * handle, as the destructor does.
 */
#include "platform/library.h"

#if defined(_WIN32)
#include <windows.h>

#include "platform/wide.h"
#else
#include <dlfcn.h>
#endif

namespace vh {

std::string SharedLibrary::fileNameFor(const std::string& name) {
  // Either separator counts on every platform, so "dir/x" is used unchanged even on Windows.
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return name;
#if defined(_WIN32)
  return name + ".DLL";
#elif defined(__APPLE__)
  return "lib" + name + ".dylib";
#else
  return "lib" + name + ".so";
#endif
}

bool SharedLibrary::load(const std::string& name) {
  // The old library goes first, so a failed load leaves nothing loaded.
  unload();
  const std::string file = fileNameFor(name);
#if defined(_WIN32)
  handle_ = reinterpret_cast<void*>(LoadLibraryW(toWide(file).c_str()));
#else
  // The search (the executable's own run path, which names its folder, then the
  // system's) applies because the editor calls dlopen itself.
  handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
#endif
  return handle_ != nullptr;
}

void* SharedLibrary::symbol(const char* exportName) const {
  if (!handle_) return nullptr;
#if defined(_WIN32)
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), exportName));
#else
  return dlsym(handle_, exportName);
#endif
}

void SharedLibrary::unload() {
  if (!handle_) return;
#if defined(_WIN32)
  FreeLibrary(static_cast<HMODULE>(handle_));
#else
  dlclose(handle_);
#endif
  // Clearing the handle makes a second unload, and the destructor's, do nothing.
  handle_ = nullptr;
}

}  // namespace vh
