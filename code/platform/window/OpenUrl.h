#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace plat {

// A web address the desktop may be asked to open: "http://" or "https://"
// (letters in any case) followed by at least one character, and no control
// characters (bytes below 0x20 and 0x7F) anywhere.
bool IsWebAddress(std::string_view url);

// Hands a web address to the desktop's browser without a shell in between.
// Anything IsWebAddress refuses is not opened; false then, or when the
// desktop could not take it.
bool OpenUrl(const std::string& url);

// Tests replace the desktop (which would start a browser); null restores it.
// The hook sees only addresses that passed the check.
using OpenUrlHook = std::function<bool(const std::string& url)>;
void SetOpenUrlHook(OpenUrlHook hook);

} // namespace plat
