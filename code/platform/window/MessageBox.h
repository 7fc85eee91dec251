#pragma once
#include <functional>
#include <string>

namespace plat {
class Window;

// A modal box with an OK button. When no display can show it, the text goes
// to standard error.
void ShowMessageBox(const std::string& caption, const std::string& text, bool isError, Window* owner);

// Tests replace the whole box (a real one blocks until clicked); null restores it.
using MessageBoxHook = std::function<void(const std::string& caption, const std::string& text, bool isError)>;
void SetMessageBoxHook(MessageBoxHook hook);
} // namespace plat
