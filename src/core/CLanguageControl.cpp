/*
 * Picks the app's language from the device and looks up texts in the language table. Loading the
 * rows builds two indexes, by English text and by numeric code, which hold row positions; both
 * lookups go through them and then share one routine that picks the language's cell. The language
 * name doubles as the column name, so the two must be spelt alike. Load the table before asking
 * for texts: until then text lookups return their input and code lookups return nothing.
 */
#include "core/CLanguageControl.h"

#include <array>
#include <cctype>
#include <utility>

#include "core/CDefine.h"
#include "core/CSingleton.h"
#include "engine/util/Log.h"
#include "platform/DeviceLocale.h"

namespace {

constexpr const char* kEnglishColumn = "English";
constexpr const char* kCodeColumn = "code";

// A function-local static is built on first use, so the override can be set at any point of
// start-up without depending on initialisation order between source files.
std::optional<std::string>& Override() {
    static std::optional<std::string> value;
    return value;
}

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char can hold for non-ASCII bytes.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Language names by ISO 639-1 code, for the languages a device may report.
constexpr std::array<std::pair<std::string_view, std::string_view>, 24> kLanguageCodes{{
    {"en", "English"},    {"ko", "Korean"},     {"ja", "Japanese"}, {"fr", "French"},
    {"de", "German"},     {"es", "Spanish"},    {"it", "Italian"},  {"pt", "Portuguese"},
    {"ru", "Russian"},    {"zh", "Chinese"},    {"nl", "Dutch"},    {"sv", "Swedish"},
    {"pl", "Polish"},     {"tr", "Turkish"},    {"ar", "Arabic"},   {"th", "Thai"},
    {"vi", "Vietnamese"}, {"id", "Indonesian"}, {"fi", "Finnish"},  {"da", "Danish"},
    {"no", "Norwegian"},  {"nb", "Norwegian"},  {"cs", "Czech"},    {"hu", "Hungarian"},
}};

}  // namespace

void CLanguageControl::LoadFromFile() {
    // Rows given through LoadFromRows set the same flag, so a later call here does not overwrite
    // them.
    if (m_bLoadFromFile) return;
    languageDataFromCSVFile = CSVReader::Read(CDefine::LANGUAGE_TABLE);
    m_bLoadFromFile = true;
    BuildIndex();
}

void CLanguageControl::LoadFromRows(std::vector<CSVRow> rows) {
    languageDataFromCSVFile = std::move(rows);
    m_bLoadFromFile = true;
    BuildIndex();
}

// Must run after every change of the rows, because the indexes hold positions in the vector.
// Clearing comes first, since emplace would otherwise keep positions from the previous table.
void CLanguageControl::BuildIndex() {
    m_byEnglish.clear();
    m_byCode.clear();
    for (std::size_t i = 0; i < languageDataFromCSVFile.size(); ++i) {
        const CSVRow& row = languageDataFromCSVFile[i];
        // emplace keeps the first row of a text or code: the first one in table order wins.
        if (const CSVValue* english = row.Find(kEnglishColumn)) {
            m_byEnglish.emplace(english->ToString(), i);
        }
        if (const CSVValue* code = row.Find(kCodeColumn)) {
            // A row whose code is not an integer is left out of this index only; its English text
            // still finds it.
            if (code->IsInt()) m_byCode.emplace(code->ToInt(), i);
        }
    }
}

void CLanguageControl::CheckDevice() {
    if (m_didCheckDevice) return;
    std::string device = DeviceLanguage();
    // A recognised but untranslated language also ends as English: "fr_FR" becomes "French", which
    // is not among the three.
    std::string chosen = (device == "English" || device == "Japanese" || device == "Korean")
                             ? device
                             : std::string("English");
    CSingleton<CLanguageControl>::Instance().m_strLanguageCode = chosen;
    m_didCheckDevice = true;
}

std::string CLanguageControl::GetDefaultLang() const {
    return m_strLanguageCode.empty() ? defaultLanguageCode : m_strLanguageCode;
}

std::string CLanguageControl::TextOf(const CSVRow& row) const {
    std::string language = GetDefaultLang();
    const CSVValue* text = row.Find(language);
    // An empty cell counts as missing. If the English cell is missing too, the result is an empty
    // string.
    if (text && !text->ToString().empty()) return text->ToString();
    std::string english = row.Find(kEnglishColumn) ? row.Find(kEnglishColumn)->ToString() : "";
    engine::log::Error("language table has no {} text for \"{}\"", language, english);
    return english;
}

std::string CLanguageControl::GetText(int iTextCode) const {
    auto it = m_byCode.find(iTextCode);
    if (it == m_byCode.end()) {
        engine::log::Error("language table has no text code {}", iTextCode);
        return {};
    }
    return TextOf(languageDataFromCSVFile[it->second]);
}

std::string CLanguageControl::GetTextByString(std::string_view myTextString) const {
    auto it = m_byEnglish.find(std::string(myTextString));
    // A miss is not logged, so text without a row is shown as it was passed in.
    if (it == m_byEnglish.end()) return std::string(myTextString);
    return TextOf(languageDataFromCSVFile[it->second]);
}

void CLanguageControl::SetDeviceLanguageOverride(std::optional<std::string> language) {
    Override() = std::move(language);
}

std::string CLanguageControl::LanguageNameOf(std::string_view nameOrLocale) {
    // A full name first ("Korean", "french"), then a locale ("ko_KR.UTF-8@euro", "ja-JP", "ko").
    std::string lower = Lower(nameOrLocale);
    for (const auto& [code, name] : kLanguageCodes) {
        if (Lower(name) == lower) return std::string(name);
    }
    // This comes before the code lookup because "c" is no language code there; "C.UTF-8" is caught
    // by its "c." prefix.
    if (lower == "c" || lower == "posix" || lower.rfind("c.", 0) == 0) return "English";
    // "ko_KR.UTF-8" is cut at position 2, leaving "ko". Without a separator find_first_of returns
    // npos, and substr then keeps the whole text.
    std::size_t end = lower.find_first_of("_-.@");
    std::string code = lower.substr(0, end);
    for (const auto& [known, name] : kLanguageCodes) {
        if (known == code) return std::string(name);
    }
    return "Unknown";
}

std::string CLanguageControl::DeviceLanguage() {
    // An empty override counts as none and falls through to the device's setting.
    if (Override() && !Override()->empty()) return LanguageNameOf(*Override());
    const std::string locale = platform::DeviceLocale();
    return locale.empty() ? std::string("English") : LanguageNameOf(locale);
}

// Clears only the flag; the chosen language stays in force until CheckDevice runs again.
void CLanguageControl::ResetDeviceCheck() {
    m_didCheckDevice = false;
}
