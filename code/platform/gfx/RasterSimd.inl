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
        alignas(32) uint32_t t[V::N] = {}, d[V::N] = {}, p[V::N] = {};
        for (int k = 0; k < n - i; ++k) {
            t[k] = tex[i + k];
            d[k] = col[i + k];
            p[k] = dst[i + k];
        }
        Combine<OP, BL>(p, t, d, V::N);
        for (int k = 0; k < n - i; ++k)
            dst[i + k] = p[k];
    }
}

// Texture x white over the target. Opaque runs are stored and transparent
// runs skipped; the blend formula gives the same bits for both.
void SourceOver(uint32_t* dst, const uint32_t* tex, int n)
{
    using R = typename V::T;
    int i = 0;
    for (; i + V::N <= n; i += V::N) {
        const R t = V::Load(tex + i);
        const int alpha = V::AlphaState(t);
        if (alpha > 0) {
            V::Store(dst + i, t);
            continue;
        }
        if (alpha < 0)
            continue;
        const R p = V::Load(dst + i);
        const R ff = V::Set16(255);
        const R alphaLanes = V::AlphaLanes();
        auto blend = [&](R T, R P) {
            const R A = V::Alpha(T);
            const R C = V::Or(V::AndNot(alphaLanes, T), V::And(alphaLanes, A));
            return V::Div255(V::Add16(V::Mul16(C, A), V::Mul16(P, V::Sub16(ff, A))));
        };
        V::Store(dst + i, V::Pack(blend(V::Lo(t), V::Lo(p)), blend(V::Hi(t), V::Hi(p))));
    }
    if (i < n) {
        alignas(32) uint32_t t[V::N] = {}, p[V::N] = {};
        for (int k = 0; k < n - i; ++k) {
            t[k] = tex[i + k];
            p[k] = dst[i + k];
        }
        SourceOver(p, t, V::N);
        for (int k = 0; k < n - i; ++k)
            dst[i + k] = p[k];
    }
}

// (a * (256 - f) + b * f) >> 8 per channel, f 0..255 in every lane of a pixel.
inline typename V::T Lerp(typename V::T a, typename V::T b, typename V::T f)
{
    return V::Shr8(V::Add16(V::Mul16(a, V::Sub16(V::Set16(256), f)), V::Mul16(b, f)));
}

// Bilinear samples along a line through texel space, 16.16 positions.
void LinearSpan(const Sampler& s, int64_t sx, int64_t ds, int64_t sy, int64_t dt, int n, uint32_t* out)
{
    alignas(32) uint32_t tl[V::N], tr[V::N], bl[V::N], br[V::N], wx[V::N], wy[V::N], tail[V::N];
    const int64_t wMax = s.w - 1, hMax = s.h - 1;
    const auto alphaOr = V::Set32(s.alphaOr);
    // Positions within +-2^30 all along the span (it is a straight line) fit 32-bit lanes.
    constexpr int64_t Safe = int64_t(1) << 29;
    const int64_t steps = int64_t(n) + V::N;
    const bool narrow = sx > -Safe && sx < Safe && sy > -Safe && sy < Safe && ds > -Safe / steps &&
                        ds < Safe / steps && dt > -Safe / steps && dt < Safe / steps;
    for (int i = 0; i < n; i += V::N) {
        typename V::T a, b, c, d, fx, fy;
        if (V::Gathers && narrow) {
            V::Gather(s, sx, ds, sy, dt, a, b, c, d, fx, fy);
            sx += ds * V::N;
            sy += dt * V::N;
        } else {
            for (int k = 0; k < V::N; ++k, sx += ds, sy += dt) {
                const int64_t fs = (sx - 32768 + 128) >> 8, ft = (sy - 32768 + 128) >> 8;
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
        const auto px = V::Or(V::Pack(lo, hi), alphaOr);
        if (i + V::N <= n) {
            V::Store(out + i, px);
        } else {
            V::Store(tail, px);
            for (int k = 0; k < n - i; ++k)
                out[i + k] = tail[k];
        }
    }
}

using CombineFn = void (*)(uint32_t*, const uint32_t*, const uint32_t*, int);

template <ColorOp OP>
CombineFn PickBlend(Blend b)
{
    switch (b) {
    case Blend::Additive: return &Combine<OP, Blend::Additive>;
    case Blend::Multiply: return &Combine<OP, Blend::Multiply>;
    default: return &Combine<OP, Blend::Normal>;
    }
}

CombineFn PickCombine(ColorOp op, Blend b)
{
    switch (op) {
    case ColorOp::Add: return PickBlend<ColorOp::Add>(b);
    case ColorOp::TextureMinusColor: return PickBlend<ColorOp::TextureMinusColor>(b);
    case ColorOp::ColorMinusTexture: return PickBlend<ColorOp::ColorMinusTexture>(b);
    case ColorOp::ColorOnly: return PickBlend<ColorOp::ColorOnly>(b);
    default: return PickBlend<ColorOp::Modulate>(b);
    }
}
