#pragma once
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeUnit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace testkit::serialize {

using Bytes = std::vector<uint8_t>;

// Runs body on a fresh node in save mode and returns the bytes it wrote.
inline Bytes SaveBytes(const std::function<void(aSerialize::aSerializeUnit&)>& body)
{
    aSerialize::aSerializeUnit node;
    node.BeginSave(true);
    body(node);
    Bytes out = node.GetData();
    node.End();
    return out;
}

// A node in load mode over the given field bytes (made by saving them raw).
inline void FillForLoad(aSerialize::aSerializeUnit& node, const Bytes& bytes)
{
    node.BeginSave(true);
    Bytes copy = bytes;
    node.SerializeRaw(copy.data(), copy.size());
    node.End();
    node.BeginLoad();
}

// The code of the aSerializeException that body raises, or -1 when none.
inline int ThrownCode(const std::function<void()>& body)
{
    try {
        body();
    } catch (const aSerialize::aSerializeException& e) {
        return e.GetCode();
    }
    return -1;
}

} // namespace testkit::serialize
