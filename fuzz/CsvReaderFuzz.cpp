// The table reader and the rules the game checks its tables by, on arbitrary text. The first
// byte picks which table the text stands in for; the others are absent, as a broken package
// would leave them.

#include <string>

#include "FuzzTarget.h"
#include "core/CSVReader.h"
#include "core/TableCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto& names = tablecheck::TableNames();
    const std::string& chosen = names[data[0] % names.size()];

    for (const CSVRow& row : CSVReader::ParseTable(text).rows) {
        for (const auto& [column, cell] : row) {
            (void)cell.ToString();
            (void)cell.ToInt();
            (void)cell.ToFloat();
        }
    }
    const auto problems = tablecheck::CheckTables([&](const std::string& name) {
        return name == chosen ? std::optional<std::string>(text) : std::nullopt;
    });
    for (const auto& problem : problems)
        (void)tablecheck::FormatProblem(problem);
    return 0;
}
