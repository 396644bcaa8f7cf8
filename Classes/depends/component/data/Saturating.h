#pragma once
/// Arithmetic on saved whole numbers (coin and heart totals, counters, times). A save can hold any value,
/// also one that a person wrote in, so a sum stops at the type's largest or smallest value instead of
/// overflowing: earning more than the largest total keeps the largest, spending below the smallest keeps
/// the smallest.
#include <limits>
#include <type_traits>

template <class T> constexpr T saturatingAdd(T a, T b) {
    static_assert(std::is_integral_v<T> && std::is_signed_v<T>);
    T sum;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <class T> constexpr T saturatingSub(T a, T b) {
    static_assert(std::is_integral_v<T> && std::is_signed_v<T>);
    T difference;
    if (!__builtin_sub_overflow(a, b, &difference))
        return difference;
    return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}
