#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/workplace.h"

namespace ct {

// Where the trainer finds tests/ and testback/ when it starts:
//   the working folder, when it holds either of them (a shortcut's «Рабочая папка», a command
//   prompt there);
//   else the program's own folder, when that holds either (the unpacked zip's ctprep.exe started
//   from anywhere);
//   else the working folder still, and a message that says where it looked and what to do.
// Two options of a shortcut change that:
//   --own-folder     this user's own folder (kept apart for every user of a shared computer),
//                    with the samples beside the program copied into it while it has none; the
//                    installed program's menu entry starts so, as the Linux one does;
//   --tests=FOLDER   the tests from FOLDER (a class's shared folder), the rest from the place
//                    found as above. A relative FOLDER is taken from that place.
inline constexpr std::string_view kOwnFolderOption = "--own-folder";
inline constexpr std::string_view kTestsOption = "--tests";

struct StartFolders {
    std::filesystem::path working;  // the current folder
    std::filesystem::path program;  // the folder that holds the program
    std::filesystem::path own;      // this user's own folder for the trainer
};

struct StartPlace {
    Workplace place;
    std::string problem;  // what to tell the user at start, in Russian; empty when all is found
};

StartPlace choose_start_place(const std::vector<std::string>& arguments,
                              const StartFolders& folders);

}  // namespace ct
