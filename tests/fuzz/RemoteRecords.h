#pragma once
// The remote records of the game, for the remote fuzz targets: each text is read as every
// record, as the facade reads a fetched value, and a record that is read must read back what
// it writes.
#include <string_view>

#include "FuzzSupport.h"
#include "game/core/API.h"
#include "game/core/ApiInfor.h"
#include "game/core/BannerConfig.h"
#include "game/core/GameRemote.h"
#include "game/core/LevelRemote.h"
#include "game/core/SkinShopRemote.h"

namespace fuzz {

template <class Record>
void ReadRecord(std::string_view value) {
    std::string error;
    auto record = Record::FromJson(game::API::CorrectString(value), &error);
    Check(record.has_value() == error.empty(), "a refused record says why, and only then");
    if (!record) return;
    const std::string text = record->ToJson();
    auto again = Record::FromJson(text, &error);
    Check(again && again->ToJson() == text, "a record reads back what it writes: " + text);
}

inline void ReadEveryRecord(std::string_view value) {
    ReadRecord<game::ApiInfor>(value);
    ReadRecord<game::BannerConfig>(value);
    ReadRecord<game::GameRemote>(value);
    ReadRecord<game::LevelRemote>(value);
    ReadRecord<game::SkinShopRemote>(value);
}

}  // namespace fuzz
