#pragma once

// Other local users, for what a classmate can do in a shared folder: real accounts of this
// system, made once when missing. Only root on Linux can make and become them; elsewhere there
// are none, and the tests that need them say so when they skip.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace ct::test {

struct LocalUser {
    std::string name;
    unsigned uid = 0;
    unsigned gid = 0;  // the user's own group
};

// The user `name` (made when missing), a member of the group `group` too when one is named
// (made when missing). Nothing when no such user can be had here, with the reason in `why`.
std::optional<LocalUser> local_user(const std::string& name, const std::string& group,
                                    std::string& why);

// The id of the group `name`, made when missing; nothing when it cannot be had.
std::optional<unsigned> local_group(const std::string& name, std::string& why);

// Runs `act` in a child process that is `user` alone (its own groups, no privilege left) and
// gives what `act` returned (0..255), or -1 when the child could not become the user.
int as_user(const LocalUser& user, const std::function<int()>& act);

// A new folder under the system's temporary folder that every user may pass through but not
// list (0711), removed with what it holds at the end.
class PassableFolder {
  public:
    PassableFolder();
    ~PassableFolder();
    PassableFolder(const PassableFolder&) = delete;
    PassableFolder& operator=(const PassableFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

}  // namespace ct::test
