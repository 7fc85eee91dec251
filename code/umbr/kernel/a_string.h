#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Text helpers. Narrow text is UTF-8 (file names, keys, ids); wide text is
// UTF-16 (what is displayed).

// strtoul base 10 / base 16 with a 32-bit unsigned long: leading white space
// and a sign are accepted, the scan stops at the first other character, an
// out-of-range magnitude gives 0xFFFFFFFF, no digits give 0.
uint32_t a_toUInt(std::string_view text);
uint32_t a_hexToUInt(std::string_view text);

// What strtol and strtoul read at the start of a text: white space, a sign, a
// "0x" prefix (base 16, or base 0, where a leading "0" also means octal) and
// digits. The magnitude stops growing just past 32 bits, so that callers clamp
// or saturate as their C function does with a 32-bit long.
struct aIntegerScan {
    size_t used = 0; // characters read; 0 when there is no digit
    bool negative = false;
    uint64_t magnitude = 0; // at most 2^32
};
aIntegerScan a_scanInteger(std::string_view text, int base);

// ASCII letters only, whatever the environment's locale says.
std::string a_toUpper(std::string_view text);
std::string a_toLower(std::string_view text);
// Simple Unicode lower-case mapping of every UTF-16 unit (a fixed table).
std::u16string a_toLowerW(std::u16string_view text);

std::string a_intToString(int32_t value);
std::string a_uintToString(uint32_t value);
std::u16string a_intToWString(int32_t value);
std::u16string a_uintToWString(uint32_t value);

// printf into a new text; "" when the result is empty or the format fails.
std::string a_format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same for wide formats. Conversions follow the wide printf family of the
// engine's platform: %s, %ls and %ws take const char16_t*, %S and %hs take
// const char* (UTF-8), %c takes a char16_t, %C and %hc a char; numbers as printf.
// %n and unknown conversions fail (result "").
std::u16string a_formatW(const char16_t* format, ...);
// True when a text that comes from data (a translation) holds exactly the
// conversions the caller passes arguments for, in order: one letter each of
// `conversions` ('d' also takes 'i'), with at most flags, a width and a
// precision of two digits each, and "%%" anywhere. Anything else is not to be
// used as a format.
bool a_isFormatFor(std::u16string_view text, std::string_view conversions);

// Appends the pieces of text between runs of delimiter characters; no empty piece.
void a_split(std::string_view text, std::string_view delimiters, std::vector<std::string>& pieces);
void a_splitW(std::u16string_view text, std::u16string_view delimiters, std::vector<std::u16string>& pieces);

// The engine's own UTF-8 reader: one- to three-byte sequences only; decoding stops
// (keeping what was read) at a missing continuation byte or a cut sequence.
std::u16string a_utf8ToWide(std::string_view text);
std::u16string a_utf8ToWide(const char* bytes, size_t length);

// Code page conversions. Code page 0 (the system code page) and 65001 are UTF-8
// here, 1251 is Windows-1251; any other code page gives "". With the flag
// A_MB_ERR_INVALID_CHARS, a_toWide gives "" for invalid input instead of
// replacing it with U+FFFD. a_toNarrow replaces what a code page cannot hold by
// its default character ("?" for 1251, U+FFFD for a lone surrogate in UTF-8).
constexpr unsigned A_CP_ACP = 0;
constexpr unsigned A_CP_1251 = 1251;
constexpr unsigned A_CP_UTF8 = 65001;
constexpr unsigned A_MB_ERR_INVALID_CHARS = 8;
std::u16string a_toWide(std::string_view text, unsigned codePage = A_CP_ACP, unsigned flags = 0);
std::string a_toNarrow(std::u16string_view text, unsigned codePage = A_CP_ACP, unsigned flags = 0);

// Windows-1251 through the built-in table; units the table lacks become "?".
std::u16string a_cp1251ToWide(std::string_view text);
std::string a_wideToCp1251(std::u16string_view text);
