#include "tools/report/item_statistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace ct::tool {

std::optional<double> facility(const std::vector<std::uint8_t>& right) {
    if (right.empty()) return std::nullopt;
    const auto count = std::count_if(right.begin(), right.end(), [](auto r) { return r != 0; });
    return static_cast<double>(count) / static_cast<double>(right.size());
}

std::optional<double> point_biserial(const std::vector<std::uint8_t>& right,
                                     const std::vector<double>& totals) {
    const std::size_t n = std::min(right.size(), totals.size());
    if (n == 0) return std::nullopt;
    double sum = 0, sum_right = 0;
    std::size_t count_right = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sum += totals[i];
        if (right[i]) sum_right += totals[i], ++count_right;
    }
    if (count_right == 0 || count_right == n) return std::nullopt;
    const double mean = sum / static_cast<double>(n);
    double squares = 0;
    for (std::size_t i = 0; i < n; ++i) squares += (totals[i] - mean) * (totals[i] - mean);
    const double deviation = std::sqrt(squares / static_cast<double>(n));
    // A spread that is rounding alone is no spread.
    if (!(deviation > 1e-9)) return std::nullopt;
    const double p = static_cast<double>(count_right) / static_cast<double>(n);
    const double mean_right = sum_right / static_cast<double>(count_right);
    const double mean_wrong = (sum - sum_right) / static_cast<double>(n - count_right);
    return (mean_right - mean_wrong) / deviation * std::sqrt(p * (1 - p));
}

std::optional<double> item_rest(const std::vector<std::uint8_t>& right,
                                const std::vector<double>& totals) {
    std::vector<double> rest(std::min(right.size(), totals.size()));
    for (std::size_t i = 0; i < rest.size(); ++i) rest[i] = totals[i] - (right[i] ? 1 : 0);
    return point_biserial(right, rest);
}

std::optional<ExtremeGroups> extreme_groups(const std::vector<double>& totals, double fraction) {
    const std::size_t n = totals.size();
    const auto g = static_cast<std::size_t>(std::lround(fraction * static_cast<double>(n)));
    if (g == 0 || 2 * g > n) return std::nullopt;
    std::vector<double> sorted = totals;
    std::nth_element(sorted.begin(), sorted.begin() + (g - 1), sorted.end(), std::greater<>());
    const double upper_edge = sorted[g - 1];
    std::nth_element(sorted.begin(), sorted.begin() + (g - 1), sorted.end());
    const double lower_edge = sorted[g - 1];
    if (!(upper_edge > lower_edge)) return std::nullopt;
    ExtremeGroups groups;
    groups.size = static_cast<double>(g);
    groups.member.resize(n, ExtremeGroups::kNone);
    std::size_t above = 0, at_upper = 0, below = 0, at_lower = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = totals[i];
        if (t > upper_edge) {
            groups.member[i] = ExtremeGroups::kUpper, ++above;
        } else if (t == upper_edge) {
            groups.member[i] = ExtremeGroups::kUpperTied, ++at_upper;
        } else if (t < lower_edge) {
            groups.member[i] = ExtremeGroups::kLower, ++below;
        } else if (t == lower_edge) {
            groups.member[i] = ExtremeGroups::kLowerTied, ++at_lower;
        }
    }
    groups.upper_tie_weight = static_cast<double>(g - above) / static_cast<double>(at_upper);
    groups.lower_tie_weight = static_cast<double>(g - below) / static_cast<double>(at_lower);
    return groups;
}

std::optional<double> upper_lower_difference(const std::vector<std::uint8_t>& right,
                                             const std::vector<double>& totals, double fraction) {
    if (right.size() != totals.size()) return std::nullopt;
    const auto groups = extreme_groups(totals, fraction);
    if (!groups) return std::nullopt;
    const auto [upper, lower] = groups->shares([&](std::size_t i) { return right[i] != 0; });
    return upper - lower;
}

std::optional<double> median_seconds(const std::vector<std::uint16_t>& seconds) {
    // Below this, a partial sort is sooner than clearing the counts.
    constexpr std::size_t kCounted = 4096;
    if (seconds.size() < kCounted) return median(seconds);
    std::vector<std::uint32_t> counts(std::size_t{1} << 16);
    for (const auto s : seconds) ++counts[s];
    // The values at places middle - 1 and middle of the sorted list.
    const std::size_t middle = seconds.size() / 2;
    std::size_t below = 0;
    std::optional<double> low;
    for (std::size_t value = 0;; ++value) {
        below += counts[value];
        if (!low && below >= middle) low = static_cast<double>(value);
        if (below > middle) {
            const double high = static_cast<double>(value);
            return seconds.size() % 2 == 1 ? high : (*low + high) / 2;
        }
    }
}

std::optional<double> kr20(const std::vector<double>& facilities, double variance) {
    const double k = static_cast<double>(facilities.size());
    if (k < 2 || !(variance > 1e-9)) return std::nullopt;
    double pq = 0;
    for (double p : facilities) pq += p * (1 - p);
    return k / (k - 1) * (1 - pq / variance);
}

std::optional<double> standard_error_of_measurement(double deviation,
                                                    std::optional<double> reliability) {
    if (!reliability || *reliability < 0 || *reliability > 1) return std::nullopt;
    return deviation * std::sqrt(1 - *reliability);
}

TestFigures test_figures(const std::vector<double>& totals, const std::vector<double>& facilities) {
    TestFigures f;
    f.attempts = totals.size();
    if (totals.empty()) return f;
    const double n = static_cast<double>(totals.size());
    const double mean = std::accumulate(totals.begin(), totals.end(), 0.0) / n;
    double squares = 0;
    for (double t : totals) squares += (t - mean) * (t - mean);
    const double variance = squares / n;
    f.mean = mean;
    f.median = median(totals);
    f.deviation = std::sqrt(variance);
    f.lowest = *std::min_element(totals.begin(), totals.end());
    f.highest = *std::max_element(totals.begin(), totals.end());
    f.kr20 = kr20(facilities, variance);
    f.sem = standard_error_of_measurement(*f.deviation, f.kr20);
    return f;
}

}  // namespace ct::tool
