#include "tests/support/other_user.h"

#include <cstdlib>

#ifdef __linux__
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace ct::test {

#ifdef __linux__

namespace {

bool run_quietly(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

std::optional<unsigned> local_group(const std::string& name, std::string& why) {
    if (::geteuid() != 0) {
        why = "only root can make and become other users";
        return std::nullopt;
    }
    if (!::getgrnam(name.c_str()) && !run_quietly("groupadd --system " + name)) {
        why = "groupadd could not make the group " + name;
        return std::nullopt;
    }
    const group* g = ::getgrnam(name.c_str());
    if (!g) {
        why = "no group " + name;
        return std::nullopt;
    }
    return g->gr_gid;
}

std::optional<LocalUser> local_user(const std::string& name, const std::string& group,
                                    std::string& why) {
    if (::geteuid() != 0) {
        why = "only root can make and become other users";
        return std::nullopt;
    }
    if (!group.empty() && !local_group(group, why)) return std::nullopt;
    if (!::getpwnam(name.c_str()) &&
        !run_quietly("useradd --system --no-create-home --shell /usr/sbin/nologin " + name)) {
        why = "useradd could not make the user " + name;
        return std::nullopt;
    }
    if (!group.empty() && !run_quietly("usermod -a -G " + group + " " + name)) {
        why = "usermod could not put " + name + " into " + group;
        return std::nullopt;
    }
    const passwd* p = ::getpwnam(name.c_str());
    if (!p) {
        why = "no user " + name;
        return std::nullopt;
    }
    return LocalUser{name, p->pw_uid, p->pw_gid};
}

int as_user(const LocalUser& user, const std::function<int()>& act) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (::initgroups(user.name.c_str(), user.gid) != 0 || ::setgid(user.gid) != 0 ||
            ::setuid(user.uid) != 0 || ::setuid(0) == 0)
            ::_exit(255);
        ::_exit(act() & 0xFF);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

PassableFolder::PassableFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "ctprep-room-XXXXXX").string();
    if (::mkdtemp(name.data())) {
        m_path = name;
        std::filesystem::permissions(m_path, std::filesystem::perms(0711));
    }
}

#else

std::optional<unsigned> local_group(const std::string&, std::string& why) {
    why = "no other user can be made and become by a test on this system";
    return std::nullopt;
}

std::optional<LocalUser> local_user(const std::string&, const std::string&, std::string& why) {
    why = "no other user can be made and become by a test on this system";
    return std::nullopt;
}

int as_user(const LocalUser&, const std::function<int()>&) { return -1; }

PassableFolder::PassableFolder() {}

#endif

PassableFolder::~PassableFolder() {
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
}

}  // namespace ct::test
