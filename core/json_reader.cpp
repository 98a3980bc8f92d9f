#include "core/json_reader.h"

namespace ct {
namespace {

// Hands the reader's values on to a handler that takes its strings as std::string.
class Forward {
  public:
    explicit Forward(JsonEvents& events) : e(events) {}

    bool null() { return e.null(); }
    bool boolean(bool value) { return e.boolean(value); }
    bool number_integer(std::int64_t value) { return e.number_integer(value); }
    bool number_unsigned(std::uint64_t value) { return e.number_unsigned(value); }
    bool number_float(double value) { return e.number_float(value); }
    bool string(std::string_view value) { return e.string(m_text.assign(value)); }
    bool key(std::string_view name) { return e.key(m_text.assign(name)); }
    bool start_object() { return e.start_object(); }
    bool end_object() { return e.end_object(); }
    bool start_array() { return e.start_array(); }
    bool end_array() { return e.end_array(); }

  private:
    JsonEvents& e;
    std::string m_text;
};

}  // namespace

JsonStop read_json(std::string_view text, JsonEvents& events) {
    Forward forward(events);
    return read_json_with(text, forward);
}

}  // namespace ct
