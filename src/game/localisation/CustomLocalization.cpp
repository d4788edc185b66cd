/*
 * Looks up the game's texts by key in the selected language and remembers that language in the
 * preferences. The texts sit in one of two static stores: mDictionary, a table with one column per
 * language, or mOldDictionary, the key and value pairs of a single language; mLanguageIndex
 * decides which one Find reads. The first lookup runs LazyStart, which goes through LoadAndSelect
 * to LoadTable and SelectLanguage. LoadCSV and Set put in new texts directly and count as that
 * first load. Cache() holds the last good table text, because a failed selection empties the
 * dictionaries.
 */
#include "game/localisation/CustomLocalization.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <utility>

#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/store/Prefs.h"
#include "game/core/GameConfig.h"

namespace game {

CustomLocalization::LoadFunction CustomLocalization::loadFunction;
// Goes up at the first attempt to load, whether or not it succeeds, so lookups do not read a
// missing table again and again.
bool CustomLocalization::localizationHasBeenSet = false;
std::vector<std::string> CustomLocalization::mLanguages;
CustomLocalization::Dictionary CustomLocalization::mDictionary;
CustomLocalization::OldDictionary CustomLocalization::mOldDictionary;
// Column of the selected language in every mDictionary row; -1 means no column is selected and
// Find reads mOldDictionary instead.
int CustomLocalization::mLanguageIndex = -1;
std::string CustomLocalization::mLanguage;

namespace {

constexpr std::string_view kKeyRow = "KEY";
constexpr std::string_view kMobileSuffix = " Mobile";
constexpr std::string_view kProfileKey = GameConfig::OtherKey::Language;

// The last table that was read successfully, so that a later selection can load it again after
// a failed one emptied the dictionaries.
struct TableCache {
    std::string text;
    std::string source;
    // Tells LoadTable which parser the kept text needs: LoadCSV when true, ParseTable when false.
    bool csv = false;
    bool valid = false;
};
TableCache& Cache() {
    static TableCache cache;
    return cache;
}

// The casts to unsigned char matter: isspace is undefined for negative values, which UTF-8 bytes
// above 127 become where char is signed.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// Left in place, the three mark bytes would become part of the first key or cell.
std::string_view WithoutBom(std::string_view s) {
    if (s.substr(0, 3) == "\xEF\xBB\xBF") s.remove_prefix(3);
    return s;
}

std::string NodeXml(const pugi::xml_node& node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

// Prints the child nodes rather than reading their text, so inline tags inside a cell survive as
// part of the string.
std::string InnerXml(const pugi::xml_node& node) {
    std::ostringstream out;
    for (const pugi::xml_node& child : node.children())
        child.print(out, "", pugi::format_raw);
    return out.str();
}

// Line and column (from 1) of a byte offset in text.
std::pair<int, int> LineColumn(std::string_view text, std::ptrdiff_t offset) {
    int line = 1, column = 1;
    for (std::ptrdiff_t i = 0; i < offset && i < static_cast<std::ptrdiff_t>(text.size()); i++) {
        if (text[i] == '\n') {
            line++;
            column = 1;
        } else {
            column++;
        }
    }
    return {line, column};
}

// A content resource of that name exists (found without an error line when there is none).
bool HasResource(std::string_view name) {
    for (const std::string& file : engine::Content::Files()) {
        std::string_view path = file;
        auto dot = path.rfind('.');
        auto slash = path.rfind('/');
        // A dot counts as an extension only after the last slash: "ui/v1.2/English.xml" loses
        // ".xml" and matches as "ui/v1.2/English" or "English", while "ui/v1.2/README" stays
        // whole.
        if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash))
            path = path.substr(0, dot);
        std::string_view stem = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (path == name || stem == name) return true;
    }
    return false;
}

// Comma-separated rows: quoted cells may hold commas, line breaks and doubled quotes.
std::vector<std::vector<std::string>> ParseCsv(std::string_view text, bool* unterminated) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string cell;
    // `any` records that the current row has begun, so "a," yields two cells, the second empty,
    // while a blank line yields a row with no cells.
    bool quoted = false, any = false;
    *unterminated = false;
    for (std::size_t i = 0; i < text.size(); i++) {
        char c = text[i];
        if (quoted) {
            if (c == '"') {
                // A doubled quote inside a quoted cell stands for one quote, and the extra step
                // skips its second half; a single one closes the cell.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    cell += '"';
                    i++;
                } else {
                    quoted = false;
                }
            } else {
                cell += c;
            }
            continue;
        }
        // A quote opens a quoted cell only at the cell's start; in 5"x it is kept as an ordinary
        // character.
        if (c == '"' && cell.empty()) {
            quoted = true;
            any = true;
        } else if (c == ',') {
            row.push_back(std::move(cell));
            cell.clear();
            any = true;
        } else if (c == '\n' || c == '\r') {
            // Takes a carriage return and line feed pair as one row end, otherwise each Windows
            // line would add an empty row.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') i++;
            if (any || !cell.empty()) row.push_back(std::move(cell));
            rows.push_back(std::move(row));
            row.clear();
            cell.clear();
            any = false;
        } else {
            cell += c;
            any = true;
        }
    }
    if (quoted) *unterminated = true;
    // Stores the last row when the text does not end in a line break; after a final line break
    // nothing is pending and no row is added.
    if (any || !cell.empty()) row.push_back(std::move(cell));
    if (!row.empty()) rows.push_back(std::move(row));
    return rows;
}

}  // namespace

// ---- the language ----------------------------------------------------------------------------

std::string CustomLocalization::language() {
    // Resolves the language on first use. When nothing can be selected mLanguage stays empty, so
    // the next call tries again.
    if (mLanguage.empty()) {
        std::string fallback = mLanguages.empty() ? std::string("English") : mLanguages.front();
        std::string stored = engine::Prefs::Store().GetString(kProfileKey, fallback);
        LoadAndSelect(stored);
        engine::Log::Info("Language: " + (stored.empty() ? std::string("(none)") : stored));
    }
    return mLanguage;
}

// Records the name before loading, so it is kept even if the load fails, and a repeated call with
// the same name then does nothing.
void CustomLocalization::SetLanguage(std::string_view v) {
    if (v.empty() || v == mLanguage) return;
    mLanguage = std::string(v);
    LoadAndSelect(v);
}

void CustomLocalization::LazyStart() {
    if (localizationHasBeenSet) return;
    std::string stored = engine::Prefs::Store().GetString(kProfileKey, "English");
    if (stored.empty()) stored = "English";
    // SetLanguage returns at once for a name equal to mLanguage, so that case has to call
    // LoadAndSelect itself.
    if (stored == mLanguage)
        LoadAndSelect(stored);
    else
        SetLanguage(stored);
}

// Reads a table only when mDictionary is empty, then selects the column. LoadTable may instead
// have filled mOldDictionary through Set; no column can be selected then, but the texts are usable
// and the result is true. With neither store usable both end up empty, and the next selection
// starts from the cached table.
bool CustomLocalization::LoadAndSelect(std::string_view language) {
    const std::string v(language);  // language may view mLanguage, which changes below
    if (!v.empty()) {
        if (mDictionary.empty() && !LoadTable(v)) return false;
        if (SelectLanguage(v)) return true;
        if (mDictionary.count(kKeyRow))
            engine::Log::Warningf(
                "Language '{}' is not in the language table ({}); texts stay as "
                "designed",
                v, Cache().source);
    }
    if (!mOldDictionary.empty()) return true;
    mDictionary.clear();
    mOldDictionary.clear();
    // Only an empty language name erases the stored choice; a name that failed to load leaves it
    // as it was.
    if (v.empty()) engine::Prefs::Store().DeleteKey(kProfileKey);
    return false;
}

// Finds the column by an exact, case-sensitive match in the KEY row. With the row English, French,
// selecting "French" sets index 1, and a row Play, Jouer then reads "Jouer". A match also empties
// mOldDictionary and stores the choice; without one the index stays -1.
bool CustomLocalization::SelectLanguage(std::string_view language) {
    const std::string v(language);  // language may view mLanguage, which changes below
    mLanguageIndex = -1;
    if (mDictionary.empty()) return false;
    auto names = mDictionary.find(kKeyRow);
    if (names == mDictionary.end()) return false;
    for (std::size_t i = 0; i < names->second.size(); i++) {
        if (names->second[i] != v) continue;
        mOldDictionary.clear();
        mLanguageIndex = static_cast<int>(i);
        mLanguage = v;
        StoreLanguage(v);
        return true;
    }
    return false;
}

void CustomLocalization::StoreLanguage(std::string_view v) {
    engine::Prefs::Store().SetString(kProfileKey, v);
}

// ---- reading the table -----------------------------------------------------------------------

bool CustomLocalization::LoadTable(std::string_view v) {
    bool loaded = false;
    if (!localizationHasBeenSet) {
        // Set before the loader runs, so a lookup made from inside loadFunction returns from
        // LazyStart without starting a second load.
        localizationHasBeenSet = true;
        std::optional<std::string> text;
        std::string source;
        if (loadFunction) {
            source = "resource 'Localization'";
            text = loadFunction("Localization");
            if (!text) engine::Log::Error("Language table: the loader has no " + source);
        } else if (auto file = engine::Content::Find("Language", "xml")) {
            // Content::Find has written the error line when the file is missing.
            source = file->string();
            std::ifstream in(*file, std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            if (in.bad() || !in.is_open())
                engine::Log::Errorf("Language table {}: cannot be read", source);
            else
                text = bytes.str();
        }
        if (text) {
            if (text->empty())
                engine::Log::Errorf("Language table {}: the file is empty", source);
            else if (ParseTable(*text, source))
                Cache() = TableCache{std::move(*text), source, false, true};
            // A table can parse and still give no rows, when none has a key; that counts as not
            // loaded.
            loaded = !mDictionary.empty();
        }
    } else if (Cache().valid) {
        // Read again from the text kept at the first reading.
        TableCache cache = Cache();
        loaded = cache.csv ? LoadCSV(cache.text) : ParseTable(cache.text, cache.source);
        loaded = loaded && !mDictionary.empty();
    }
    if (loaded) return true;
    if (v.empty()) return false;
    if (loadFunction) {
        loadFunction(v);
        return false;
    }
    if (!HasResource(v)) return false;
    auto bytes = engine::Content::ReadText(v);
    if (!bytes) return false;
    Set(v, std::string_view(*bytes));
    return true;
}

// Leaves mLanguages and mDictionary untouched until the document's structure has passed its
// checks; from there on a bad row is logged and skipped, and the result is still true.
bool CustomLocalization::ParseTable(const std::string& text, std::string_view source) {
    pugi::xml_document doc;
    // The extra flags keep nodes that the parser drops by default: the declaration, which has to
    // be the first top node, and comments, which the row reader counts as cells.
    pugi::xml_parse_result result = doc.load_buffer(
        text.data(), text.size(),
        pugi::parse_default | pugi::parse_declaration | pugi::parse_comments, pugi::encoding_utf8);
    if (!result) {
        auto [line, column] = LineColumn(text, result.offset);
        engine::Log::Errorf("Language table {}: {} at line {}, column {} (offset {})", source,
                            result.description(), line, column, result.offset);
        return false;
    }
    std::vector<pugi::xml_node> top;
    for (const pugi::xml_node& node : doc.children())
        if (node.type() != pugi::node_comment) top.push_back(node);
    // Comments are already filtered out, so index 0 is the declaration and index 1 the table. A
    // file without a declaration has a single top node and is refused here.
    if (top.size() < 2 || top[1].type() != pugi::node_element) {
        engine::Log::Errorf(
            "Language table {}: expected the XML declaration followed by the "
            "table element",
            source);
        return false;
    }
    const pugi::xml_node table = top[1];
    std::vector<pugi::xml_node> rows;
    for (const pugi::xml_node& node : table.children())
        if (node.type() == pugi::node_element) rows.push_back(node);
    if (rows.size() < 2) {
        engine::Log::Errorf(
            "Language table {}: the table <{}> needs the KEY row and at least one "
            "text row, it has {} row(s)",
            source, table.name(), rows.size());
        return false;
    }

    // A comment holds the place of an untranslated cell: the cells "Play", a comment and "Jugar"
    // give three entries, the middle one empty, so "Jugar" stays in column 2. Without it later
    // languages would shift left.
    auto texts = [](const pugi::xml_node& row) {
        std::vector<std::string> out;
        for (const pugi::xml_node& cell : row.children()) {
            if (cell.type() == pugi::node_comment)
                out.emplace_back();
            else if (cell.type() == pugi::node_element)
                out.push_back(WithLineBreaks(InnerXml(cell)));
        }
        return out;
    };

    std::string firstKey = rows.front().attribute("key").value();
    if (firstKey != kKeyRow)
        engine::Log::Errorf(
            "Language table {}: the first row has the key '{}' instead of '{}'; "
            "no language can be selected",
            source, firstKey, kKeyRow);
    mLanguages = texts(rows.front());
    mDictionary.clear();
    // Includes the KEY row itself, since SelectLanguage looks up the language names in
    // mDictionary.
    for (const pugi::xml_node& row : rows) {
        pugi::xml_attribute key = row.attribute("key");
        if (!key || !*key.value() || mDictionary.count(std::string_view(key.value()))) {
            // offset_debug() is where the row's name starts, just after its '<'.
            const auto line =
                LineColumn(text, std::max<std::ptrdiff_t>(row.offset_debug() - 1, 0)).first;
            engine::Log::Errorf(
                "Node: {} (language table {}, line {}: {}; the row is skipped)", NodeXml(row),
                source, line,
                !key || !*key.value()
                    ? std::string("the row has no key")
                    : fmt::format("the key '{}' is already in the table", key.value()));
            continue;
        }
        mDictionary.emplace(key.value(), texts(row));
    }
    return true;
}

// Parses into the live statics, then puts the former contents back on success and failure alike.
// The selection and the cache are not touched, but errors are still logged.
bool CustomLocalization::CheckTable(const std::string& text, std::string_view source) {
    std::vector<std::string> languages = std::move(mLanguages);
    Dictionary dictionary = std::move(mDictionary);
    const bool ok = ParseTable(text, source);
    mLanguages = std::move(languages);
    mDictionary = std::move(dictionary);
    return ok;
}

// ---- lookups ---------------------------------------------------------------------------------

std::string CustomLocalization::WithLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); i++) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            i++;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Tries the key with " Mobile" added before the plain key, so "Start Mobile" wins over "Start" on
// any platform, even with an empty text. A row too short for the selected column counts as missing
// and the search goes on. The pointer refers into the dictionary and does not outlive a reload or
// a change of language.
const std::string* CustomLocalization::Find(std::string_view key) {
    std::string mobile = std::string(key) + std::string(kMobileSuffix);
    for (std::string_view k : {std::string_view(mobile), key}) {
        if (mLanguageIndex >= 0) {
            auto it = mDictionary.find(k);
            if (it != mDictionary.end() && mLanguageIndex < static_cast<int>(it->second.size()))
                return &it->second[mLanguageIndex];
        } else {
            auto it = mOldDictionary.find(k);
            if (it != mOldDictionary.end()) return &it->second;
        }
    }
    return nullptr;
}

std::string CustomLocalization::Get(std::string_view key) {
    LazyStart();
    const std::string* text = Find(key);
    // A missing key gives an empty string here, whereas Format falls back to the key itself.
    return text ? *text : std::string();
}

std::string CustomLocalization::Format(std::string_view key,
                                       const std::vector<std::string>& parameters) {
    LazyStart();
    const std::string* found = Find(key);
    std::string text = found && !found->empty() ? *found : std::string(key);
    std::string error;
    // Text that cannot be formatted is logged and returned with its placeholders still in it, so
    // the caller always has something to show.
    if (auto formatted = FormatText(text, parameters, &error)) return *formatted;
    engine::Log::Errorf("Localization: cannot format '{}' ({}): {}", key, text, error);
    return text;
}

// Replaces {0}, {1} and so on in one pass: "{0} of {1}" with "3" and "10" gives "3 of 10". Doubled
// braces give single ones. Inserted parameters are not scanned again, so braces inside them are
// harmless. Any other brace use ends in nullopt, with the reason in `error` unless that is null.
std::optional<std::string> CustomLocalization::FormatText(
    std::string_view text, const std::vector<std::string>& parameters, std::string* error) {
    std::string out;
    auto fail = [&](std::string why) -> std::optional<std::string> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    for (std::size_t i = 0; i < text.size(); i++) {
        char c = text[i];
        if (c == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                out += '}';
                i++;
                continue;
            }
            return fail(fmt::format("a lone '}}' at position {}", i));
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '{') {
            out += '{';
            i++;
            continue;
        }
        std::size_t close = text.find('}', i);
        if (close == std::string_view::npos)
            return fail(fmt::format("'{{' at position {} is not closed", i));
        std::string_view index = text.substr(i + 1, close - i - 1);
        // Digits only, so a form such as {0:N2} is refused. The six-digit limit caps the number at
        // 999999, which stoul can convert without overflow.
        if (index.empty() || index.size() > 6 ||
            index.find_first_not_of("0123456789") != std::string_view::npos)
            return fail(fmt::format("'{{{}}}' at position {} is not a parameter number", index, i));
        std::size_t n = std::stoul(std::string(index));
        // With two parameters the highest valid number is 1; {2} fails with "needs 3 parameter(s),
        // 2 given".
        if (n >= parameters.size())
            return fail(fmt::format("'{{{}}}' needs {} parameter(s), {} given", n, n + 1,
                                    parameters.size()));
        out += parameters[n];
        // Lands on the closing brace; the loop's own increment then steps past it.
        i = close;
    }
    return out;
}

// Checks only that the key is present, in either store and with or without the suffix, not whether
// the selected language has a text for it.
bool CustomLocalization::Exists(std::string_view key) {
    LazyStart();
    std::string mobile = std::string(key) + std::string(kMobileSuffix);
    for (std::string_view k : {std::string_view(mobile), key})
        if (mDictionary.count(k) || mOldDictionary.count(k)) return true;
    return false;
}

const std::vector<std::string>& CustomLocalization::knownLanguages() {
    LazyStart();
    return mLanguages;
}

const CustomLocalization::Dictionary& CustomLocalization::dictionary() {
    LazyStart();
    return mDictionary;
}

// ---- other inputs ----------------------------------------------------------------------------

bool CustomLocalization::LoadCSV(std::string_view text) {
    bool unterminated = false;
    auto rows = ParseCsv(WithoutBom(text), &unterminated);
    if (unterminated)
        engine::Log::Warning(
            "Language table (comma-separated): a quoted cell is not closed; it "
            "runs to the end of the text");
    if (rows.empty() || rows.front().size() < 2) {
        engine::Log::Error(
            "Language table (comma-separated): the first row needs the key column "
            "and at least one language");
        return false;
    }
    localizationHasBeenSet = true;
    mLanguages.assign(rows.front().begin() + 1, rows.front().end());
    mDictionary.clear();
    for (std::size_t r = 0; r < rows.size(); r++) {
        const auto& row = rows[r];
        // Passes over blank lines and rows holding a key alone.
        if (row.size() < 2) continue;
        // The first row is filed under KEY whatever its corner cell says, because SelectLanguage
        // searches for that name.
        std::string key = r == 0 ? std::string(kKeyRow) : row.front();
        if (mDictionary.count(key)) {
            engine::Log::Error(
                "Unable to add '" + key + "' to the Localization dictionary.\n" +
                fmt::format("Row {} repeats a key that is already in the table.", r + 1));
            continue;
        }
        mDictionary.emplace(std::move(key), std::vector<std::string>(row.begin() + 1, row.end()));
    }
    // When LoadTable reads the cached text again it is already stored, so a second copy is
    // avoided.
    if (!(Cache().valid && Cache().csv && Cache().text == text))
        Cache() = TableCache{std::string(text), "(comma-separated)", true, true};
    // The selection follows the new table.
    mLanguageIndex = -1;
    // The same language may sit in another column of the new table, so it is searched for again by
    // name. If it is absent the index stays -1.
    if (!mLanguage.empty()) SelectLanguage(mLanguage);
    return true;
}

bool CustomLocalization::LoadCSVResource(std::string_view resource) {
    auto text = engine::Content::ReadText(resource);
    return text && LoadCSV(*text);
}

bool CustomLocalization::Load(std::string_view resource) {
    auto text = engine::Content::ReadText(resource);
    if (!text) return false;
    // The language is named after the file: "lang/French.txt" gives "French". A leading dot is not
    // taken for an extension.
    std::string_view name = resource;
    if (auto slash = name.rfind('/'); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    if (auto dot = name.rfind('.'); dot != std::string_view::npos && dot > 0)
        name = name.substr(0, dot);
    Set(name, std::string_view(*text));
    return true;
}

// Reads one "key = value" pair per line, splitting at the first equals sign: "a = b = c" gives the
// key "a" and the value "b = c". An empty value is accepted, an empty key is not. Trimming also
// removes the carriage return of Windows line ends.
void CustomLocalization::Set(std::string_view name, std::string_view text) {
    OldDictionary dictionary;
    std::string_view rest = WithoutBom(text);
    int lineNumber = 0;
    while (!rest.empty()) {
        auto end = rest.find('\n');
        std::string_view line = Trim(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        lineNumber++;
        if (line.empty() || line.substr(0, 2) == "//") continue;
        auto eq = line.find('=');
        std::string_view key = eq == std::string_view::npos ? line : Trim(line.substr(0, eq));
        if (eq == std::string_view::npos || key.empty()) {
            engine::Log::Warningf(
                "Language dictionary '{}': line {} is not 'key = value' and is "
                "skipped: {}",
                name, lineNumber, line);
            continue;
        }
        if (!dictionary.emplace(std::string(key), std::string(Trim(line.substr(eq + 1)))).second)
            engine::Log::Warningf(
                "Language dictionary '{}': line {} repeats the key '{}'; the "
                "first one is kept",
                name, lineNumber, key);
    }
    Set(name, std::move(dictionary));
}

// Makes `name` the only known language and stores it as the player's choice. Clearing the table
// and the index sends Find to the new pairs. The cached table stays, so selecting another language
// later can bring it back.
void CustomLocalization::Set(std::string_view name, OldDictionary dictionary) {
    const std::string language(name);  // name may view mLanguage, which changes below
    localizationHasBeenSet = true;
    mLanguage = language;
    mLanguages = {language};
    mLanguageIndex = -1;
    mDictionary.clear();
    mOldDictionary = std::move(dictionary);
    StoreLanguage(language);
}

// Leaves the language stored in the preferences alone. The cache has to go too, or a failed first
// reading could be followed by a table from an earlier test.
void CustomLocalization::ResetForTests() {
    loadFunction = nullptr;
    localizationHasBeenSet = false;
    mLanguages.clear();
    mDictionary.clear();
    mOldDictionary.clear();
    mLanguageIndex = -1;
    mLanguage.clear();
    Cache() = TableCache{};
}

}  // namespace game
