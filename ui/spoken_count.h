#pragma once

#include <QString>

namespace ct::ui {

// A Russian noun's three forms after a number: 1 балл, 2 балла, 5 баллов.
struct Noun {
    const char* one;
    const char* few;
    const char* many;
};

inline constexpr Noun kPointsNoun{"балл", "балла", "баллов"};
inline constexpr Noun kMinutesNoun{"минута", "минуты", "минут"};
inline constexpr Noun kSecondsNoun{"секунда", "секунды", "секунд"};

// A number as it is spoken with its noun in agreement: "21 секунда", "24 секунды", "11 баллов".
// The number's text is kept as it is written; after a fraction ("1.5") the noun takes the form
// of "балла", as it does in Russian, and a sign does not change the form.
QString counted(const QString& number, const Noun& noun);
QString counted(long long number, const Noun& noun);

}  // namespace ct::ui
