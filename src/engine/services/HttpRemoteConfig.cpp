/*
 * Fetches the remote configuration on a worker thread and applies it on the main thread.
 * FetchAsync joins a running fetch, throttles, refuses or starts a worker; Run fetches and parses,
 * then posts Finish, which updates the values and answers the waiting callbacks. Those callbacks,
 * the pending flag and the fetch times belong to the main thread, and the mutex guards just the
 * worker's busy flag.
 */
#include "engine/services/HttpRemoteConfig.h"

#include <chrono>
#include <mutex>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/services/RemoteConfigDocument.h"
#include "engine/services/WebRequest.h"

namespace engine {

HttpRemoteConfig::HttpRemoteConfig(World& world, HttpRemoteConfigSettings settings)
    : world_(world), settings_(std::move(settings)) {}

// The join must precede the rest, because the worker uses this object until it ends. Callers still
// waiting are then told Canceled, unlike those whose throttled or refused answer is still queued:
// they hear nothing.
HttpRemoteConfig::~HttpRemoteConfig() {
    alive_.reset();  // an outcome already queued for the main thread is dropped
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
    if (waiting_.empty()) return;
    MarkFailed();
    Log::Infof("remote configuration {}: fetch canceled", MaskedUrl(settings_.url));
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& fn : waiting)
        fn(RemoteFetchOutcome::Canceled);
}

std::string HttpRemoteConfig::MaskedUrl(std::string_view url) {
    return WebRequest::MaskedUrl(url);
}

void HttpRemoteConfig::FetchAsync(FetchDone onDone) {
    if (!onDone) onDone = [](RemoteFetchOutcome) {};
    // A request made during a fetch shares its outcome and does not count towards the throttle.
    if (pending_) {
        waiting_.push_back(std::move(onDone));
        return;
    }
    const std::string& url = settings_.url;
    const auto now = std::chrono::steady_clock::now();
    const auto window = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(settings_.throttleWindowSeconds));
    // The window slides. With a limit of 2 in 60 s and fetches at 0 s and 10 s, a request at 30 s
    // fails and is throttled until 60 s, when the first entry drops out.
    while (!recentFetches_.empty() && now - recentFetches_.front() >= window)
        recentFetches_.pop_front();
    if (static_cast<int>(recentFetches_.size()) >= settings_.maxFetchesPerWindow) {
        // The window is measured on the steady clock, which clock changes don't affect; the
        // remaining time is then added to the wall clock.
        const auto until = std::chrono::system_clock::now() +
                           std::chrono::duration_cast<std::chrono::system_clock::duration>(
                               recentFetches_.front() + window - now);
        MarkThrottled(until);
        Log::Warningf(
            "remote configuration {}: {} fetches within {} s; throttled, keeping the "
            "current values",
            MaskedUrl(url), recentFetches_.size(), settings_.throttleWindowSeconds);
        std::weak_ptr<bool> alive = alive_;
        world_.PostToMainThread([alive, onDone = std::move(onDone)] {
            if (alive.lock()) onDone(RemoteFetchOutcome::Failed);
        });
        return;
    }
    // Counted before the address is checked, so a refused fetch uses up a place in the window too.
    recentFetches_.push_back(now);
    std::string refusal = WebRequest::Refusal(url);
    if (refusal.empty()) {
        // A finished thread stays joinable until joined, and assigning over a joinable std::thread
        // ends the program.
        if (worker_.joinable()) worker_.join();  // the previous worker has already handed over
        pending_ = true;
        MarkPending();
        waiting_.push_back(std::move(onDone));
        {
            // Set before the thread starts, so a WaitForWorker right after this call can't return
            // too early.
            std::lock_guard<std::mutex> lock(workerMutex_);
            workerBusy_ = true;
        }
        try {
            worker_ = std::thread(&HttpRemoteConfig::Run, this, url, std::weak_ptr<bool>(alive_));
            return;
        } catch (const std::system_error& e) {
            // Undoes the setup and takes this caller's callback back out, then falls through to
            // the refusal path below.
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
        if (alive.lock()) onDone(RemoteFetchOutcome::Failed);
    });
}

bool HttpRemoteConfig::WaitForWorker(double timeoutSeconds) {
    std::unique_lock<std::mutex> lock(workerMutex_);
    return workerDoneCv_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                  [this] { return !workerBusy_; });
}

// Runs on the worker. It gets its own copy of the address and a weak reference made on the main
// thread, and leaves all state changes to Finish.
void HttpRemoteConfig::Run(std::string url, std::weak_ptr<bool> alive) {
    Outcome outcome;
    try {
        outcome = Fetch(url);
    } catch (const std::exception& e) {
        outcome = Outcome{};
        outcome.error = e.what();
    }
    try {
        // The raw this is used on the main thread, and just while alive can still be locked.
        world_.PostToMainThread([this, alive, outcome = std::move(outcome)]() mutable {
            if (alive.lock()) Finish(std::move(outcome));
        });
    } catch (const std::exception&) {
        // Out of memory: nothing can be handed over; the fetch stays pending.
    }
    {
        // Cleared after posting, so a successful wait means the worker is done with its hand-over,
        // though Finish may not have run yet.
        std::lock_guard<std::mutex> lock(workerMutex_);
        workerBusy_ = false;
    }
    workerDoneCv_.notify_all();
}

// Clearing pending_ first lets a callback start a new fetch from inside the loop below.
void HttpRemoteConfig::Finish(Outcome outcome) {
    pending_ = false;
    std::string where = MaskedUrl(settings_.url);
    if (outcome.ok) {
        // Counted before the values are moved away.
        size_t count = outcome.values.size();
        ApplyFetched(std::move(outcome.values));
        Log::Infof("remote configuration {}: {} values fetched", where, count);
    } else {
        MarkFailed();
        Log::Warningf("remote configuration {}: fetch failed: {}; keeping the current values",
                      where, outcome.error);
    }
    // Moved to a local list so that a callback asking for another fetch joins the next round, not
    // the list being walked.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    // A callback may destroy this object: only locals from here on.
    for (auto& fn : waiting)
        fn(outcome.ok ? RemoteFetchOutcome::Completed : RemoteFetchOutcome::Failed);
}

// Called on the worker, so it reads the settings and the cancel flag but changes no member. The
// outcome becomes ok once the whole document has parsed; a malformed one yields an error and no
// values.
HttpRemoteConfig::Outcome HttpRemoteConfig::Fetch(const std::string& url) const {
    Outcome outcome;
    WebRequestSettings web;
    web.connectTimeoutSeconds = settings_.connectTimeoutSeconds;
    web.totalTimeoutSeconds = settings_.totalTimeoutSeconds;
    web.maxBytes = settings_.maxBytes;
    WebResponse response = WebRequest::Get(url, web, &cancel_);
    if (!response.ok) {
        outcome.error = std::move(response.error);
        return outcome;
    }
    std::string why;
    auto values = RemoteConfigDocument::Parse(
        RemoteConfigDocument::RemoveCarriageReturns(response.body), &why);
    if (!values) {
        outcome.error = "malformed document: " + why;
        return outcome;
    }
    outcome.ok = true;
    outcome.values = std::move(*values);
    return outcome;
}

}  // namespace engine
