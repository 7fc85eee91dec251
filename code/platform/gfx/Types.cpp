/*
 * Gives result codes their public names for logs and intersects pixel rectangles.
 */
#include "platform/gfx/Types.h"

#include <algorithm>

namespace plat::gfx {

const char* ResultName(Result result)
{
    // With no default label a compiler can warn when a new code lacks a name; values outside the
    // list reach the final return.
    switch (result) {
    case Result::Ok: return "D3D_OK";
    case Result::OutOfMemory: return "E_OUTOFMEMORY";
    case Result::InvalidCall: return "D3DERR_INVALIDCALL";
    case Result::NotAvailable: return "D3DERR_NOTAVAILABLE";
    case Result::DeviceLost: return "D3DERR_DEVICELOST";
    case Result::DeviceNotReset: return "D3DERR_DEVICENOTRESET";
    case Result::DriverInternalError: return "D3DERR_DRIVERINTERNALERROR";
    case Result::InvalidData: return "D3DXERR_INVALIDDATA";
    case Result::Fail: return "E_FAIL";
    }
    return "Unknown";
}

Rect Rect::Intersect(const Rect& o) const
{
    const int l = std::max(x, o.x), t = std::max(y, o.y);
    const int r = std::min(Right(), o.Right()), b = std::min(Bottom(), o.Bottom());
    // Edges are half-open, so columns 0..4 and 4..8 meet at l = r = 4 and share nothing. Sizes
    // become zero here, never negative.
    if (r <= l || b <= t)
        return Rect{l, t, 0, 0};
    return Rect{l, t, r - l, b - t};
}

} // namespace plat::gfx
