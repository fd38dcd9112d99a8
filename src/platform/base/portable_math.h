#pragma once
// Trigonometry that gives the same bits on every platform the game is built for. The C
// libraries' single-precision functions (sinf, cosf, tanf) differ in their last bit between
// the desktop's C library and the browser build's for about one input in a hundred (tanf) to
// one in a thousand (sinf), and one such bit in a racket's turn is enough for a long run of
// the bots to play other points. Their double-precision functions agree (22 million inputs
// compared), so a float goes through double and is rounded once. Doubles pass unchanged.
#include <cmath>
#include <type_traits>

namespace rf::portable {

template <class T>
T sin(T x) { if constexpr (std::is_same_v<T, float>) return float(std::sin(double(x))); else return std::sin(x); }
template <class T>
T cos(T x) { if constexpr (std::is_same_v<T, float>) return float(std::cos(double(x))); else return std::cos(x); }
template <class T>
T tan(T x) { if constexpr (std::is_same_v<T, float>) return float(std::tan(double(x))); else return std::tan(x); }
template <class T>
T asin(T x) { if constexpr (std::is_same_v<T, float>) return float(std::asin(double(x))); else return std::asin(x); }
template <class T>
T acos(T x) { if constexpr (std::is_same_v<T, float>) return float(std::acos(double(x))); else return std::acos(x); }
template <class T>
T atan2(T y, T x) {
    if constexpr (std::is_same_v<T, float>) return float(std::atan2(double(y), double(x)));
    else return std::atan2(y, x);
}

}  // namespace rf::portable
