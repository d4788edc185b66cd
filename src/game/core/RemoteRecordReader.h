#pragma once
// Remote configuration records as JSON: each record lists its fields once, as a tuple of
// RemoteField (JSON member name, member pointer), and ReadRemoteRecord / WriteRemoteRecord walk
// that list for both directions. For example:
//
//   constexpr std::tuple kFields{RemoteField{"MergeLevelMax", &LevelRemote::MergeLevelMax}, ...};
//   std::string LevelRemote::ToJson() const { return WriteRemoteRecord(*this, kFields); }
//
// Reading. The text must be one JSON object; a member that is missing leaves the field as it
// was (its default), a member of the wrong type fails the whole record. After the first failure
// every later Read does nothing, so a reader runs through all its fields and then asks ok().
// Reading never throws on bad text: a number beyond a double (1e400) refuses the record as not
// valid JSON, as a syntax error does.
//
// Error texts name the member and the expected type, never the member's value: a record may
// carry secrets (the ad SDK key) that must not reach the log.
//
// Writing. Every field is written, in the order listed, as compact JSON; a float as the JSON
// number with its shortest decimal form (2.5f -> 2.5, 0.1f -> 0.1).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

// One field of a remote record: the JSON member name and the member it is kept in.
template <class Record, class T>
struct RemoteField {
    const char* name;
    T Record::*member;
};
template <class Record, class T>
RemoteField(const char*, T Record::*) -> RemoteField<Record, T>;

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

private:
    const nlohmann::json* Member(const char* name);
    void Fail(const char* name, std::string_view expected);

    std::unique_ptr<nlohmann::json> doc_;
    std::string error_;
};

class RemoteRecordWriter {
public:
    RemoteRecordWriter();
    ~RemoteRecordWriter();
    RemoteRecordWriter(const RemoteRecordWriter&) = delete;
    RemoteRecordWriter& operator=(const RemoteRecordWriter&) = delete;

    void Write(const char* name, bool value);
    void Write(const char* name, int value);
    void Write(const char* name, float value);
    void Write(const char* name, const std::string& value);
    void Write(const char* name, const std::vector<int>& value);
    void Write(const char* name, const std::vector<std::string>& value);

    // The members written so far, as one JSON object.
    std::string Text() const;

private:
    std::unique_ptr<nlohmann::ordered_json> doc_;
};

// A record read from `text` along `fields`, starting from a default-constructed Record.
// nullopt, with *error set, when the text is refused.
template <class Record, class... T>
std::optional<Record> ReadRemoteRecord(std::string_view text, std::string* error,
                                       const std::tuple<RemoteField<Record, T>...>& fields) {
    Record record;
    RemoteRecordReader in(text);
    std::apply([&](const auto&... f) { (in.Read(f.name, record.*f.member), ...); }, fields);
    if (!in.ok()) {
        if (error) *error = in.error();
        return std::nullopt;
    }
    return record;
}

// Every field of `record` listed in `fields`, as JSON text.
template <class Record, class... T>
std::string WriteRemoteRecord(const Record& record,
                              const std::tuple<RemoteField<Record, T>...>& fields) {
    RemoteRecordWriter out;
    std::apply([&](const auto&... f) { (out.Write(f.name, record.*f.member), ...); }, fields);
    return out.Text();
}

}  // namespace game
