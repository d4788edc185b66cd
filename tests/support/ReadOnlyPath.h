#pragma once
// A file or folder made read-only for one test, and a way to run code that the read-only
// permissions apply to. Root writes anywhere, so when the tests run as root the code runs in a
// child process as the user "nobody", who is given the test's temporary folder first.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <functional>
#include <string>

namespace testing_support {

class ReadOnlyPath {
public:
    // `top` is the test's own temporary folder (handed to "nobody" when running as root);
    // `path`, a file or folder inside it, becomes read-only until the end of the scope.
    ReadOnlyPath(const std::filesystem::path& top, std::filesystem::path path)
        : path_(std::move(path)), folder_(std::filesystem::is_directory(path_)) {
        if (geteuid() == 0) {
            Own(top);
            for (const auto& e : std::filesystem::recursive_directory_iterator(top))
                Own(e.path());
        }
        chmod(path_.c_str(), folder_ ? 0555 : 0444);
    }
    ~ReadOnlyPath() { chmod(path_.c_str(), folder_ ? 0755 : 0644); }
    ReadOnlyPath(const ReadOnlyPath&) = delete;
    ReadOnlyPath& operator=(const ReadOnlyPath&) = delete;

    // Runs `body` in a child process without root's rights and returns its text, or a line
    // saying how the child failed.
    static std::string Run(const std::function<std::string()>& body) {
        int fds[2];
        if (pipe(fds) != 0) return "pipe failed";
        pid_t pid = fork();
        if (pid < 0) return "fork failed";
        if (pid == 0) {
            close(fds[0]);
            std::string text;
            if (geteuid() == 0 &&
                (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
                text = "cannot become the user nobody";
            } else {
                try {
                    text = body();
                } catch (const std::exception& e) {
                    text = std::string("exception: ") + e.what();
                }
            }
            for (std::size_t done = 0; done < text.size();) {
                ssize_t n = write(fds[1], text.data() + done, text.size() - done);
                if (n <= 0) break;
                done += static_cast<std::size_t>(n);
            }
            _exit(0);
        }
        close(fds[1]);
        std::string text;
        char buf[4096];
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
            text.append(buf, static_cast<std::size_t>(n));
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            text += "\nthe child process failed, status " + std::to_string(status);
        return text;
    }

private:
    static constexpr uid_t kNobody = 65534;
    static void Own(const std::filesystem::path& p) {
        if (lchown(p.c_str(), kNobody, kNobody) != 0) {
            // Left as it is: the child then fails to read, and the test says so.
        }
    }

    std::filesystem::path path_;
    bool folder_;
};

}  // namespace testing_support
