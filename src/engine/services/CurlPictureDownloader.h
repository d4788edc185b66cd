#pragma once
// The desktop picture downloader: pictures fetched through WebRequest (libcurl for http and
// https, file:///absolute/path read directly) on one worker thread, in the order asked, and kept
// in a cache folder (the program uses "pictures" in the data directory).
//
// On the worker, for each download: the body (at most settings.web.maxBytes) must decode as a
// picture with SDL_image from memory, no side longer than settings.maxSide; the file name is
// SafeFileName(cacheKey), and the final path, resolved with weakly_canonical, must lie directly
// inside the (resolved) cache folder, so neither a hostile key nor a symbolic link placed in
// the folder can make it write elsewhere. The bytes are written to a temporary file in the
// cache folder (a name starting with '.', which SafeFileName never gives) and renamed over the
// final name, so a reader never sees half a picture. A later download of the same key replaces
// the file.
//
// The outcome goes to the main thread through World::PostToMainThread; a failure is logged
// there as a warning naming the masked address. Refused at once (still answered through the
// queue, never from inside Download): what WebRequest::Refusal refuses (other schemes, web
// addresses while offline).
//
// The World must outlive this object. Destroying it cancels the running transfer (within
// ~50 ms), drops the queued ones and joins the worker; answers already queued for the main
// thread are dropped.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "engine/services/PictureDownloader.h"
#include "engine/services/WebRequest.h"

struct SDL_Thread;

namespace engine {

class World;

struct PictureDownloadSettings {
    WebRequestSettings web{5.0, 20.0, 8u << 20, 5};
    int maxSide = 4096;
};

class CurlPictureDownloader : public PictureDownloader {
public:
    CurlPictureDownloader(World& world, std::filesystem::path cacheFolder,
                          PictureDownloadSettings settings = {});
    ~CurlPictureDownloader() override;
    CurlPictureDownloader(const CurlPictureDownloader&) = delete;
    CurlPictureDownloader& operator=(const CurlPictureDownloader&) = delete;

    void Download(std::string url, std::string cacheKey, Done done) override;

    const std::filesystem::path& cacheFolder() const { return cacheFolder_; }
    // Blocks (for tests) until the worker has handed every download to the main-thread queue;
    // false on timeout.
    bool WaitForWorker(double timeoutSeconds);

    // The worker's part of one download: fetch, check, store. Any thread.
    static DownloadedPicture Fetch(const std::string& url, const std::string& cacheKey,
                                   const std::filesystem::path& cacheFolder,
                                   const PictureDownloadSettings& settings,
                                   const std::atomic<bool>* cancel);

private:
    struct Job {
        std::string url;
        std::string cacheKey;
        Done done;
    };
    void Run();
    void Hand(Job job, DownloadedPicture picture);

    World& world_;
    std::filesystem::path cacheFolder_;
    PictureDownloadSettings settings_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stop_ = false;
    std::atomic<bool> cancel_{false};
    // An SDL thread rather than a std::thread: SDL frees its per-thread state (the error text
    // a failed decode leaves) when one of its own threads ends.
    SDL_Thread* worker_ = nullptr;
    static int RunWorker(void* self);
};

}  // namespace engine
