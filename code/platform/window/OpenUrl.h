#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// A web address the desktop may be asked to open: "http://" or "https://"
// (letters in any case) followed by at least one character, and no control
// characters (bytes below 0x20 and 0x7F) anywhere.
bool IsWebAddress(std::string_view url);

// Hands a web address to the desktop's opener ("xdg-open", found on the PATH
// and started without a shell, the address its one argument). Anything
// IsWebAddress refuses is not opened. False, with the reason in `error` when
// one is given, when the address is refused or the opener cannot be started.
// The opener runs on its own; that it could not open the link (no program
// for it) is told later by TakeOpenerFailures.
bool OpenUrl(const std::string& url, std::string* error = nullptr);

// The openers that ended without opening their link since the last call, one
// reason each (e.g. "xdg-open ended with code 3"). Never waits.
std::vector<std::string> TakeOpenerFailures();

// Tests replace the desktop (which would start a browser); null restores it.
// The hook sees only addresses that passed the check.
using OpenUrlHook = std::function<bool(const std::string& url)>;
void SetOpenUrlHook(OpenUrlHook hook);

} // namespace plat
