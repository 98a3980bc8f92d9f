#pragma once

#include "twips.h"

// The instructions window's layout, in twips.
namespace frminc_layout {

inline constexpr int kWidth = 5385;
inline constexpr int kHeight = 5040;

inline constexpr twips::Box kInstructions{105, 105, 5160, 3165};  // Text1
inline constexpr twips::Box kNote{105, 3255, 5160, 855};          // Text3
inline constexpr twips::Box kCredits{105, 4095, 5160, 750};       // Text2

}  // namespace frminc_layout
