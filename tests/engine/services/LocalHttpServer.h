#pragma once
// A web server on 127.0.0.1 (a free port) for the tests of web requests. Register handlers on
// server(), then Start(); the destructor releases sleeping handlers and stops it.
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <httplib.h>

namespace testing_support {

class LocalHttpServer {
public:
    LocalHttpServer() {
        server_.set_read_timeout(1, 0);
        server_.set_keep_alive_timeout(1);
    }
    ~LocalHttpServer() {
        released_ = true;
        if (!thread_.joinable()) return;
        // stop() only works once the accept loop runs (bounded wait).
        for (int i = 0; i < 400 && !server_.is_running(); i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        server_.stop();
        thread_.join();
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& server() { return server_; }
    // Binds a free port and serves on a thread; false when no port could be bound.
    bool Start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        return true;
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // For handlers that stall: sleeps until the test ends (or maxSeconds).
    void SleepUntilReleased(double maxSeconds) const {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
        while (!released_ && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> released_{false};
};

}  // namespace testing_support
