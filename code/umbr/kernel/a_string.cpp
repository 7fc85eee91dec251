// Sections: case and code page tables; scanning and UTF-8; wide formatting; numbers; case;
// formatting; splitting; conversions.
#include "umbr/kernel/a_string.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// --- case and code page tables ---------------------------------------------

struct LowerRun {
    // Both ends belong to the run, and a single unit is a run with first equal to last.
    char16_t first;
    char16_t last;
    // Wider than 16 bits because some deltas, such as 38864 and -42280, do not fit a signed 16-bit
    // value.
    int32_t delta;
    // Step 2 serves alphabets where upper and lower case alternate: from 0x0100 to 0x012E only the
    // even units map, each to the odd unit after it.
    uint8_t step;
};

// Simple lower-case mapping of the Basic Multilingual Plane (Unicode 15.0):
// {first, last, delta, step}: every step-th unit from first to last maps to unit + delta.
constexpr LowerRun LowerRuns[] = {
    {0x0041, 0x005A, 32, 1}, {0x00C0, 0x00D6, 32, 1}, {0x00D8, 0x00DE, 32, 1}, {0x0100, 0x012E, 1, 2},
    {0x0130, 0x0130, -199, 1}, {0x0132, 0x0136, 1, 2}, {0x0139, 0x0147, 1, 2}, {0x014A, 0x0176, 1, 2},
    {0x0178, 0x0178, -121, 1}, {0x0179, 0x017D, 1, 2}, {0x0181, 0x0181, 210, 1}, {0x0182, 0x0184, 1, 2},
    {0x0186, 0x0186, 206, 1}, {0x0187, 0x0187, 1, 1}, {0x0189, 0x018A, 205, 1}, {0x018B, 0x018B, 1, 1},
    {0x018E, 0x018E, 79, 1}, {0x018F, 0x018F, 202, 1}, {0x0190, 0x0190, 203, 1}, {0x0191, 0x0191, 1, 1},
    {0x0193, 0x0193, 205, 1}, {0x0194, 0x0194, 207, 1}, {0x0196, 0x0196, 211, 1}, {0x0197, 0x0197, 209, 1},
    {0x0198, 0x0198, 1, 1}, {0x019C, 0x019C, 211, 1}, {0x019D, 0x019D, 213, 1}, {0x019F, 0x019F, 214, 1},
    {0x01A0, 0x01A4, 1, 2}, {0x01A6, 0x01A6, 218, 1}, {0x01A7, 0x01A7, 1, 1}, {0x01A9, 0x01A9, 218, 1},
    {0x01AC, 0x01AC, 1, 1}, {0x01AE, 0x01AE, 218, 1}, {0x01AF, 0x01AF, 1, 1}, {0x01B1, 0x01B2, 217, 1},
    {0x01B3, 0x01B5, 1, 2}, {0x01B7, 0x01B7, 219, 1}, {0x01B8, 0x01B8, 1, 1}, {0x01BC, 0x01BC, 1, 1},
    {0x01C4, 0x01C4, 2, 1}, {0x01C5, 0x01C5, 1, 1}, {0x01C7, 0x01C7, 2, 1}, {0x01C8, 0x01C8, 1, 1},
    {0x01CA, 0x01CA, 2, 1}, {0x01CB, 0x01DB, 1, 2}, {0x01DE, 0x01EE, 1, 2}, {0x01F1, 0x01F1, 2, 1},
    {0x01F2, 0x01F4, 1, 2}, {0x01F6, 0x01F6, -97, 1}, {0x01F7, 0x01F7, -56, 1}, {0x01F8, 0x021E, 1, 2},
    {0x0220, 0x0220, -130, 1}, {0x0222, 0x0232, 1, 2}, {0x023A, 0x023A, 10795, 1}, {0x023B, 0x023B, 1, 1},
    {0x023D, 0x023D, -163, 1}, {0x023E, 0x023E, 10792, 1}, {0x0241, 0x0241, 1, 1}, {0x0243, 0x0243, -195, 1},
    {0x0244, 0x0244, 69, 1}, {0x0245, 0x0245, 71, 1}, {0x0246, 0x024E, 1, 2}, {0x0370, 0x0372, 1, 2},
    {0x0376, 0x0376, 1, 1}, {0x037F, 0x037F, 116, 1}, {0x0386, 0x0386, 38, 1}, {0x0388, 0x038A, 37, 1},
    {0x038C, 0x038C, 64, 1}, {0x038E, 0x038F, 63, 1}, {0x0391, 0x03A1, 32, 1}, {0x03A3, 0x03AB, 32, 1},
    {0x03CF, 0x03CF, 8, 1}, {0x03D8, 0x03EE, 1, 2}, {0x03F4, 0x03F4, -60, 1}, {0x03F7, 0x03F7, 1, 1},
    {0x03F9, 0x03F9, -7, 1}, {0x03FA, 0x03FA, 1, 1}, {0x03FD, 0x03FF, -130, 1}, {0x0400, 0x040F, 80, 1},
    {0x0410, 0x042F, 32, 1}, {0x0460, 0x0480, 1, 2}, {0x048A, 0x04BE, 1, 2}, {0x04C0, 0x04C0, 15, 1},
    {0x04C1, 0x04CD, 1, 2}, {0x04D0, 0x052E, 1, 2}, {0x0531, 0x0556, 48, 1}, {0x10A0, 0x10C5, 7264, 1},
    {0x10C7, 0x10C7, 7264, 1}, {0x10CD, 0x10CD, 7264, 1}, {0x13A0, 0x13EF, 38864, 1}, {0x13F0, 0x13F5, 8, 1},
    {0x1C90, 0x1CBA, -3008, 1}, {0x1CBD, 0x1CBF, -3008, 1}, {0x1E00, 0x1E94, 1, 2},
    {0x1E9E, 0x1E9E, -7615, 1}, {0x1EA0, 0x1EFE, 1, 2}, {0x1F08, 0x1F0F, -8, 1}, {0x1F18, 0x1F1D, -8, 1},
    {0x1F28, 0x1F2F, -8, 1}, {0x1F38, 0x1F3F, -8, 1}, {0x1F48, 0x1F4D, -8, 1}, {0x1F59, 0x1F5F, -8, 2},
    {0x1F68, 0x1F6F, -8, 1}, {0x1F88, 0x1F8F, -8, 1}, {0x1F98, 0x1F9F, -8, 1}, {0x1FA8, 0x1FAF, -8, 1},
    {0x1FB8, 0x1FB9, -8, 1}, {0x1FBA, 0x1FBB, -74, 1}, {0x1FBC, 0x1FBC, -9, 1}, {0x1FC8, 0x1FCB, -86, 1},
    {0x1FCC, 0x1FCC, -9, 1}, {0x1FD8, 0x1FD9, -8, 1}, {0x1FDA, 0x1FDB, -100, 1}, {0x1FE8, 0x1FE9, -8, 1},
    {0x1FEA, 0x1FEB, -112, 1}, {0x1FEC, 0x1FEC, -7, 1}, {0x1FF8, 0x1FF9, -128, 1}, {0x1FFA, 0x1FFB, -126, 1},
    {0x1FFC, 0x1FFC, -9, 1}, {0x2126, 0x2126, -7517, 1}, {0x212A, 0x212A, -8383, 1},
    {0x212B, 0x212B, -8262, 1}, {0x2132, 0x2132, 28, 1}, {0x2160, 0x216F, 16, 1}, {0x2183, 0x2183, 1, 1},
    {0x24B6, 0x24CF, 26, 1}, {0x2C00, 0x2C2F, 48, 1}, {0x2C60, 0x2C60, 1, 1}, {0x2C62, 0x2C62, -10743, 1},
    {0x2C63, 0x2C63, -3814, 1}, {0x2C64, 0x2C64, -10727, 1}, {0x2C67, 0x2C6B, 1, 2},
    {0x2C6D, 0x2C6D, -10780, 1}, {0x2C6E, 0x2C6E, -10749, 1}, {0x2C6F, 0x2C6F, -10783, 1},
    {0x2C70, 0x2C70, -10782, 1}, {0x2C72, 0x2C72, 1, 1}, {0x2C75, 0x2C75, 1, 1}, {0x2C7E, 0x2C7F, -10815, 1},
    {0x2C80, 0x2CE2, 1, 2}, {0x2CEB, 0x2CED, 1, 2}, {0x2CF2, 0x2CF2, 1, 1}, {0xA640, 0xA66C, 1, 2},
    {0xA680, 0xA69A, 1, 2}, {0xA722, 0xA72E, 1, 2}, {0xA732, 0xA76E, 1, 2}, {0xA779, 0xA77B, 1, 2},
    {0xA77D, 0xA77D, -35332, 1}, {0xA77E, 0xA786, 1, 2}, {0xA78B, 0xA78B, 1, 1}, {0xA78D, 0xA78D, -42280, 1},
    {0xA790, 0xA792, 1, 2}, {0xA796, 0xA7A8, 1, 2}, {0xA7AA, 0xA7AA, -42308, 1}, {0xA7AB, 0xA7AB, -42319, 1},
    {0xA7AC, 0xA7AC, -42315, 1}, {0xA7AD, 0xA7AD, -42305, 1}, {0xA7AE, 0xA7AE, -42308, 1},
    {0xA7B0, 0xA7B0, -42258, 1}, {0xA7B1, 0xA7B1, -42282, 1}, {0xA7B2, 0xA7B2, -42261, 1},
    {0xA7B3, 0xA7B3, 928, 1}, {0xA7B4, 0xA7C2, 1, 2}, {0xA7C4, 0xA7C4, -48, 1}, {0xA7C5, 0xA7C5, -42307, 1},
    {0xA7C6, 0xA7C6, -35384, 1}, {0xA7C7, 0xA7C9, 1, 2}, {0xA7D0, 0xA7D0, 1, 1}, {0xA7D6, 0xA7D8, 1, 2},
    {0xA7F5, 0xA7F5, 1, 1}, {0xFF21, 0xFF3A, 32, 1},
};

// Bytes 0x80..0xFF of Windows-1251; 0x98 is undefined there and reads as U+FFFD.
constexpr char16_t Cp1251High[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// --- scanning and UTF-8 ----------------------------------------------------

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Letters count on from 10 in either case. The 99 for other characters is above every base up to
// 36, so a caller's "less than base" test also ends the number there.
int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return 99;
}

// strtoul as it behaves with a 32-bit unsigned long.
uint32_t ScanUnsigned32(std::string_view text, int base)
{
    const aIntegerScan scan = a_scanInteger(text, base);
    // The range is tested before the sign is applied, so "-4294967296" gives 0xFFFFFFFF just as
    // "4294967296" does. a_scanInteger caps the magnitude just above the limit, which keeps this
    // test valid for longer numbers too.
    if (scan.magnitude > 0xFFFFFFFFull)
        return 0xFFFFFFFFu;
    const uint32_t result = static_cast<uint32_t>(scan.magnitude);
    // A minus sign wraps modulo 2^32, so "-1" gives 4294967295.
    return scan.negative ? 0u - result : result;
}

// Appends the pieces between delimiters and leaves what the vector already holds. Any character of
// delimiters separates, and runs of them count as one, so no empty piece arises: ",a,,b" split at
// "," gives "a" and "b". With no delimiters a non-empty text is one piece.
template <typename Char>
void SplitInto(std::basic_string_view<Char> text, std::basic_string_view<Char> delimiters,
               std::vector<std::basic_string<Char>>& pieces)
{
    size_t pos = 0;
    for (;;) {
        pos = text.find_first_not_of(delimiters, pos);
        if (pos == text.npos)
            return;
        size_t end = text.find_first_of(delimiters, pos);
        if (end == text.npos)
            end = text.size();
        pieces.emplace_back(text.substr(pos, end - pos));
        // The next round starts on the delimiter itself and skips it; at the end of the text that
        // search finds nothing and the loop returns.
        pos = end;
    }
}

// Converts char by char without decoding. A byte above 127 could be sign-extended where char is
// signed, so this is for plain ASCII such as printed numbers.
std::u16string Widen(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

void AppendUtf16(std::u16string& out, char32_t cp)
{
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        // The 20 bits left after the subtraction are split into two halves of ten: U+1F600 leaves
        // 0xF600, which gives 0xD83D and 0xDE00.
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}

// Strict UTF-8: each ill-formed part becomes one U+FFFD, or the whole result is
// dropped when strict is set.
bool DecodeUtf8(std::string_view text, bool strict, std::u16string& out)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        unsigned char b = s[i];
        if (b < 0x80) {
            out += static_cast<char16_t>(b);
            ++i;
            continue;
        }
        // Stays 0 for bytes that cannot start a sequence (0x80 to 0xC1 and 0xF5 to 0xFF), which
        // marks them as ill-formed below.
        int need = 0;
        char32_t cp = 0;
        // The range allowed for the next byte. Some lead bytes narrow it for the second byte:
        // after E0 and F0 to refuse overlong forms, after ED to refuse surrogates, and after F4 to
        // refuse values above U+10FFFF.
        unsigned char lo = 0x80, hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            need = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need = 2;
            cp = b & 0x0F;
            if (b == 0xE0)
                lo = 0xA0;
            if (b == 0xED)
                hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3;
            cp = b & 0x07;
            if (b == 0xF0)
                lo = 0x90;
            if (b == 0xF4)
                hi = 0x8F;
        }
        // The lead byte is consumed even when it is bad, so the loop moves on with each round.
        ++i;
        bool good = need > 0;
        for (int k = 0; good && k < need; ++k) {
            // The byte that breaks a sequence is not consumed and is decoded afresh as a possible
            // lead: E2 82 41 gives one U+FFFD and then "A".
            if (i >= n || s[i] < lo || s[i] > hi) {
                good = false;
                break;
            }
            cp = (cp << 6) | (s[i] & 0x3F);
            ++i;
            // The narrowed range holds for the second byte only; later ones may be any
            // continuation byte.
            lo = 0x80;
            hi = 0xBF;
        }
        if (!good) {
            // Whatever was decoded before this point is still in out, so the caller has to discard
            // it on false.
            if (strict)
                return false;
            out += u'\uFFFD';
            continue;
        }
        AppendUtf16(out, cp);
    }
    return true;
}

std::string EncodeUtf8(std::u16string_view text)
{
    std::string out;
    // A lower bound that is exact for ASCII; other units take up to three bytes and let the string
    // grow.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // A high surrogate joins the next unit only if that is a low one; D83D DE00 becomes
        // U+1F600. The second unit is then skipped, or it would be encoded again as a lone
        // surrogate.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            // A surrogate without its partner has no valid UTF-8 form, so it is written as U+FFFD.
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            // The lead byte takes the top bits and each following byte six more: U+0416 gives 0x10
            // and 0x16, written as D0 96.
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// Pages 0 to 3 are treated as UTF-8. Callers test for 1251 first, and a page that is neither makes
// their conversion come back empty.
bool IsUtf8CodePage(unsigned codePage) { return codePage <= 3 || codePage == A_CP_UTF8; }

// --- wide formatting -------------------------------------------------------

// One conversion of a wide format, printed into out; false on a bad format.
struct Field {
    std::string flags;
    // A negative width or precision means that none was given, which differs from an explicit 0.
    int width = -1;
    int precision = -1;
    std::string length;
    char16_t conversion = 0;
};

// Pads characters and strings, which do not go through snprintf. Of the flags only '-' matters
// here, so a '0' flag still fills with spaces. Width counts UTF-16 units and never cuts: "ab" in
// width 5 gets three spaces.
void Pad(std::u16string& out, std::u16string_view body, const Field& field)
{
    size_t width = field.width > 0 ? static_cast<size_t>(field.width) : 0;
    bool left = field.flags.find('-') != std::string::npos;
    size_t fill = width > body.size() ? width - body.size() : 0;
    if (!left)
        out.append(fill, u' ');
    out += body;
    if (left)
        out.append(fill, u' ');
}

// Prints one value through snprintf with a narrow copy of the conversion.
template <typename T>
bool PrintNumber(std::u16string& out, const Field& field, const char* length, T value)
{
    // The conversion is rebuilt as narrow text. The length comes from the caller and not from the
    // field, because the value may have been widened first; it must match T, or snprintf would
    // misread the argument.
    std::string fmt = "%";
    fmt += field.flags;
    if (field.width >= 0)
        fmt += std::to_string(field.width);
    if (field.precision >= 0) {
        fmt += '.';
        fmt += std::to_string(field.precision);
    }
    fmt += length;
    fmt += static_cast<char>(field.conversion);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The first call only measures. The buffer then gets one more byte for the terminator, which
    // the resize afterwards removes.
    int n = std::snprintf(nullptr, 0, fmt.c_str(), value);
    if (n < 0)
        return false;
    std::string buffer(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(buffer.data(), buffer.size(), fmt.c_str(), value);
#pragma GCC diagnostic pop
    buffer.resize(static_cast<size_t>(n));
    out += Widen(buffer);
    return true;
}

// Walks the format once and takes the arguments in order, so each must have the type its
// conversion asks for. On false, out may hold the text printed so far; a_formatW drops it.
bool FormatWide(std::u16string& out, const char16_t* format, va_list args)
{
    const char16_t* p = format;
    while (*p) {
        if (*p != u'%') {
            out += *p++;
            continue;
        }
        ++p;
        if (*p == u'%') {
            out += u'%';
            ++p;
            continue;
        }
        Field field;
        while (*p == u'-' || *p == u'+' || *p == u' ' || *p == u'#' || *p == u'0')
            field.flags += static_cast<char>(*p++);
        if (*p == u'*') {
            field.width = va_arg(args, int);
            // A negative width argument means left alignment: -8 acts as width 8 with '-'.
            // INT32_MIN has no positive counterpart in an int, so it becomes INT32_MAX.
            if (field.width < 0) {
                field.flags += '-';
                field.width = field.width == INT32_MIN ? INT32_MAX : -field.width;
            }
            ++p;
        } else {
            for (; *p >= u'0' && *p <= u'9'; ++p) {
                if (field.width < 0)
                    field.width = 0;
                // Tested before the multiplication: a width of at most 100000000 grows to at most
                // 1000000009, which still fits an int.
                if (field.width > 100000000)
                    return false;
                field.width = field.width * 10 + (*p - u'0');
            }
        }
        if (*p == u'.') {
            ++p;
            // A point without digits means precision 0. A negative precision from an argument
            // stays negative and so counts as not given.
            field.precision = 0;
            if (*p == u'*') {
                field.precision = va_arg(args, int);
                ++p;
            } else {
                for (; *p >= u'0' && *p <= u'9'; ++p) {
                    if (field.precision > 100000000)
                        return false;
                    field.precision = field.precision * 10 + (*p - u'0');
                }
            }
        }
        // Length: hh h l ll L z j t w I I32 I64
        for (;;) {
            // Letters are collected without checking their order; "ll" forms from two rounds, and
            // the number cases below refuse combinations they do not know.
            if (*p == u'h' || *p == u'l' || *p == u'L' || *p == u'z' || *p == u'j' || *p == u't' ||
                *p == u'w') {
                field.length += static_cast<char>(*p++);
            } else if (p[0] == u'I' && p[1] == u'6' && p[2] == u'4') {
                field.length += "ll";
                p += 3;
            } else if (p[0] == u'I' && p[1] == u'3' && p[2] == u'2') {
                p += 3;
            } else if (*p == u'I') {
                field.length += "z";
                ++p;
            } else {
                break;
            }
        }
        field.conversion = *p;
        // The format ended inside a conversion, as with a lone "%" at the end. Returning here
        // keeps p from stepping past the terminator.
        if (!*p)
            return false;
        ++p;
        const std::string& len = field.length;
        switch (field.conversion) {
        case u'd':
        case u'i':
            // The length decides which type is taken from the argument list; a type of the wrong
            // size could upset every argument after it.
            if (len == "ll") {
                if (!PrintNumber(out, field, "ll", va_arg(args, long long)))
                    return false;
            } else if (len == "l") {
                if (!PrintNumber(out, field, "l", va_arg(args, long)))
                    return false;
            } else if (len == "z" || len == "j" || len == "t") {
                // These three lengths share one read, widened to intmax_t so that a single "j"
                // prints them.
                if (!PrintNumber(out, field, "j", static_cast<intmax_t>(va_arg(args, ptrdiff_t))))
                    return false;
            } else if (len == "h") {
                // Short arguments arrive promoted to int, so the value is cut back to its own
                // width first: 65535 under %hd prints -1.
                if (!PrintNumber(out, field, "", static_cast<int>(static_cast<short>(va_arg(args, int)))))
                    return false;
            } else if (len == "hh") {
                if (!PrintNumber(out, field, "", static_cast<int>(static_cast<signed char>(va_arg(args, int)))))
                    return false;
            } else if (len.empty()) {
                if (!PrintNumber(out, field, "", va_arg(args, int)))
                    return false;
            } else {
                return false;
            }
            break;
        case u'u':
        case u'o':
        case u'x':
        case u'X':
            if (len == "ll") {
                if (!PrintNumber(out, field, "ll", va_arg(args, unsigned long long)))
                    return false;
            } else if (len == "l") {
                if (!PrintNumber(out, field, "l", va_arg(args, unsigned long)))
                    return false;
            } else if (len == "z" || len == "j" || len == "t") {
                if (!PrintNumber(out, field, "j", static_cast<uintmax_t>(va_arg(args, size_t))))
                    return false;
            } else if (len == "h") {
                // The unsigned counterpart of that cut: 65537 under %hu prints 1.
                if (!PrintNumber(out, field, "", static_cast<unsigned>(static_cast<unsigned short>(va_arg(args, unsigned)))))
                    return false;
            } else if (len == "hh") {
                if (!PrintNumber(out, field, "", static_cast<unsigned>(static_cast<unsigned char>(va_arg(args, unsigned)))))
                    return false;
            } else if (len.empty()) {
                if (!PrintNumber(out, field, "", va_arg(args, unsigned)))
                    return false;
            } else {
                return false;
            }
            break;
        case u'e':
        case u'E':
        case u'f':
        case u'F':
        case u'g':
        case u'G':
        case u'a':
        case u'A':
            // A float argument arrives as a double, so an "l" changes nothing; only "L" reads
            // another type.
            if (len == "L") {
                if (!PrintNumber(out, field, "L", va_arg(args, long double)))
                    return false;
            } else if (len.empty() || len == "l") {
                if (!PrintNumber(out, field, "", va_arg(args, double)))
                    return false;
            } else {
                return false;
            }
            break;
        case u'p':
            if (!len.empty() || !PrintNumber(out, field, "", va_arg(args, void*)))
                return false;
            break;
        case u'c':
        case u'C': {
            // Plain %c takes a UTF-16 unit and plain %C a byte. An "h" makes either narrow, while
            // "l" or "w" makes %C wide.
            bool narrow = len == "h" || (field.conversion == u'C' && len != "l" && len != "w");
            // The byte becomes a unit of the same value without any code page: 0xE9 gives U+00E9.
            char16_t c = narrow ? static_cast<char16_t>(static_cast<unsigned char>(va_arg(args, int)))
                                : static_cast<char16_t>(va_arg(args, int));
            Pad(out, std::u16string_view(&c, 1), field);
            break;
        }
        case u's':
        case u'S': {
            // The same choice as for characters: %s takes UTF-16 text and %S takes bytes, unless
            // the length says otherwise.
            bool narrow = len == "h" || (field.conversion == u'S' && len != "l" && len != "w");
            std::u16string body;
            if (narrow) {
                const char* s = va_arg(args, const char*);
                if (!s)
                    s = "(null)";
                // The text is measured up to its terminator before the precision is applied, so it
                // must be terminated even when a precision limits it.
                std::string_view view(s);
                // Precision counts bytes before the conversion, so it can cut a multi-byte
                // character in two.
                if (field.precision >= 0 && view.size() > static_cast<size_t>(field.precision))
                    view = view.substr(0, static_cast<size_t>(field.precision));
                body = a_toWide(view);
            } else {
                const char16_t* s = va_arg(args, const char16_t*);
                if (!s)
                    s = u"(null)";
                std::u16string_view view(s);
                // Here precision counts UTF-16 units, so a surrogate pair can be split.
                if (field.precision >= 0 && view.size() > static_cast<size_t>(field.precision))
                    view = view.substr(0, static_cast<size_t>(field.precision));
                body = view;
            }
            Pad(out, body, field);
            break;
        }
        default:
            return false; // %n and unknown conversions
        }
    }
    return true;
}
} // namespace

// --- numbers ---------------------------------------------------------------

aIntegerScan a_scanInteger(std::string_view text, int base)
{
    aIntegerScan scan;
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        scan.negative = text[i] == '-';
        ++i;
    }
    // The prefix is taken only if a hex digit follows. "0x" alone or "0xg" therefore reads as the
    // number 0 and ends before the "x".
    if ((base == 0 || base == 16) && i + 2 < text.size() && text[i] == '0' &&
        (text[i + 1] == 'x' || text[i + 1] == 'X') && DigitValue(text[i + 2]) < 16) {
        base = 16;
        i += 2;
    } else if (base == 0) {
        // In base 0 a leading zero selects octal, so "010" is 8. The zero stays in place as a
        // digit, which lets a lone "0" count as a number.
        base = i < text.size() && text[i] == '0' ? 8 : 10;
    }
    const size_t digits = i;
    for (; i < text.size() && DigitValue(text[i]) < base; ++i) {
        scan.magnitude = scan.magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(DigitValue(text[i]));
        // The cap keeps the next multiplication far below 64-bit overflow. It also holds once
        // reached, because multiplying it by any base and adding a digit exceeds it again.
        if (scan.magnitude > uint64_t{1} << 32)
            scan.magnitude = uint64_t{1} << 32; // far enough out of range for any caller
    }
    // Zero says that no digits were found, even if spaces or a sign were passed. Otherwise the
    // count includes them: "  -12x" gives 5.
    scan.used = i == digits ? 0 : i;
    return scan;
}

// Text after the number is ignored and text without a number gives 0: " 42abc" reads as 42.
uint32_t a_toUInt(std::string_view text) { return ScanUnsigned32(text, 10); }

// A "0x" prefix is optional: "ff" and "0xFF" both give 255.
uint32_t a_hexToUInt(std::string_view text) { return ScanUnsigned32(text, 16); }

// --- case ------------------------------------------------------------------

std::string a_toUpper(std::string_view text)
{
    // Only ASCII letters change. The bytes of multi-byte UTF-8 characters lie outside a to z, so
    // they pass through intact.
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string a_toLower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::u16string a_toLowerW(std::u16string_view text)
{
    std::u16string out(text);
    for (char16_t& c : out) {
        // No run starts below 'A', so digits, spaces and most punctuation skip the search.
        if (c < u'A')
            continue;
        // Runs are sorted by first unit; find the last run that starts at or before c.
        size_t lo = 0, hi = std::size(LowerRuns);
        // Runs before lo start at or before c and runs from hi on start after it; when the two
        // meet, the wanted run is just before lo.
        while (lo < hi) {
            size_t mid = (lo + hi) / 2;
            if (LowerRuns[mid].first <= c)
                lo = mid + 1;
            else
                hi = mid;
        }
        // With the first run starting at 'A', lo is at least 1 here; the test keeps lo - 1 valid
        // if the table's start ever changes.
        if (lo == 0)
            continue;
        const LowerRun& run = LowerRuns[lo - 1];
        // The run found may end before c, or c may fall between its steps: 0x0100 becomes 0x0101,
        // while 0x0101 is one off the step and stays. Surrogates are in no run, so characters
        // beyond the basic plane are unchanged.
        if (c <= run.last && (c - run.first) % run.step == 0)
            c = static_cast<char16_t>(c + run.delta);
    }
    return out;
}

// --- formatting ------------------------------------------------------------

std::string a_intToString(int32_t value) { return std::to_string(value); }

std::string a_uintToString(uint32_t value) { return std::to_string(value); }

std::u16string a_intToWString(int32_t value) { return Widen(std::to_string(value)); }

std::u16string a_uintToWString(uint32_t value) { return Widen(std::to_string(value)); }

std::string a_format(const char* format, ...)
{
    if (!format)
        return "";
    va_list args;
    va_start(args, format);
    va_list copy;
    // The measuring pass uses up args, so the printing pass needs a copy taken beforehand.
    va_copy(copy, args);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    int n = std::vsnprintf(nullptr, 0, format, args);
    std::string out;
    // An empty result and a formatting error both end as an empty string.
    if (n >= 1) {
        out.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), format, copy);
        out.resize(static_cast<size_t>(n));
    }
#pragma GCC diagnostic pop
    va_end(copy);
    va_end(args);
    return out;
}

std::u16string a_formatW(const char16_t* format, ...)
{
    if (!format)
        return u"";
    std::u16string out;
    va_list args;
    va_start(args, format);
    bool ok = FormatWide(out, format, args);
    va_end(args);
    // A bad format gives an empty string, not the part printed before the error.
    return ok ? out : std::u16string();
}

// Tells whether text asks for exactly the listed conversions in that order, so that it can be used
// as a format with arguments of those types. "%d of %s" fits "ds" but not "sd" or "d". Length
// letters and '*' are refused, because the character after flags, width and precision must be the
// conversion itself.
bool a_isFormatFor(std::u16string_view text, std::string_view conversions)
{
    size_t next = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != u'%')
            continue;
        // "%%" takes no argument and is passed over. A "%" at the very end falls through to the
        // end-of-text test below and fails there.
        if (++at < text.size() && text[at] == u'%')
            continue;
        while (at < text.size() && (text[at] == u'-' || text[at] == u'+' || text[at] == u' ' || text[at] == u'#' ||
                                    text[at] == u'0'))
            ++at;
        auto digits = [&] {
            size_t count = 0;
            for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at)
                ++count;
            // Width and precision may each have two digits at most, so "%99d" passes and "%100d"
            // does not. Having no digits is fine too.
            return count <= 2;
        };
        if (!digits())
            return false;
        if (at < text.size() && text[at] == u'.') {
            ++at;
            if (!digits())
                return false;
        }
        // Fails when the text ends inside a conversion or asks for more arguments than are listed.
        if (at >= text.size() || next >= conversions.size())
            return false;
        const char16_t wanted = static_cast<char16_t>(conversions[next++]);
        if (text[at] != wanted && !(wanted == u'd' && text[at] == u'i'))
            return false;
    }
    // Listed conversions that the text never used make it fail as well.
    return next == conversions.size();
}

// --- splitting -------------------------------------------------------------

void a_split(std::string_view text, std::string_view delimiters, std::vector<std::string>& pieces)
{
    SplitInto(text, delimiters, pieces);
}

void a_splitW(std::u16string_view text, std::u16string_view delimiters, std::vector<std::u16string>& pieces)
{
    SplitInto(text, delimiters, pieces);
}

// --- conversions -----------------------------------------------------------

std::u16string a_utf8ToWide(std::string_view text) { return a_utf8ToWide(text.data(), text.size()); }

// Unlike DecodeUtf8, this stops at the first broken or cut-off sequence and returns what came
// before it: the bytes 41 C3 give just "A". A null pointer gives an empty string.
std::u16string a_utf8ToWide(const char* bytes, size_t length)
{
    std::u16string out;
    if (!bytes)
        return out;
    const auto* s = reinterpret_cast<const unsigned char*>(bytes);
    out.reserve(length);
    auto isTrail = [](unsigned char b) { return b >= 128 && b <= 191; };
    size_t i = 0;
    while (i < length) {
        unsigned char lead = s[i];
        if (lead < 128) {
            out += static_cast<char16_t>(lead);
            i += 1;
        } else if (lead & 32) {
            // The length is tested first, so no byte past the end is read.
            if (i + 2 >= length || !isTrail(s[i + 1]) || !isTrail(s[i + 2]))
                break;
            // Four bits come from the lead and six from each trailing byte: E2 82 AC gives 0x2000,
            // 0x80 and 0x2C, which is U+20AC.
            out += static_cast<char16_t>(((lead & 15) << 12) | ((s[i + 1] & 63) << 6) | (s[i + 2] & 63));
            i += 3;
        } else {
            if (i + 1 >= length || !isTrail(s[i + 1]))
                break;
            out += static_cast<char16_t>(((lead & 31) << 6) | (s[i + 1] & 63));
            i += 2;
        }
    }
    return out;
}

std::u16string a_toWide(std::string_view text, unsigned codePage, unsigned flags)
{
    // The flags have no effect for this page, as each of its bytes has a table entry or is ASCII.
    if (codePage == A_CP_1251)
        return a_cp1251ToWide(text);
    if (!IsUtf8CodePage(codePage))
        return u"";
    std::u16string out;
    // With A_MB_ERR_INVALID_CHARS a single ill-formed byte empties the whole result; without it
    // the byte turns into U+FFFD and the rest is kept.
    if (!DecodeUtf8(text, (flags & A_MB_ERR_INVALID_CHARS) != 0, out))
        return u"";
    return out;
}

std::string a_toNarrow(std::u16string_view text, unsigned codePage, unsigned /*flags*/)
{
    if (codePage == A_CP_1251)
        return a_wideToCp1251(text);
    if (!IsUtf8CodePage(codePage))
        return "";
    return EncodeUtf8(text);
}

std::u16string a_cp1251ToWide(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Made unsigned first, because a negative char would take the ASCII branch or index
        // outside the table. Byte 0xC0 reads entry 64, which is U+0410.
        auto b = static_cast<unsigned char>(ch);
        out += b < 128 ? static_cast<char16_t>(b) : Cp1251High[b - 128];
    }
    return out;
}

std::string a_wideToCp1251(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (c < 128) {
            out += static_cast<char>(c);
            continue;
        }
        // Stands for units that the page lacks. The loop works by unit, so a surrogate pair
        // becomes two question marks.
        char mapped = '?';
        // Searches the same table backwards, so both directions agree: U+FFFD is entry 24 and
        // returns to byte 0x98.
        for (size_t i = 0; i < 128; ++i) {
            if (Cp1251High[i] == c) {
                mapped = static_cast<char>(128 + i);
                break;
            }
        }
        out += mapped;
    }
    return out;
}
