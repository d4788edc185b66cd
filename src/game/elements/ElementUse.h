#pragma once
// What the characters did with the level's elements during one level run: each element notes
// its use when a character (or a box a character moved) presses, pushes, turns, rides, freezes
// or melts it. The replay summary reports the counts ("elementsUsed"), so a level's recorded
// solution can be shown to use its puzzle rather than walk to the doors.
//
// The record is cleared when a level run starts (GameManager) and kept after it ends, so the
// replay and the tests read it once the level has gone.
#include <map>
#include <string>

namespace game::ElementUse {

enum class Kind { Pressed, Pushed, Turned, Ridden, Frozen, Melted };

// The word of a kind in the record: "pressed", "pushed", "turned", "ridden", "frozen", "melted".
const char* Name(Kind kind);

// Notes one use of `kind` on the element `element` (its object's name, for the log and tests).
void Note(Kind kind, const std::string& element);

// Uses by kind word, and by "kind element" for the elements' own names.
const std::map<std::string, int>& ByKind();
const std::map<std::string, int>& ByElement();
int Total();

void Clear();

}  // namespace game::ElementUse
