#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/CSVReader.h"

// The app's one language state (reached through CSingleton<CLanguageControl>): the language
// chosen from the device at start, and the language table that maps each English source text
// (and each numeric text code) to its texts in "English", "Korean" and "Japanese". Texts are
// translated by their English text; the first row of a text wins. Main thread only.
class CLanguageControl {
  public:
    // The language used when the chosen code is empty.
    std::string defaultLanguageCode = "English";
    // The chosen language code.
    std::string m_strLanguageCode = "English";
    // The rows of "language_table"; empty until loaded.
    std::vector<CSVRow> languageDataFromCSVFile;
    // True once the table is loaded.
    bool m_bLoadFromFile = false;
    // True once the device language has been examined in this run (shared by the whole app).
    static inline bool m_didCheckDevice = false;

    // Reads "language_table" the first time it is called; later calls do nothing.
    void LoadFromFile();
    // Uses the given rows as the language table (tests, tools); replaces any loaded table.
    void LoadFromRows(std::vector<CSVRow> rows);
    // Chooses the language the first time it is called in a run: the device language when it is
    // "English", "Japanese" or "Korean", else "English". Later calls do nothing.
    static void CheckDevice();
    // The chosen language code, or defaultLanguageCode when it is empty.
    std::string GetDefaultLang() const;
    // The text of the row whose "code" is iTextCode, in the chosen language; no such row: logged
    // and empty.
    std::string GetText(int iTextCode) const;
    // The chosen language's text of the first row whose "English" text equals myTextString
    // exactly; myTextString itself when no row has it.
    std::string GetTextByString(std::string_view myTextString) const;

    // ---- Where the device language comes from ----
    // Sets (or with nothing clears) a language that overrides the environment (--lang). Takes a
    // language name ("Korean") or a locale code ("ko", "ko_KR.UTF-8").
    static void SetDeviceLanguageOverride(std::optional<std::string> language);
    // The device language as a name ("English", "Korean", "Japanese", "French", ...): the
    // override, else the device's setting (platform::DeviceLocale); "English" when neither.
    static std::string DeviceLanguage();
    // A language name for a name or locale code ("ja_JP.UTF-8" -> "Japanese"); "Unknown" for a
    // code nobody knows, "English" for "C" and "POSIX".
    static std::string LanguageNameOf(std::string_view nameOrLocale);
    // Forgets the device check so that the next CheckDevice chooses again (tests).
    static void ResetDeviceCheck();

  private:
    // The text of a row in the chosen language; a row without it (or with it empty) gives its
    // English text, logged, so a content fault never blanks a label.
    std::string TextOf(const CSVRow& row) const;
    void BuildIndex();

    std::unordered_map<std::string, std::size_t> m_byEnglish;
    std::unordered_map<int, std::size_t> m_byCode;
};
