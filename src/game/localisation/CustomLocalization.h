#pragma once
// The language table: for every text key, one text per language. Static state only, main
// thread only.
//
// The table comes from the resource "Language" (content/Language.xml):
//
//   <?xml version="1.0" encoding="utf-8"?>
//   <Language>
//     <Row key="KEY"><C>English</C><C>Portuguese</C><C>VietNamese</C></Row>
//     <Row key="Play"><C>Play</C><C>Jogar</C><C>Chơi</C></Row>
//   </Language>
//
// The node after the XML declaration is the table; its child elements are rows with an
// attribute "key" and one child per language in column order (element names are free). The
// first row has the key "KEY" and names the languages. Comments between rows are skipped; a
// comment among a row's children leaves that column empty. A text is the inner XML of its
// element, and the two characters backslash-n in it become a line break. A row with no key or
// a key already in the table writes "Node: " + the row's XML to the error log, followed by the
// table, the row's line and the reason in brackets, and is skipped.
//
// Alternative inputs: a comma-separated table (LoadCSV: first row = languages after the first
// cell, then one row per key) and a single-language dictionary of "key = value" lines
// (Load, Set(name, text)), which makes that language the only one.
//
// The language: `language()` / `SetLanguage(v)`; the selection is stored in the profile under
// "Language". Get, Exists, dictionary() and knownLanguages() start lazily: the first call reads
// the table and selects the stored language (default "English").
//
// Lookup of a key k: k + " Mobile" first, then k; each in the selected column of the table when
// a language is selected, else in the single-language dictionary. Get returns the text found,
// or "" for a key no table holds (a label then keeps its designed text).
//
// Failures never stop the game: a missing or malformed table leaves both dictionaries empty
// (one error line naming the file, with the parser's message and where it stopped), and a
// language the table does not list is not selected: the selection and both dictionaries are
// cleared (labels keep their designed texts). The table's text, read once, is kept, so choosing
// a listed language afterwards fills the dictionaries again.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace game {

class CustomLocalization {
public:
    CustomLocalization() = delete;

    // Reads a resource by name and returns its text (or bytes); nullopt when there is none.
    using LoadFunction = std::function<std::optional<std::string>(std::string_view name)>;
    using Dictionary = std::map<std::string, std::vector<std::string>, std::less<>>;
    using OldDictionary = std::map<std::string, std::string, std::less<>>;

    // When set, the table is read from its resource "Localization" instead of the content
    // resource "Language".
    static LoadFunction loadFunction;
    // The table resource has been read (successfully or not).
    static bool localizationHasBeenSet;

    // The selected language. When none is selected, the stored "Language" (default: the first
    // known language, else "English") is loaded and selected first, and written to the log.
    static std::string language();
    // Ignored when v is empty or already the language; otherwise loads and selects v.
    static void SetLanguage(std::string_view v);

    // The text of key in the selected language (the " Mobile" variant first); "" when no table
    // holds the key.
    static std::string Get(std::string_view key);
    // Same as Get.
    static std::string Localize(std::string_view key) { return Get(key); }
    // Get(key) with "{0}", "{1}", ... replaced by the parameters ("{{" and "}}" are braces).
    // When the key is in no table, the key itself is formatted (keys are the English texts).
    // A malformed format or a missing parameter writes an error line naming the key and gives
    // the unformatted text.
    static std::string Format(std::string_view key, const std::vector<std::string>& parameters);
    template <class... A>
    static std::string Format(std::string_view key, const A&... parameters) {
        return Format(key, std::vector<std::string>{fmt::format("{}", parameters)...});
    }
    // The composite formatting itself, on a given text: nullopt (with the reason in *error)
    // when the format is malformed or names a parameter that is not given.
    static std::optional<std::string> FormatText(std::string_view text,
                                                 const std::vector<std::string>& parameters,
                                                 std::string* error = nullptr);
    // key + " Mobile" or key is in the table or the single-language dictionary.
    static bool Exists(std::string_view key);
    static const std::vector<std::string>& knownLanguages();
    static const Dictionary& dictionary();
    static bool isActive() { return true; }

    // The selected column (-1 when none) and the single-language dictionary.
    static int languageIndex() { return mLanguageIndex; }
    static const OldDictionary& oldDictionary() { return mOldDictionary; }

    // A comma-separated table (quoted cells may hold commas, line breaks and doubled quotes).
    // False, with an error line, when its first row has fewer than two cells. A selected
    // language is looked up again in the new table.
    static bool LoadCSV(std::string_view text);
    // The same, from a content resource.
    static bool LoadCSVResource(std::string_view resource);
    // A single-language dictionary from the content resource of that name, named after it.
    static bool Load(std::string_view resource);
    // A single-language dictionary of "key = value" lines (blank lines and "//" comments are
    // skipped); makes name the only, selected, language.
    static void Set(std::string_view name, std::string_view text);
    static void Set(std::string_view name, OldDictionary dictionary);

    // Reads text as the language table, with the game's own reader, and forgets it again (the
    // loaded table and the selection stay as they were). Every problem the game would meet is
    // an error line in the log; false when the game would keep no table at all.
    static bool CheckTable(const std::string& text, std::string_view source);

    // text with every backslash-n (the two characters) turned into a line break.
    static std::string WithLineBreaks(std::string_view text);

    // Tests only: forgets every table, the selection and the loader.
    static void ResetForTests();

private:
    static void LazyStart();
    static bool LoadAndSelect(std::string_view v);
    static bool LoadTable(std::string_view v);
    static bool ParseTable(const std::string& text, std::string_view source);
    static bool SelectLanguage(std::string_view v);
    static const std::string* Find(std::string_view key);
    static void StoreLanguage(std::string_view v);

    static std::vector<std::string> mLanguages;
    static Dictionary mDictionary;
    static OldDictionary mOldDictionary;
    static int mLanguageIndex;
    static std::string mLanguage;
};

}  // namespace game
