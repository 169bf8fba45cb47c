// The fixed numbers of the hourly MUF model and of the great-circle
// computation. Each is the single with the given bit pattern: several are
// deliberately one step away from the single nearest to their decimal, and
// the figures the program prints depend on those exact bits.
#pragma once

#include <bit>
#include <cstdint>

#include "numeric/arith.h"

namespace quorvex::mufConstant {

constexpr Single single(std::uint32_t bits) { return std::bit_cast<Single>(bits); }

// The quarter turn added by arcCos: 3.62e-6 above pi/2, so every arc cosine
// comes out about that much larger.
inline constexpr Single quarterTurn = single(0x3FC90FF9);        // 1.5708
// Keeps the root in arcCos positive at +-1; the great circle adds it to
// keep its divisors away from zero. It is 1 / 2^50, exact.
inline constexpr Extended tinyOffset = 0x1p-50L;

inline constexpr Single hopsPerRadian = single(0x3FCB851F);      // 1.59
inline constexpr Single half = single(0x3F000000);               // 0.5
inline constexpr Single pointStepBase = single(0x3F7FF972);      // 0.9999
inline constexpr Single startingMuf = single(0x42C80000);        // 100
inline constexpr Single daysPerMonth = single(0x41F33333);       // 30.4
inline constexpr Single radiansPerDay = single(0x3C8CE704);      // 0.0172
inline constexpr Single largestDeclination = single(0x3ED16873); // 0.409
inline constexpr Single hoursPerRadian = single(0x40747AE1);     // 3.82
inline constexpr Single noonSecondHarmonic = single(0x3F99999A); // 1.2
inline constexpr Single noonCorrectionScale = single(0x3E051EB8);// 0.13
inline constexpr Single thresholdSine = single(0xBE851EB8);      // -0.26
inline constexpr Single dayLengthOffset = single(0x3A83126E);    // 0.0009999999
inline constexpr Single hoursPerHourAngle = single(0x40F47645);  // 7.639437, 24/pi
inline constexpr Single timeConstantExponent = single(0x4119999B); // 9.600001
inline constexpr Single largestTimeConstant = single(0x411B3333);  // 9.7
inline constexpr Single tenth = single(0x3DCCCCCD);              // 0.1
inline constexpr Single obliquityScale = single(0x40200000);     // 2.5

// Miles per degree of half the central angle: 69 miles per degree of arc.
inline constexpr Extended milesPerHalfDegree = 138;

}  // namespace quorvex::mufConstant
