// Picture downloads: cache names that stay inside the cache folder whatever the key, real
// pictures from a local web server and from file URLs, non-pictures and oversize answers
// refused, offline refusal, and answers only through the main-thread queue.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "LocalHttpServer.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/services/CurlPictureDownloader.h"
#include "engine/services/PictureDownloader.h"
#include "engine/services/Reachability.h"
#include "engine/services/ScriptedPictureDownloader.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::LocalHttpServer;
using testing_support::TempDir;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A real PNG of w x h pixels, made with SDL_image.
std::string MakePng(const TempDir& dir, int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 30, 200, 90, 255));
    auto file = dir / "made.png";
    // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_EQ(IMG_SavePNG(surface, file.c_str()), 0);
    SDL_FreeSurface(surface);
    std::string bytes = ReadAll(file);
    // The picture is wanted only as bytes; removing the file keeps it out of later listings of the
    // test's directory.
    fs::remove(file);
    return bytes;
}

TEST(SafeFileNameTest, EveryKeyGivesOnePlainDistinctName) {
    // The length 12 is needed to carry the zero byte and what follows it. Without it the string
    // would end at "icon", which is also in the list, and the check for distinct names would fail
    // for the wrong reason.
    const std::string withNul("icon\0../../x", 12);
    // Several keys are chosen to collide under a simple scheme: a/b, a_b, a b and a\b become one
    // name if odd characters just turn into underscores, and the two 4000-letter keys differ only
    // in a last character that cutting to 100 would lose.
    const std::string keys[] = {
        "com.example.snow",
        "../../x",
        "/etc/passwd",
        ".",
        "..",
        "",
        ".hidden",
        "a/b",
        "a_b",
        "a b",
        "a\\b",
        std::string(4000, 'k'),
        std::string(4000, 'k') + "2",
        withNul,
        "icon",
        "icon-h0123456789abcdef",
        "C:\\Windows\\win.ini",
        "\xc3\xa9t\xc3\xa9",
        "-rf",
    };
    std::set<std::string> names;
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        std::string name = PictureDownloader::SafeFileName(key);
        EXPECT_FALSE(name.empty());
        EXPECT_NE(name, ".");
        EXPECT_NE(name, "..");
        EXPECT_NE(name.front(), '.');
        EXPECT_LE(name.size(), 100u);
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold for non-ASCII bytes.
        for (char c : name)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' ||
                        c == '-')
                << name;
        // insert reports false when the name is already in the set, which means an earlier key
        // produced it.
        EXPECT_TRUE(names.insert(name).second) << "two keys share " << name;
        EXPECT_EQ(PictureDownloader::SafeFileName(key), name) << "names are stable";
    }
    // Plain keys keep their name.
    EXPECT_EQ(PictureDownloader::SafeFileName("com.example.snow"), "com.example.snow");
    EXPECT_EQ(PictureDownloader::SafeFileName("icon"), "icon");
}

// Runs a downloader against a local server and a cache two levels below the temporary directory,
// so that a path climbing out of the cache can still be seen. Answers arrive while world runs a
// frame, so tests go through Get, which drives the frames.
class PictureDownloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reachability is set through a static call and outlives the fixture, so it is put back to
        // online here and in TearDown for tests that switch it off.
        Reachability::SetReachable(true);
        png = MakePng(dir, 3, 2);
        auto& s = server.server();
        // The handler reads png when the request comes, so a test can change the served picture by
        // assigning png between downloads.
        s.Get("/icon.png", [this](const httplib::Request&, httplib::Response& res) {
            hits++;
            res.set_content(png, "image/png");
        });
        // The content type claims a PNG, so the refusal has to come from looking at the bytes and
        // not at the header.
        s.Get("/page.html", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>not a picture</html>", "image/png");
        });
        // Starts with a valid picture, so size is the reason to refuse it: the 4096 added bytes
        // alone exceed the 2048 limit set in Make.
        s.Get("/huge.png", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(png + std::string(4096, '\0'), "image/png");
        });
        s.Get("/missing.png",
              [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        ASSERT_TRUE(server.Start());
        fs::create_directories(cache);
    }
    void TearDown() override { Reachability::SetReachable(true); }

    // The downloader refers to world and cache, so it has to go before them; a local in the test
    // body does, since fixture members are destroyed later. The 2 second total timeout stays below
    // the 5 seconds Get waits, so a stalled request can still report its failure.
    std::unique_ptr<CurlPictureDownloader> Make() {
        PictureDownloadSettings settings;
        settings.web.connectTimeoutSeconds = 1;
        settings.web.totalTimeoutSeconds = 2;
        settings.web.maxBytes = 2048;
        return std::make_unique<CurlPictureDownloader>(world, cache, settings);
    }

    // Downloads and runs frames until the answer came (at most ~5 s).
    DownloadedPicture Get(PictureDownloader& downloader, const std::string& url,
                          const std::string& key) {
        int calls = 0;
        DownloadedPicture got;
        downloader.Download(url, key, [&](const DownloadedPicture& p) {
            calls++;
            got = p;
        });
        // No frame has run since the call, so an answer by now would have bypassed the main-thread
        // queue.
        EXPECT_EQ(calls, 0) << "answered from inside Download";
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (calls == 0 && std::chrono::steady_clock::now() < end) {
            world.Frame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // One more frame after the answer exposes a second delivery, which would raise calls to 2.
        // After a timeout calls is still 0, and the same check fails.
        world.Frame(1.0 / 60);
        EXPECT_EQ(calls, 1);
        return got;
    }

    // Every entry of the test's directory (the cache folder's parent and grandparent), except
    // the cache folder's own files.
    std::set<std::string> Outside() const {
        // Just the direct children of the cache folder are left out. The folder itself is listed,
        // and so is anything in a subfolder of it, so a key that created nested folders would
        // change the set.
        std::set<std::string> seen;
        for (const auto& e : fs::recursive_directory_iterator(dir.path()))
            if (e.path().parent_path() != cache) seen.insert(e.path().string());
        return seen;
    }

    TempDir dir;
    // Built from dir, which therefore has to be declared before it.
    fs::path cache = dir / "data" / "pictures";
    std::string png;
    // Atomic because the handler runs on a server thread while the test reads it. It counts
    // requests for /icon.png only.
    std::atomic<int> hits{0};
    World world;
    LogCapture log;
    // Declared last so that it is destroyed first: its destructor joins the serving thread before
    // png and hits, which the handlers use, go away.
    LocalHttpServer server;
};

TEST_F(PictureDownloaderTest, APictureIsCachedUnderItsSafeNameAndReplacedByALaterDownload) {
    auto downloader = Make();
    DownloadedPicture p = Get(*downloader, server.Url("/icon.png"), "com.example.snow");
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.width, 3);
    EXPECT_EQ(p.height, 2);
    // The downloader reports a resolved path, so the expected one is resolved too; a temporary
    // directory reached through a link would otherwise compare unequal.
    EXPECT_EQ(p.file, fs::weakly_canonical(cache / "com.example.snow"));
    EXPECT_EQ(ReadAll(p.file), png);

    // A different size at the same address and key shows that the second call fetched again and
    // replaced the file, not that it returned the cached one.
    png = MakePng(dir, 5, 4);
    DownloadedPicture again = Get(*downloader, server.Url("/icon.png"), "com.example.snow");
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_EQ(again.width, 5);
    EXPECT_EQ(ReadAll(again.file), png);
    // Nothing but the picture is left in the cache (no temporary files).
    EXPECT_EQ(std::distance(fs::directory_iterator(cache), fs::directory_iterator()), 1);

    // A local file URL works the same, also offline.
    std::ofstream(dir / "local.png", std::ios::binary) << png;
    // Reading a local file needs no network, so being offline must not refuse it.
    Reachability::SetReachable(false);
    DownloadedPicture local = Get(*downloader, "file://" + (dir / "local.png").string(), "local");
    EXPECT_TRUE(local.ok) << local.error;
    EXPECT_EQ(local.file, fs::weakly_canonical(cache / "local"));
}

TEST_F(PictureDownloaderTest, HostileCacheKeysNeverWriteOutsideTheCacheFolder) {
    auto downloader = Make();
    const std::set<std::string> before = Outside();
    // One level further up is the shared temporary folder: nothing may appear there either.
    const fs::path above = dir.path().parent_path() / fs::path("x");
    // From dir/data/pictures, the key ../../x would land in dir, where Outside sees it, but
    // ../../../x would land beside dir as this path. The folder is shared, so an x that was
    // already there proves nothing and the later check is skipped.
    const bool aboveExisted = fs::exists(above);
    std::error_code ec;
    // With ec given, a system without this file reports an error instead of throwing, and the
    // comparison at the end is left out.
    const auto passwdTime = fs::last_write_time("/etc/passwd", ec);
    const std::string keys[] = {
        "../../x",
        "../../../x",
        "/etc/passwd",
        std::string(4000, 'k'),
        std::string("a\0/../../y", 10),
        std::string("\0", 1),
        "..",
        ".",
        "",
        "..\\..\\z",
        "sub/dir/name",
    };
    std::set<fs::path> files;
    for (const std::string& key : keys) {
        SCOPED_TRACE(key.size() < 40 ? key : "long key");
        DownloadedPicture p = Get(*downloader, server.Url("/icon.png"), key);
        ASSERT_TRUE(p.ok) << p.error;
        EXPECT_EQ(p.file.parent_path(), fs::weakly_canonical(cache));
        files.insert(p.file);
    }
    // The set merges equal paths, so two keys sharing a file would make it smaller than the list.
    EXPECT_EQ(files.size(), std::size(keys)) << "every key has its own file";
    EXPECT_EQ(Outside(), before);
    if (!aboveExisted) {
        EXPECT_FALSE(fs::exists(above));
    }
    if (!ec) {
        EXPECT_EQ(fs::last_write_time("/etc/passwd"), passwdTime);
    }
    // Walks subfolders as well: a key such as sub/dir/name must become one flat file and not a
    // folder tree.
    for (const auto& e : fs::recursive_directory_iterator(cache)) {
        EXPECT_EQ(e.path().parent_path(), cache) << e.path();
        EXPECT_TRUE(e.is_regular_file()) << e.path();
    }
}

TEST_F(PictureDownloaderTest, ALinkPlantedInTheCacheIsNeverWrittenThrough) {
    auto downloader = Make();
    fs::create_directories(dir / "elsewhere");
    std::ofstream(dir / "elsewhere" / "kept") << "precious";
    // The links carry the very names the plain keys map to, so each download below meets a link at
    // its target path.
    fs::create_symlink(dir / "elsewhere" / "kept", cache / "to-file");
    fs::create_symlink(dir / "elsewhere", cache / "to-folder");
    fs::create_symlink(dir / "elsewhere" / "absent", cache / "dangling");
    for (const char* key : {"to-file", "to-folder"}) {
        SCOPED_TRACE(key);
        // Cleared so that the message for the first key cannot satisfy the check for the second.
        log.Clear();
        EXPECT_FALSE(Get(*downloader, server.Url("/icon.png"), key).ok);
        EXPECT_TRUE(log.AnyContaining("would leave the cache folder"));
    }
    // A dangling link is replaced itself (rename never follows it).
    DownloadedPicture p = Get(*downloader, server.Url("/icon.png"), "dangling");
    EXPECT_TRUE(p.ok) << p.error;
    EXPECT_FALSE(fs::is_symlink(cache / "dangling"));
    EXPECT_FALSE(fs::exists(dir / "elsewhere" / "absent"));
    EXPECT_EQ(ReadAll(dir / "elsewhere" / "kept"), "precious");
    // Counts the entries so that a picture written through to-folder under any name would be
    // noticed; kept is the one file allowed.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "elsewhere"), fs::directory_iterator()),
              1);
}

TEST_F(PictureDownloaderTest, NonPicturesOversizeAnswersAndServerErrorsAreRefused) {
    auto downloader = Make();
    const struct {
        const char* path;
        const char* error;
    } cases[] = {
        {"/page.html", "not a picture"},
        {"/huge.png", "larger than 2048 bytes"},
        {"/missing.png", "HTTP 404"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        log.Clear();
        DownloadedPicture p = Get(*downloader, server.Url(c.path), "key");
        EXPECT_FALSE(p.ok);
        EXPECT_NE(p.error.find(c.error), std::string::npos) << p.error;
        EXPECT_TRUE(log.AnyContaining(c.error));
        EXPECT_TRUE(p.file.empty());
    }
    // A refused answer must leave no partial or temporary file behind either.
    EXPECT_TRUE(fs::is_empty(cache));
}

TEST_F(PictureDownloaderTest, OfflineAndOtherSchemesAreRefusedWithoutARequest) {
    auto downloader = Make();
    Reachability::SetReachable(false);
    DownloadedPicture offline = Get(*downloader, server.Url("/icon.png?token=secret"), "k");
    EXPECT_FALSE(offline.ok);
    EXPECT_NE(offline.error.find("offline"), std::string::npos);
    // The address is logged without its query, which may hold private values.
    EXPECT_FALSE(log.AnyContaining("secret"));
    // Back online first, so that the refusals below come from the address and not from being
    // offline. The file address is refused although local files are accepted, because it names
    // another host.
    Reachability::SetReachable(true);
    for (const char* url : {"ftp://127.0.0.1/icon.png", "javascript:alert(1)",
                            "file://other.host/etc/passwd", "data:image/png;base64,AAAA"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(Get(*downloader, url, "k").ok);
    }
    EXPECT_EQ(hits, 0);
    EXPECT_TRUE(fs::is_empty(cache));
}

TEST_F(PictureDownloaderTest, DestroyingTheDownloaderDropsItsAnswers) {
    int calls = 0;
    {
        auto downloader = Make();
        downloader->Download(server.Url("/icon.png"), "a", [&](const auto&) { calls++; });
        // Once the worker is done, the first answer can only be waiting for a frame, and none is
        // run here. The second download is started and dropped straight away, so the block's end
        // covers both a finished and a possibly unfinished request.
        ASSERT_TRUE(downloader->WaitForWorker(5));
        downloader->Download(server.Url("/icon.png"), "b", [&](const auto&) { calls++; });
    }
    // This frame would deliver anything still queued; calls lives outside the block so that a late
    // answer could be counted.
    world.Frame(1.0 / 60);
    EXPECT_EQ(calls, 0);

    ScriptedPictureDownloader scripted(world);
    // Only this address has a scripted result, so the request for b.png must answer with a
    // failure. Both are still recorded in requests, and both pass through Get, so the scripted
    // downloader also has to answer from a frame.
    scripted.results["https://x.example/a.png"] = {true, "/cache/a", 2, 2, ""};
    EXPECT_TRUE(Get(scripted, "https://x.example/a.png", "a").ok);
    EXPECT_FALSE(Get(scripted, "https://x.example/b.png", "b").ok);
    EXPECT_EQ(scripted.requests.size(), 2u);
}

}  // namespace
}  // namespace engine
