/*
 * Turns an eased progress into values and passes them to setters: plain values as start plus a
 * share of the change, paths along a Catmull-Rom curve, shakes and punches through a list of
 * offsets, and text as a growing prefix. The Make functions return each kind as a TweenPlugin, so
 * the timeline never sees the value type. Begin has to run before Apply, because it fixes the
 * start state that Apply works from. Apply then computes from that state and not from the last
 * value set, so progress may jump or run backwards.
 */
#include <algorithm>
#include <cmath>

#include "engine/tween/TweenPlugin.h"
#include "engine/util/Random.h"

namespace engine::detail {

namespace {

// Degrees in one radian: multiply to get degrees, divide to get radians.
constexpr double kDegrees = 57.29577951308232;

// start + change * f for every value type; ints round to the nearest whole number.
inline float Combine(float start, float change, double f) {
    return static_cast<float>(start + change * f);
}
// Halves round away from zero, so start 0, change 5 and f 0.5 give 3. Rounding the sum instead of
// adding rounded steps keeps errors from building up over frames.
inline int Combine(int start, int change, double f) {
    return static_cast<int>(std::lround(start + change * f));
}
inline Vec2 Combine(Vec2 s, Vec2 c, double f) {
    return {Combine(s.x, c.x, f), Combine(s.y, c.y, f)};
}
inline Vec3 Combine(Vec3 s, Vec3 c, double f) {
    return {Combine(s.x, c.x, f), Combine(s.y, c.y, f), Combine(s.z, c.z, f)};
}
inline Color Combine(Color s, Color c, double f) {
    return {Combine(s.r, c.r, f), Combine(s.g, c.g, f), Combine(s.b, c.b, f), Combine(s.a, c.a, f)};
}
inline float Minus(float a, float b) {
    return a - b;
}
inline int Minus(int a, int b) {
    return a - b;
}
inline Vec2 Minus(Vec2 a, Vec2 b) {
    return a - b;
}
inline Vec3 Minus(Vec3 a, Vec3 b) {
    return a - b;
}
inline Color Minus(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline float Plus(float a, float b) {
    return a + b;
}
inline int Plus(int a, int b) {
    return a + b;
}
inline Vec2 Plus(Vec2 a, Vec2 b) {
    return a + b;
}
inline Vec3 Plus(Vec3 a, Vec3 b) {
    return a + b;
}
inline Color Plus(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

// From hands its value over as an untyped pointer, and this code is what proves the pointer fits
// T. Whatever is not matched above counts as a colour, so a new value type needs its own line
// here.
template <class T>
constexpr int KindOf() {
    if constexpr (std::is_same_v<T, float>) return kKindFloat;
    if constexpr (std::is_same_v<T, int>) return kKindInt;
    if constexpr (std::is_same_v<T, Vec2>) return kKindVec2;
    if constexpr (std::is_same_v<T, Vec3>) return kKindVec3;
    return kKindColor;
}

// Drives one value in one of three modes: To (reads the start), FromTo (both ends given, getter
// unused) and From (the property's own value is the end). Begin reduces all three to m_start and
// m_change, which is all that Apply needs.
template <class T>
class ValuePlugin final : public TweenPlugin {
  public:
    ValuePlugin(TweenGetter<T> getter, TweenSetter<T> setter, T end)
        : m_getter(std::move(getter)), m_setter(std::move(setter)), m_end(end) {}
    ValuePlugin(TweenSetter<T> setter, T from, T to)
        : m_setter(std::move(setter)), m_end(to), m_from(from), m_fixed(true) {}

    void Begin(bool relative) override {
        if (m_fixed) {
            m_start = m_from;
            m_change = Minus(m_end, m_from);
            return;
        }
        // With a property at 10 and a relative From of 3, the start is 13 and the change -3, so
        // the tween lands back on 10.
        if (m_isFrom) {
            // The property's value (read when From was called, or now) is where it ends.
            const T end = m_haveEnd ? m_capturedEnd : Read();
            m_start = relative ? Plus(end, m_from) : m_from;
            m_change = Minus(end, m_start);
            return;
        }
        // For a To tween, relative makes m_end an offset: a start of 10 and an end of 3 give a
        // target of 13 and a change of 3.
        m_start = Read();
        const T end = relative ? Plus(m_start, m_end) : m_end;
        m_change = Minus(end, m_start);
    }

    // Whole loops simply add to the progress. Start 10, change 5, two loops added and eased 0.5
    // give 10 + 5 * 2.5 = 22.5.
    void Apply(double eased, int loops, bool) override {
        if (m_setter) m_setter(Combine(m_start, m_change, eased + loops));
    }

    bool From(const void* value, int kind, bool setNow, bool relative) override {
        // The kind must be checked before the cast below, since reading the pointer as another
        // type would be undefined. A FromTo tween refuses because both its ends are already fixed.
        if (kind != KindOf<T>() || m_fixed) return false;
        m_isFrom = true;
        m_from = *static_cast<const T*>(value);
        m_haveEnd = setNow;
        if (setNow) {
            // Read before the setter runs; the other way round, the from value itself would be
            // captured as the end.
            m_capturedEnd = Read();
            if (m_setter) m_setter(relative ? Plus(m_capturedEnd, m_from) : m_from);
        }
        return true;
    }

  private:
    T Read() const { return m_getter ? m_getter() : T{}; }

    TweenGetter<T> m_getter;
    TweenSetter<T> m_setter;
    T m_end{};
    T m_from{};
    T m_capturedEnd{};
    T m_start{};
    T m_change{};
    bool m_fixed = false;
    bool m_isFrom = false;
    bool m_haveEnd = false;
};

// Moves a position along a curve through the waypoints and, when onFacing is set, also reports the
// direction of travel.
class PathPlugin final : public TweenPlugin {
  public:
    PathPlugin(TweenGetter<Vec3> getter, TweenSetter<Vec3> setter, std::vector<Vec3> waypoints,
               PathOptions options)
        : m_getter(std::move(getter)),
          m_setter(std::move(setter)),
          m_waypoints(std::move(waypoints)),
          m_options(std::move(options)) {}

    void Begin(bool relative) override {
        const Vec3 start = m_getter ? m_getter() : Vec3{};
        std::vector<Vec3> points;
        points.reserve(m_waypoints.size() + 1);
        // The current position becomes the first point, so the motion starts without a jump.
        // Relative waypoints are each measured from this start, not from the waypoint before.
        points.push_back(start);
        for (const Vec3& w : m_waypoints)
            points.push_back(relative ? start + w : w);
        // What one incremental loop adds: the way from the start to the last point. It must be
        // taken before points is moved into the path.
        m_loopOffset = points.back() - start;
        m_path = CatmullRomPath(std::move(points), m_options.type, m_options.resolution);
    }

    void Apply(double eased, int loops, bool backwards) override {
        const Vec3 p = m_path.PointAt(eased) + m_loopOffset * static_cast<float>(loops);
        if (m_setter) m_setter(p);
        if (!m_options.onFacing) return;
        Vec3 d = m_path.DirectionAt(eased);
        if (backwards) d = d * -1.0f;
        // Dropping z shortens the direction, so it is scaled back to unit length. A direction
        // purely along z has nothing left in the plane and becomes zero instead of dividing by
        // zero.
        if (m_options.mode == PathMode::SideScroller2D) {
            d.z = 0.0f;
            const float length = d.XY().Length();
            d = length > 0.0f ? d * (1.0f / length) : Vec3{};
        }
        PathFacing facing;
        facing.direction = d;
        facing.angleDegrees = static_cast<float>(std::atan2(d.y, d.x) * kDegrees);
        m_options.onFacing(facing);
    }

  private:
    TweenGetter<Vec3> m_getter;
    TweenSetter<Vec3> m_setter;
    std::vector<Vec3> m_waypoints;
    PathOptions m_options;
    CatmullRomPath m_path;
    Vec3 m_loopOffset;
};

// Walks through precomputed offsets from the start value, one equal slice of the progress each;
// the first and last offsets are zero, so it begins and ends on the start value.
class OffsetsPlugin final : public TweenPlugin {
  public:
    OffsetsPlugin(TweenGetter<Vec3> getter, TweenSetter<Vec3> setter, std::vector<Vec3> offsets)
        : m_getter(std::move(getter)), m_setter(std::move(setter)), m_offsets(std::move(offsets)) {}

    void Begin(bool) override { m_start = m_getter ? m_getter() : Vec3{}; }

    // With 4 slices, eased 0.625 gives x = 2.5, so i = 2 and f = 0.5: halfway between offsets 2
    // and 3. At eased 1 the index is held at the last slice with f = 1, which keeps i + 1 inside
    // the list. The list needs at least two entries; SliceCount sees to three or more.
    void Apply(double eased, int, bool) override {
        const std::size_t slices = m_offsets.size() - 1;
        const double x = std::clamp(eased, 0.0, 1.0) * static_cast<double>(slices);
        const std::size_t i = std::min(static_cast<std::size_t>(x), slices - 1);
        const float f = static_cast<float>(x - static_cast<double>(i));
        if (m_setter) m_setter(m_start + Lerp(m_offsets[i], m_offsets[i + 1], f));
    }

  private:
    TweenGetter<Vec3> m_getter;
    TweenSetter<Vec3> m_setter;
    std::vector<Vec3> m_offsets;
    Vec3 m_start;
};

// Vibrato is a number of slices per second: 10 over 0.5 s gives 5. The minimum of 2 leaves at
// least one offset between the resting ends, which also makes offsets[1] in MakePunchPlugin an
// inner one.
int SliceCount(float duration, int vibrato) {
    return std::max(2,
                    static_cast<int>(std::lround(std::max(0, vibrato) * std::max(0.0f, duration))));
}

class TextPlugin final : public TweenPlugin {
  public:
    TextPlugin(TextSetter setter, const std::string& text, bool rich)
        : m_setter(std::move(setter)), m_text(text, rich) {}

    // No visible count equals -1, so the first Apply after this reaches the setter even when it
    // shows no characters.
    void Begin(bool) override { m_shown = -1; }

    void Apply(double eased, int, bool) override {
        const double count = static_cast<double>(m_text.VisibleCount());
        // The small addition keeps a product such as 2.9999999, a rounding error short of 3, from
        // showing one character too few.
        const auto visible =
            static_cast<long>(std::floor(std::clamp(eased, 0.0, 1.0) * count + 1e-6));
        if (visible == m_shown) return;  // the text only changes when a character appears
        m_shown = visible;
        m_text.PrefixInto(static_cast<std::size_t>(visible), m_buffer);
        if (m_setter) m_setter(m_buffer);
    }

  private:
    TextSetter m_setter;
    TypedText m_text;
    std::string m_buffer;
    long m_shown = -1;
};

}  // namespace

template <class T>
std::unique_ptr<TweenPlugin> MakeValuePlugin(TweenGetter<T> getter, TweenSetter<T> setter, T end) {
    return std::make_unique<ValuePlugin<T>>(std::move(getter), std::move(setter), end);
}

template <class T>
std::unique_ptr<TweenPlugin> MakeFromToPlugin(TweenSetter<T> setter, T from, T to) {
    return std::make_unique<ValuePlugin<T>>(std::move(setter), from, to);
}

// The templates are defined in this source file, so other sources can only link against the types
// instantiated here. A new type also needs its Combine, Minus and Plus overloads.
#define QUILL_VALUE_PLUGIN(T)                                                                    \
    template std::unique_ptr<TweenPlugin> MakeValuePlugin<T>(TweenGetter<T>, TweenSetter<T>, T); \
    template std::unique_ptr<TweenPlugin> MakeFromToPlugin<T>(TweenSetter<T>, T, T);
QUILL_VALUE_PLUGIN(float)
QUILL_VALUE_PLUGIN(int)
QUILL_VALUE_PLUGIN(Vec2)
QUILL_VALUE_PLUGIN(Vec3)
QUILL_VALUE_PLUGIN(Color)
#undef QUILL_VALUE_PLUGIN

std::unique_ptr<TweenPlugin> MakePathPlugin(TweenGetter<Vec3> getter, TweenSetter<Vec3> setter,
                                            std::vector<Vec3> waypoints, PathOptions options) {
    return std::make_unique<PathPlugin>(std::move(getter), std::move(setter), std::move(waypoints),
                                        std::move(options));
}

std::unique_ptr<TweenPlugin> MakeShakePlugin(TweenGetter<Vec3> getter, TweenSetter<Vec3> setter,
                                             float duration, Vec3 strength, int vibrato,
                                             float randomness, bool fadeOut) {
    const int slices = SliceCount(duration, vibrato);
    std::vector<Vec3> offsets(static_cast<std::size_t>(slices) + 1);
    // Each shake heads roughly back the way the previous one came, turned by up to
    // `randomness` degrees, so the motion jitters around the start instead of drifting.
    float angle = Random::Range(0.0f, 360.0f);
    // Starts at 1 and stops before the last index, leaving both ends at their default. With 5
    // slices and fadeOut, the fades are 4/5, 3/5, 2/5 and 1/5.
    for (int i = 1; i < slices; ++i) {
        if (i > 1) angle = angle - 180.0f + Random::Range(-randomness, randomness);
        const float fade =
            fadeOut ? static_cast<float>(slices - i) / static_cast<float>(slices) : 1.0f;
        const double radians = angle / kDegrees;
        Vec3 o;
        o.x = static_cast<float>(std::cos(radians)) * strength.x * fade;
        o.y = static_cast<float>(std::sin(radians)) * strength.y * fade;
        // The angle only covers x and y, so z gets its own random factor. With no z strength
        // nothing is drawn, so that setting also shifts the random numbers that follow.
        o.z = strength.z != 0.0f ? Random::Range(-1.0f, 1.0f) * strength.z * fade : 0.0f;
        offsets[static_cast<std::size_t>(i)] = o;
    }
    return std::make_unique<OffsetsPlugin>(std::move(getter), std::move(setter),
                                           std::move(offsets));
}

std::unique_ptr<TweenPlugin> MakePunchPlugin(TweenGetter<Vec3> getter, TweenSetter<Vec3> setter,
                                             Vec3 punch, float duration, int vibrato,
                                             float elasticity) {
    const int slices = SliceCount(duration, vibrato);
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    std::vector<Vec3> offsets(static_cast<std::size_t>(slices) + 1);
    offsets[1] = punch;
    // With 5 slices and elasticity 0.5, the offsets are 0, 1, -0.375, 0.5, -0.125 and 0 times the
    // punch. Elasticity 0 makes the even ones zero, so the value returns to the start but never
    // passes it.
    for (int i = 2; i < slices; ++i) {
        // Swings alternate sides and shrink linearly; elasticity scales the swings past the start.
        const float decay = static_cast<float>(slices - i) / static_cast<float>(slices - 1);
        const float side = (i % 2 == 1) ? 1.0f : -elasticity;
        offsets[static_cast<std::size_t>(i)] = punch * (side * decay);
    }
    return std::make_unique<OffsetsPlugin>(std::move(getter), std::move(setter),
                                           std::move(offsets));
}

std::unique_ptr<TweenPlugin> MakeTextPlugin(TextSetter setter, std::string text, bool rich) {
    return std::make_unique<TextPlugin>(std::move(setter), text, rich);
}

}  // namespace engine::detail
