#pragma once
// UTF-8 text to and from the UTF-16 that the Windows API takes for file names.
#ifdef _WIN32
#include <string>
#include <string_view>

namespace vh {

std::wstring toWide(std::string_view utf8);
std::string fromWide(std::wstring_view wide);

}  // namespace vh
#endif
