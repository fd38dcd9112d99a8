/*
 * Turns a mesh name into a built mesh and keeps it, so equal names share one object. The size
 * helpers at the end round a dimension into a name, mesh() hands that name to the one library, and
 * get() looks it up and calls build() on a miss. build() reads the words strictly, picks the
 * shape, then merges vertices and measures bounds. The map is filled without a lock, so calls must
 * not overlap between threads.
 */
#include "scenes/content/game_meshes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/base/log.h"
#include "scenes/content/hall.h"
#include "scenes/content/mesh_shapes.h"

namespace rf::content {
namespace {

// How the shapes shine: the ball is glossy, the rubber of a racket and the figure's clothes are dull.
constexpr Shine kBallShine{0.55f, 60};
constexpr Shine kRacketShine{0.12f, 10};
constexpr Shine kFigureShine{0.05f, 8};
// Both the limit build() accepts and the clamp in cuts_for(), so a box or plane name made from a
// size always passes.
constexpr int kMaxCuts = 16;
constexpr int kMaxSegments = 256;
constexpr int kMaxNumber = 100000;   // a paddle of 10 m

/// The numbers after a name's first word, each 0..limit; nothing when another word is there.
std::optional<std::vector<int>> numbers(std::istringstream& in, int limit) {
    std::vector<int> out;
    std::string word;
    while (in >> word) {
        std::size_t used = 0;
        int n = -1;
        try {
            n = std::stoi(word, &used);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        // stoi stops at the first character it can't use: "12x" gives 12 with 2 of 3 characters
        // used, and is refused here.
        if (used != word.size() || n < 0 || n > limit) return std::nullopt;
        out.push_back(n);
    }
    return out;
}

/// Builds the mesh a name describes, or nothing.
std::optional<Mesh> build(const std::string& name) {
    std::string base = name;
    GridHole hole;
    // The separator is six characters long, hence at + 6. "plane 4 hole 8 24 0 16" splits into
    // "plane 4" and four numbers.
    if (const auto at = name.find(" hole "); at != std::string::npos) {
        base = name.substr(0, at);
        std::istringstream in(name.substr(at + 6));
        const auto h = numbers(in, 1 << 16);
        if (!h || h->size() != 4) return std::nullopt;
        hole = {(*h)[0], (*h)[1], (*h)[2], (*h)[3]};
    }
    std::istringstream in(base);
    std::string kind;
    in >> kind;
    const auto n = numbers(in, kMaxNumber);
    if (!n) return std::nullopt;
    // Used before any (*n)[i] in the conditions below: a wrong count ends the && there, so no
    // missing number is read.
    auto given = [&](std::size_t count, int least) {
        return n->size() == count && std::all_of(n->begin(), n->end(), [least](int v) { return v >= least; });
    };
    if (!hole.empty() && kind != "box" && kind != "plane") return std::nullopt;   // only those tops have a grid
    Mesh mesh;
    if (kind == "box" && (n->empty() || (given(3, 1) && *std::max_element(n->begin(), n->end()) <= kMaxCuts))) {
        const Cuts c = n->empty() ? Cuts{} : Cuts{(*n)[0], (*n)[1], (*n)[2]};
        mesh = make_box(c, hole);
        mesh.top_columns = c.x;
        mesh.top_rows = c.z;
    } else if (kind == "plane" && given(1, 1) && (*n)[0] <= kMaxCuts) {
        mesh = make_plane((*n)[0], hole);
        mesh.top_columns = mesh.top_rows = (*n)[0];
        mesh.plane = true;
    } else if ((kind == "mat" || kind == "mat-band") && given(1, 1) && (*n)[0] <= kMaxCuts) {
        // The band's width and texel count are the constants the line's texture is made with, so
        // the two must change together.
        mesh = make_mat((*n)[0], kMatBand, kMatBandTexels, kind == "mat" ? MatPart::Rubber : MatPart::Band);
        mesh.plane = kind == "mat";   // the rubber's rectangle is the mat's: what it covers, it hides
    } else if (kind == "boards" && given(2, 1) && std::max((*n)[0], (*n)[1]) <= kMaxCuts) {
        // The height gets no cuts of its own, because the bands already divide the sides.
        mesh = make_banded_box({(*n)[0], 1, (*n)[1]}, kBoardBands);
    } else if (kind == "sphere" && (n->empty() || (given(2, 3) && (*n)[0] <= kMaxSegments && (*n)[1] <= kMaxSegments))) {
        mesh = n->empty() ? make_sphere() : make_sphere((*n)[0], (*n)[1]);
        mesh.shine = kBallShine;
    } else if (kind == "cylinder" && n->empty()) {
        mesh = make_cylinder();
    } else if (kind == "paddle" && given(2, 1)) {
        // Tenths of a millimetre to metres: 1500 becomes 0.15.
        mesh = make_paddle(float((*n)[0]) * 1e-4f, float((*n)[1]) * 1e-4f);
        mesh.shine = kRacketShine;
    } else if (kind == "figure" && n->empty()) {
        // No vertices are made for the figure; it is only marked, and the steps below have nothing
        // to merge.
        mesh.posed_figure = true;
        mesh.shine = kFigureShine;
    } else {
        return std::nullopt;
    }
    // Comes before the bounds because it also drops vertices no triangle uses, such as grid points
    // inside a hole.
    share_vertices(mesh);
    mesh.update_bounds();
    mesh.name = name;
    return mesh;
}

}  // namespace

std::shared_ptr<const Mesh> GameMeshes::get(const std::string& name) {
    // A refused name is found here too, as null, so it is neither built nor logged again.
    if (auto it = built_.find(name); it != built_.end()) return it->second;
    auto made = build(name);
    if (!made) {
        log_error("no mesh is called \"" + name + "\"");
        built_.emplace(name, nullptr);   // said once
        return nullptr;
    }
    auto mesh = std::make_shared<const Mesh>(std::move(*made));
    built_.emplace(name, mesh);
    return mesh;
}

GameMeshes& meshes() {
    static GameMeshes library;
    return library;
}

std::shared_ptr<const Mesh> mesh(const std::string& name) { return meshes().get(name); }

// The sign is dropped and at least one cut remains: 0 gives 1, 3 gives 2, and 40 would give 20 but
// stops at 16.
int cuts_for(float side) { return std::clamp(int(std::ceil(std::fabs(side) / 2.f)), 1, kMaxCuts); }

std::shared_ptr<const Mesh> box_mesh(Vec3 size) {
    const Cuts c{cuts_for(size.x), cuts_for(size.y), cuts_for(size.z)};
    // Default cuts use the short name, so the same box isn't built a second time under a longer
    // one.
    if (c == Cuts{}) return mesh("box");
    return mesh("box " + std::to_string(c.x) + " " + std::to_string(c.y) + " " + std::to_string(c.z));
}

std::shared_ptr<const Mesh> plane_mesh(float side) { return mesh("plane " + std::to_string(cuts_for(side))); }

std::shared_ptr<const Mesh> paddle_mesh(float diameter, float thickness) {
    // Sizes that round to the same tenth of a millimetre share a mesh: 0.15 and 0.01 give "paddle
    // 1500 100". A size that rounds to 0 is refused by build(), and the result is null.
    return mesh("paddle " + std::to_string(std::lround(diameter * 1e4f)) + " " + std::to_string(std::lround(thickness * 1e4f)));
}

}  // namespace rf::content
