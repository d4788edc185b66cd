// libFuzzer target for the collected letters of the profile: any bytes are the stored
// "CurrentLetterIngameCollected" text, read as a level reads it at start. The letters kept
// hold each position once and must write back as text that reads as the same letters.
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
    for (std::size_t i = 0; i < letters.size(); ++i) {
        fuzz::Check(letters[i].position >= 0, "a letter has a position in the word");
        for (std::size_t j = 0; j < i; ++j)
            fuzz::Check(letters[j].position != letters[i].position, "a position is read once");
    }
    game::GameConfig::SetCollectedLetters(letters);
    fuzz::Check(game::GameConfig::CollectedLetters() == letters,
                "the letters read back what they write");
    return 0;
}
