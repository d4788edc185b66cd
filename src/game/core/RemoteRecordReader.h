#pragma once
// Reads one remote configuration record from its JSON text, member by member. The text must be
// one JSON object; a member that is missing leaves the field as it was (its default), a member
// of the wrong type fails the whole record. After the first failure every later Read does
// nothing, so a reader runs through all its fields and then asks ok().
//
// Error texts name the member and the expected type, never the member's value: a record may
// carry secrets (the ad SDK key) that must not reach the log.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

class RemoteRecordReader {
public:
    static constexpr int kMaxDepth = 16;

    explicit RemoteRecordReader(std::string_view text);
    ~RemoteRecordReader();
    RemoteRecordReader(const RemoteRecordReader&) = delete;
    RemoteRecordReader& operator=(const RemoteRecordReader&) = delete;

    void Read(const char* name, bool& field);
    void Read(const char* name, int& field);
    void Read(const char* name, float& field);
    void Read(const char* name, std::string& field);
    void Read(const char* name, std::vector<int>& field);
    void Read(const char* name, std::vector<std::string>& field);

    bool ok() const { return error_.empty(); }
    // Why the record was refused ("" when ok).
    const std::string& error() const { return error_; }

    // A float as JSON number with its shortest decimal form (2.5f -> 2.5, 0.1f -> 0.1).
    static double ShortestDouble(float value);

private:
    const nlohmann::json* Member(const char* name);
    void Fail(const char* name, std::string_view expected);

    std::unique_ptr<nlohmann::json> doc_;
    std::string error_;
};

}  // namespace game
