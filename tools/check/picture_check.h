#pragma once

#include <filesystem>
#include <string>

namespace ct::tool {

// What the trainer makes of a picture file: why it would not show it (empty when it would), and
// the picture's size in pixels when the file tells it (0 × 0 otherwise).
struct PictureLook {
    std::string refusal;
    int width = 0;
    int height = 0;
};

PictureLook look_at_picture(const std::filesystem::path& path);

}  // namespace ct::tool
