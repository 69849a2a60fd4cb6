/*
 * Turns art names into shared sprites and keeps them, one entry per name, in a single library
 * object. A request that finds no entry goes through Load, which checks the name, reads the SVG
 * and its side file, and has Rasterize fetch the pixels from the user's cache, the baked folder or
 * the rasterizer, in that order. PlaceOn then puts them on an atlas page; failures end in a
 * placeholder entry. When the screen scale moves far enough, RefreshScale fills new pages while
 * keeping the same sprite objects, and ReleaseRetired must follow with a device to free the old
 * textures.
 */
#include "engine/render/SpriteLibrary.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/render/ScreenScale.h"
#include "engine/render/SpriteCacheFile.h"
#include "engine/render/SvgRasterizer.h"
#include "engine/storage/Resources.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

constexpr float kPlaceholderSize = 64.0f;  // design units

// The result names the files of both the user's cache and the baked folder, so changing this
// function makes every file already written there go unfound.
std::uint64_t Fnv1a(const std::vector<unsigned char>& bytes) {
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char b : bytes) {
        hash ^= b;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Relative paths in either variable are passed over. The empty result means no disk cache:
// MapCached then finds nothing and Rasterize writes nothing.
std::string DefaultCacheFolder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/quillmere/sprites";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.cache/quillmere/sprites";
    return {};
}

// Names of the files in an art folder, read once per folder; the side files are optional,
// so their presence is looked up here instead of asking Resources (which logs a miss).
std::unordered_map<std::string, std::vector<std::string>> g_listings;

// An empty listing is remembered too, so a file added to a folder after its first lookup stays
// unseen until Clear. The returned reference survives later insertions, since an unordered_map
// does not move its elements.
const std::vector<std::string>& FolderListing(const std::string& folder) {
    auto found = g_listings.find(folder);
    if (found != g_listings.end()) return found->second;
    return g_listings.emplace(folder, Resources::List(folder)).first->second;
}

// Splits at the last slash: "art/ui/a.svg" looks for "a.svg" in the listing of "art/ui".
bool ResourceExists(const std::string& name) {
    auto slash = name.rfind('/');
    std::string folder = slash == std::string::npos ? "" : name.substr(0, slash);
    std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    const auto& listing = FolderListing(folder);
    return std::find(listing.begin(), listing.end(), file) != listing.end();
}

// Starts from the defaults and overwrites what the side file gives. If a value of the wrong type
// throws halfway, the fields read before it are kept and the later ones stay at their defaults.
SpriteMeta ReadMeta(const std::string& name) {
    SpriteMeta meta;
    meta.ui = name.rfind("ui/", 0) == 0;
    const std::string side = "art/" + name + ".json";
    if (!ResourceExists(side)) return meta;
    auto text = Resources::LoadText(side);
    if (!text) return meta;
    try {
        nlohmann::json json = nlohmann::json::parse(*text);
        if (json.contains("pivot") && json["pivot"].is_array() && json["pivot"].size() == 2) {
            meta.pivot = {json["pivot"][0].get<float>(), json["pivot"][1].get<float>()};
        }
        if (json.contains("border") && json["border"].is_array() && json["border"].size() == 4) {
            const auto& b = json["border"];
            meta.border = {std::max(0.0f, b[0].get<float>()), std::max(0.0f, b[1].get<float>()),
                           std::max(0.0f, b[2].get<float>()), std::max(0.0f, b[3].get<float>())};
        }
        if (json.contains("pixelsPerUnit")) {
            float ppu = json["pixelsPerUnit"].get<float>();
            // Zero, negative and infinite values leave the default of 100, because world sizes and
            // raster scales are divided by this number.
            if (ppu > 0.0f && std::isfinite(ppu)) meta.pixelsPerUnit = ppu;
        }
        if (json.contains("space") && json["space"].is_string()) {
            // An explicit space wins over the folder: a sprite under "ui/" whose side file names
            // any other string is scaled for the world.
            meta.ui = json["space"].get<std::string>() == "ui";
        }
    } catch (const std::exception& e) {
        log::Error("sprite metadata {} is not valid: {}", side, e.what());
    }
    return meta;
}

// An opaque checkerboard of about four cells a side. At scale 1 it is 64 pixels wide with cells of
// 16, so pixel (16, 0) lies in cell (1, 0), an odd sum, and is dark. The lower limits keep the
// size at 2 or more and the cell from becoming zero, which the divisions below could not take.
Image PlaceholderImage(float scale) {
    const int size = std::max(2, int(std::lround(kPlaceholderSize * scale)));
    Image image;
    image.width = image.height = size;
    image.rgba.resize(std::size_t(size) * size * 4);
    const int cell = std::max(1, size / 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool dark = ((x / cell) + (y / cell)) % 2 == 1;
            std::uint8_t* p = &image.rgba[(std::size_t(y) * size + x) * 4];
            p[0] = dark ? 160 : 255;
            p[1] = 0;
            p[2] = dark ? 160 : 255;
            p[3] = 255;
        }
    }
    return image;
}

}  // namespace

SpriteLibrary& SpriteLibrary::Instance() {
    static SpriteLibrary library;
    return library;
}

SpritePtr SpriteLibrary::Get(const std::string& name) {
    SpriteLibrary& self = Instance();
    auto found = self.m_entries.find(name);
    if (found != self.m_entries.end()) return found->second.sprite;
    return self.Load(name, false);
}

// Being apart is settled by the first load: a name already loaded through Get comes back as it is,
// even if it sits on a shared page.
SpritePtr SpriteLibrary::GetApart(const std::string& name) {
    SpriteLibrary& self = Instance();
    auto found = self.m_entries.find(name);
    if (found != self.m_entries.end()) return found->second.sprite;
    return self.Load(name, true);
}

bool SpriteLibrary::IsLoaded(const std::string& name) {
    return Instance().m_entries.count(name) > 0;
}

// Setting an empty folder turns the disk cache off, and the flag stops CacheFolder from replacing
// it with the default. Sprites already loaded are not touched.
void SpriteLibrary::SetCacheFolder(const std::string& folder) {
    Instance().m_cacheFolder = folder;
    Instance().m_cacheFolderSet = true;
}

std::uint64_t SpriteLibrary::CacheHash(const std::vector<unsigned char>& svg) {
    return Fnv1a(svg);
}

void SpriteLibrary::SetBakedFolder(const std::string& folder) {
    Instance().m_bakedFolder = folder;
}

std::string SpriteLibrary::BakedFolder() {
    return Instance().m_bakedFolder;
}

std::string SpriteLibrary::CacheFolder() {
    SpriteLibrary& self = Instance();
    // A separate flag is needed because an empty folder is a valid answer; the environment is read
    // at most once.
    if (!self.m_cacheFolderSet) {
        self.m_cacheFolder = DefaultCacheFolder();
        self.m_cacheFolderSet = true;
    }
    return self.m_cacheFolder;
}

// Gives texture pixels per design unit, in whole thousandths and at least 0.001, so that the scale
// drawn at is the one CacheFileName writes. A UI sprite on a 720 x 1280 output has 0.6667, rounded
// to 0.667, and its file name ends in "_667.sprite".
float SpriteLibrary::RasterScaleFor(const SpriteMeta& meta) {
    const float ppu = meta.pixelsPerUnit > 0.0f ? meta.pixelsPerUnit : 100.0f;
    const float scale =
        meta.ui ? ScreenScale::CanvasScale() : ScreenScale::WorldPixelsPerUnit() / ppu;
    return std::max(1.0f, std::round(scale * 1000.0f)) / 1000.0f;
}

void SpriteLibrary::Place(Sprite& sprite, const PixelView& image, float rasterScale,
                          Vec2 designSize, bool apart) {
    // The lambdas hold the image by reference, which is sound only because PlaceOn calls them
    // before it returns and does not store them.
    PlaceOn(
        sprite, image.width, image.height, rasterScale, designSize, apart,
        [&image] { return std::make_shared<AtlasPage>(image); },
        [&image](AtlasPage& page, PixelRect& rect) { return page.Insert(image, rect); });
}

void SpriteLibrary::Place(Sprite& sprite, const SharedPixels& padded, float rasterScale,
                          Vec2 designSize, bool apart) {
    // The sizes passed on are those of the bare picture; PlaceOn adds the padding again when it
    // judges the room needed.
    PlaceOn(
        sprite, padded.width - 2 * AtlasPage::kPadding, padded.height - 2 * AtlasPage::kPadding,
        rasterScale, designSize, apart, [&padded] { return std::make_shared<AtlasPage>(padded); },
        [&padded](AtlasPage& page, PixelRect& rect) { return page.InsertPadded(padded, rect); });
}

void SpriteLibrary::Place(Sprite& sprite, const Image& image, float rasterScale, Vec2 designSize,
                          bool apart) {
    Place(sprite, PixelView{image.width, image.height, image.rgba.data()}, rasterScale, designSize,
          apart);
}

void SpriteLibrary::PlaceOn(Sprite& sprite, int width, int height, float rasterScale,
                            Vec2 designSize, bool apart,
                            const std::function<std::shared_ptr<AtlasPage>()>& alone,
                            const std::function<bool(AtlasPage&, PixelRect&)>& insert) {
    PixelRect rect;
    const int needW = width + 2 * AtlasPage::kPadding;
    const int needH = height + 2 * AtlasPage::kPadding;
    // A picture over half a page wide or high leaves room for little else, so it gets a page of
    // its own size (made once, not cleared first: a page is megabytes). Its page is then never
    // written again after it is on screen, whatever is loaded later. So is a picture loaded apart.
    if (apart || needW > kPageSize / 2 || needH > kPageSize / 2) {
        auto page = alone();
        // Pages of a single picture join the list as well, so that RefreshScale retires them with
        // the others.
        m_pages.push_back(page);
        sprite.Place(page, {AtlasPage::kPadding, AtlasPage::kPadding, width, height}, rasterScale,
                     designSize);
        return;
    }
    // The first page with room takes the picture, so load order decides which sprites share a
    // page.
    for (auto& page : m_pages) {
        if (insert(*page, rect)) {
            sprite.Place(page, rect, rasterScale, designSize);
            return;
        }
    }
    auto page = std::make_shared<AtlasPage>(kPageSize, kPageSize);
    // The result is not tested: at this point the picture, padding included, takes at most half of
    // the new page in each direction.
    insert(*page, rect);
    m_pages.push_back(page);
    sprite.Place(page, rect, rasterScale, designSize);
}

namespace {

// Maps the pixels of an SVG at a scale from a cache folder, when the file is there, whole and of
// the size the scale gives.
bool MapCached(const std::string& folder, const std::string& file, float scale,
               SpriteCacheFile::Mapped& mapped) {
    // On false, the mapping may still hold a file that opened but had the wrong size, so callers
    // may use it only after true.
    if (folder.empty() || !mapped.Open(folder + "/" + file)) return false;
    const float designW = mapped.DesignWidth(), designH = mapped.DesignHeight();
    // The 0.01 absorbs float error: a product of 32.00001 gives 32, not 33, while 100 units at
    // 0.667 still give 67. This rounding has to agree with the image size the rasterizer produces;
    // otherwise files just written would be refused and drawn again at each start.
    return designW > 0 && designH > 0 &&
           mapped.Width() == std::max(1, int(std::ceil(designW * scale - 0.01f))) &&
           mapped.Height() == std::max(1, int(std::ceil(designH * scale - 0.01f)));
}

std::string CacheFileName(const std::vector<unsigned char>& svg, float scale) {
    // The name depends on the SVG's bytes and the scale, so an edited SVG gets a new file and the
    // old one is no longer looked up. Pivot and borders come from the side file and need no place
    // in the name.
    return fmt::format("{:016x}_{}.sprite", SpriteLibrary::CacheHash(svg),
                       int(std::lround(scale * 1000.0f)));
}

}  // namespace

// Returns false before anything is placed, so on failure the sprite keeps the page and sizes it
// had.
bool SpriteLibrary::Rasterize(Entry& entry, float scale) {
    const std::string folder = CacheFolder();
    const std::string file = CacheFileName(entry.svg, scale);
    // Found drawn: a large picture is drawn from the file's mapping itself, a small one copied
    // from it. The baked pictures were drawn by the
    // build with the same rasterizer: nothing to keep in the user's cache.
    SpriteCacheFile::Mapped mapped;
    // Kept apart from the test below so that the hit is counted for the right folder; the baked
    // folder is opened only after the user's cache has missed.
    const bool inCache = MapCached(folder, file, scale, mapped);
    if (inCache || MapCached(BakedFolder(), file, scale, mapped)) {
        ++(inCache ? m_cacheHits : m_bakedHits);
        // The padded words share ownership of the mapping, so it can outlive the local object when
        // a page draws straight from it.
        Place(*entry.sprite, mapped.Padded(), scale, {mapped.DesignWidth(), mapped.DesignHeight()},
              entry.apart);
        return true;
    }
    Image image;
    float designW = 0.0f, designH = 0.0f;
    std::string error;
    if (!SvgRasterizer::IntrinsicSize(entry.svg, designW, designH, &error) ||
        !SvgRasterizer::Rasterize(entry.svg, scale, image, &error)) {
        log::Error("sprite \"{}\" cannot be drawn: {}", entry.sprite->Name(), error);
        return false;
    }
    ++m_rasterized;
    if (!folder.empty()) {
        // Errors here are ignored on purpose of the flow: the image is already in memory, and a
        // failed write only means that a later start has to draw it again.
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        SpriteCacheFile::Write(folder + "/" + file, image, designW, designH);
    }
    Place(*entry.sprite, image, scale, {designW, designH}, entry.apart);
    return true;
}

SpritePtr SpriteLibrary::Placeholder(const std::string& name, bool apart) {
    Entry entry;
    entry.apart = apart;
    entry.sprite = std::make_shared<Sprite>(name, SpriteMeta{}, true);
    const float scale = RasterScaleFor(entry.sprite->Meta());
    entry.image = PlaceholderImage(scale);
    Place(*entry.sprite, entry.image, scale, {kPlaceholderSize, kPlaceholderSize}, apart);
    SpritePtr sprite = entry.sprite;
    m_entries[name] = std::move(entry);
    return sprite;
}

SpritePtr SpriteLibrary::Load(const std::string& name, bool apart) {
    // The first load fixes the scale that RefreshScale later compares with.
    if (m_scaleBasis <= 0.0f) m_scaleBasis = ScreenScale::CanvasScale();
    const std::string file = "art/" + name + ".svg";
    // Checked before the name reaches the folder listing or the loader.
    if (name.empty() || !Resources::IsSafeName(file)) {
        log::Error("sprite name \"{}\" is not a plain art name", name);
        return Placeholder(name, apart);
    }
    if (!ResourceExists(file)) {
        log::Error("sprite \"{}\" is missing: no {}", name, file);
        return Placeholder(name, apart);
    }
    auto bytes = Resources::LoadBytes(file);
    if (!bytes) return Placeholder(name, apart);
    Entry entry;
    entry.sprite = std::make_shared<Sprite>(name, ReadMeta(name), false);
    entry.svg = std::move(*bytes);
    entry.apart = apart;
    // The local entry is dropped here, and the placeholder takes the name instead.
    if (!Rasterize(entry, RasterScaleFor(entry.sprite->Meta()))) {
        return Placeholder(name, apart);
    }
    // Copied out first, because the entry is moved from on the next line.
    SpritePtr sprite = entry.sprite;
    m_entries[name] = std::move(entry);
    return sprite;
}

// Puts the pivot at the origin: a 2 x 3 shape with pivot (0.5, 0) gives x = -1, y = 0, width 2,
// height 3.
Rect SpriteLibrary::Shape::LocalRect() const {
    const Vec2 size = WorldSize();
    return {-meta.pivot.x * size.x, -meta.pivot.y * size.y, size.x, size.y};
}

// Answers from the cheapest source that knows: the loaded sprite, a remembered shape, the header
// of a drawn file, and last a full load. Loaded sprites come first so that a picture given to Add
// overrides a shape remembered earlier.
SpriteLibrary::Shape SpriteLibrary::ShapeOf(const std::string& name) {
    SpriteLibrary& self = Instance();
    auto loaded = self.m_entries.find(name);
    if (loaded != self.m_entries.end()) {
        return {loaded->second.sprite->Meta(), loaded->second.sprite->DesignSize()};
    }
    auto known = self.m_shapes.find(name);
    if (known != self.m_shapes.end()) return known->second;
    // The header of the file Load would map, looked for in the same order. The design size
    // does not depend on the scale, so the shape stays right after a re-rasterization.
    const std::string file = "art/" + name + ".svg";
    if (!name.empty() && Resources::IsSafeName(file) && ResourceExists(file)) {
        if (auto bytes = Resources::LoadBytes(file)) {
            const SpriteMeta meta = ReadMeta(name);
            const float scale = RasterScaleFor(meta);
            const std::string drawn = CacheFileName(*bytes, scale);
            SpriteCacheFile::Mapped mapped;
            if (MapCached(CacheFolder(), drawn, scale, mapped) ||
                MapCached(BakedFolder(), drawn, scale, mapped)) {
                const Shape shape{meta, {mapped.DesignWidth(), mapped.DesignHeight()}};
                // Only the shape is kept; the mapping goes at the end of this block, without a
                // page or texture being made.
                self.m_shapes.emplace(name, shape);
                return shape;
            }
        }
    }
    // This leaves an entry behind, placeholder or not, so the next call for the name ends at the
    // first lookup.
    const SpritePtr sprite = Get(name);
    return {sprite->Meta(), sprite->DesignSize()};
}

// Registers a picture made in code. Its pixels stay in the entry because there is no SVG to draw
// again from. Adding under a used name replaces the entry, but holders of the earlier sprite keep
// that object and its picture.
SpritePtr SpriteLibrary::Add(const std::string& name, const Image& image, Vec2 designSize,
                             const SpriteMeta& meta) {
    SpriteLibrary& self = Instance();
    if (self.m_scaleBasis <= 0.0f) self.m_scaleBasis = ScreenScale::CanvasScale();
    Entry entry;
    entry.sprite = std::make_shared<Sprite>(name, meta, false);
    entry.image = image;
    if (entry.image.width <= 0 || entry.image.height <= 0) entry.image = PlaceholderImage(1.0f);
    // The negated tests catch NaN as well as zero and negative sizes; the fallback is one design
    // unit per pixel.
    if (!(designSize.x > 0.0f) || !(designSize.y > 0.0f)) {
        designSize = {float(entry.image.width), float(entry.image.height)};
    }
    // The scale comes from the width alone: 200 pixels over 100 design units give 2, so an image
    // of another aspect than its design size has a scale that is exact only across.
    self.Place(*entry.sprite, entry.image, float(entry.image.width) / designSize.x, designSize);
    SpritePtr sprite = entry.sprite;
    self.m_entries[name] = std::move(entry);
    return sprite;
}

// Must run after the output size is updated, since it reads the current canvas scale.
void SpriteLibrary::RefreshScale() {
    SpriteLibrary& self = Instance();
    const float now = ScreenScale::CanvasScale();
    if (self.m_scaleBasis <= 0.0f) {
        self.m_scaleBasis = now;
        return;
    }
    const float ratio = now / self.m_scaleBasis;
    // The basis is left alone here, so small steps add up: from 1.0, a change to 1.2 does nothing,
    // but a further one to 1.4 is compared with 1.0 and redraws.
    if (ratio <= 1.25f && ratio >= 0.8f) return;
    self.m_scaleBasis = now;
    if (self.m_entries.empty()) return;
    log::Info("screen scale changed to {:.3f}: rasterizing {} sprites again", now,
              self.m_entries.size());
    // The old pages are set aside instead of dropped, because freeing their textures needs a
    // device and there is none here. Emptying the list also keeps new pixels off them.
    for (auto& page : self.m_pages)
        self.m_retired.push_back(page);
    self.m_pages.clear();
    for (auto& [name, entry] : self.m_entries) {
        if (!entry.svg.empty()) {
            if (self.Rasterize(entry, RasterScaleFor(entry.sprite->Meta()))) continue;
        }
        if (entry.sprite->IsPlaceholder()) {
            const float scale = RasterScaleFor(entry.sprite->Meta());
            entry.image = PlaceholderImage(scale);
            self.Place(*entry.sprite, entry.image, scale, {kPlaceholderSize, kPlaceholderSize},
                       entry.apart);
        } else {
            // A picture from Add keeps its pixels, scale and design size; only its page changes.
            self.Place(*entry.sprite, entry.image, entry.sprite->RasterScale(),
                       entry.sprite->DesignSize(), entry.apart);
        }
    }
}

// Release needs the device that holds the textures, so call this once drawing from the retired
// pages is over.
void SpriteLibrary::ReleaseRetired(RenderDevice& device) {
    SpriteLibrary& self = Instance();
    for (auto& page : self.m_retired)
        page->Release(device);
    self.m_retired.clear();
}

int SpriteLibrary::RasterizedCount() {
    return Instance().m_rasterized;
}
int SpriteLibrary::DiskCacheHits() {
    return Instance().m_cacheHits;
}
int SpriteLibrary::BakedHits() {
    return Instance().m_bakedHits;
}

// Sprites still held elsewhere keep their pages through shared pointers, but the next Get makes a
// new object. The cache and baked folders stay as set, while the forgotten listings let new art
// files be seen.
void SpriteLibrary::Clear() {
    SpriteLibrary& self = Instance();
    self.m_entries.clear();
    self.m_shapes.clear();
    self.m_pages.clear();
    self.m_retired.clear();
    self.m_scaleBasis = 0.0f;
    self.m_rasterized = 0;
    self.m_cacheHits = 0;
    self.m_bakedHits = 0;
    g_listings.clear();
}

}  // namespace engine
