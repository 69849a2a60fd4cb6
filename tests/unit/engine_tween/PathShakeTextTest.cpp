/*
 * Drives tweens with a hand-stepped clock and checks what their setters receive: paths at constant
 * speed, seeded shakes, punches that swing back, and text revealed character by character. In the
 * path, shake and punch tests a getter lambda supplies the current value and a setter lambda
 * stores the new one and notes it, so the assertions cover the motion and not just its end.
 * TypedText is also tested without a tween, by asking for prefixes and checking them with
 * WellFormed and VisibleChars, which parse tags independently of the class under test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TypedText.h"
#include "engine/util/Random.h"

using engine::CatmullRomPath;
using engine::Ease;
using engine::PathMode;
using engine::PathOptions;
using engine::PathType;
using engine::TweenManager;
using engine::TypedText;
using engine::Vec3;
using tween_test::Clock;

namespace {

float Distance(Vec3 a, Vec3 b) {
    const Vec3 d = b - a;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

TEST(Path, CatmullRomPassesThroughEveryPoint) {
    const std::vector<Vec3> points = {{0, 0, 0}, {1, 2, 0}, {3, -1, 1}, {4, 0, 0}, {6, 3, -2}};
    for (PathType type : {PathType::CatmullRom, PathType::Linear}) {
        CatmullRomPath path(points, type, 10);
        for (int i = 0; i < static_cast<int>(points.size()); ++i) {
            EXPECT_LT(Distance(path.PointAtDistance(path.DistanceOfPoint(i)), points[i]), 1e-5f)
                << "point " << i;
        }
        EXPECT_EQ(path.PointAt(1.0), points.back());
    }
    // The curve bends between points, so it is longer than the straight polyline.
    EXPECT_GT(CatmullRomPath(points, PathType::CatmullRom, 10).Length(),
              CatmullRomPath(points, PathType::Linear, 10).Length());
}

TEST(Path, TweenRunsThroughItsWaypointsAtConstantSpeed) {
    TweenManager m;
    Clock clock(m);
    Vec3 pos(0, 0, 0);
    std::vector<Vec3> trace;
    const std::vector<Vec3> waypoints = {{1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
    m.Path([&] { return pos; },
           [&](Vec3 v) {
               pos = v;
               trace.push_back(v);
           },
           waypoints, 1.0f)
        .SetEase(Ease::Linear);
    clock.Frames(600, 1.0f / 600.0f);
    ASSERT_GE(trace.size(), 600u);
    EXPECT_EQ(pos, waypoints.back());
    // The tween puts its start position in front of the waypoints, so the comparison path lists
    // the origin explicitly. Its length divided by the 600 frames is the distance one frame should
    // cover.
    const float step =
        CatmullRomPath({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, PathType::CatmullRom, 10)
            .Length() /
        600.0f;
    for (const Vec3& w : waypoints) {
        float nearest = 1e9f;
        for (const Vec3& p : trace)
            nearest = std::min(nearest, Distance(p, w));
        EXPECT_LT(nearest, step) << "waypoint " << w.x;
    }
    // Equal time must mean equal distance, within 5 percent; a curve sampled by its raw parameter
    // would speed up and slow down between waypoints.
    for (std::size_t i = 1; i < trace.size(); ++i) {
        EXPECT_NEAR(Distance(trace[i - 1], trace[i]), step, step * 0.05f) << "step " << i;
    }
}

TEST(Path, RepeatedStartPointDoesNotLoopAndSideScrollerFacesTravel) {
    // The gift bubble's path: its first waypoint is where it already is, then it weaves left.
    TweenManager m;
    Clock clock(m);
    Vec3 pos(4.4f, 3.0f, 0);
    std::vector<float> xs;
    std::vector<engine::PathFacing> facings;
    PathOptions options;
    options.mode = PathMode::SideScroller2D;
    options.onFacing = [&](const engine::PathFacing& f) { facings.push_back(f); };
    m.Path([&] { return pos; },
           [&](Vec3 v) {
               pos = v;
               xs.push_back(v.x);
           },
           {{4.4f, 3.0f, 0}, {3.4f, 2.6f, 0}, {2.4f, 3.0f, 0}, {1.4f, 2.6f, 0}, {-4.4f, 2.6f, 2}},
           36.0f, options)
        .SetEase(Ease::Linear);
    clock.Frames(36 * 60);
    ASSERT_FALSE(xs.empty());
    // The path heads left throughout, so x may not grow from one value to the next beyond
    // rounding. A loop caused by the zero-length first leg would break this.
    for (std::size_t i = 1; i < xs.size(); ++i)
        EXPECT_LE(xs[i], xs[i - 1] + 1e-5f) << i;
    EXPECT_NEAR(pos.x, -4.4f, 1e-5);
    for (const auto& f : facings) {
        EXPECT_FLOAT_EQ(f.direction.z, 0.0f);
        EXPECT_GT(std::abs(f.angleDegrees), 90.0f);  // heading left
    }
}

TEST(Shake, IsReproducibleStaysWithinStrengthAndEndsAtTheStart) {
    auto run = [](std::uint64_t seed) {
        // Seeded before the shake is created, so both runs with 7 draw the same numbers from the
        // shared generator.
        engine::Random::Seed(seed);
        TweenManager m;
        Clock clock(m);
        Vec3 scale(1, 1, 1);
        std::vector<Vec3> trace;
        m.Shake([&] { return scale; },
                [&](Vec3 v) {
                    scale = v;
                    trace.push_back(v);
                },
                0.5f, Vec3(0.1f, 0.1f, 0), 10, 90.0f, true);
        clock.Frames(40);
        EXPECT_EQ(scale, Vec3(1, 1, 1));
        return trace;
    };
    const std::vector<Vec3> a = run(7);
    const std::vector<Vec3> b = run(7);
    const std::vector<Vec3> c = run(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    float largest = 0.0f;
    for (const Vec3& v : a) {
        // Strength is a limit for each axis by itself: x and y may leave 1 by up to 0.1, while the
        // strength of 0 keeps z at exactly 1.
        EXPECT_LE(std::abs(v.x - 1.0f), 0.1f + 1e-6f);
        EXPECT_LE(std::abs(v.y - 1.0f), 0.1f + 1e-6f);
        EXPECT_EQ(v.z, 1.0f);
        largest = std::max(largest, Distance(v, Vec3(1, 1, 1)));
    }
    EXPECT_GT(largest, 0.05f);  // it does shake
}

TEST(Punch, SwingsPastTheStartAndSettlesBack) {
    TweenManager m;
    Clock clock(m);
    Vec3 scale(1, 1, 1);
    float high = 1.0f, low = 1.0f;
    m.Punch([&] { return scale; },
            [&](Vec3 v) {
                scale = v;
                high = std::max(high, v.x);
                low = std::min(low, v.x);
            },
            Vec3(0.3f, 0.3f, 0), 0.5f, 10, 1.0f);
    clock.Frames(40);
    EXPECT_EQ(scale, Vec3(1, 1, 1));
    // The highest value comes close to the full punch, 1 + 0.3 = 1.3; the 0.02 allows for a peak
    // that falls between two frames.
    EXPECT_NEAR(high, 1.3f, 0.02f);
    EXPECT_LT(low, 1.0f);
}

// Checks that a typed string closes every tag it opens, in order, using the tags the text
// renderer knows.
bool WellFormed(const std::string& s) {
    static const std::regex tag(R"(<(/?)(b|color|size)(=[^>]+)?>)", std::regex::icase);
    std::vector<std::string> open;
    for (auto it = std::sregex_iterator(s.begin(), s.end(), tag); it != std::sregex_iterator();
         ++it) {
        std::string name = (*it)[2];
        for (char& ch : name)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if ((*it)[1].length() == 0) {
            open.push_back(name);
        } else {
            // A closing tag has to match the tag opened last. With b and then color open, a
            // closing b fails because color is on top of the stack.
            if (open.empty() || open.back() != name) return false;
            open.pop_back();
        }
    }
    return open.empty();
}

// The characters a player sees (tags removed), counted as UTF-8 code points.
std::size_t VisibleChars(const std::string& s) {
    static const std::regex tag(R"(</?(b|color|size)(=[^>]+)?>)", std::regex::icase);
    const std::string plain = std::regex_replace(s, tag, "");
    std::size_t n = 0;
    // Continuation bytes in UTF-8 have the form 10xxxxxx and are skipped, so a Korean syllable of
    // three bytes counts once.
    for (unsigned char c : plain)
        n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

struct TextCase {
    const char* name;
    std::string input;
    std::size_t visible;
    std::string full;  // what the last step shows
};

class TypedTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(TypedTexts, EveryStepIsWellFormed) {
    const TextCase& c = GetParam();
    TypedText text(c.input);
    ASSERT_EQ(text.VisibleCount(), c.visible);
    for (std::size_t k = 0; k <= c.visible; ++k) {
        const std::string shown = text.Prefix(k);
        EXPECT_TRUE(WellFormed(shown)) << "step " << k << ": " << shown;
        EXPECT_EQ(VisibleChars(shown), k) << "step " << k << ": " << shown;
    }
    EXPECT_EQ(text.Prefix(c.visible), c.full);
}

// "Crossed" closes b while color is still open, so color is closed first and its own later closing
// tag is dropped as a stray. "UpperCaseTags" keeps the opening tag as written but closes in lower
// case. A tag outside b, color and size is text, which is why the "UnknownTagIsText" input counts
// 3 + 1 + 4 = 8 characters.
INSTANTIATE_TEST_SUITE_P(
    Inputs, TypedTexts,
    ::testing::Values(TextCase{"Plain", "Hello", 5, "Hello"},
                      TextCase{"Bold", "<b>Hi</b> there", 8, "<b>Hi</b> there"},
                      TextCase{"Nested", "<color=#FF0000>red <b>bold</b></color>!", 9,
                               "<color=#FF0000>red <b>bold</b></color>!"},
                      TextCase{"Unclosed", "<size=40>big", 3, "<size=40>big</size>"},
                      TextCase{"StrayClose", "a</b>b", 2, "ab"},
                      TextCase{"Crossed", "<b><color=red>x</b>y</color>", 2,
                               "<b><color=red>x</color></b>y"},
                      TextCase{"UpperCaseTags", "<B>x</B>y", 2, "<B>x</b>y"},
                      TextCase{"Korean", "안녕 <b>세상</b>", 5, "안녕 <b>세상</b>"},
                      TextCase{"AnglesThatAreText", "a < b > c", 9, "a < b > c"},
                      TextCase{"UnknownTagIsText", "<i>x</i>", 8, "<i>x</i>"}),
    [](const ::testing::TestParamInfo<TextCase>& tested) {
        return std::string(tested.param.name);
    });

TEST(TypedText, MidwayStepClosesWhatIsOpen) {
    TypedText text("<color=#FFCC00><b>Gold</b> x2</color>");
    // No character is shown yet, so the tags in front of the first one are held back as well.
    EXPECT_EQ(text.Prefix(0), "");
    EXPECT_EQ(text.Prefix(2), "<color=#FFCC00><b>Go</b></color>");
    EXPECT_EQ(text.Prefix(4), "<color=#FFCC00><b>Gold</b></color>");
    // The fifth character is the space after the bold part, so b is closed by the text itself and
    // color by the added tag.
    EXPECT_EQ(text.Prefix(5), "<color=#FFCC00><b>Gold</b> </color>");
}

TEST(TypedText, TweenRevealsOneCharacterAtATimeAndEndsWithTheWholeText) {
    TweenManager m;
    Clock clock(m);
    std::vector<std::string> shown;
    m.Text([&](const std::string& s) { shown.push_back(s); }, "ab<b>cd</b>", 0.4f);
    clock.Frames(30);
    // Four characters in 0.4 s change far less often than the 30 frames run, and the list of five
    // shows that the setter is called for a changed text and not on each frame. The bold tag
    // arrives together with c.
    EXPECT_EQ(shown, (std::vector<std::string>{"", "a", "ab", "ab<b>c</b>", "ab<b>cd</b>"}));
}

TEST(TypedText, PlainModeShowsTagsAsText) {
    TypedText text("<b>x</b>", false);
    // With tags taken as text, the markup counts too: 3 + 1 + 4 = 8.
    EXPECT_EQ(text.VisibleCount(), 8u);
    EXPECT_EQ(text.Prefix(3), "<b>");
}

}  // namespace
