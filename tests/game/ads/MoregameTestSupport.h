#pragma once
// Shared pieces of the cross-promotion tests: a picture downloader whose downloads the test
// ends, and games built from short descriptions.
#include <functional>
#include <string>
#include <vector>

#include "engine/services/PictureDownloader.h"
#include "game/ads/MoregameInfor.h"
#include "game/ads/MoregameManager.h"

namespace testing_support {

// Keeps every download until the test finishes it with Succeed or Fail.
class HeldPictureDownloader : public engine::PictureDownloader {
public:
    struct Request {
        std::string url;
        std::string cacheKey;
        Done done;
    };
    std::vector<Request> requests;

    void Download(std::string url, std::string cacheKey, Done done) override {
        requests.push_back({std::move(url), std::move(cacheKey), std::move(done)});
    }
    void Succeed(std::size_t i, int width = 64, int height = 32) {
        engine::DownloadedPicture p;
        p.ok = true;
        p.file = "/cache/" + std::to_string(i) + ".png";
        p.width = width;
        p.height = height;
        Finish(i, p);
    }
    void Fail(std::size_t i) {
        engine::DownloadedPicture p;
        p.error = "not found";
        Finish(i, p);
    }

private:
    void Finish(std::size_t i, const engine::DownloadedPicture& p) {
        Done done = std::exchange(requests.at(i).done, nullptr);
        if (done) done(p);
    }
};

inline game::MoregameInfor Game(std::string name, bool feature = false, std::string full = "",
                                std::string package = "") {
    game::MoregameInfor g;
    g.GameName = name;
    g.GameLink = game::MoregameManager::storeDetailsPrefix +
                 (package.empty() ? "com.maker." + name : package);
    g.IconLink = "https://cdn.example.com/" + name + ".png";
    g.FullLink = std::move(full);
    g.Feature = feature;
    return g;
}

}  // namespace testing_support
