#pragma once
// The contract between the editor and a picture library: the library's name, its two
// entry points and the bitmap object that GetBMP hands out. Any library that keeps this
// contract can stand in for the one built with the editor, for instance one that reads
// the game's own picture encoding. Plain C so that a library needs nothing of ours.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// The bitmap object of a library. The library owns it, it stays valid while the library
// is loaded, and each "BIF_SaveFrameToBmp" command renders the loaded picture into it
// (an empty bitmap, width and height 0, when the picture could not be read).
typedef struct VhBifBitmap {
  int32_t width;
  int32_t height;
  // width * height pixels, rows from the top, each 0xAARRGGBB with straight alpha.
  const uint32_t* pixels;
} VhBifBitmap;

// Both entry points take no arguments; Parse runs the one command that is on the
// clipboard as plain text at the moment of the call.
typedef VhBifBitmap* (*VhGetBmpFn)(void);
typedef void (*VhParseFn)(void);

#ifdef __cplusplus
}
#endif

// The library is loaded by this name through the system's library search: "BIFDLL.DLL"
// on Windows, "libBIFDLL.so" on ELF systems, found beside the editor's executable first.
#define VH_PICTURE_LIBRARY_NAME "BIFDLL"

// The export names of the two entry points. The contract names are "@GetBMP$qqrv" and
// "@Parse$qqrv". ELF linkers read "@" in a symbol name as the start of a symbol version
// and refuse a name that begins with it, so on ELF systems the leading "@" is dropped
// from the exported name. This is the one place where the names are mapped; the editor
// looks up, and our library exports, exactly these strings.
#if defined(_WIN32)
#define VH_EXPORT_GETBMP "@GetBMP$qqrv"
#define VH_EXPORT_PARSE "@Parse$qqrv"
#else
#define VH_EXPORT_GETBMP "GetBMP$qqrv"
#define VH_EXPORT_PARSE "Parse$qqrv"
#endif

// How a library built with this header marks the two entry points for export; with the
// names above given as their assembler names, e.g.
//   VH_LIBRARY_EXPORT VhBifBitmap* getBmp(void) __asm__(VH_EXPORT_GETBMP);
// (PE export tables take the "@" as it is.)
#if defined(_WIN32)
#define VH_LIBRARY_EXPORT __declspec(dllexport)
#else
#define VH_LIBRARY_EXPORT __attribute__((visibility("default")))
#endif

// The two commands a caller puts on the clipboard before calling Parse.
#define VH_CMD_LOAD_PREFIX "BIF_LoadFromFile '"
#define VH_CMD_LOAD_SUFFIX "' "
#define VH_CMD_SAVE_FRAME "BIF_SaveFrameToBmp 1"
