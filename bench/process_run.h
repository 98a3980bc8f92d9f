#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A whole process run once: the time to its exit, its peak resident memory and the bytes it
// printed on its standard output and error together.
struct Exit {
    double ns = 0;
    double peak_bytes = 0;
    double printed = 0;
};

// Runs `program` with `args` in `folder`; nothing when it did not exit by itself.
std::optional<Exit> run_process(const std::string& program, const std::filesystem::path& folder,
                                std::vector<std::string> args);

double median(std::vector<double> v);
