// The rasteriser's vector kernels, written once over a vector type V and
// included once per instruction set (see Rasterizer.cpp). V holds V::N 32-bit
// pixels; unpacked, each channel takes a 16-bit lane. Every kernel gives the
// same bits as its scalar twin. Only intrinsics and V are used here.

template <ColorOp OP, Blend BL>
inline typename V::T Pixels(typename V::T T, typename V::T D, typename V::T P)
{
    using R = typename V::T;
    const R ff = V::Set16(255);
    const R A = V::Mul255(V::Alpha(T), V::Alpha(D));
    R C;
    if constexpr (OP == ColorOp::Modulate)
        C = V::Mul255(T, D);
    else if constexpr (OP == ColorOp::Add)
        C = V::Min16(V::Add16(T, D), ff);
    else if constexpr (OP == ColorOp::TextureMinusColor)
        C = V::SubSat16(T, D);
    else if constexpr (OP == ColorOp::ColorMinusTexture)
        C = V::SubSat16(D, T);
    else
        C = D;
    // The alpha lane blends A like a colour: A*A + ..., A*A + dst, dst*A.
    const R alphaLanes = V::AlphaLanes();
    C = V::Or(V::AndNot(alphaLanes, C), V::And(alphaLanes, A));
    if constexpr (BL == Blend::Normal)
        return V::Div255(V::Add16(V::Mul16(C, A), V::Mul16(P, V::Sub16(ff, A))));
    else if constexpr (BL == Blend::Additive)
        return V::Min16(V::Add16(V::Mul255(C, A), P), ff);
    else
        return V::Mul255(P, C);
}

template <ColorOp OP, Blend BL>
void Combine(uint32_t* dst, const uint32_t* tex, const uint32_t* col, int n)
{
    int i = 0;
    for (; i + V::N <= n; i += V::N) {
        const auto t = V::Load(tex + i), d = V::Load(col + i), p = V::Load(dst + i);
        const auto lo = Pixels<OP, BL>(V::Lo(t), V::Lo(d), V::Lo(p));
        const auto hi = Pixels<OP, BL>(V::Hi(t), V::Hi(d), V::Hi(p));
        V::Store(dst + i, V::Pack(lo, hi));
    }
    if (i < n) {
        const int m = n - i;
        const auto t = V::LoadPart(tex + i, m), d = V::LoadPart(col + i, m), p = V::LoadPart(dst + i, m);
        const auto lo = Pixels<OP, BL>(V::Lo(t), V::Lo(d), V::Lo(p));
        const auto hi = Pixels<OP, BL>(V::Hi(t), V::Hi(d), V::Hi(p));
        V::StorePart(dst + i, V::Pack(lo, hi), m);
    }
}

// Texture x white over the target, for one register of pixels.
inline typename V::T SourceOverPixels(typename V::T t, typename V::T p)
{
    using R = typename V::T;
    const R ff = V::Set16(255);
    const R alphaLanes = V::AlphaLanes();
    auto blend = [&](R T, R P) {
        const R A = V::Alpha(T);
        const R C = V::Or(V::AndNot(alphaLanes, T), V::And(alphaLanes, A));
        return V::Div255(V::Add16(V::Mul16(C, A), V::Mul16(P, V::Sub16(ff, A))));
    };
    return V::Pack(blend(V::Lo(t), V::Lo(p)), blend(V::Hi(t), V::Hi(p)));
}

// Opaque runs are stored and transparent runs skipped; the blend formula
// gives the same bits for both. Past-the-end lanes read as transparent.
inline void SourceOverStore(uint32_t* dst, typename V::T t, int m)
{
    const int alpha = V::AlphaState(t);
    if (alpha < 0)
        return;
    if (m == V::N) {
        V::Store(dst, alpha > 0 ? t : SourceOverPixels(t, V::Load(dst)));
        return;
    }
    V::StorePart(dst, SourceOverPixels(t, V::LoadPart(dst, m)), m);
}

void SourceOver(uint32_t* dst, const uint32_t* tex, int n)
{
    int i = 0;
    for (; i + V::N <= n; i += V::N)
        SourceOverStore(dst + i, V::Load(tex + i), V::N);
    if (i < n)
        SourceOverStore(dst + i, V::LoadPart(tex + i, n - i), n - i);
}

// (a * (256 - f) + b * f) >> 8 per channel, f 0..255 in every lane of a pixel.
inline typename V::T Lerp(typename V::T a, typename V::T b, typename V::T f)
{
    return V::Shr8(V::Add16(V::Mul16(a, V::Sub16(V::Set16(256), f)), V::Mul16(b, f)));
}

// Bilinear samples along a line through texel space, 16.16 positions.
struct LinearWalk {
    const Sampler& s;
    int64_t sx, ds, sy, dt;
    bool narrow;

    LinearWalk(const Sampler& sampler, int64_t x, int64_t dx, int64_t y, int64_t dy, int n)
        : s(sampler), sx(x), ds(dx), sy(y), dt(dy)
    {
        // Positions within +-2^30 all along the span (it is a straight line) fit 32-bit lanes.
        constexpr int64_t Safe = int64_t(1) << 29;
        const int64_t steps = int64_t(n) + V::N;
        narrow = sx > -Safe && sx < Safe && sy > -Safe && sy < Safe && ds > -Safe / steps && ds < Safe / steps &&
                 dt > -Safe / steps && dt < Safe / steps;
    }

    // The V::N samples from pixel i on.
    typename V::T At(int i) const
    {
        typename V::T a, b, c, d, fx, fy;
        int64_t x = sx + ds * i, y = sy + dt * i;
        if (V::Gathers && narrow) {
            V::Gather(s, x, ds, y, dt, a, b, c, d, fx, fy);
        } else {
            alignas(32) uint32_t tl[V::N], tr[V::N], bl[V::N], br[V::N], wx[V::N], wy[V::N];
            const int64_t wMax = s.w - 1, hMax = s.h - 1;
            for (int k = 0; k < V::N; ++k, x += ds, y += dt) {
                const int64_t fs = (x - 32768 + 128) >> 8, ft = (y - 32768 + 128) >> 8;
                const int64_t x0 = fs >> 8, y0 = ft >> 8;
                const int64_t xa = x0 < 0 ? 0 : x0 > wMax ? wMax : x0;
                const int64_t xb = x0 + 1 < 0 ? 0 : x0 + 1 > wMax ? wMax : x0 + 1;
                const int64_t ya = y0 < 0 ? 0 : y0 > hMax ? hMax : y0;
                const int64_t yb = y0 + 1 < 0 ? 0 : y0 + 1 > hMax ? hMax : y0 + 1;
                const uint32_t* rowA = s.texels + size_t(ya) * size_t(s.w);
                const uint32_t* rowB = s.texels + size_t(yb) * size_t(s.w);
                tl[k] = rowA[xa];
                tr[k] = rowA[xb];
                bl[k] = rowB[xa];
                br[k] = rowB[xb];
                wx[k] = uint32_t(fs & 255) * 0x01010101u;
                wy[k] = uint32_t(ft & 255) * 0x01010101u;
            }
            a = V::Load(tl), b = V::Load(tr), c = V::Load(bl), d = V::Load(br);
            fx = V::Load(wx), fy = V::Load(wy);
        }
        const auto lo = Lerp(Lerp(V::Lo(a), V::Lo(b), V::Lo(fx)), Lerp(V::Lo(c), V::Lo(d), V::Lo(fx)), V::Lo(fy));
        const auto hi = Lerp(Lerp(V::Hi(a), V::Hi(b), V::Hi(fx)), Lerp(V::Hi(c), V::Hi(d), V::Hi(fx)), V::Hi(fy));
        return V::Or(V::Pack(lo, hi), V::Set32(s.alphaOr));
    }
};

// Samples blended into dst[0..n) by blend(samples, old pixels). A ragged end
// of a long span is done as one whole register ending at n, worked out from
// the old pixels first and stored last (the pixels it shares get the same values).
template <class BlendFn>
inline void BlendLinear(const LinearWalk& walk, int n, uint32_t* dst, BlendFn&& blend)
{
    if (n < V::N) {
        V::StorePart(dst, blend(walk.At(0), V::LoadPart(dst, n)), n);
        return;
    }
    const int last = n - V::N;
    const auto end = blend(walk.At(last), V::Load(dst + last));
    for (int i = 0; i < last; i += V::N)
        V::Store(dst + i, blend(walk.At(i), V::Load(dst + i)));
    V::Store(dst + last, end);
}

void LinearSpan(const Sampler& s, int64_t sx, int64_t ds, int64_t sy, int64_t dt, int n, uint32_t* out)
{
    const LinearWalk walk(s, sx, ds, sy, dt, n);
    int i = 0;
    for (; i + V::N <= n; i += V::N)
        V::Store(out + i, walk.At(i));
    if (i < n)
        V::StorePart(out + i, walk.At(i), n - i);
}

// Samples blended straight into the target, one vertex colour.
template <ColorOp OP, Blend BL>
void LinearCombine(const Sampler& s, int64_t sx, int64_t ds, int64_t sy, int64_t dt, int n, uint32_t colour,
                   uint32_t* dst)
{
    const auto d = V::Set32(colour);
    const auto dLo = V::Lo(d), dHi = V::Hi(d);
    BlendLinear(LinearWalk(s, sx, ds, sy, dt, n), n, dst, [&](typename V::T t, typename V::T p) {
        return V::Pack(Pixels<OP, BL>(V::Lo(t), dLo, V::Lo(p)), Pixels<OP, BL>(V::Hi(t), dHi, V::Hi(p)));
    });
}

void LinearSourceOver(const Sampler& s, int64_t sx, int64_t ds, int64_t sy, int64_t dt, int n, uint32_t,
                      uint32_t* dst)
{
    BlendLinear(LinearWalk(s, sx, ds, sy, dt, n), n, dst, [&](typename V::T t, typename V::T p) {
        const int alpha = V::AlphaState(t);
        return alpha > 0 ? t : alpha < 0 ? p : SourceOverPixels(t, p);
    });
}

using CombineFn = void (*)(uint32_t*, const uint32_t*, const uint32_t*, int);
using LinearCombineFn = void (*)(const Sampler&, int64_t, int64_t, int64_t, int64_t, int, uint32_t, uint32_t*);

template <ColorOp OP>
std::pair<CombineFn, LinearCombineFn> PickBlend(Blend b)
{
    switch (b) {
    case Blend::Additive: return {&Combine<OP, Blend::Additive>, &LinearCombine<OP, Blend::Additive>};
    case Blend::Multiply: return {&Combine<OP, Blend::Multiply>, &LinearCombine<OP, Blend::Multiply>};
    default: return {&Combine<OP, Blend::Normal>, &LinearCombine<OP, Blend::Normal>};
    }
}

std::pair<CombineFn, LinearCombineFn> PickCombine(ColorOp op, Blend b)
{
    switch (op) {
    case ColorOp::Add: return PickBlend<ColorOp::Add>(b);
    case ColorOp::TextureMinusColor: return PickBlend<ColorOp::TextureMinusColor>(b);
    case ColorOp::ColorMinusTexture: return PickBlend<ColorOp::ColorMinusTexture>(b);
    case ColorOp::ColorOnly: return PickBlend<ColorOp::ColorOnly>(b);
    default: return PickBlend<ColorOp::Modulate>(b);
    }
}

// Point samples along a line through texel space, 16.16 positions.
void PointSpan(const Sampler& s, int64_t sx, int64_t ds, int64_t sy, int64_t dt, int n, uint32_t* out)
{
    // As for the bilinear walk: positions within +-2^29 fit 32-bit lanes.
    constexpr int64_t Safe = int64_t(1) << 29;
    const int64_t steps = int64_t(n) + V::N;
    const bool narrow = sx > -Safe && sx < Safe && sy > -Safe && sy < Safe && ds > -Safe / steps &&
                        ds < Safe / steps && dt > -Safe / steps && dt < Safe / steps;
    int i = 0;
    if (narrow)
        for (; i + V::N <= n; i += V::N)
            V::Store(out + i, V::Or(V::PointGather(s, sx + ds * i, ds, sy + dt * i, dt), V::Set32(s.alphaOr)));
    for (int64_t x = sx + ds * i, y = sy + dt * i; i < n; ++i, x += ds, y += dt)
        out[i] = s.Point(x, y);
}

// Vertex colours along a span: each channel start + step * i, rounded and
// clamped to 0..255 as the scalar packing does; four pixels a step.
void GouraudSpan(const float* colour, const float* dcolour, int base, int n, uint32_t* out)
{
    // Channels in reverse so that the packed bytes read as ARGB.
    const __m128 c0 = _mm_setr_ps(colour[3], colour[2], colour[1], colour[0]);
    const __m128 d0 = _mm_setr_ps(dcolour[3], dcolour[2], dcolour[1], dcolour[0]);
    const __m128 half = _mm_set1_ps(0.5f);
    auto at = [&](int i) {
        return _mm_cvttps_epi32(_mm_add_ps(_mm_add_ps(c0, _mm_mul_ps(d0, _mm_set1_ps(float(base + i)))), half));
    };
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i p = _mm_packus_epi16(_mm_packs_epi32(at(i), at(i + 1)), _mm_packs_epi32(at(i + 2), at(i + 3)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), p);
    }
    for (; i < n; ++i) {
        const __m128i p = _mm_packs_epi32(at(i), at(i));
        out[i] = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(p, p)));
    }
}
