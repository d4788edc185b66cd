// The log file as the record of a run that may be killed at any moment: a line is in the file
// before anything else can see it.
#include "engine/base/Log.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A tool (or a test) that follows the game's standard error kills the game the moment a line
// shows there: the line must already be in the log file. Standard error is made a full pipe,
// so the line's write there blocks; meanwhile the file must hold it.
TEST(LogTest, ALineIsInTheFileBeforeItReachesStandardError) {
    testing_support::TempDir dir;
    const std::filesystem::path file = dir / "frostfire.log";
    ASSERT_TRUE(engine::Log::OpenFile(file));

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    fcntl(fds[1], F_SETPIPE_SZ, 4096);
    fcntl(fds[1], F_SETFL, O_NONBLOCK);
    const std::string filler(4096, '.');
    while (write(fds[1], filler.data(), filler.size()) > 0) {
    }
    while (write(fds[1], filler.data(), 1) > 0) {
    }
    fcntl(fds[1], F_SETFL, 0);
    std::fflush(stderr);
    const int savedStderr = dup(STDERR_FILENO);
    dup2(fds[1], STDERR_FILENO);

    std::thread writer([] { engine::Log::Info("Shown paid: Gold +100 (Gold 5300)"); });
    bool inFile = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!inFile && std::chrono::steady_clock::now() < until) {
        inFile = ReadAll(file).find("Shown paid: Gold +100 (Gold 5300)\n") != std::string::npos;
        if (!inFile) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Let the blocked write through, then put standard error back.
    char drain[4096];
    std::string seen;
    while (seen.find("Shown paid") == std::string::npos) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 2000) <= 0) break;
        const ssize_t n = read(fds[0], drain, sizeof drain);
        if (n <= 0) break;
        seen.append(drain, static_cast<std::size_t>(n));
    }
    writer.join();
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);
    close(fds[0]);
    close(fds[1]);
    engine::Log::CloseFile();

    EXPECT_TRUE(inFile) << "the line was on its way to standard error before it was in the file";
    EXPECT_NE(seen.find("Shown paid: Gold +100 (Gold 5300)\n"), std::string::npos);
}

}  // namespace
