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

// An interval along x or y, with `lo` below `hi`.
struct Span {
    float lo, hi;
};

// The parts of [lo, hi] that no cut covers, in order.
std::vector<Span> Subtract(Span whole, std::vector<Span> cuts) {
    // Sorting by start lets one sweep handle overlapping cuts. For 0 to 10 with cuts 2 to 5 and 4
    // to 7, the sweep keeps 0 to 2, moves on to 5 and then 7, and ends with 7 to 10.
    std::sort(cuts.begin(), cuts.end(), [](const Span& a, const Span& b) { return a.lo < b.lo; });
    std::vector<Span> out;
    float at = whole.lo;
    for (const Span& c : cuts) {
        // The first test drops cuts the sweep has already passed, including ones nested in an
        // earlier cut. The second stops a cut beyond the end from producing a piece longer than
        // the whole.
        if (c.hi <= at || c.lo >= whole.hi) continue;
        if (c.lo > at) out.push_back({at, c.lo});
        at = std::max(at, c.hi);
    }
    // A cut that reaches the end leaves no tail, so a fully covered interval gives an empty list.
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

bool IsLookColour(const Json& c) {
    if (!c.is_array() || c.size() != 3) return false;
    for (const Json& v : c)
        if (!v.is_number() || !(v.get<double>() >= 0.0) || !(v.get<double>() <= 1.0)) return false;
    return true;
}

// The counts of what the recipe scatters on the grass, and how many at most.
struct LookCount {
    const char* key;
    int most;
};
constexpr LookCount kLookCounts[] = {{"tufts", 400}, {"flowers", 200}, {"rocks", 60}, {"bushes", 40}};
constexpr std::size_t kMostFlowerColours = 8;
constexpr float kMostRelief = 0.6f;
// The size of a cell of the grass: fine enough for its swells, coarse enough to cost little.
constexpr float kGrassCell = 1.25f;

// Smooth noise from 0 to 1 over a lattice of fixed random heights: the same island always swells
// the same way.
float LatticeNoise(float x, float z, std::uint32_t salt) {
    const float fx = std::floor(x), fz = std::floor(z);
    const float tx = x - fx, tz = z - fz;
    auto at = [salt](float i, float j) {
        const auto ii = static_cast<std::uint32_t>(static_cast<std::int32_t>(i) + 4096);
        const auto jj = static_cast<std::uint32_t>(static_cast<std::int32_t>(j) + 4096);
        return Hash01(ii * 73856093u ^ jj * 19349663u ^ salt);
    };
    const float sx = tx * tx * (3.0f - 2.0f * tx), sz = tz * tz * (3.0f - 2.0f * tz);
    return glm::mix(glm::mix(at(fx, fz), at(fx + 1.0f, fz), sx),
                    glm::mix(at(fx, fz + 1.0f), at(fx + 1.0f, fz + 1.0f), sx), sz);
}

float SmoothStep(float lo, float hi, float x) {
    const float t = std::clamp((x - lo) / (hi - lo), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A triangle of the ground: flat lit (its own normal, turned up), each corner its own colour.
void GroundTriangle(engine::MeshData& mesh, const vec3& a, const vec3& b, const vec3& c, const vec4& ca, const vec4& cb,
                    const vec4& cc) {
    vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, n) < 1e-12f) return;
    const bool flip = n.y < 0.0f;
    n = glm::normalize(flip ? -n : n);
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    auto put = [&mesh, &n](const vec3& p, const vec4& colour) {
        mesh.vertices.push_back({p, n, glm::vec2(p.x + p.z, p.y), colour});
    };
    put(a, ca);
    if (flip) {
        put(c, cc);
        put(b, cb);
    } else {
        put(b, cb);
        put(c, cc);
    }
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
}

// Each face of the ground a tone of its own, fixed by where it lies.
float FaceTint(const vec3& centre, float spread) {
    const auto h = static_cast<std::uint32_t>(std::lround(centre.x * 13.0f)) * 2654435761u ^
                   static_cast<std::uint32_t>(std::lround(centre.z * 13.0f)) * 40503u;
    return 1.0f + spread * (2.0f * Hash01(h) - 1.0f);
}

}  // namespace

void IslandMesh::CheckLook(const Json& recipe, std::vector<std::string>& problems) {
    if (!recipe.is_object() || !recipe.contains("level") || !recipe["level"].is_object() ||
        !recipe["level"].contains("look"))
        return;
    const Json& look = recipe["level"]["look"];
    if (!look.is_object()) {
        problems.push_back("level.look: expected an object of the island's ground colours and props");
        return;
    }
    auto problem = [&problems](const std::string& key, const std::string& want) {
        problems.push_back("level.look." + key.substr(0, 40) + ": expected " + want);
    };
    for (auto it = look.begin(); it != look.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        if (key.rfind('_', 0) == 0) continue;
        const bool colourKey = key == "grass" || key == "grassShade" || key == "earth" || key == "sand" ||
                               key == "path" || key == "stones";
        const LookCount* count = nullptr;
        for (const LookCount& c : kLookCounts)
            if (key == c.key) count = &c;
        if (colourKey) {
            if (!IsLookColour(v)) problem(key, "a colour [r, g, b] of numbers from 0 to 1");
        } else if (count) {
            if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > count->most)
                problem(key, "a whole number from 0 to " + std::to_string(count->most));
        } else if (key == "relief") {
            if (!v.is_number() || !(v.get<double>() >= 0.0) || !(v.get<double>() <= kMostRelief))
                problem(key, "a height in metres from 0 to " + std::to_string(kMostRelief).substr(0, 3));
        } else if (key == "fences" || key == "lamps") {
            if (!v.is_boolean()) problem(key, "true or false");
        } else if (key == "flowerColours") {
            if (!v.is_array() || v.empty() || v.size() > kMostFlowerColours ||
                !std::all_of(v.begin(), v.end(), [](const Json& c) { return IsLookColour(c); }))
                problem(key, "a list of 1 to " + std::to_string(kMostFlowerColours) + " colours [r, g, b]");
        } else {
            problems.push_back("level.look: unknown member " + key.substr(0, 40));
        }
    }
}

float IslandMesh::DistanceToWays(glm::vec2 q) const {
    float d = 1e9f;
    for (const Path& p : paths) {
        const glm::vec2 ab = p.b - p.a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 1e-6f ? std::clamp(glm::dot(q - p.a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        d = std::min(d, glm::distance(q, p.a + ab * t) - kPathHalfWidth);
    }
    // Buildings stand on a few metres of flat ground.
    for (const glm::vec2& b : built) d = std::min(d, glm::distance(q, b) - 2.4f);
    return d;
}

float IslandMesh::GroundHeight(float x, float z) const {
    const glm::vec2 q(x, z);
    const float rim = std::min({x - surfaceMin.x, surfaceMax.x - x, z - surfaceMin.y, surfaceMax.y - z});
    // Down to the beach's top over the last metre and a half.
    const float fall = kBeachDrop[0] * SmoothStep(1.5f, 0.0f, rim);
    if (relief <= 0.0f) return -fall;
    const float swell = 0.65f * LatticeNoise(x / 7.0f, z / 7.0f, 17u) + 0.35f * LatticeNoise(x / 2.8f, z / 2.8f, 29u);
    const float open = SmoothStep(0.0f, kFlatMargin, DistanceToWays(q)) * SmoothStep(0.5f, 2.5f, rim);
    return relief * SmoothStep(0.3f, 0.9f, swell) * open - fall;
}

// The nearest tunnel front sets the plane of the whole rock wall. With no tunnels it is 2,
// matching the default mineZ of 4 less the default half depth of 2.
float IslandMesh::FaceZ() const {
    float z = std::numeric_limits<float>::max();
    for (const Tunnel& t : tunnels) z = std::min(z, t.zMin);
    return tunnels.empty() ? 2.0f : z;
}

// The farthest tunnel back, where the shafts' rear walls stand. The fallback of 6 is the default
// mineZ plus 2.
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
    m.grassShade = Models::GrassDark;
    m.earth = Models::Earth;
    m.sand = Models::Sand;
    m.path = {0.82f, 0.72f, 0.52f, 1.0f};
    m.stones = {0.5f, 0.48f, 0.45f, 1.0f};
    m.flowerColours = {{0.95f, 0.85f, 0.3f, 1.0f}, {0.95f, 0.45f, 0.55f, 1.0f}, {0.96f, 0.96f, 0.98f, 1.0f}};
    if (level.is_object() && level.contains("look") && level["look"].is_object()) {
        // The recipe check vouches for these; a value it would refuse is passed over here.
        const Json& look = level["look"];
        auto colour = [](const Json& c, glm::vec4& out) {
            if (IsLookColour(c)) out = {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), 1.0f};
        };
        for (const auto& [key, out] : {std::pair<const char*, glm::vec4*>{"grass", &m.grass},
                                       {"grassShade", &m.grassShade},
                                       {"earth", &m.earth},
                                       {"sand", &m.sand},
                                       {"path", &m.path},
                                       {"stones", &m.stones}})
            if (look.contains(key)) colour(look[key], *out);
        if (look.contains("relief") && look["relief"].is_number()) m.relief = look["relief"].get<float>();
        for (const LookCount& c : kLookCounts) {
            int* out = c.key == std::string("tufts")     ? &m.tufts
                       : c.key == std::string("flowers") ? &m.flowers
                       : c.key == std::string("rocks")   ? &m.rocks
                                                         : &m.bushes;
            if (RecipeValues::IsInt(look, c.key)) *out = std::clamp(look[c.key].get<int>(), 0, c.most);
        }
        if (look.contains("fences") && look["fences"].is_boolean()) m.fences = look["fences"].get<bool>();
        if (look.contains("lamps") && look["lamps"].is_boolean()) m.lamps = look["lamps"].get<bool>();
        if (look.contains("flowerColours") && look["flowerColours"].is_array()) {
            std::vector<glm::vec4> read;
            for (const Json& c : look["flowerColours"]) {
                glm::vec4 petal(1.0f);
                colour(c, petal);
                read.push_back(petal);
            }
            if (!read.empty() && read.size() <= kMostFlowerColours) m.flowerColours = std::move(read);
        }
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

engine::MeshData IslandMesh::BuildGround() const {
    engine::MeshData mesh;
    const float top = surfaceTop;
    // The grass in cells of kGrassCell: each face lit on its own slope, its corners shaded between the
    // grass and its shade in broad patches, lighter on the swells, and each face a tone of its own.
    auto grassAt = [this, top](float x, float z) {
        const float h = GroundHeight(x, z);
        const float patch = SmoothStep(0.3f, 0.75f, LatticeNoise(x / 5.5f, z / 5.5f, 41u));
        vec4 colour = glm::mix(grass, grassShade, 0.85f * patch);
        colour = glm::vec4(glm::vec3(colour) * (0.94f + 0.3f * std::max(h, 0.0f) / std::max(relief, 0.1f)), 1.0f);
        // The grass thins to sand at the rim.
        const float rim = std::min({x - surfaceMin.x, surfaceMax.x - x, z - surfaceMin.y, surfaceMax.y - z});
        colour = glm::mix(colour, glm::mix(grass, sand, 0.55f), 0.6f * SmoothStep(1.2f, 0.0f, rim));
        return std::pair<vec3, vec4>{vec3(x, top + h, z), colour};
    };
    const int nx = std::max(1, static_cast<int>(std::ceil((surfaceMax.x - surfaceMin.x) / kGrassCell)));
    const int nz = std::max(1, static_cast<int>(std::ceil((surfaceMax.y - surfaceMin.y) / kGrassCell)));
    std::vector<std::pair<vec3, vec4>> grid;
    grid.reserve(static_cast<std::size_t>((nx + 1) * (nz + 1)));
    for (int j = 0; j <= nz; ++j)
        for (int i = 0; i <= nx; ++i)
            grid.push_back(grassAt(glm::mix(surfaceMin.x, surfaceMax.x, static_cast<float>(i) / nx),
                                   glm::mix(surfaceMin.y, surfaceMax.y, static_cast<float>(j) / nz)));
    auto corner = [&](int i, int j) -> const std::pair<vec3, vec4>& {
        return grid[static_cast<std::size_t>(j * (nx + 1) + i)];
    };
    auto face = [&mesh](const std::pair<vec3, vec4>& a, const std::pair<vec3, vec4>& b, const std::pair<vec3, vec4>& c,
                        float spread) {
        const float t = FaceTint((a.first + b.first + c.first) / 3.0f, spread);
        auto tinted = [t](const vec4& colour) { return vec4(glm::min(glm::vec3(colour) * t, glm::vec3(1.0f)), 1.0f); };
        GroundTriangle(mesh, a.first, b.first, c.first, tinted(a.second), tinted(b.second), tinted(c.second));
    };
    for (int j = 0; j < nz; ++j)
        for (int i = 0; i < nx; ++i) {
            // The diagonals alternate, so the faces never line up in long rows.
            const auto &p = corner(i, j), &q = corner(i + 1, j), &r = corner(i + 1, j + 1), &u = corner(i, j + 1);
            if ((i + j) % 2) {
                face(p, q, r, 0.09f);
                face(p, r, u, 0.09f);
            } else {
                face(p, q, u, 0.09f);
                face(q, r, u, 0.09f);
            }
        }
    // The beach, ring by ring from the grass's rim down under the sea: dry sand above, darker wet
    // sand toward the water line, every face a tone of its own.
    constexpr int kRings = static_cast<int>(std::size(kBeachOut));
    auto ringCorner = [this](int ring, int k) {
        const glm::vec2 lo = surfaceMin - glm::vec2(kBeachOut[ring]), hi = surfaceMax + glm::vec2(kBeachOut[ring]);
        return k == 0 ? lo : k == 1 ? glm::vec2(hi.x, lo.y) : k == 2 ? hi : glm::vec2(lo.x, hi.y);
    };
    const float water = top - SeaLevel();
    auto sandAt = [&](glm::vec2 p, int ring) {
        // The rim's ring meets the grass exactly; further out the sand is never quite even.
        const float ripple = ring == 0 ? 0.0f : 0.06f * (LatticeNoise(p.x / 2.2f, p.y / 2.2f, 53u) - 0.5f);
        const float drop = kBeachDrop[ring] + ripple;
        const float wet = SmoothStep(water - 0.3f, water, drop);
        const vec4 colour = glm::mix(sand, vec4(glm::vec3(sand) * glm::vec3(0.72f, 0.7f, 0.68f), 1.0f), wet);
        return std::pair<vec3, vec4>{vec3(p.x, top - drop, p.y), colour};
    };
    for (int ring = 0; ring + 1 < kRings; ++ring)
        for (int k = 0; k < 4; ++k) {
            const glm::vec2 a0 = ringCorner(ring, k), a1 = ringCorner(ring, (k + 1) % 4);
            const glm::vec2 b0 = ringCorner(ring + 1, k), b1 = ringCorner(ring + 1, (k + 1) % 4);
            const int n = std::max(1, static_cast<int>(glm::distance(a0, a1) / 2.0f));
            for (int i = 0; i < n; ++i) {
                const float t0 = static_cast<float>(i) / n, t1 = static_cast<float>(i + 1) / n;
                const auto p = sandAt(glm::mix(a0, a1, t0), ring), q = sandAt(glm::mix(a0, a1, t1), ring);
                const auto r = sandAt(glm::mix(b0, b1, t1), ring + 1), u = sandAt(glm::mix(b0, b1, t0), ring + 1);
                face(p, q, r, 0.06f);
                face(p, r, u, 0.06f);
            }
        }
    return mesh;
}

engine::MeshData IslandMesh::Build(Part part) const {
    engine::ModelBuilder b;
    b.shading = 0.05f;
    const float top = surfaceTop;
    if (part == Part::Surface) return BuildGround();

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
        const float h = 2.4f + 2.4f * Hash01(i + 2700u);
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
    engine::MeshData mesh = b.Take();
    if (part == Part::All) {
        const engine::MeshData ground = BuildGround();
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        mesh.vertices.insert(mesh.vertices.end(), ground.vertices.begin(), ground.vertices.end());
        for (const std::uint32_t i : ground.indices) mesh.indices.push_back(base + i);
    }
    return mesh;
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
    // The surf line runs under the beach's slope just above the water line, so the water meets the
    // sand with no gap and its foam rides up the sand there.
    const glm::vec2 shoreMin = surfaceMin - glm::vec2(kSurfOut), shoreMax = surfaceMax + glm::vec2(kSurfOut);
    // Rings around the shore: foam fades over the first, open water beyond. The water moves at the
    // corners of its cells, so the rings near the shore are cut fine along the beach.
    // Out to where the camera looks over the island's back, the water is cut into cells too and
    // each corner takes a shade of its own from broad swells, so the open sea never reads as one
    // flat sheet.
    const float rings[] = {0.0f, 1.2f, 3.5f, 7.0f, 12.0f, 18.0f, 26.0f, 36.0f, 50.0f, 70.0f, 100.0f, 300.0f};
    const float foam[] = {1.0f, 0.55f, 0.0f};
    const float cell[] = {1.5f, 1.5f, 3.0f, 3.0f, 3.0f, 3.5f, 3.5f, 4.0f, 4.5f, 6.0f, 0.0f};
    constexpr int kSeaRings = static_cast<int>(std::size(rings));
    auto corner = [&](int ring, int k) {
        const float d = rings[ring];
        const glm::vec2 lo = shoreMin - glm::vec2(d), hi = shoreMax + glm::vec2(d);
        const glm::vec2 p = k == 0 ? lo : k == 1 ? glm::vec2(hi.x, lo.y) : k == 2 ? hi : glm::vec2(lo.x, hi.y);
        return glm::vec3(p.x, y, p.y);
    };
    auto vertex = [&](const glm::vec3& p, int ring) {
        const float swell =
            0.5f * LatticeNoise(p.x / 8.0f, p.z / 5.0f, 71u) + 0.5f * LatticeNoise(p.x / 2.6f, p.z / 2.2f, 83u);
        // The two octaves mostly meet near their middle: spread out, so the swells read from a low
        // view over the water too.
        const float shade = ring + 1 < kSeaRings ? 0.82f + 0.3f * SmoothStep(0.25f, 0.75f, swell) : 1.0f;
        const float surf = ring < static_cast<int>(std::size(foam)) ? foam[ring] : 0.0f;
        return engine::MeshVertex{p, {0, 1, 0}, {surf, 0.0f}, glm::vec4(glm::vec3(shade), 1.0f)};
    };
    // Each side of a ring is one strip whose cells share their corners, so the water's many cells
    // cost the renderer few vertices.
    for (int ring = 0; ring + 1 < kSeaRings; ++ring)
        for (int k = 0; k < 4; ++k) {
            const glm::vec3 a0 = corner(ring, k), a1 = corner(ring, (k + 1) % 4);
            const glm::vec3 b0 = corner(ring + 1, k), b1 = corner(ring + 1, (k + 1) % 4);
            const int n = cell[ring] > 0.0f ? std::max(1, static_cast<int>(glm::distance(a0, a1) / cell[ring])) : 1;
            const auto inner = static_cast<std::uint32_t>(mesh.vertices.size());
            const auto outer = inner + static_cast<std::uint32_t>(n + 1);
            for (int i = 0; i <= n; ++i)
                mesh.vertices.push_back(vertex(glm::mix(a0, a1, static_cast<float>(i) / static_cast<float>(n)), ring));
            for (int i = 0; i <= n; ++i)
                mesh.vertices.push_back(
                    vertex(glm::mix(b0, b1, static_cast<float>(i) / static_cast<float>(n)), ring + 1));
            // Wound as the model builder winds a face turned up.
            const bool up = glm::cross(a1 - a0, b1 - a0).y > 0.0f;
            for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i) {
                const std::uint32_t p = inner + i, q = inner + i + 1, r = outer + i + 1, u = outer + i;
                if (up) mesh.indices.insert(mesh.indices.end(), {p, q, r, p, r, u});
                else mesh.indices.insert(mesh.indices.end(), {p, r, q, p, u, r});
            }
        }
    // Under the island the water is never seen; the ring's hole is left open.
    return mesh;
}

engine::MeshData IslandMesh::BuildWake(float length, float beam, float waterY) {
    engine::MeshData mesh;
    // Its u keeps the foam on, the water's own shimmer breaking it into moving streaks.
    constexpr float kFoamU = 0.75f;
    auto put = [&mesh, waterY](glm::vec2 p, float alpha) {
        mesh.vertices.push_back({{p.x, waterY, p.y}, {0, 1, 0}, {kFoamU, 0.0f}, glm::vec4(1.0f, 1.0f, 1.0f, alpha)});
    };
    // A band between an inner and an outer edge, both from `from` to `to` (x along the boat, z
    // across), in `n` steps, its alpha running from `start` to nothing and from the inner edge out.
    auto band = [&](glm::vec2 inFrom, glm::vec2 inTo, glm::vec2 outFrom, glm::vec2 outTo, float start, float outer,
                    int n) {
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        for (int i = 0; i <= n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(n);
            const float fade = start * (1.0f - t) * (1.0f - t);
            put(glm::mix(inFrom, inTo, t), fade);
            put(glm::mix(outFrom, outTo, t), fade * outer);
        }
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i) {
            const std::uint32_t a = base + 2 * i, b = a + 1, c = a + 2, d = a + 3;
            // Wound as the model builder winds a face turned up, whichever side the band lies on.
            const glm::vec3 pa = mesh.vertices[a].position, pb = mesh.vertices[b].position,
                            pc = mesh.vertices[c].position;
            if (glm::cross(pb - pa, pc - pa).y > 0.0f) mesh.indices.insert(mesh.indices.end(), {a, b, c, b, d, c});
            else mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
        }
    };
    const float half = length * 0.5f, side = beam * 0.5f;
    for (const float s : {-1.0f, 1.0f}) {
        // The bow wave, thrown out along the stem's sides.
        band({-half - 0.1f, 0.0f}, {-half * 0.2f, s * side}, {-half - 0.3f, s * 0.35f},
             {-half * 0.1f, s * (side + 0.9f)}, 0.95f, 0.0f, 4);
        // The wake's arms, spreading from the stern's quarters: each a crest of foam thinning out to
        // either side of it.
        const glm::vec2 crestFrom{half * 0.6f, s * (side + 0.2f)}, crestTo{half + 12.0f, s * (side + 3.6f)};
        band(crestFrom, crestTo, {half * 0.6f, s * (side + 0.55f)}, {half + 12.0f, s * (side + 5.0f)}, 0.9f, 0.0f, 8);
        band(crestFrom, crestTo, {half * 0.6f, s * side * 0.7f}, {half + 12.0f, s * (side + 2.4f)}, 0.9f, 0.0f, 8);
        // The churned water between them, thinning behind the boat.
        band({half * 0.8f, 0.0f}, {half + 8.0f, 0.0f}, {half * 0.8f, s * side * 0.9f}, {half + 8.0f, s * (side + 1.4f)},
             0.7f, 0.15f, 6);
    }
    return mesh;
}

}  // namespace game
