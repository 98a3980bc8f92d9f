#pragma once

#include "layout/twips.h"

// The instructions window's layout, in twips.
namespace ct::layout::frminc {

inline constexpr int kWidth = 5385;
inline constexpr int kHeight = 5040;

inline constexpr Box kInstructions{105, 105, 5160, 3165};  // Text1
inline constexpr Box kNote{105, 3255, 5160, 855};          // Text3
inline constexpr Box kCredits{105, 4095, 5160, 750};       // Text2

}  // namespace ct::layout::frminc
