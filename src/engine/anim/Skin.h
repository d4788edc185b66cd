#pragma once
// A named set of attachments, keyed by slot and attachment name. A slot names the attachment it
// shows (its setup attachment, or one set by an animation); the skeleton looks the name up in
// its skin first and in the data's "default" skin after.
//
// Composed skins: a new skin to which several named skins are added in order. An entry of a
// later skin replaces the entry of an earlier one with the same slot and attachment name; the
// other entries stay.
//
//   auto look = std::make_shared<Skin>("Char/B3");
//   look->AddSkin(*data->FindSkin("Char/B3"));
//   look->AddSkin(*data->FindSkin("Weapon/S2"));
//   skeleton.SetSkin(look);
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/anim/Attachment.h"

namespace engine {

class Skin {
public:
    explicit Skin(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetAttachment(int slot, std::string name, std::shared_ptr<const Attachment> attachment);
    // nullptr when the skin has no such entry.
    const Attachment* GetAttachment(int slot, std::string_view name) const;
    // Copies every entry of other, replacing entries with the same slot and name.
    void AddSkin(const Skin& other);
    std::size_t size() const { return entries_.size(); }

    using Key = std::pair<int, std::string>;
    const std::map<Key, std::shared_ptr<const Attachment>, std::less<>>& entries() const {
        return entries_;
    }

private:
    std::string name_;
    std::map<Key, std::shared_ptr<const Attachment>, std::less<>> entries_;
};

}  // namespace engine
