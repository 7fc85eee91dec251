#pragma once
#include "umbr/util/aRect.h"
#include "umbr/util/aVec2.h"

#include <cstdint>
#include <string_view>
#include <utility>

// Text-to-number helpers: parse from the start of the text, ignore the rest.
int32_t a_toInt(std::string_view text);
float a_toFloat(std::string_view text);
bool a_toBool(std::string_view text);
uint32_t a_scanHex(std::string_view text);
std::pair<int32_t, int32_t> a_toIntPair(std::string_view text);
aRect a_toRect(std::string_view text);
aVec2 a_toFloatPair(std::string_view text);
