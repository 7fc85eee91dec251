/*
 * Blurs a picture in two passes of one line routine: rows go from the pixels into a scratch
 * buffer, then columns go from that buffer back into the pixels. BlurLine keeps three running
 * totals per channel and a ring of the samples under the window, so moving on by one pixel only
 * adjusts totals. Divider turns each weighted total back into a byte.
 */
#include "umbr/gfx/aStackBlur.h"

#include <algorithm>
#include <vector>

namespace {

// Weighted sums divided by (r + 1)^2: a table for the usual small radii, a
// division for large ones (the table would hold 256 (r + 1)^2 entries).
class Divider {
public:
    // The weights 1..r+1..1 add up to (r + 1)^2, so a channel's sum is at most 255 (r + 1)^2 and
    // stays inside the table's 256 (r + 1)^2 entries. For radius 1 that is 1020 at most, in a
    // table of 1024, and 1020 / 4 gives 255.
    explicit Divider(int radius) : m_div(uint64_t(radius + 1) * uint64_t(radius + 1))
    {
        if (radius <= 32) {
            m_table.resize(size_t(256 * m_div));
            for (size_t k = 0; k < m_table.size(); ++k)
                m_table[k] = uint8_t(k / m_div);
        }
    }
    uint32_t operator()(uint64_t sum) const { return m_table.empty() ? uint32_t(sum / m_div) : m_table[size_t(sum)]; }

private:
    uint64_t m_div;
    std::vector<uint8_t> m_table;
};

struct Sums {
    uint64_t v[4] = {0, 0, 0, 0};
};

// One line: `count` samples read through `get`, results handed to `put`.
template <class Get, class Put>
void BlurLine(int count, int radius, const Divider& divide, std::vector<uint32_t>& ring, Get get, Put put)
{
    const int div = 2 * radius + 1;
    Sums sum, in, out;
    auto channels = [](uint32_t c, int i) { return uint64_t((c >> (8 * i)) & 255); };
    // Fills the window around sample 0; indexes off either end are clamped to the edge sample. The
    // centre counts towards `out`, since its weight falls with the next move.
    for (int i = -radius; i <= radius; ++i) {
        const uint32_t c = get(std::min(count - 1, std::max(i, 0)));
        ring[size_t(i + radius)] = c;
        const uint64_t weight = uint64_t(radius + 1 - std::abs(i));
        for (int ch = 0; ch < 4; ++ch) {
            sum.v[ch] += channels(c, ch) * weight;
            (i > 0 ? in : out).v[ch] += channels(c, ch);
        }
    }
    int pointer = radius;
    for (int x = 0; x < count; ++x) {
        uint32_t result = 0;
        for (int ch = 0; ch < 4; ++ch)
            result |= divide(sum.v[ch]) << (8 * ch);
        put(x, result);
        // The oldest sample leaves, the next one enters.
        uint32_t& oldest = ring[size_t((pointer + div - radius) % div)];
        // Moving right lowers the weight of the centre and all samples left of it by one, which is
        // what subtracting `out` does; the samples on the right, with the new one, gain one
        // through `in`. `out` must be subtracted before the oldest sample is taken from it.
        for (int ch = 0; ch < 4; ++ch) {
            sum.v[ch] -= out.v[ch];
            out.v[ch] -= channels(oldest, ch);
        }
        oldest = get(std::min(x + radius + 1, count - 1));
        for (int ch = 0; ch < 4; ++ch) {
            in.v[ch] += channels(oldest, ch);
            sum.v[ch] += in.v[ch];
        }
        pointer = (pointer + 1) % div;
        const uint32_t centre = ring[size_t(pointer)];
        for (int ch = 0; ch < 4; ++ch) {
            // The new centre has reached its full weight, so it changes from the rising group to
            // the falling one.
            out.v[ch] += channels(centre, ch);
            in.v[ch] -= channels(centre, ch);
        }
    }
}

} // namespace

void aStackBlur::blur(uint32_t* pixels, int width, int height, int pitch, int radius)
{
    if (!pixels || radius < 1 || width < 1 || height < 1)
        return;
    const Divider divide(radius);
    std::vector<uint32_t> ring(size_t(2 * radius + 1));
    // The row pass keeps its results apart so that every row reads the originals.
    std::vector<uint32_t> rows(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const uint32_t* line = pixels + size_t(y) * size_t(pitch);
        uint32_t* dst = rows.data() + size_t(y) * size_t(width);
        BlurLine(width, radius, divide, ring, [&](int i) { return line[i]; }, [&](int i, uint32_t c) { dst[i] = c; });
    }
    for (int x = 0; x < width; ++x) {
        BlurLine(
            height, radius, divide, ring, [&](int i) { return rows[size_t(i) * size_t(width) + size_t(x)]; },
            [&](int i, uint32_t c) { pixels[size_t(i) * size_t(pitch) + size_t(x)] = c; });
    }
}
