/*
 * Counts uses of elements in one record shared by the whole program. Note raises three tallies
 * together, so the total equals the sum over the kinds. The getters return references to the live
 * maps, which later calls of Note and Clear change.
 */
#include "game/elements/ElementUse.h"

namespace game::ElementUse {
namespace {

struct Record {
    std::map<std::string, int> byKind, byElement;
    int total = 0;
};

Record& TheRecord() {
    static Record record;
    return record;
}

}  // namespace

const char* Name(Kind kind) {
    switch (kind) {
        case Kind::Pressed:
            return "pressed";
        case Kind::Pushed:
            return "pushed";
        case Kind::Turned:
            return "turned";
        case Kind::Ridden:
            return "ridden";
        case Kind::Frozen:
            return "frozen";
        case Kind::Melted:
            return "melted";
    }
    return "used";
}

void Note(Kind kind, const std::string& element) {
    Record& r = TheRecord();
    ++r.byKind[Name(kind)];
    // Pushing "Box1" raises "pushed Box1"; a key not yet in the map starts at 0.
    ++r.byElement[std::string(Name(kind)) + " " + element];
    ++r.total;
}

const std::map<std::string, int>& ByKind() {
    return TheRecord().byKind;
}
const std::map<std::string, int>& ByElement() {
    return TheRecord().byElement;
}
int Total() {
    return TheRecord().total;
}

void Clear() {
    TheRecord() = Record{};
}

}  // namespace game::ElementUse
