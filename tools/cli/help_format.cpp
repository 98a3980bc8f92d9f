#include "tools/cli/help_format.h"

#include <charconv>

#include "core/utf8.h"

namespace ct::tool {

RussianHelp::RussianHelp() {
    label("Usage", "Использование");
    label("OPTIONS", "КЛЮЧИ");
    label("SUBCOMMAND", "КОМАНДА");
    label("Positionals", "Аргументы");
    label("REQUIRED", "(обязательно)");
}

std::string RussianHelp::make_option(const CLI::Option* opt, bool is_positional) const {
    const std::string name = "  " + make_option_name(opt, is_positional) + make_option_opts(opt);
    const std::string description = make_option_desc(opt);
    const std::size_t width = get_column_width();
    const std::size_t characters = utf8_length(name);
    std::string out = name;
    if (characters < width) {
        out.append(width - characters, ' ');
    } else if (!description.empty()) {
        out += "\n" + std::string(width, ' ');
    }
    return out + description + "\n";
}

CLI::Validator whole_number(int least, int most, const std::string& what) {
    const std::string told =
        what + " — целое число от " + std::to_string(least) + " до " + std::to_string(most);
    return CLI::Validator(
        [least, most, told](std::string& value) -> std::string {
            int n = 0;
            const char* end = value.data() + value.size();
            const auto [at, ec] = std::from_chars(value.data(), end, n);
            if (ec != std::errc() || at != end || n < least || n > most)
                return told + ", а не «" + value + "»";
            return "";
        },
        "");
}

}  // namespace ct::tool
