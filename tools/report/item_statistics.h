#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace ct::tool {

// Classical item analysis of one question over the attempts at one test: `right[i]` is 1 when
// attempt i answered it right, `totals[i]` that attempt's points (the question included).

// The share of attempts that got it right; nothing without attempts.
std::optional<double> facility(const std::vector<std::uint8_t>& right);

// The point-biserial correlation of the question with the points,
//   r = (Mp - Mq) / St * sqrt(p q),
// Mp and Mq the mean points of those who got it right and wrong, St the standard deviation of
// all points (of the population, divided by n), p the facility and q = 1 - p. Nothing when it is
// not defined: everyone right, everyone wrong, or all points equal.
std::optional<double> point_biserial(const std::vector<std::uint8_t>& right,
                                     const std::vector<double>& totals);

// The upper and lower groups' shares of right answers apart: the attempts ranked by points, the
// top and the bottom round(fraction * n) of them (ties ranked in the order given), D = p_upper -
// p_lower. Kelley's 27 % is the usual fraction. Nothing when the groups would be empty.
inline constexpr double kKelleyFraction = 0.27;
std::optional<double> upper_lower_difference(const std::vector<std::uint8_t>& right,
                                             const std::vector<double>& totals,
                                             double fraction = kKelleyFraction);

// The middle value (the mean of the two middle ones for an even count); nothing when empty.
template <typename Number>
std::optional<double> median(std::vector<Number> values) {
    if (values.empty()) return std::nullopt;
    const std::size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + middle, values.end());
    const double high = values[middle];
    if (values.size() % 2 == 1) return high;
    const double low = *std::max_element(values.begin(), values.begin() + middle);
    return (low + high) / 2;
}

// The questions a teacher should look at.
inline constexpr double kNearZeroDiscrimination = 0.1;  // below it a question hardly tells apart
inline constexpr double kTooEasy = 0.95;
inline constexpr double kTooHard = 0.2;

}  // namespace ct::tool
