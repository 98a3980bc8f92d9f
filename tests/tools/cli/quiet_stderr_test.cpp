// The tool speaks on stderr only of what the teacher did: Qt, which it starts to decode pictures
// and to measure text, says nothing there, and it runs without a display whatever the
// environment names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/tools/tool_fixture.h"

namespace ct::tool::testing {
namespace {

// Sets or clears an environment variable for the life of the object.
class Environment {
  public:
    Environment(const char* name, const char* value) : m_name(name) {
        if (const char* was = std::getenv(name)) m_was = was;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~Environment() {
        if (m_was) {
            setenv(m_name, m_was->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

  private:
    const char* m_name;
    std::optional<std::string> m_was;
};

TEST(QuietStderr, CheckWithoutADisplayOrARuntimeFolderSaysNothingThere) {
    TempFolder folder;
    const GoodTest t = good_test();
    check_written(folder, t.bytes(), t.inc_bytes());
    const Environment runtime("XDG_RUNTIME_DIR", nullptr);
    const Environment display("DISPLAY", nullptr);
    const Environment wayland("WAYLAND_DISPLAY", nullptr);
    // A platform that needs a display: the tool takes the offscreen one all the same.
    const Environment platform("QT_QPA_PLATFORM", "xcb");
    const Outcome r = run_tool("check t.txt", ct::test::Capture::Errors, folder.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace ct::tool::testing
