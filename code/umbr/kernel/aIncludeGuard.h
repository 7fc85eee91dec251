#pragma once
#include <cstddef>
#include <string>
#include <vector>

// The files a parse has open, outermost first. Entering a file that is already
// open further up (an include loop, directly or through others), or nesting
// deeper than the limit, is refused; the caller logs and skips that include.
class aIncludeGuard {
public:
    enum class Result { Entered, Loop, TooDeep };

    // maxDepth: how many files may stand below the top-level one.
    explicit aIncludeGuard(size_t maxDepth) : m_maxDepth(maxDepth) {}

    // On Entered the file counts as open until the matching Leave.
    Result Enter(const std::string& path);
    void Leave();
    size_t Depth() const { return m_open.size(); }
    void Clear() { m_open.clear(); }

    // What makes two names one file: the disk path with "\" read as "/", "." and
    // ".." folded, without regard to ASCII case (the data was made on a
    // case-insensitive file system).
    static std::string Identity(const std::string& path);

private:
    size_t m_maxDepth;
    std::vector<std::string> m_open;
};
