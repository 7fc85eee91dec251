#pragma once
#include "umbr/kernel/aIncludeGuard.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Base of the readers of block scripts. Preprocesses a text file ("#define NAME
// \"text\"" used as $NAME$, "#include \"file\"", ";" comments), splits each
// statement into tokens and hands them to the derived class: a statement
// followed by a "{" line opens a block, the statements inside are its lines, a
// "}" line closes it.
class aScriptLoader {
public:
    using Tokens = std::vector<std::string>;
    // Whatever the derived class gives a block; 0 ignores the block and all inside it.
    using BlockHandle = std::uintptr_t;

    static constexpr size_t MaxIncludeDepth = 16;

    aScriptLoader();
    virtual ~aScriptLoader();

    // OnLoadBegin, the top-level parse, OnLoadEnd; returns what OnLoadEnd returns.
    bool Load(const std::string& path);
    // top: start with no macros, no open blocks and no pending statement;
    // otherwise (an included file) all of them carry on.
    void Parse(const std::string& path, bool top);

protected:
    virtual void OnLoadBegin(const std::string& path);
    virtual bool OnLoadEnd(const std::string& path);
    virtual BlockHandle BeginBlock(BlockHandle parent, const Tokens& header) = 0;
    virtual void EndBlock(BlockHandle handle) = 0;
    virtual void AddLine(BlockHandle handle, const Tokens& tokens) = 0;

private:
    void ReplaceMacros(std::string& line) const;
    void ParseLine(std::string line, const std::string& path, int number);
    void SetPending(const std::string& statement);
    void DeliverPending();

    std::optional<std::string> m_pending;
    Tokens m_tokens;
    std::deque<BlockHandle> m_blocks;
    std::map<std::string, std::string> m_macros;
    aIncludeGuard m_includes{MaxIncludeDepth};
};
