#pragma once

#include "layout/twips.h"

// The student's name dialog's layout, in twips.
namespace ct::layout::student_name {

inline constexpr int kWidth = 5400;
inline constexpr int kHeight = 2160;

inline constexpr Box kPrompt{105, 105, 5190, 705};   // Label1
inline constexpr Box kName{105, 915, 5190, 435};     // Text1
inline constexpr Box kStart{1680, 1515, 1800, 435};  // Command1
inline constexpr Box kLeave{3570, 1515, 1725, 435};  // Command2

}  // namespace ct::layout::student_name
