// Fuzz target: the block script loader; blocks are kept or ignored by their header.
#include "FuzzFiles.h"

#include "umbr/kernel/aScriptLoader.h"

namespace {
class Loader : public aScriptLoader {
protected:
    BlockHandle BeginBlock(BlockHandle parent, const Tokens& header) override
    {
        size_t length = 0;
        for (const auto& t : header)
            length += t.size();
        // About one block in four is ignored (handle 0).
        return length % 4 == 3 ? 0 : parent * 3 + length + 1;
    }
    void EndBlock(BlockHandle handle) override { m_sum += handle; }
    void AddLine(BlockHandle handle, const Tokens& tokens) override { m_sum += handle + tokens.size(); }

private:
    size_t m_sum = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string path = fuzz::Shared().Write(data, size, "s.agui", "i.agui");
    Loader loader;
    loader.Load(path);
    loader.Load("fuzz:i.agui");
    return 0;
}
