/*
 * Starts an outside program with a vetted link as its argument and collects the child's exit
 * status in the background. Open first asks Refusal, then spawns the child, counts it in Children
 * and leaves the waiting to a detached thread. WaitForChildren and running read that same count
 * under its mutex.
 */
#include "engine/services/XdgLinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/services/WebRequest.h"

extern char** environ;

namespace engine {

// Held through a shared_ptr, since a detached reaper may still lower the count after the opener is
// gone. The mutex guards running.
struct XdgLinkOpener::Children {
    std::mutex mutex;
    std::condition_variable done;
    int running = 0;
};

namespace {

// The scheme as it may be logged: at most 32 characters, nothing unprintable.
std::string PrintableScheme(std::string_view url) {
    auto colon = url.find(':');
    std::string_view scheme = colon == std::string_view::npos ? url : url.substr(0, colon);
    std::string out(scheme.substr(0, 32));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

}  // namespace

XdgLinkOpener::XdgLinkOpener(std::string program)
    : program_(std::move(program)), children_(std::make_shared<Children>()) {}

XdgLinkOpener::~XdgLinkOpener() = default;  // the reaper threads keep the shared state alive

std::string XdgLinkOpener::Refusal(std::string_view url) {
    // The cast matters: where char is signed, the bytes of UTF-8 text are negative and would count
    // as control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return "refused to open a link holding control characters";
    std::string scheme = WebRequest::SchemeOf(url);
    if (scheme.empty() || url.find(':') == std::string_view::npos)
        return "refused to open a link without a scheme; only http and https links are opened";
    if (scheme != "http" && scheme != "https")
        return "refused to open a link with the scheme \"" + PrintableScheme(url) +
               "\"; only http and https links are opened";
    std::string_view rest = url.substr(scheme.size() + 1);
    if (!rest.starts_with("//") || rest.size() == 2 || rest[2] == '/' || rest[2] == '?' ||
        rest[2] == '#')
        return "refused to open a " + scheme + " link without a host";
    return {};
}

bool XdgLinkOpener::Open(std::string_view url) {
    if (std::string why = Refusal(url); !why.empty()) {
        Log::Warning(why);
        return false;
    }
    std::string link(url);
    std::vector<char*> argv{program_.data(), link.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so the message is made from rc and not from
    // errno.
    int rc = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log::Warningf("cannot start {} to open {}: {}", program_, WebRequest::MaskedUrl(url),
                      std::strerror(rc));
        return false;
    }
    {
        // Counted before the reaper exists, so the count cannot drop below zero.
        std::lock_guard<std::mutex> lock(children_->mutex);
        children_->running++;
    }
    auto reap = [pid](std::shared_ptr<Children> children) {
        int status = 0;
        // A signal may interrupt waitpid, which is then repeated; another error ends the loop too,
        // so the count still goes down.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        {
            std::lock_guard<std::mutex> lock(children->mutex);
            children->running--;
        }
        children->done.notify_all();
    };
    try {
        std::thread(reap, children_).detach();
    } catch (const std::system_error&) {
        // No thread for the reaper: wait here instead (the opener program returns quickly).
        reap(children_);
    }
    Log::Infof("opened {} with {}", WebRequest::MaskedUrl(url), program_);
    return true;
}

bool XdgLinkOpener::WaitForChildren(double timeoutSeconds) {
    std::unique_lock<std::mutex> lock(children_->mutex);
    // The predicate is tested before waiting, so with no child running this returns true at once.
    return children_->done.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                    [this] { return children_->running == 0; });
}

int XdgLinkOpener::running() const {
    std::lock_guard<std::mutex> lock(children_->mutex);
    return children_->running;
}

}  // namespace engine
