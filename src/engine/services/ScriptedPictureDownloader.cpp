/*
 * Picks the scripted answer when the request is made and posts it to the World's queue.
 */
#include "engine/services/ScriptedPictureDownloader.h"

#include "engine/scene/World.h"

namespace engine {

ScriptedPictureDownloader::ScriptedPictureDownloader(World& world) : world_(world) {
    fallback.error = "no picture scripted for this address";
}

void ScriptedPictureDownloader::Download(std::string url, std::string cacheKey, Done done) {
    // Looked up before url is moved into the request; later edits to `results` do not change this
    // answer.
    auto it = results.find(url);
    DownloadedPicture picture = it != results.end() ? it->second : fallback;
    requests.push_back({std::move(url), std::move(cacheKey)});
    std::weak_ptr<bool> alive = alive_;
    world_.PostToMainThread([alive, picture = std::move(picture), done = std::move(done)] {
        // Once the downloader is destroyed the lock fails and a queued answer is dropped.
        if (alive.lock() && done) done(picture);
    });
}

}  // namespace engine
