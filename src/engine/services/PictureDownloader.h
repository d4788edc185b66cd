#pragma once
// Picture downloads for the cross-promotion: a picture address (http://, https:// or
// file:///absolute/path) is fetched on a worker thread, checked to decode as a picture, and kept
// as a file in a cache folder; the outcome reaches the main thread. A picture is then drawn by
// defining a sprite whose PNG is the cached file (SpriteLibrary::Define).
//
// Cache file names come from remote data, so they are made safe first: SafeFileName always
// gives one plain file name inside the cache folder (never "..", a separator, NUL or an
// absolute path, bounded length, distinct keys give distinct names).
//
// The desktop implementation is CurlPictureDownloader, the test double
// ScriptedPictureDownloader. Main thread only; callbacks come back on the main thread, never
// from inside Download.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct DownloadedPicture {
    bool ok = false;
    std::filesystem::path file;  // the cached file, when ok
    int width = 0;
    int height = 0;
    std::string error;  // why not, when !ok
};

class PictureDownloader {
public:
    using Done = std::function<void(const DownloadedPicture&)>;

    virtual ~PictureDownloader() = default;

    // Downloads url and keeps it in the cache under cacheKey; done runs once on the main thread.
    virtual void Download(std::string url, std::string cacheKey, Done done) = 0;

    // One plain file name for a cache key (see above).
    static std::string SafeFileName(std::string_view cacheKey);

    // The bound downloader (not owned), or nullptr: callers then treat every download as failed.
    static PictureDownloader* Use(PictureDownloader* service);
    static PictureDownloader* Bound();
};

}  // namespace engine
