// A stand-in picture library for the bridge tests: it keeps the contract's two entry
// points and records each call, with the clipboard text that Parse found.
#include <QClipboard>
#include <QGuiApplication>
#include <string>

#include "pictures/contract.h"

namespace {
std::string& log() {
  static std::string calls;
  return calls;
}
VhBifBitmap bitmap{0, 0, nullptr};
}  // namespace

extern "C" {
VH_LIBRARY_EXPORT VhBifBitmap* standinGetBmp(void) __asm__(VH_EXPORT_GETBMP);
VH_LIBRARY_EXPORT void standinParse(void) __asm__(VH_EXPORT_PARSE);
// The calls so far, one a line; the test reads them through this entry point.
VH_LIBRARY_EXPORT const char* standinCalls(void) { return log().c_str(); }
}

VhBifBitmap* standinGetBmp(void) {
  log() += "GetBMP\n";
  return &bitmap;
}

void standinParse(void) { log() += "Parse " + QGuiApplication::clipboard()->text().toStdString() + "\n"; }
