#pragma once
// The game program run as a child process, its standard error read line by line as the run
// goes (the game's log writes every line there as it happens), its standard output dropped.
// The destructor kills and reaps a run that is still going.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

class GameProcess {
public:
    // Starts `program` with `args`; started() is false (and error() says why) when it cannot.
    GameProcess(const std::string& program, const std::vector<std::string>& args) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            error_ = "pipe failed";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> words{program};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        const int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        fd_ = fds[0];
        start_ = Clock::now();
        if (rc != 0) {
            error_ = "cannot start " + program;
            pid_ = -1;
        }
    }
    ~GameProcess() {
        if (pid_ > 0 && !status_) {
            kill(pid_, SIGKILL);
            Wait();
        }
        if (fd_ >= 0) close(fd_);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // Standard error has been read to its end (the run closed it, or ended).
    bool streamEnded() const { return eof_; }
    const std::string& error() const { return error_; }
    // Seconds since the start.
    double Elapsed() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

    // The next whole line of standard error, waiting until `deadline` (seconds since the
    // start); nothing at the end of the stream or when the deadline passes first.
    std::optional<std::string> NextLine(double deadline) {
        for (;;) {
            if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
                std::string line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return line;
            }
            if (eof_) return std::nullopt;
            const double left = deadline - Elapsed();
            if (left <= 0) return std::nullopt;
            pollfd p{fd_, POLLIN, 0};
            const int ms = static_cast<int>(left * 1000.0) + 1;
            if (poll(&p, 1, ms) <= 0) continue;
            char chunk[4096];
            const ssize_t n = read(fd_, chunk, sizeof chunk);
            if (n <= 0)
                eof_ = true;
            else
                buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    // SIGKILL, then the exit status.
    int Kill() {
        if (pid_ > 0 && !status_) kill(pid_, SIGKILL);
        return Wait();
    }
    // Waits for the end of the run; its raw wait status.
    int Wait() {
        if (status_) return *status_;
        int status = 0;
        if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_) status_ = status;
        return status_.value_or(-1);
    }

private:
    using Clock = std::chrono::steady_clock;
    pid_t pid_ = -1;
    int fd_ = -1;
    Clock::time_point start_;
    std::string buffer_;
    bool eof_ = false;
    std::optional<int> status_;
    std::string error_;
};

}  // namespace testing_support
