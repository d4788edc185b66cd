#pragma once
// Test double of the picture downloader: every download is recorded and answered, through the
// World's main-thread queue like the real one, with the scripted outcome for its address
// (`results`), else `fallback` (a failure unless set). Nothing is fetched or written.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/PictureDownloader.h"

namespace engine {

class World;

class ScriptedPictureDownloader : public PictureDownloader {
public:
    explicit ScriptedPictureDownloader(World& world);

    void Download(std::string url, std::string cacheKey, Done done) override;

    struct Request {
        std::string url;
        std::string cacheKey;
    };
    std::map<std::string, DownloadedPicture> results;  // by address
    DownloadedPicture fallback;
    std::vector<Request> requests;

private:
    World& world_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
