/*
 * Carries a node tree to and from a file made of the root's image and a four-byte CRC-32 of it.
 * Between OpenSave and Close the values go into the tree in memory; Close makes the image and
 * writes it. OpenLoad reads the bytes, and OpenLoadImage checks them, rebuilds the tree and leaves
 * the root ready for reading.
 */
#include "umbr/kernel/aSerializeFile.h"

#include "umbr/kernel/aSerializeException.h"

#include "umbr/kernel/aCrc32.h"
#include "umbr/kernel/aFile.h"
#include "umbr/kernel/aFileServer.h"

namespace aSerialize {

namespace {
std::string TranslatePath(const std::string& path) { return aFileServer::translate(path).path; }

constexpr size_t CheckBytes = 4;
} // namespace

uint32_t Crc32(const uint8_t* data, size_t size) { return aCrc32::Of(data, size); }

void aSerializeFile::OpenSave(const std::string& path, bool clearAll)
{
    m_requestedPath = path;
    m_path = TranslatePath(path);
    BeginSave(clearAll, false);
}

void aSerializeFile::OpenLoad(const std::string& path)
{
    const std::string translated = TranslatePath(path);
    if (translated.empty() || !file_exists(path))
        throw aSerializeException(EXC_OPEN_FILE, translated);
    uint32_t size = 0;
    std::unique_ptr<uint8_t[]> data = file_readFullAndMalloc(path, &size);
    if (!data || size == 0)
        throw aSerializeException(EXC_OPEN_FILE, translated);
    OpenLoadImage(std::vector<uint8_t>(data.get(), data.get() + size), path);
}

void aSerializeFile::Close()
{
    if (mode == MODE_NONE)
        throw aSerializeException(EXC_NO_OPERATION);
    // An empty path means a save that stays in memory: nothing is written and the tree remains for
    // MakeFileImage.
    if (mode == MODE_SAVE && !m_requestedPath.empty()) {
        const std::vector<uint8_t> bytes = MakeFileImage();
        if (m_path.empty() || !file_write(m_path, bytes.data(), bytes.size()))
            throw aSerializeException(EXC_CREATE_FILE, m_path.empty() ? m_requestedPath : m_path);
    }
    End();
}

std::vector<uint8_t> aSerializeFile::MakeFileImage() const
{
    aSerializeUnit stream(MODE_SAVE);
    stream.m_data.reserve(ImageSize() + CheckBytes);
    WriteImage(stream);
    uint32_t crc = Crc32(stream.m_data.data(), stream.m_data.size());
    stream.SerializeRaw(&crc, CheckBytes);
    return std::move(stream.m_data);
}

void aSerializeFile::OpenLoadImage(std::vector<uint8_t> bytes, const std::string& name)
{
    // Too short to hold the check value: nothing to read.
    if (bytes.size() < CheckBytes)
        throw aSerializeException(EXC_NO_MORE_DATA, name);

    aSerializeUnit stream(MODE_LOAD);
    stream.m_data = std::move(bytes);
    // In a 20-byte file the image is bytes 0 to 15 and the check value bytes 16 to 19. It is
    // compared before ReadImage touches the existing tree.
    const size_t body = stream.m_data.size() - CheckBytes;
    uint32_t stored = 0;
    stream.SeekRead(body);
    stream.SerializeRaw(&stored, CheckBytes);
    if (stored != Crc32(stream.m_data.data(), body))
        throw aSerializeException(EXC_CRC_FAILED, name);

    stream.SeekRead(0);
    ReadImage(stream, 0);
    // The image has to end where the check value starts, so that four more bytes reach the end of
    // the stream. If the image stopped short, bytes are left over and End throws.
    stream.SerializeRaw(&stored, CheckBytes);
    stream.End();
    BeginLoad(true);
}

} // namespace aSerialize
