#pragma once
#include <limits>
#include <type_traits>

// A float from a file or a save as an integer without undefined behaviour:
// truncated toward zero and held to the type's range; not a number gives 0.
template <typename T>
constexpr T a_saturate(float value)
{
    static_assert(std::is_integral_v<T>);
    if (value != value)
        return T(0);
    // The limits as floats round up to the next power of two: both ends are
    // compared inclusively so that no value past them is converted.
    if (value <= static_cast<float>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (value >= static_cast<float>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}
