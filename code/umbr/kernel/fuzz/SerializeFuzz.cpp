// Fuzz target: the archive loader and the value serialisers over any bytes.
// The first input byte picks the mode: odd loads the bytes as a file (the
// check value must match), even appends a matching check value to the rest so
// that the tree walk is reached; the bytes are also read as a field stream.
#include "platform/core/LittleEndian.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeFile.h"
#include "umbr/kernel/aSerializeValues.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using namespace aSerialize;

// Reads typed values in an order the stream itself chooses, until it fails.
void ReadFields(aSerializeUnit& node, int depth)
{
    std::string text;
    std::u16string wide;
    std::vector<std::string> texts;
    std::list<std::string> list;
    std::vector<int32_t> ints;
    std::map<std::string, std::string> map;
    // Ends when the archive throws at the end of the data.
    for (int step = 0; step < 1 << 20; ++step) {
        uint8_t op = 0;
        node.SerializeRaw(&op, 1);
        switch (op % 9) {
        case 0: SerializeString(node, text); break;
        case 1: SerializeWString(node, wide); break;
        case 2: SerializeStringVector(node, texts); break;
        case 3: SerializeStringList(node, list); break;
        case 4: SerializeIntVector(node, ints); break;
        case 5: SerializeStringMap(node, map); break;
        case 6: {
            uint32_t size = 0;
            node.SerializeSize(size);
            break;
        }
        case 7: {
            bool flag = false;
            double number = 0;
            SerializeValue(node, flag);
            SerializeValue(node, number);
            break;
        }
        default:
            if (depth < 8) {
                auto child = node.BeginChild("", 0);
                ReadFields(*child, depth + 1);
            }
            break;
        }
    }
}

void LoadImage(std::vector<uint8_t> bytes)
{
    aSerializeFile file;
    try {
        file.OpenLoadImage(std::move(bytes), "fuzz");
    } catch (const aSerializeException&) {
        return;
    }
    // A tree that loaded saves again and loads back.
    std::vector<uint8_t> again = file.MakeFileImage();
    try {
        ReadFields(file, 0);
    } catch (const aSerializeException&) {
    }
    file.Abort();
    aSerializeFile copy;
    copy.OpenLoadImage(std::move(again), "again"); // must not throw
    try {
        copy.Close();
    } catch (const aSerializeException&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    std::vector<uint8_t> bytes(data + 1, data + size);
    if (data[0] & 1) {
        LoadImage(bytes);
        return 0;
    }
    aSerializeUnit node;
    node.BeginSave(true);
    node.SerializeRaw(bytes.data(), bytes.size());
    node.End();
    node.BeginLoad();
    try {
        ReadFields(node, 0);
    } catch (const aSerializeException&) {
    }
    const uint32_t crc = Crc32(bytes.data(), bytes.size());
    plat::le::Append32(bytes, crc);
    LoadImage(std::move(bytes));
    return 0;
}
