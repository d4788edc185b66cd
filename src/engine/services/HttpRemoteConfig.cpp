#include "engine/services/HttpRemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <mutex>
#include <system_error>

#include <curl/curl.h>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/services/Reachability.h"
#include "engine/services/RemoteConfigDocument.h"

namespace engine {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "http", "https", "file", ... in lower case; "" when the URL has no scheme.
std::string SchemeOf(std::string_view url) {
    auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    return Lower(url.substr(0, colon));
}

bool HasAuthority(std::string_view url, std::string_view scheme) {
    return url.substr(scheme.size()).starts_with("://");
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The local path of a file URL ("file:///a/b%20c" -> "/a/b c"), or "" when the URL names
// another host or no absolute path.
std::string FilePath(std::string_view url) {
    std::string_view rest = url.substr(std::string_view("file://").size());
    auto slash = rest.find('/');
    if (slash == std::string_view::npos) return {};
    std::string host = Lower(rest.substr(0, slash));
    if (!host.empty() && host != "localhost") return {};
    std::string_view encoded = rest.substr(slash);
    std::string path;
    for (size_t i = 0; i < encoded.size(); i++) {
        if (encoded[i] == '%' && i + 2 < encoded.size() && HexValue(encoded[i + 1]) >= 0 &&
            HexValue(encoded[i + 2]) >= 0) {
            char c = static_cast<char>(HexValue(encoded[i + 1]) * 16 + HexValue(encoded[i + 2]));
            if (c == '\0') return {};
            path += c;
            i += 2;
        } else {
            path += encoded[i];
        }
    }
    return path;
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Body {
    std::string text;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    size_t n = size * count;
    if (body->text.size() + n > body->maxBytes) {
        body->tooLarge = true;
        return 0;  // makes libcurl stop with a write error
    }
    body->text.append(data, n);
    return n;
}

long Milliseconds(double seconds) {
    return std::max(1L, static_cast<long>(seconds * 1000.0));
}

}  // namespace

HttpRemoteConfig::HttpRemoteConfig(World& world, HttpRemoteConfigSettings settings)
    : world_(world), settings_(std::move(settings)) {
    InitCurlOnce();
}

HttpRemoteConfig::~HttpRemoteConfig() {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

std::string HttpRemoteConfig::MaskedUrl(std::string_view url) {
    std::string out(url.substr(0, 300));
    auto start = out.find("://");
    start = start == std::string::npos ? out.find(':') : start + 3;
    if (start == std::string::npos) start = 0;
    auto authorityEnd = out.find_first_of("/?#", start);
    auto at = out.rfind('@', authorityEnd == std::string::npos ? out.size() : authorityEnd);
    if (at != std::string::npos && at >= start) out.replace(start, at - start, "***");
    if (auto q = out.find_first_of("?#", start); q != std::string::npos)
        out.replace(q + 1, std::string::npos, "***");
    else if (url.size() > 300)
        out += "...";
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

void HttpRemoteConfig::FetchAsync(FetchDone onDone) {
    if (!onDone) onDone = [](bool) {};
    if (pending_) {
        waiting_.push_back(std::move(onDone));
        return;
    }
    const std::string& url = settings_.url;
    std::string scheme = SchemeOf(url);
    std::string refusal;
    if (scheme != "file" && scheme != "http" && scheme != "https")
        refusal = "refused the URL: only file://, http:// and https:// are allowed";
    else if (!HasAuthority(url, scheme))
        refusal = "refused the URL: expected " + scheme + "://";
    else if (scheme == "file" && FilePath(url).empty())
        refusal = "refused the URL: a file URL needs a local absolute path (file:///path)";
    else if (scheme != "file" && !Reachability::IsReachable())
        refusal = "offline, not fetching";
    if (refusal.empty()) {
        if (worker_.joinable()) worker_.join();  // the previous worker has already handed over
        pending_ = true;
        MarkPending();
        waiting_.push_back(std::move(onDone));
        {
            std::lock_guard<std::mutex> lock(workerMutex_);
            workerBusy_ = true;
        }
        try {
            worker_ = std::thread(&HttpRemoteConfig::Run, this, url, std::weak_ptr<bool>(alive_));
            return;
        } catch (const std::system_error& e) {
            refusal = std::string("cannot start a thread: ") + e.what();
            pending_ = false;
            {
                std::lock_guard<std::mutex> lock(workerMutex_);
                workerBusy_ = false;
            }
            onDone = std::move(waiting_.back());
            waiting_.pop_back();
        }
    }
    // Refused at once; the caller still hears of it from the main-thread queue.
    MarkFailed();
    Log::Warningf("remote configuration {}: {}; keeping the current values", MaskedUrl(url),
                  refusal);
    std::weak_ptr<bool> alive = alive_;
    world_.PostToMainThread([alive, onDone = std::move(onDone)] {
        if (alive.lock()) onDone(false);
    });
}

bool HttpRemoteConfig::WaitForWorker(double timeoutSeconds) {
    std::unique_lock<std::mutex> lock(workerMutex_);
    return workerDoneCv_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                  [this] { return !workerBusy_; });
}

void HttpRemoteConfig::Run(std::string url, std::weak_ptr<bool> alive) {
    Outcome outcome;
    try {
        outcome = Fetch(url);
    } catch (const std::exception& e) {
        outcome = Outcome{};
        outcome.error = e.what();
    }
    try {
        world_.PostToMainThread([this, alive, outcome = std::move(outcome)]() mutable {
            if (alive.lock()) Finish(std::move(outcome));
        });
    } catch (const std::exception&) {
        // Out of memory: nothing can be handed over; the fetch stays pending.
    }
    {
        std::lock_guard<std::mutex> lock(workerMutex_);
        workerBusy_ = false;
    }
    workerDoneCv_.notify_all();
}

void HttpRemoteConfig::Finish(Outcome outcome) {
    pending_ = false;
    std::string where = MaskedUrl(settings_.url);
    if (outcome.ok) {
        size_t count = outcome.values.size();
        ApplyFetched(std::move(outcome.values));
        Log::Infof("remote configuration {}: {} values fetched", where, count);
    } else {
        MarkFailed();
        Log::Warningf("remote configuration {}: fetch failed: {}; keeping the current values",
                      where, outcome.error);
    }
    auto waiting = std::move(waiting_);
    waiting_.clear();
    // A callback may destroy this object: only locals from here on.
    for (auto& fn : waiting)
        fn(outcome.ok);
}

HttpRemoteConfig::Outcome HttpRemoteConfig::Fetch(const std::string& url) const {
    Outcome outcome;
    std::string text;
    bool read = SchemeOf(url) == "file" ? FetchFile(url, text, outcome.error)
                                        : FetchWeb(url, text, outcome.error);
    if (!read) return outcome;
    std::string why;
    auto values =
        RemoteConfigDocument::Parse(RemoteConfigDocument::RemoveCarriageReturns(text), &why);
    if (!values) {
        outcome.error = "malformed document: " + why;
        return outcome;
    }
    outcome.ok = true;
    outcome.values = std::move(*values);
    return outcome;
}

bool HttpRemoteConfig::FetchFile(const std::string& url, std::string& text,
                                 std::string& error) const {
    std::ifstream in(FilePath(url), std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    char buffer[16384];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        if (text.size() > settings_.maxBytes) {
            error = fmt::format("the file is larger than {} bytes", settings_.maxBytes);
            return false;
        }
    }
    if (in.bad()) {
        error = "cannot read the file";
        return false;
    }
    return true;
}

bool HttpRemoteConfig::FetchWeb(const std::string& url, std::string& text,
                                std::string& error) const {
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    if (!easy || !multi) {
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
        error = "cannot start a web request";
        return false;
    }
    Body body;
    body.maxBytes = settings_.maxBytes;
    bool https = SchemeOf(url) == "https";
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     Milliseconds(settings_.connectTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(settings_.totalTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings_.maxBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Frostfire");
    curl_multi_add_handle(multi, easy);

    CURLcode result = CURLE_OK;
    bool cancelled = false;
    int running = 1;
    while (running) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        if (!running) break;
        if (cancel_) {
            cancelled = true;
            break;
        }
        curl_multi_poll(multi, nullptr, 0, 50, nullptr);
    }
    if (!cancelled && result == CURLE_OK) {
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left))
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) result = msg->data.result;
    }
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);

    if (cancelled)
        error = "cancelled";
    else if (body.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
        error = fmt::format("the answer is larger than {} bytes", settings_.maxBytes);
    else if (result == CURLE_OPERATION_TIMEDOUT)
        error = fmt::format("no answer within {} s", settings_.totalTimeoutSeconds);
    else if (result != CURLE_OK)
        error = curl_easy_strerror(result);  // names the failure, never the URL
    else if (status != 200)
        error = fmt::format("the server answered HTTP {}", status);
    else {
        text = std::move(body.text);
        return true;
    }
    return false;
}

}  // namespace engine
