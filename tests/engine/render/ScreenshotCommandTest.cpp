// `frostfire screenshot`: a scene drawn offscreen to a PNG that is not blank and has the
// expected colours where the scene puts them; and its argument errors.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/ScreenshotCommand.h"
#include "engine/content/Content.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneTable.h"
#include "game/dev/RenderTestScene.h"
#include "support/TempDir.h"

namespace {

// Fills the scene table handed to the command. RenderTest has build index 7 although it is the
// second entry, so finding it as "7" shows a lookup by index, not by position. Empty adds no
// objects, and so no camera, which the --view error case relies on.
void TestScenes(engine::SceneTable& t) {
    t.Add(0, "Empty", [](engine::World&) {});
    t.Add(7, "RenderTest", game::BuildRenderTestScene);
}

struct CommandRun {
    int code;
    std::string out, err;
};

// Runs the command inside the test process with string streams in place of the console, so that
// exit code, output and error text can all be checked.
CommandRun Screenshot(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int code = app::RunScreenshotCommand(args, out, err, TestScenes);
    return {code, out.str(), err.str()};
}

TEST(ScreenshotCommand, DrawsTheSceneToAPngWithTheExpectedColours) {
    engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
    testing_support::TempDir dir;
    auto file = dir / "shot.png";
    CommandRun r = Screenshot({"--scene", "RenderTest", "--frames", "3", "--out", file.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("shot.png"), std::string::npos);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);  // the offscreen backend let it go

    SDL_Surface* raw = IMG_Load(file.c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    // RGBA32 puts the bytes in memory as R, G, B, A on any machine, which the p[0] to p[3] reads
    // below need. The conversion makes a new surface, so the loaded one can be freed at once.
    SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    // No --size was given, so this is the default size. The 60 px per unit below follows from it:
    // 720 / (2 * 6).
    ASSERT_EQ(img->w, 1280);
    ASSERT_EQ(img->h, 720);
    auto at = [&](glm::vec2 world) {
        // Camera size 6 at the origin: 60 px per unit, origin at (640, 360).
        int x = static_cast<int>(640 + world.x * 60), y = static_cast<int>(360 - world.y * 60);
        // Rows are pitch bytes apart, which may be more than width * 4. World y points up and rows
        // count down, hence the minus above: (1, 1) is column 700, row 300.
        const Uint8* p = static_cast<const Uint8*>(img->pixels) + y * img->pitch + x * 4;
        return engine::Color::Bytes(p[0], p[1], p[2], p[3]);
    };
    using L = game::RenderTestLayout;
    EXPECT_EQ(at(L::kRedProbe), L::kRed);
    // 27 px right of the probe and 27 px down, so a square drawn too small or out of place fails
    // even when its probe point is right.
    EXPECT_EQ(at(L::kRedProbe + glm::vec2(0.45f, -0.45f)), L::kRed);
    EXPECT_EQ(at(L::kBlueProbe), L::kBlue);
    EXPECT_EQ(at(L::kBlueProbe + glm::vec2(0.0f, 0.55f)), L::kBlue);
    // Takes one pixel in four each way, 320 x 180 samples. A blank picture gives a single colour,
    // and a few flat shapes on a plain background stay far below 50.
    std::set<Uint32> colours;
    for (int y = 0; y < img->h; y += 4)
        for (int x = 0; x < img->w; x += 4)
            colours.insert(*reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(img->pixels) +
                                                            y * img->pitch + x * 4));
    EXPECT_GT(colours.size(), 50u) << "the screenshot is (nearly) blank";
    SDL_FreeSurface(img);

    // By build index, at another size.
    auto small = dir / "small.png";
    // With --frames 0 a picture must still be written.
    r = Screenshot({"--scene", "7", "--size", "320x200", "--frames", "0", "--out", small.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    SDL_Surface* s = IMG_Load(small.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 320);
    EXPECT_EQ(s->h, 200);
    SDL_FreeSurface(s);
}

// --view: the region fills the picture, whatever the scene's own camera showed.
TEST(ScreenshotCommand, ViewFramesTheWorldRegionItNames) {
    engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
    testing_support::TempDir dir;
    auto file = dir / "view.png";
    using L = game::RenderTestLayout;
    // A 2 x 2 unit square around the red probe, on a 200 x 100 picture: 50 px per unit, the
    // width growing to 4 units so that all of the region shows.
    const glm::vec2 topLeft = L::kRedProbe + glm::vec2(-1.0f, 1.0f);
    // The region is given by its top left corner, so the corner lies 1 unit left of the probe and
    // 1 unit above it, which puts the probe in the centre of the picture.
    CommandRun r =
        Screenshot({"--scene", "RenderTest", "--frames", "2", "--size", "200x100", "--view",
                    std::to_string(topLeft.x) + "," + std::to_string(topLeft.y) + ",2,2", "--out",
                    file.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    SDL_Surface* raw = IMG_Load(file.c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    auto at = [&](glm::vec2 offset) {  // from the probe, in world units
        // The probe is at pixel (100, 50). An offset of (0.45, -0.45) lands on column 122, row 72.
        int x = static_cast<int>(100 + offset.x * 50), y = static_cast<int>(50 - offset.y * 50);
        const Uint8* p = static_cast<const Uint8*>(img->pixels) + y * img->pitch + x * 4;
        return engine::Color::Bytes(p[0], p[1], p[2], p[3]);
    };
    EXPECT_EQ(at({0.0f, 0.0f}), L::kRed);
    EXPECT_EQ(at({0.45f, -0.45f}), L::kRed);
    // Column 190, in the margin gained by the widening: the region asked for covers columns 50 to
    // 150.
    EXPECT_NE(at({1.8f, 0.0f}), L::kRed) << "the square is 1 unit wide, not the whole picture";
    SDL_FreeSurface(img);
}

// Exit code 2 means the arguments themselves are wrong; 1 means they were understood but the work
// could not be done, as with an unknown scene, a scene without a camera or a file that cannot be
// read or written.
TEST(ScreenshotCommand, BadArgumentsAreClearErrors) {
    testing_support::TempDir dir;
    std::string out = (dir / "x.png").string();
    const std::string huge = (dir / "huge.json").string();
    // 1e400 is well-formed JSON but beyond the largest double, about 1.8e308. The number starts at
    // column 12, as the message must say. The unnamed stream closes at the end of this statement,
    // so the text is on disk before the command reads it.
    std::ofstream(huge) << R"({"frames": 1e400})";
    std::filesystem::create_directory(dir / "folder.json");
    const std::string folder = (dir / "folder.json").string();
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--out", out}, 2, "--scene is required"},
        {{"--scene", "Empty"}, 2, "--out is required"},
        {{"--scene", "Empty", "--out", out, "--size", "12by5"}, 2, "--size '12by5'"},
        {{"--scene", "Empty", "--out", out, "--size", "0x5"}, 2, "--size '0x5'"},
        {{"--scene", "Empty", "--out", out, "--frames", "-3"}, 2, "--frames '-3'"},
        {{"--scene", "Empty", "--out", out, "--colour"}, 2, "unknown argument '--colour'"},
        {{"--scene", "Empty", "--out", out, "--view", "1,2,3"}, 2, "--view '1,2,3' is not X,Y,W,H"},
        {{"--scene", "Empty", "--out", out, "--view", "1,2,0,4"}, 2, "--view '1,2,0,4'"},
        {{"--scene", "Empty", "--out", out, "--view", "1,2,3,4,"}, 2, "--view '1,2,3,4,'"},
        {{"--scene", "Empty", "--out", out, "--view", "0,0,4,4"}, 1, "has no camera"},
        {{"--scene", "Empty", "--out"}, 2, "--out needs a file name"},
        {{"--scene", "Nowhere", "--out", out}, 1, "no scene named 'Nowhere'"},
        {{"--scene", "42", "--out", out}, 1, "no scene with build index 42"},
        {{"--scene", "Empty", "--out", (dir / "no/such/dir/x.png").string()}, 1, "cannot write"},
        {{"--scene", "Empty", "--out", out, "--input", folder},
         1,
         folder + ": is a folder, not an input script"},
        {{"--scene", "Empty", "--out", out, "--input", (dir / "none.json").string()},
         1,
         "none.json: cannot be read (No such file or directory)"},
        {{"--scene", "Empty", "--out", out, "--input", huge},
         1,
         "huge.json: not valid JSON (line 1, column 12: the number 1e400 is out of range)"},
    };
    for (const Case& c : cases) {
        CommandRun r = Screenshot(c.args);
        EXPECT_EQ(r.code, c.code) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // Checked once, after all the runs: the cases share this path, so a picture left behind by any
    // of them would be found here.
    EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
