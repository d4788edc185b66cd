// libFuzzer target for the list of promoted games: any bytes are the remote value of the more
// games key, read as the more-games manager reads it. The games kept must read back as written,
// and each names its store package.
//
//   moregames_fuzz -dict=build-fuzz/moregames_fuzz.dict tests/fuzz/corpus/moregames
#include "FuzzSupport.h"
#include "game/ads/MoregameInfors.h"
#include "game/ads/MoregameManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string key = game::MoregameManager::RemoteKey();
    game::MoregameInfors list;
    {
        fuzz::Lines lines('"' + key + '"');
        list = game::MoregameInfors::Parse(fuzz::Text(data, size), key);
    }
    for (const game::MoregameInfor& g : list.Moregames)
        (void)game::MoregameManager::PackageOf(g);
    fuzz::Check(game::MoregameInfors::Parse(list.ToJson(), key) == list,
                "the list reads back what it writes");
    return 0;
}
