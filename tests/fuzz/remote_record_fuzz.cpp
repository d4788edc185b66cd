// libFuzzer target for the remote records: any bytes are one fetched value, read as each record
// of the game (app, banner, game, level and shop records) as the facade reads it.
//
//   remote_record_fuzz -dict=build-fuzz/remote_record_fuzz.dict tests/fuzz/corpus/remote_record
#include "RemoteRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ReadEveryRecord(fuzz::Text(data, size));
    return 0;
}
