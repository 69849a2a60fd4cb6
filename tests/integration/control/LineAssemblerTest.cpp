#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/control/LineAssembler.h"

namespace {

using engine::InputLine;
using engine::LineAssembler;

std::vector<InputLine> TakeAll(LineAssembler& lines) {
    std::vector<InputLine> out;
    InputLine line;
    while (lines.Take(line))
        out.push_back(line);
    return out;
}

TEST(LineAssemblerTest, LinesComeOutWholeHoweverTheBytesArrive) {
    const std::string input = "{\"cmd\":\"state\"}\r\n\nsecond line\nlast without break";
    // Every way of cutting the input into two reads gives the same lines.
    for (std::size_t cut = 0; cut <= input.size(); ++cut) {
        LineAssembler lines;
        lines.Append(std::string_view(input).substr(0, cut));
        lines.Append(std::string_view(input).substr(cut));
        EXPECT_FALSE(lines.AtEnd());
        lines.Finish();
        std::vector<InputLine> got = TakeAll(lines);
        ASSERT_EQ(got.size(), 4u) << "cut at " << cut;
        EXPECT_EQ(got[0].text, "{\"cmd\":\"state\"}");
        EXPECT_EQ(got[1].text, "");
        EXPECT_EQ(got[2].text, "second line");
        EXPECT_EQ(got[3].text, "last without break");
        for (const InputLine& line : got)
            EXPECT_FALSE(line.overlong);
        EXPECT_TRUE(lines.AtEnd());
    }
}

TEST(LineAssemblerTest, AnOverlongLineIsDroppedAsItArrivesAndCountsAsOneLine) {
    LineAssembler lines;
    const std::string chunk(64 * 1024, 'x');
    // Three megabytes in small reads, then the rest of the line and a normal one.
    for (int i = 0; i < 48; ++i)
        lines.Append(chunk);
    InputLine line;
    EXPECT_FALSE(lines.Take(line));
    lines.Append("tail\nnext\n");
    std::vector<InputLine> got = TakeAll(lines);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(got[0].overlong);
    EXPECT_TRUE(got[0].text.empty());
    EXPECT_FALSE(got[1].overlong);
    EXPECT_EQ(got[1].text, "next");

    // The limit itself is still a line; one byte more is not. An overlong last line without a
    // break is reported too.
    LineAssembler edge;
    edge.Append(std::string(LineAssembler::kMaxLineBytes, 'a') + "\n");
    edge.Append(std::string(LineAssembler::kMaxLineBytes + 1, 'b'));
    edge.Finish();
    got = TakeAll(edge);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_FALSE(got[0].overlong);
    EXPECT_EQ(got[0].text.size(), LineAssembler::kMaxLineBytes);
    EXPECT_TRUE(got[1].overlong);
}

}  // namespace
