#pragma once

#include <cstdint>
#include <string>

namespace kora::KrData::FloatTrimmer {

/// Appends `value` with at most `digits` decimals, at most 16 significant digits and no trailing zeros.
///
/// What is rounded is the shortest decimal number that stands for `value`, and a tie goes toward plus
/// infinity: 12.345 gives 12.35, and -12.345 gives -12.34. Where `digits` decimals would make more than
/// 16 significant digits, the number is rounded to 16 in the same way: 1000000000000000.5 gives
/// 1000000000000001 with any `digits`.
///
/// Magnitudes below 1e-4 and from 1e16 on are written in exponent form with 16 significant digits, as
/// by "%.16g", and not rounded to `digits`. What is no number is "nan", "inf" or "-inf".
void double2str(double value, std::string& text, char mark, std::uint32_t digits);

} // namespace kora::KrData::FloatTrimmer
