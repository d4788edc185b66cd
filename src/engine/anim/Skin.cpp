/*
 * Stores attachments in an ordered map under slot and name, so setting a pair again overwrites its
 * entry.
 */
#include "engine/anim/Skin.h"

namespace engine {

void Skin::SetAttachment(int slot, std::string name, std::shared_ptr<const Attachment> attachment) {
    entries_[Key{slot, std::move(name)}] = std::move(attachment);
}

const Attachment* Skin::GetAttachment(int slot, std::string_view name) const {
    // std::pair has no heterogeneous comparison; the names are short.
    auto it = entries_.find(Key{slot, std::string(name)});
    return it == entries_.end() ? nullptr : it->second.get();
}

// Copies the shared pointers only, so both skins then refer to the same attachment objects.
void Skin::AddSkin(const Skin& other) {
    for (const auto& [key, attachment] : other.entries_)
        entries_[key] = attachment;
}

}  // namespace engine
