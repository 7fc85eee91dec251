#pragma once
#include <exception>
#include <string>

// The engine's assertion exception; its text is cut at 4096 characters.
class aException : public std::exception {
public:
    static constexpr size_t MaxText = 4096;

    explicit aException(std::string text);
    const char* what() const noexcept override { return m_text.c_str(); }
    const std::string& Text() const { return m_text; }

    // Logs "%s: %s %s" (function, expression, location).
    static void LogFailure(const char* function, const char* expression, const char* file, unsigned line);
    // Logs the failure, then throws with the engine's assertion text.
    [[noreturn]] static void Throw(const char* function, const char* expression, const char* file, unsigned line);

private:
    std::string m_text;
};

// A failed check logs and goes on.
#define A_VERIFY(expr, function)                                                                   \
    ((expr) ? true : (aException::LogFailure(function, #expr, __FILE__, __LINE__), false))
// A failed check logs and throws aException.
#define A_VERIFY_THROW(expr, function)                                                             \
    do {                                                                                           \
        if (!(expr))                                                                               \
            aException::Throw(function, #expr, __FILE__, __LINE__);                                \
    } while (0)
