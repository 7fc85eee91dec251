/*
 * Turns a failed check into a log line and, in Throw, an exception naming the expression, function
 * and source location.
 */
#include "umbr/kernel/aException.h"

#include "umbr/kernel/a_log.h"

#include <cstring>

aException::aException(std::string text) : m_text(std::move(text))
{
    if (m_text.size() > MaxText)
        m_text.resize(MaxText);
}

void aException::LogFailure(const char* function, const char* expression, const char* file, unsigned line)
{
    std::string location = a_sourceLocation(file, line);
    a_log("%s: %s %s", function, expression, location.c_str());
}

void aException::Throw(const char* function, const char* expression, const char* file, unsigned line)
{
    LogFailure(function, expression, file, line);
    // An expression starting with "App" (case matters) is thrown bare; others get the banner
    // before them and the "Catch stack" line before the function.
    bool app = std::strncmp(expression, "App", 3) == 0;
    std::string text = app ? "" : "Application generated exception!\n";
    text += expression;
    text += app ? "" : "\nCatch stack:\n";
    text += function;
    text += " ";
    text += a_sourceLocation(file, line);
    throw aException(std::move(text));
}
