#pragma once

#include <algorithm>
#include <array>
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
// all points (of the population, divided by n), p the facility and q = 1 - p. The question's own
// point is in the total, which raises r most on short tests. Nothing when it is not defined:
// everyone right, everyone wrong, or all points equal.
std::optional<double> point_biserial(const std::vector<std::uint8_t>& right,
                                     const std::vector<double>& totals);

// The corrected item-rest correlation: the point-biserial against the points of the other
// questions (the total less this question's point), so that the question does not correlate
// with itself. The flags use this one.
std::optional<double> item_rest(const std::vector<std::uint8_t>& right,
                                const std::vector<double>& totals);

// The upper and the lower group of Kelley's 27 %: g = round(fraction * n) attempts each, by
// points. Attempts tied at a group's edge share its last places equally (each tied attempt
// counts tie_weight of an attempt), so no figure depends on the order the attempts came in.
// Nothing when a group would be empty or the two groups cannot be told apart (the points at the
// upper group's edge are those at the lower's, as when all points are equal).
inline constexpr double kKelleyFraction = 0.27;
struct ExtremeGroups {
    enum Member : std::uint8_t { kNone, kUpper, kUpperTied, kLower, kLowerTied };
    std::vector<Member> member;  // by attempt
    double size = 0;             // g
    double upper_tie_weight = 0, lower_tie_weight = 0;

    // The shares of the upper and the lower group of attempts counted by membership.
    std::pair<double, double> shares_of(const std::array<std::size_t, 5>& counts) const {
        return {(double(counts[kUpper]) + upper_tie_weight * double(counts[kUpperTied])) / size,
                (double(counts[kLower]) + lower_tie_weight * double(counts[kLowerTied])) / size};
    }
    // The shares of the upper and the lower group for which `has(i)` holds.
    template <typename Has>
    std::pair<double, double> shares(const Has& has) const {
        std::array<std::size_t, 5> counts{};
        for (std::size_t i = 0; i < member.size(); ++i) counts[member[i]] += has(i) ? 1 : 0;
        return shares_of(counts);
    }
};
std::optional<ExtremeGroups> extreme_groups(const std::vector<double>& totals,
                                            double fraction = kKelleyFraction);

// The upper and lower groups' shares of right answers apart, D = p_upper - p_lower, over the
// groups above.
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

// The same middle value of seconds, counted rather than partly sorted when there are many: a
// question of a hundred thousand attempts is one pass.
std::optional<double> median_seconds(const std::vector<std::uint16_t>& seconds);

// The test as a whole over its attempts' points. The standard deviation is the population's
// (divided by n), as KR-20's p q are.
struct TestFigures {
    std::size_t attempts = 0;
    std::optional<double> mean, median, deviation, lowest, highest;
    std::optional<double> kr20, sem;
};

// Kuder-Richardson formula 20 over K questions scored right or wrong,
//   KR-20 = K / (K - 1) * (1 - sum(p q) / s^2),
// p each question's facility, s^2 the population variance of the points; for such questions it
// equals Cronbach's alpha. Nothing with fewer than two questions or no spread of points.
std::optional<double> kr20(const std::vector<double>& facilities, double variance);

// The standard error of measurement, SEM = s * sqrt(1 - r): how far a student's points may lie
// from the true ones, in points. Nothing without a reliability between 0 and 1.
std::optional<double> standard_error_of_measurement(double deviation,
                                                    std::optional<double> reliability);

// Every figure of TestFigures from the points and the questions' facilities.
TestFigures test_figures(const std::vector<double>& totals, const std::vector<double>& facilities);

// The questions a teacher should look at, and the attempts below which no question is flagged:
// with fewer, a facility or a correlation tells about the few students, not the question.
inline constexpr double kNearZeroDiscrimination = 0.1;  // below it a question hardly tells apart
inline constexpr double kTooEasy = 0.95;
inline constexpr double kTooHard = 0.2;
inline constexpr std::size_t kFewestToJudge = 10;

}  // namespace ct::tool
