#pragma once

#include <cstdint>
#include <string>

namespace kora::KrData::FloatTrimmer {

/// Appends `value` with at most `digits` decimals and no trailing zeros.
///
/// What is rounded is the shortest decimal number that stands for `value`, and a tie goes toward plus
/// infinity: 12.345 gives 12.35, and -12.345 gives -12.34. Beyond ten digits before the mark, each
/// further one moves the rounding one place to the right, and the surplus is cut off.
///
/// Magnitudes below 1e-4 and from 1e16 on are written unrounded, in exponent form. What is no number
/// is "nan", "inf" or "-inf".
void double2str(double value, std::string& text, char mark, std::uint32_t digits);

} // namespace kora::KrData::FloatTrimmer
