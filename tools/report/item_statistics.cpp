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
    if (!(deviation > 0)) return std::nullopt;
    const double p = static_cast<double>(count_right) / static_cast<double>(n);
    const double mean_right = sum_right / static_cast<double>(count_right);
    const double mean_wrong = (sum - sum_right) / static_cast<double>(n - count_right);
    return (mean_right - mean_wrong) / deviation * std::sqrt(p * (1 - p));
}

std::optional<double> upper_lower_difference(const std::vector<std::uint8_t>& right,
                                             const std::vector<double>& totals, double fraction) {
    const std::size_t n = std::min(right.size(), totals.size());
    const auto group = static_cast<std::size_t>(std::lround(fraction * static_cast<double>(n)));
    if (group == 0 || 2 * group > n) return std::nullopt;
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return totals[a] > totals[b]; });
    std::size_t upper = 0, lower = 0;
    for (std::size_t i = 0; i < group; ++i) {
        upper += right[order[i]] != 0;
        lower += right[order[n - 1 - i]] != 0;
    }
    return (static_cast<double>(upper) - static_cast<double>(lower)) / static_cast<double>(group);
}

}  // namespace ct::tool
