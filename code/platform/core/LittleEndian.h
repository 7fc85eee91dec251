#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

// Fixed-width little-endian numbers in byte buffers, whatever the host's byte order.
// Bytes may be uint8_t, char or std::byte; a signed char above 0x7F is never sign-extended.
namespace plat::le {

template <class Byte>
constexpr std::uint8_t ByteAt(const Byte* p, std::size_t i)
{
    static_assert(sizeof(Byte) == 1, "a byte buffer");
    return static_cast<std::uint8_t>(p[i]);
}

template <class Byte>
constexpr std::uint16_t Read16(const Byte* p)
{
    return static_cast<std::uint16_t>(ByteAt(p, 0) | ByteAt(p, 1) << 8);
}

template <class Byte>
constexpr std::uint32_t Read32(const Byte* p)
{
    return std::uint32_t{ByteAt(p, 0)} | std::uint32_t{ByteAt(p, 1)} << 8 | std::uint32_t{ByteAt(p, 2)} << 16 |
           std::uint32_t{ByteAt(p, 3)} << 24;
}

template <class Byte>
constexpr std::uint64_t Read64(const Byte* p)
{
    return std::uint64_t{Read32(p)} | std::uint64_t{Read32(p + 4)} << 32;
}

template <class Byte>
constexpr std::int16_t ReadI16(const Byte* p)
{
    return static_cast<std::int16_t>(Read16(p));
}

template <class Byte>
constexpr std::int32_t ReadI32(const Byte* p)
{
    return static_cast<std::int32_t>(Read32(p));
}

// The same at a byte offset of a span; the caller has checked that the bytes are there.
constexpr std::uint16_t Read16(std::span<const std::uint8_t> b, std::size_t at) { return Read16(b.data() + at); }
constexpr std::uint32_t Read32(std::span<const std::uint8_t> b, std::size_t at) { return Read32(b.data() + at); }
constexpr std::int32_t ReadI32(std::span<const std::uint8_t> b, std::size_t at) { return ReadI32(b.data() + at); }

template <class Byte>
constexpr void Write16(Byte* p, std::uint16_t v)
{
    static_assert(sizeof(Byte) == 1, "a byte buffer");
    p[0] = static_cast<Byte>(v & 0xFF);
    p[1] = static_cast<Byte>(v >> 8);
}

template <class Byte>
constexpr void Write32(Byte* p, std::uint32_t v)
{
    Write16(p, static_cast<std::uint16_t>(v & 0xFFFF));
    Write16(p + 2, static_cast<std::uint16_t>(v >> 16));
}

template <class Byte>
constexpr void Write64(Byte* p, std::uint64_t v)
{
    Write32(p, static_cast<std::uint32_t>(v & 0xFFFFFFFF));
    Write32(p + 4, static_cast<std::uint32_t>(v >> 32));
}

// Appends to a std::vector<uint8_t>, a std::string or any container of bytes with push_back.
template <class Buffer>
void Append16(Buffer& out, std::uint16_t v)
{
    using Byte = typename Buffer::value_type;
    static_assert(sizeof(Byte) == 1, "a byte buffer");
    out.push_back(static_cast<Byte>(v & 0xFF));
    out.push_back(static_cast<Byte>(v >> 8));
}

template <class Buffer>
void Append32(Buffer& out, std::uint32_t v)
{
    Append16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    Append16(out, static_cast<std::uint16_t>(v >> 16));
}

} // namespace plat::le
