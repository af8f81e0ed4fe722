#include "game/presentation/IslandMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene_render/ModelBuilder.h"
#include "game/level/RecipeValues.h"
#include "game/mining/SecretFloorParts.h"
#include "game/presentation/Models.h"

namespace game {

namespace {

using engine::json::Json;
using glm::vec3;
using glm::vec4;

struct Span {
    float lo, hi;
};

// The parts of [lo, hi] that no cut covers, in order.
std::vector<Span> Subtract(Span whole, std::vector<Span> cuts) {
    std::sort(cuts.begin(), cuts.end(), [](const Span& a, const Span& b) { return a.lo < b.lo; });
    std::vector<Span> out;
    float at = whole.lo;
    for (const Span& c : cuts) {
        if (c.hi <= at || c.lo >= whole.hi) continue;
        if (c.lo > at) out.push_back({at, c.lo});
        at = std::max(at, c.hi);
    }
    if (at < whole.hi) out.push_back({at, whole.hi});
    return out;
}

struct Rect {
    float x0, y0, x1, y1;
};

// The lamps light per corner, so every face they reach is cut into cells of about this size, the
// falloff then smooth across it. Far from the mine a face stays whole.
constexpr float kLightCell = 2.4f;

// The spacing of the planks under a tunnel's roof.
constexpr float kLagging = 1.1f;

// A tunnel's trodden floor is laid in patches this size, each its own tone: seen from the floor
// above it is a wide sheet, and one even colour there reads as a flat plane.
constexpr float kFloorPatch = 0.8f;

// The narrowest and widest slab of the cut face.
constexpr float kSlabMin = 0.9f;
constexpr float kSlabMax = 2.4f;

// Where the lamps reach: out to |x| = reach, down to y = bottom.
struct LitArea {
    float reach, bottom;
};

// A quad a-b-c-d (a to b one edge, b to c the next) cut into a grid of light cells (or finer ones,
// each painted a tone of its own).
void LitQuad(engine::ModelBuilder& b, const LitArea& lit, const vec3& a, const vec3& bb, const vec3& c, const vec3& d,
             const vec3& facing, const vec4& colour, float cell = kLightCell) {
    const bool near = std::min({std::abs(a.x), std::abs(bb.x), std::abs(c.x), std::abs(d.x)}) < lit.reach &&
                      std::max({a.y, bb.y, c.y, d.y}) > lit.bottom;
    const int nu = near ? std::clamp(static_cast<int>(std::ceil(glm::distance(a, bb) / cell)), 1, 64) : 1;
    const int nv = near ? std::clamp(static_cast<int>(std::ceil(glm::distance(bb, c) / cell)), 1, 64) : 1;
    auto at = [&](int i, int j) {
        const float u = static_cast<float>(i) / static_cast<float>(nu),
                    v = static_cast<float>(j) / static_cast<float>(nv);
        return glm::mix(glm::mix(a, bb, u), glm::mix(d, c, u), v);
    };
    for (int i = 0; i < nu; ++i)
        for (int j = 0; j < nv; ++j) b.Quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), facing, colour);
}

// A small fixed scatter: the same island always gets the same stones.
float Hash01(std::uint32_t n) {
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    return static_cast<float>(n & 0xffffffu) / static_cast<float>(0xffffff);
}

// A wall in the plane z = `z` facing `facing`, covering `area` minus `holes`, laid as a grid of the
// holes' edges with the free cells of each row merged. Within `near` (where the mine is seen) the
// rock is laid in courses (`courses`: extra lines that part no colours) of slabs of
// uneven width, so the builder's shading gives every slab a tone of its own and the rock never
// reads as one flat sheet.
void WallWithHoles(engine::ModelBuilder& b, float z, float facing, const Rect& area, const std::vector<Rect>& holes,
                   const std::vector<float>& bands, const std::vector<vec4>& colours, const std::vector<float>& courses,
                   const Rect& near) {
    std::vector<float> ys{area.y0, area.y1};
    for (const auto* lines : {&bands, &courses})
        for (const float y : *lines)
            if (y > area.y0 && y < area.y1) ys.push_back(y);
    for (const Rect& h : holes) {
        ys.push_back(std::clamp(h.y0, area.y0, area.y1));
        ys.push_back(std::clamp(h.y1, area.y0, area.y1));
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    for (size_t r = 0; r + 1 < ys.size(); ++r) {
        const float y0 = ys[r], y1 = ys[r + 1];
        const float mid = (y0 + y1) * 0.5f;
        std::vector<Span> cuts;
        for (const Rect& h : holes)
            if (h.y0 < mid && mid < h.y1) cuts.push_back({h.x0, h.x1});
        // Each band of rock between two strata lines keeps its own colour, counted from the top.
        std::size_t band = 0;
        while (band < bands.size() && bands[band] > mid) ++band;
        const vec4& colour = colours.empty() ? Models::Rock : colours[band % colours.size()];
        // The joints of a course, fixed by the course, so no two courses line up.
        std::vector<float> joints;
        const auto row = static_cast<std::uint32_t>(std::lround(mid * 10.0f) + 100000);
        // A thin seam between two bands stays whole: slabs there would only add triangles.
        if (mid > near.y0 && mid < near.y1 && y1 - y0 > 0.2f)
            for (float x = near.x0 - kSlabMin * Hash01(row); x < near.x1;)
                joints.push_back(x += kSlabMin + (kSlabMax - kSlabMin) * Hash01(row * 131u + joints.size()));
        for (const Span& s : Subtract({area.x0, area.x1}, cuts)) {
            std::vector<float> xs{s.lo};
            for (const float j : joints)
                if (j > xs.back() + 0.05f && j < s.hi - 0.05f) xs.push_back(j);
            xs.push_back(s.hi);
            for (size_t i = 0; i + 1 < xs.size(); ++i)
                b.Quad({xs[i], y0, z}, {xs[i + 1], y0, z}, {xs[i + 1], y1, z}, {xs[i], y1, z}, {0, 0, facing}, colour);
        }
    }
}

}  // namespace

float IslandMesh::FaceZ() const {
    float z = std::numeric_limits<float>::max();
    for (const Tunnel& t : tunnels) z = std::min(z, t.zMin);
    return tunnels.empty() ? 2.0f : z;
}

float IslandMesh::BackZ() const {
    float z = std::numeric_limits<float>::lowest();
    for (const Tunnel& t : tunnels) z = std::max(z, t.zMax);
    return tunnels.empty() ? 6.0f : z;
}

IslandMesh IslandMesh::FromRecipe(const Json& recipe) {
    IslandMesh m;
    static const Json empty = Json::object();
    const Json& level = recipe.is_object() && recipe.contains("level") ? recipe["level"] : empty;
    m.grass = Models::Grass;
    m.earth = Models::Earth;
    m.sand = Models::Sand;
    if (level.is_object() && level.contains("look") && level["look"].is_object()) {
        const Json& look = level["look"];
        auto colour = [&look](const char* key, glm::vec4& out) {
            const Json& c = RecipeValues::Array(look, key);
            if (c.size() == 3 && c[0].is_number() && c[1].is_number() && c[2].is_number())
                out = {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), 1.0f};
        };
        colour("grass", m.grass);
        colour("earth", m.earth);
        colour("sand", m.sand);
    }
    const float mineZ = RecipeValues::Float(level, "mineZ", 4.0f);
    m.blocksFront = mineZ - 0.5f;
    if (level.is_object() && level.contains("surface")) {
        const Json& s = level["surface"];
        const Json& mn = RecipeValues::Array(s, "min");
        const Json& mx = RecipeValues::Array(s, "max");
        if (mn.size() == 2 && mx.size() == 2 && mn[0].is_number() && mn[1].is_number() && mx[0].is_number() &&
            mx[1].is_number()) {
            m.surfaceMin = {mn[0].get<float>(), mn[1].get<float>()};
            m.surfaceMax = {mx[0].get<float>(), mx[1].get<float>()};
        }
        m.surfaceTop = RecipeValues::Float(s, "top", 0.0f);
    }
    const Json& floors = recipe.is_object() ? RecipeValues::Array(recipe, "floors") : Json::array();
    for (size_t g = 0; g < floors.size(); ++g) {
        const Json& f = floors[g];
        if (!f.is_object() || !f.contains("tunnel")) continue;
        const Json& t = f["tunnel"];
        Tunnel tunnel{RecipeValues::Float(t, "xMin", -18.0f),
                      RecipeValues::Float(t, "xMax", 18.0f),
                      RecipeValues::Float(t, "zMin", mineZ - 2.0f),
                      RecipeValues::Float(t, "zMax", mineZ + 2.0f),
                      RecipeValues::Float(f, "y", -5.0f * static_cast<float>(g + 1)),
                      RecipeValues::Float(t, "height", 2.5f)};
        if (tunnel.xMax > tunnel.xMin && tunnel.zMax > tunnel.zMin && tunnel.height > 0.0f) m.tunnels.push_back(tunnel);
    }
    // Each secret-floor spot holds a room of the secret-floor size, cut into the rock like a tunnel.
    const Json& secret = recipe.is_object() && recipe.contains("secretSpots") ? recipe["secretSpots"] : empty;
    for (const Json& spot : secret.is_array() ? secret : RecipeValues::Array(secret, "spots")) {
        const glm::vec3 at = RecipeValues::Vec3(spot, "position");
        m.tunnels.push_back({at.x - SecretFloorParts::kRoomHalfWidth, at.x + SecretFloorParts::kRoomHalfWidth,
                             at.z + mineZ - 2.0f, at.z + mineZ + 2.0f, at.y, SecretFloorParts::kRoomHeight});
    }
    auto lowest = [](const Json& list, float fallback) {
        float y = fallback;
        for (const Json& entry : list) y = std::min(y, RecipeValues::Float(entry, "y", fallback));
        return y;
    };
    if (recipe.is_object()) {
        for (const Json& lift : RecipeValues::Array(recipe, "lifts")) {
            const float x = RecipeValues::Float(lift, "x");
            m.shafts.push_back({x - 1.1f, x + 1.1f, lowest(RecipeValues::Array(lift, "stops"), m.surfaceTop)});
        }
        for (const Json& shaft : RecipeValues::Array(recipe, "mineShafts")) {
            const float x = RecipeValues::Vec3(shaft, "mouth").x;
            m.shafts.push_back({x - 0.8f, x + 0.8f, RecipeValues::Float(shaft, "footY", m.surfaceTop)});
        }
        for (const Json& stairs : RecipeValues::Array(recipe, "stairs")) {
            const float x = RecipeValues::Float(stairs, "x");
            m.shafts.push_back({x - 1.4f, x + 1.4f, lowest(RecipeValues::Array(stairs, "landings"), m.surfaceTop)});
        }
    }
    return m;
}

engine::MeshData IslandMesh::Build(Part part) const {
    engine::ModelBuilder b;
    b.shading = 0.05f;
    const float top = surfaceTop;
    const vec3 c((surfaceMin.x + surfaceMax.x) * 0.5f, 0.0f, (surfaceMin.y + surfaceMax.y) * 0.5f);
    const vec3 size(surfaceMax.x - surfaceMin.x, 0.0f, surfaceMax.y - surfaceMin.y);
    if (part != Part::Mine) {
        // Grass over a band of earth, on a wider beach that runs down under the sea.
        b.Box({c.x, top - 0.1f, c.z}, {size.x, 0.2f, size.z}, grass);
        b.Box({c.x, top - 0.6f, c.z}, {size.x, 0.8f, size.z}, earth);
        b.Box({c.x, top - 0.675f, c.z}, {size.x + 6.0f, 0.85f, size.z + 6.0f}, sand);
        b.Box({c.x, top - 1.225f, c.z}, {size.x + 12.0f, 0.15f, size.z + 12.0f}, Models::Shallows);
    }
    if (part == Part::Surface) return b.Take();

    const float rockTop = RockTop();
    float deepest = rockTop;
    for (const Tunnel& t : tunnels) deepest = std::min(deepest, t.y);
    for (const Shaft& s : shafts) deepest = std::min(deepest, s.yBottom);
    const float rockBottom = deepest - kRockReach * 0.5f;
    const float face = FaceZ(), back = BackZ();
    LitArea lit{0.0f, deepest - 3.0f};
    for (const Tunnel& t : tunnels) lit.reach = std::max({lit.reach, std::abs(t.xMin), std::abs(t.xMax)});
    lit.reach += look.lampRadius;

    // The island is seen cut open along the face: grass at its edge, the soil under it, then the
    // island's rock bands down past the deepest floor, open wherever a tunnel or shaft runs. The
    // shafts open to the sky; above the cut the surface stands against the sky.
    std::vector<Rect> openings;
    for (const Tunnel& t : tunnels) openings.push_back({t.xMin, t.y, t.xMax, t.y + t.height});
    for (const Shaft& s : shafts) openings.push_back({s.xMin, s.yBottom, s.xMax, top});
    const float grassEdge = top - 0.22f, topsoil = top - 0.62f;
    std::vector<float> bands{grassEdge, topsoil, rockTop};
    const vec4 soil = glm::mix(earth, look.root, 0.45f);
    std::vector<vec4> bandColours{grass, soil, earth, glm::mix(earth, look.rock, 0.45f)};
    // Each rock band is parted from the next by a thin darker seam.
    float y = rockTop - 1.3f;
    for (int i = 0; y > rockBottom; ++i) {
        const vec4 band =
            look.strata.empty() ? look.rock : look.strata[static_cast<std::size_t>(i) % look.strata.size()];
        bands.push_back(y);
        bandColours.push_back(glm::vec4(glm::vec3(band) * 0.72f, 1.0f));
        bands.push_back(y - 0.07f);
        bandColours.push_back(band);
        y -= 1.1f + 1.6f * Hash01(static_cast<std::uint32_t>(i) + 11u);
    }
    // The camera stops short of the tunnels' ends: the face is seen no further than this either side.
    float seen = 0.0f;
    for (const Tunnel& t : tunnels) seen = std::max({seen, std::abs(t.xMin), std::abs(t.xMax)});
    seen += 6.0f;
    // The face's slabs vary more than the builder's usual paint: rock is never even. Dark rock
    // needs the wider spread for two slabs to tell apart at all, and courses no taller than a
    // hand's span of a wide screen, so no course reads as one flat strip across it.
    b.shading = 0.32f;
    std::vector<float> courses;
    for (float c = rockTop - 0.5f; c > deepest - 9.0f;
         c -= 0.32f + 0.3f * Hash01(static_cast<std::uint32_t>(courses.size()) + 37u))
        courses.push_back(c);
    WallWithHoles(b, face, -1.0f, {-kRockReach, rockBottom, kRockReach, top}, openings, bands, bandColours, courses,
                  {-seen, deepest - 9.0f, seen, top});
    b.shading = 0.05f;

    // Stones set in the face, standing a hand out of it, never in an opening; pebbles in the soil.
    auto open = [&openings](float x, float y, float margin) {
        for (const Rect& o : openings)
            if (x > o.x0 - margin && x < o.x1 + margin && y > o.y0 - margin && y < o.y1 + margin) return true;
        return false;
    };
    // Each stone a tone of its own between the stone's colour and the rock's.
    std::vector<Rect> stones;
    b.shading = 0.35f;
    // About one stone for every square metre of the face the camera can see.
    const float reach = seen;
    const auto scatter =
        static_cast<std::uint32_t>(std::clamp(2.0f * reach * (rockTop - deepest + 4.0f), 150.0f, 3600.0f));
    // A tall portrait screen sees the rock under the deepest floor too: as many stones again there,
    // set after the others so theirs stay where they were.
    const auto underDeepest = static_cast<std::uint32_t>(2.0f * reach * 5.0f);
    for (std::uint32_t i = 0; i < scatter + underDeepest; ++i) {
        const float x = reach * (2.0f * Hash01(i * 3u + 1u) - 1.0f);
        const float sy = i < scatter ? deepest - 4.0f + (topsoil - 0.15f - (deepest - 4.0f)) * Hash01(i * 3u + 2u)
                                     : deepest - 9.0f + 5.0f * Hash01(i * 3u + 2u);
        const bool inSoil = sy > rockTop;
        const float grain = Hash01(i * 3u + 3u);
        const float size = inSoil ? 0.05f + 0.07f * grain : 0.06f + 0.22f * grain * grain;
        if (open(x, sy, size)) continue;
        // Stones never overlap: two fronts in one plane would flicker.
        const Rect here{x - size, sy - size, x + size, sy + size};
        if (std::any_of(stones.begin(), stones.end(), [&here](const Rect& o) {
                return here.x0 < o.x1 && o.x0 < here.x1 && here.y0 < o.y1 && o.y0 < here.y1;
            }))
            continue;
        stones.push_back(here);
        const float shade = 0.8f + 0.45f * Hash01(i + 500u);
        const vec4 tone = glm::mix(look.stone, inSoil ? soil : look.rock, 0.3f * Hash01(i + 700u));
        // A flat four-cornered pebble just proud of the face; the builder's shading darkens its
        // lower edge, so it reads lit from above.
        const float w = size * (0.8f + 0.4f * Hash01(i + 800u)), z = face - 0.02f - 0.004f * static_cast<float>(i % 4);
        const float lean = size * (Hash01(i + 900u) - 0.5f) * 0.6f;
        b.Quad({x - w, sy + lean, z}, {x + lean, sy - size * 0.75f, z}, {x + w, sy - lean, z},
               {x - lean, sy + size * 0.85f, z}, {0, 0, -1}, glm::vec4(glm::vec3(tone) * shade, 1.0f));
    }
    b.shading = 0.05f;
    // Roots reach down from the grass through the soil into the top of the rock.
    for (std::uint32_t i = 0; i < 70; ++i) {
        const float x = -34.0f + 68.0f * Hash01(i + 900u);
        const float length = 0.6f + 1.4f * Hash01(i + 950u);
        const float lean = (Hash01(i + 990u) - 0.5f) * 0.8f;
        if (open(x, grassEdge - length * 0.5f, 0.1f) || open(x + lean, grassEdge - length, 0.1f)) continue;
        // A flat strip on the face, tapering to its tip: only its front is ever seen.
        const float z = face - 0.045f - 0.0015f * static_cast<float>(i);  // a plane of its own
        const float width = 0.03f + 0.02f * Hash01(i + 1000u);
        b.Quad({x - width, grassEdge + 0.02f, z}, {x + width, grassEdge + 0.02f, z},
               {x + lean + width * 0.3f, grassEdge - length, z}, {x + lean - width * 0.3f, grassEdge - length, z},
               {0, 0, -1}, look.root);
    }
    // Blades of grass along the cut's edge, against the sky.
    // One to a cell of the edge, so no two blades' feet meet in one plane.
    for (std::uint32_t i = 0; i < 100; ++i) {
        const float x = -34.0f + 0.68f * (static_cast<float>(i) + 0.2f + 0.6f * Hash01(i + 1400u));
        if (open(x, top - 0.05f, 0.15f)) continue;
        const float h = 0.12f + 0.2f * Hash01(i + 1500u);
        b.Prism({x, top - 0.04f, face + 0.05f + 0.3f * Hash01(i + 1600u)}, 0.07f + 0.05f * Hash01(i + 1700u), 0.0f, h,
                3, glm::vec4(glm::vec3(grass) * (0.8f + 0.25f * Hash01(i + 1800u)), 1.0f), 45.0f * Hash01(i));
    }

    // Bushes and young trees on the grass just behind the cut, against the sky: seen from the mine
    // the strip of sky over the face is never an empty band. Only the mine's views show them. Each
    // is one paint (a shade of its own), so its base's pieces never differ in one plane.
    b.shading = 0.0f;
    for (std::uint32_t i = 0; i < 160; ++i) {
        const float x = -seen + 2.0f * seen * (static_cast<float>(i) + Hash01(i + 2000u)) / 160.0f;
        const float h = 0.35f + 1.3f * Hash01(i + 2100u) * Hash01(i + 2150u) + (i % 9 == 4 ? 1.2f : 0.0f);
        const float r = 0.18f + 0.3f * Hash01(i + 2200u);
        if (open(x, top, r + 0.2f)) continue;
        const float shade = 0.5f + 0.4f * Hash01(i + 2300u);
        // Each stands a little lower than its neighbours: no two hidden bases in one plane.
        b.Prism({x, top - 0.06f - 0.006f * static_cast<float>(i % 8), face + 0.35f + 1.5f * Hash01(i + 2400u)}, r,
                r * 0.25f, h, 5, glm::vec4(glm::vec3(grass) * shade, 1.0f), 72.0f * Hash01(i + 2500u));
    }
    // Behind them a row of darker firs, tall enough to stand against the whole strip of sky a
    // portrait view keeps over the top floor.
    for (std::uint32_t i = 0; i < 120; ++i) {
        const float x = -seen + 2.0f * seen * (static_cast<float>(i) + Hash01(i + 2600u)) / 120.0f;
        const float h = 3.2f + 2.0f * Hash01(i + 2700u);
        const float r = 0.5f + 0.3f * Hash01(i + 2800u);
        if (open(x, top, r + 0.3f)) continue;
        const float shade = 0.38f + 0.3f * Hash01(i + 2900u);
        b.Prism({x, top - 0.13f - 0.006f * static_cast<float>(i % 6), face + 1.2f + 1.6f * Hash01(i + 3000u)}, r, 0.0f,
                h, 7, glm::vec4(glm::vec3(grass) * shade * glm::vec3(0.8f, 0.9f, 0.85f), 1.0f),
                51.0f * Hash01(i + 3100u));
    }
    b.shading = 0.05f;

    // The tunnels' rock, like the face's, is never one even tone.
    b.shading = 0.18f;
    for (const Tunnel& t : tunnels) {
        const float ceiling = t.y + t.height;
        std::vector<Span> floorCuts, ceilingCuts;
        for (const Shaft& s : shafts) {
            // A shaft opens a floor it runs on below, and a ceiling it comes down through.
            if (s.yBottom < t.y - 1e-3f) floorCuts.push_back({s.xMin, s.xMax});
            if (s.yBottom < ceiling - 1e-3f) ceilingCuts.push_back({s.xMin, s.xMax});
        }
        b.shading = 0.3f;
        for (const Span& s : Subtract({t.xMin, t.xMax}, floorCuts))
            LitQuad(b, lit, {s.lo, t.y, t.zMin}, {s.hi, t.y, t.zMin}, {s.hi, t.y, t.zMax}, {s.lo, t.y, t.zMax},
                    {0, 1, 0}, look.tunnelFloor, kFloorPatch);
        b.shading = 0.18f;
        for (const Span& s : Subtract({t.xMin, t.xMax}, ceilingCuts)) {
            LitQuad(b, lit, {s.lo, ceiling, t.zMin}, {s.hi, ceiling, t.zMin}, {s.hi, ceiling, t.zMax},
                    {s.lo, ceiling, t.zMax}, {0, -1, 0}, look.rockDark);
            // Timber lagging under the roof, plank by plank, so a ceiling seen from below reads as
            // a worked mine's and never as a dark sheet.
            // Each plank shows only its underside (the roof hides the rest) and starts behind the
            // front of the ground blocks, so it never hangs over them.
            int plank = 0;
            const float under = ceiling - 0.08f, front = std::max(t.zMin + 0.02f, blocksFront), back = t.zMax - 0.02f;
            for (float x = s.lo + 0.45f; x < s.hi - 0.2f; x += kLagging, ++plank)
                b.Quad({x - 0.15f, under, front}, {x + 0.15f, under, front}, {x + 0.15f, under, back},
                       {x - 0.15f, under, back}, {0, -1, 0},
                       plank % 2 ? look.timberDark : glm::vec4(glm::vec3(look.timberDark) * 0.82f, 1.0f));
        }
        LitQuad(b, lit, {t.xMin, t.y, t.zMax}, {t.xMax, t.y, t.zMax}, {t.xMax, ceiling, t.zMax},
                {t.xMin, ceiling, t.zMax}, {0, 0, -1}, look.rockDark);
        for (const float side : {-1.0f, 1.0f}) {
            const float x = side < 0 ? t.xMin : t.xMax;
            LitQuad(b, lit, {x, t.y, t.zMin}, {x, t.y, t.zMax}, {x, ceiling, t.zMax}, {x, ceiling, t.zMin},
                    {-side, 0, 0}, look.rock);
            // Timber props at each end so the tunnel reads as dug, not boxed; against the back wall,
            // so the miner at the end is never behind one.
            b.Box({x - side * 0.2f, t.y + t.height * 0.5f, t.zMax - 0.4f}, {0.2f, t.height - 0.02f, 0.2f}, look.timber);
        }
        for (float x = t.xMin + look.lampSpacing; x < t.xMax - 3.0f; x += look.lampSpacing) {
            b.Box({x, t.y + t.height * 0.5f, t.zMax - 0.15f}, {0.22f, t.height - 0.02f, 0.22f}, look.timber);
            b.Box({x, ceiling - 0.12f, t.zMax - 0.6f}, {0.28f, 0.2f, 0.9f}, look.timberDark);
            // The lamp's bracket, out from the post under the beam.
            b.Box({x, ceiling - 0.5f, t.zMax - 0.36f}, {0.06f, 0.06f, 0.3f}, look.timberDark);
        }
    }

    // Shaft walls, only between the tunnels (inside a tunnel its own walls are seen).
    for (const Shaft& s : shafts) {
        std::vector<Span> inTunnels;
        for (const Tunnel& t : tunnels)
            if (t.xMin < s.xMax && s.xMin < t.xMax) inTunnels.push_back({t.y, t.y + t.height});
        for (const Span& y : Subtract({s.yBottom, top}, inTunnels)) {
            LitQuad(b, lit, {s.xMin, y.lo, back}, {s.xMax, y.lo, back}, {s.xMax, y.hi, back}, {s.xMin, y.hi, back},
                    {0, 0, -1}, look.rockDark);
            LitQuad(b, lit, {s.xMin, y.lo, face}, {s.xMin, y.lo, back}, {s.xMin, y.hi, back}, {s.xMin, y.hi, face},
                    {1, 0, 0}, look.rock);
            LitQuad(b, lit, {s.xMax, y.lo, face}, {s.xMax, y.lo, back}, {s.xMax, y.hi, back}, {s.xMax, y.hi, face},
                    {-1, 0, 0}, look.rock);
        }
    }
    b.shading = 0.05f;
    return b.Take();
}

std::vector<glm::vec3> IslandMesh::Lamps() const {
    std::vector<glm::vec3> out;
    for (const Tunnel& t : tunnels)
        for (float x = t.xMin + look.lampSpacing; x < t.xMax - 3.0f; x += look.lampSpacing)
            out.push_back({x, t.y + t.height - 0.62f, t.zMax - 0.5f});
    return out;
}

engine::MeshData IslandMesh::BuildLampHeads() const {
    engine::ModelBuilder b;
    for (const glm::vec3& at : Lamps())
        b.Prism(at - glm::vec3(0.0f, 0.1f, 0.0f), 0.1f, 0.07f, 0.2f, 6, glm::vec4(look.lampColour, 1.0f));
    return b.Take();
}

engine::MeshData IslandMesh::BuildSea() const {
    engine::MeshData mesh;
    const float y = SeaLevel();
    // The surf line runs just inside the beach's rim (the sand box reaches 3 m past the grass), so
    // the water meets the sand with no gap.
    const glm::vec2 shoreMin = surfaceMin - glm::vec2(2.6f), shoreMax = surfaceMax + glm::vec2(2.6f);
    // Rings around the shore: foam fades over the first, open water beyond. The water moves at the
    // corners of its cells, so the rings near the shore are cut fine along the beach.
    const float rings[] = {0.0f, 1.2f, 3.5f, 14.0f, 300.0f};
    const float foam[] = {1.0f, 0.55f, 0.0f, 0.0f, 0.0f};
    const float cell[] = {1.5f, 1.5f, 3.0f, 0.0f};
    auto corner = [&](int ring, int k) {
        const float d = rings[ring];
        const glm::vec2 lo = shoreMin - glm::vec2(d), hi = shoreMax + glm::vec2(d);
        const glm::vec2 p = k == 0 ? lo : k == 1 ? glm::vec2(hi.x, lo.y) : k == 2 ? hi : glm::vec2(lo.x, hi.y);
        return glm::vec3(p.x, y, p.y);
    };
    auto vertex = [&](const glm::vec3& p, int ring) {
        return engine::MeshVertex{p, {0, 1, 0}, {foam[ring], 0.0f}, glm::vec4(1.0f)};
    };
    auto triangle = [&mesh](const engine::MeshVertex& a, const engine::MeshVertex& b, const engine::MeshVertex& c) {
        // Wound as the model builder winds a face turned up.
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        if (glm::cross(b.position - a.position, c.position - a.position).y > 0.0f)
            mesh.vertices.insert(mesh.vertices.end(), {a, b, c});
        else mesh.vertices.insert(mesh.vertices.end(), {a, c, b});
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
    };
    for (int ring = 0; ring + 1 < 5; ++ring)
        for (int k = 0; k < 4; ++k) {
            const glm::vec3 a0 = corner(ring, k), a1 = corner(ring, (k + 1) % 4);
            const glm::vec3 b0 = corner(ring + 1, k), b1 = corner(ring + 1, (k + 1) % 4);
            const int n = cell[ring] > 0.0f ? std::max(1, static_cast<int>(glm::distance(a0, a1) / cell[ring])) : 1;
            for (int i = 0; i < n; ++i) {
                const float t0 = static_cast<float>(i) / static_cast<float>(n),
                            t1 = static_cast<float>(i + 1) / static_cast<float>(n);
                const engine::MeshVertex p = vertex(glm::mix(a0, a1, t0), ring), q = vertex(glm::mix(a0, a1, t1), ring);
                const engine::MeshVertex r = vertex(glm::mix(b0, b1, t1), ring + 1),
                                         u = vertex(glm::mix(b0, b1, t0), ring + 1);
                triangle(p, q, r);
                triangle(p, r, u);
            }
        }
    // Under the island the water is never seen; the ring's hole is left open.
    return mesh;
}

}  // namespace game
