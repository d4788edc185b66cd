// libFuzzer target for the collected letters of the profile: any bytes are the stored
// "CurrentLetterIngameCollected" text, read as a level reads it at start. The letters kept
// must write back as text that reads as the same letters.
//
//   letters_fuzz -dict=build-fuzz/letters_fuzz.dict tests/fuzz/corpus/letters
#include "FuzzSupport.h"
#include "game/core/GameConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Profile();
    std::vector<game::LetterInGameInfo> letters;
    {
        fuzz::Lines lines("collected letters");
        game::GameConfig::SetCurrentLetterIngameCollected(fuzz::Text(data, size));
        letters = game::GameConfig::CollectedLetters();
    }
    for (const game::LetterInGameInfo& l : letters)
        fuzz::Check(l.position >= 0, "a letter has a position in the word");
    game::GameConfig::SetCollectedLetters(letters);
    fuzz::Check(game::GameConfig::CollectedLetters() == letters,
                "the letters read back what they write");
    return 0;
}
