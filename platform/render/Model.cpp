/*
 * Reads a .glb file into a Model whose nodes each hold the triangles of their whole subtree,
 * sorted into one part per material. Model::read parses the file, finds each node's parent and has
 * a Reader walk the tree below every node, turning positions and normals into the game's axes on
 * the way. Only when the node list is complete does linkLods join the far versions to their nodes
 * by pointer. Problems in the data are thrown and become one line of error text in Model::read;
 * Assets::get keeps the models that load.
 */
#include "platform/render/Model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

// The images a model names are loaded by the renderer like every texture, so the reader leaves
// them undecoded; the JSON side is nlohmann's, as everywhere else.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/render/Winding.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// Thrown by the helpers below for data that cannot be used; Model::read catches it and puts its
// text after the file's name.
class Refused : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// glTF's axes are right-handed; the game's z points the other way.
const glm::mat4 kFlipZ = glm::scale(glm::mat4(1.0f), Vec3(1, 1, -1));

// A node's placement in its parent's space. A full matrix wins over separate parts; otherwise the
// result is translation * rotation * scale, so a point is scaled first and moved last. A part that
// is absent counts as identity.
glm::mat4 localMatrix(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
        glm::mat4 m;
        for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(node.matrix[i]);
        return m;
    }
    glm::mat4 m(1.0f);
    if (node.translation.size() == 3)
        m = glm::translate(m, Vec3(node.translation[0], node.translation[1], node.translation[2]));
    if (node.rotation.size() == 4) {
        // glTF stores a quaternion as x, y, z, w, while this constructor takes w first.
        const glm::quat q(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                          static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]));
        m *= glm::mat4_cast(q);
    }
    if (node.scale.size() == 3) m = glm::scale(m, Vec3(node.scale[0], node.scale[1], node.scale[2]));
    return m;
}

// An accessor's elements as floats (normalised integers scaled to [0, 1]), `components` each;
// refuses one that reaches past its buffer.
std::vector<float> readFloats(const tinygltf::Model& gltf, int index, int components) {
    if (index < 0 || index >= static_cast<int>(gltf.accessors.size())) throw Refused("an accessor is missing");
    const tinygltf::Accessor& a = gltf.accessors[index];
    if (tinygltf::GetNumComponentsInType(a.type) < components) throw Refused("an accessor has too few components");
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(gltf.bufferViews.size()))
        throw Refused("an accessor names no buffer view");
    const tinygltf::BufferView& view = gltf.bufferViews[a.bufferView];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(gltf.buffers.size()))
        throw Refused("a buffer view names no buffer");
    const std::vector<unsigned char>& data = gltf.buffers[view.buffer].data;
    const int size = tinygltf::GetComponentSizeInBytes(a.componentType);
    if (size <= 0) throw Refused("an accessor has an unknown component type");
    const size_t element = static_cast<size_t>(size) * tinygltf::GetNumComponentsInType(a.type);
    // A stride of 0 means the elements lie back to back; otherwise they are interleaved with other
    // data and the stride is the step between them.
    const size_t stride = view.byteStride ? view.byteStride : element;
    const size_t start = view.byteOffset + a.byteOffset;
    // The last element needs only its own bytes, not a full stride: 3 elements of 12 bytes at
    // stride 32 end 2 * 32 + 12 = 76 bytes after the start. The test for count > 0 comes first
    // because count - 1 would wrap round for an empty accessor.
    if (a.count > 0 && (start + stride * (a.count - 1) + element > view.byteOffset + view.byteLength ||
                        view.byteOffset + view.byteLength > data.size()))
        throw Refused("an accessor reaches past its buffer");
    std::vector<float> out;
    out.reserve(a.count * components);
    for (size_t i = 0; i < a.count; ++i) {
        const unsigned char* p = data.data() + start + stride * i;
        for (int c = 0; c < components; ++c) {
            const unsigned char* q = p + static_cast<size_t>(c) * size;
            float value = 0;
            switch (a.componentType) {
            // Copied bytewise, since nothing here makes sure that the address is aligned for a
            // float; the integer cases below do the same.
            case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&value, q, 4); break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: value = *q / (a.normalized ? 255.0f : 1.0f); break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t v = 0;
                std::memcpy(&v, q, 2);
                value = v / (a.normalized ? 65535.0f : 1.0f);
                break;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                uint32_t v = 0;
                std::memcpy(&v, q, 4);
                value = static_cast<float>(v);
                break;
            }
            default: throw Refused("an accessor has a component type the game does not read");
            }
            out.push_back(value);
        }
    }
    return out;
}

std::vector<uint32_t> readIndices(const tinygltf::Model& gltf, const tinygltf::Primitive& primitive,
                                  size_t vertexCount) {
    std::vector<uint32_t> indices;
    // Without an index accessor the vertices are taken in their stored order, three to a triangle.
    if (primitive.indices < 0) {
        for (size_t i = 0; i < vertexCount; ++i) indices.push_back(static_cast<uint32_t>(i));
    } else {
        for (float v : readFloats(gltf, primitive.indices, 1)) indices.push_back(static_cast<uint32_t>(v));
    }
    if (indices.size() % 3 != 0) throw Refused("a primitive's triangle list is not a multiple of 3");
    // flatNormals and the finished part use these indices without another check, so one out of
    // range has to stop here.
    for (uint32_t i : indices) {
        if (i >= vertexCount) throw Refused("a primitive's index is past its last vertex");
    }
    return indices;
}

int attribute(const tinygltf::Primitive& primitive, const char* name) {
    auto it = primitive.attributes.find(name);
    return it == primitive.attributes.end() ? -1 : it->second;
}

// Builds ModelParts from one parsed file. The materials are made once in the constructor, so nodes
// that use the same one share a single Material. It keeps a reference to the parsed file, which
// must outlive it.
class Reader {
public:
    Reader(const tinygltf::Model& gltf, const std::string& path, const fs::path& folder)
        : gltf_(gltf), path_(path), folder_(folder) {
        for (const tinygltf::Material& m : gltf.materials) materials_.push_back(material(m));
    }

    // The triangles of `node` and its subtree, in its own space (its own placement left out).
    std::vector<ModelPart> parts(int node) {
        std::vector<ModelPart> parts;
        // Starting from the identity leaves out the node's own placement, so the triangles come
        // out in its own space; only the placements of the nodes below it are applied.
        add(parts, node, glm::mat4(1.0f), 0);
        for (ModelPart& part : parts) {
            // Mirroring z, like a negative scale on a node, reverses the order in which a
            // triangle's corners run, so the triangles are matched to their normals once the whole
            // subtree is gathered.
            windRoundNormals(
                part.vertices, part.indices, [](const ModelVertex& v) { return v.position; },
                [](const ModelVertex& v) { return v.normal; });
            // Measured from the node's origin, not from the part's middle, so geometry far off the
            // origin gives a large radius.
            for (const ModelVertex& v : part.vertices) part.radius = std::max(part.radius, glm::length(v.position));
        }
        return parts;
    }

private:
    std::shared_ptr<Material> material(const tinygltf::Material& m) {
        auto out = std::make_shared<Material>(path_ + "#" + m.name);
        const std::vector<double>& c = m.pbrMetallicRoughness.baseColorFactor;
        if (c.size() == 4)
            out->color = {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
                          static_cast<float>(c[3])};
        if (m.extensions.count("KHR_materials_unlit")) out->shader = "unlit";
        const int texture = m.pbrMetallicRoughness.baseColorTexture.index;
        if (texture >= 0 && texture < static_cast<int>(gltf_.textures.size())) {
            const int image = gltf_.textures[texture].source;
            // An image without a uri, such as one stored inside the .glb, gives no texture, and
            // the material keeps its colour alone. A named image is looked for relative to the
            // model's folder.
            if (image >= 0 && image < static_cast<int>(gltf_.images.size()) && !gltf_.images[image].uri.empty()) {
                const std::string& uri = gltf_.images[image].uri;
                out->setMainTexture(std::make_shared<Texture>(path_ + "/" + uri, (folder_ / uri).string()));
            }
        }
        return out;
    }

    // The part for a material, made at its first use, so that primitives with the same material
    // merge. A missing or unknown index gets the shared fallback. The reference points into
    // `parts` and may dangle once a later call adds a part.
    ModelPart& partFor(std::vector<ModelPart>& parts, int material) {
        const std::shared_ptr<Material>& shared =
            material >= 0 && material < static_cast<int>(materials_.size()) ? materials_[material] : fallback_;
        for (ModelPart& p : parts) {
            if (p.material == shared) return p;
        }
        ModelPart& part = parts.emplace_back();
        part.material = shared;
        part.paint = material >= 0 && material < static_cast<int>(gltf_.materials.size()) &&
                     gltf_.materials[material].name == "Paint";
        return part;
    }

    void add(std::vector<ModelPart>& parts, int node, const glm::mat4& toRoot, int depth) {
        // The depth limit ends the recursion when nodes contain each other in a circle; it also
        // refuses an honest tree more than 64 levels below the starting node.
        if (node < 0 || node >= static_cast<int>(gltf_.nodes.size()) || depth > 64)
            throw Refused("a node is missing or the nodes loop");
        const tinygltf::Node& n = gltf_.nodes[node];
        if (n.mesh >= 0) {
            if (n.mesh >= static_cast<int>(gltf_.meshes.size())) throw Refused("node \"" + n.name + "\": no such mesh");
            for (const tinygltf::Primitive& p : gltf_.meshes[n.mesh].primitives) addPrimitive(parts, p, toRoot);
        }
        for (int child : n.children) {
            std::string base;
            float from = 0;
            // Only children are tested by name, so a far version still gets its own triangles when
            // parts() starts at it.
            if (Model::readLodName(gltf_.nodes.at(child).name, base, from)) continue;  // drawn on its own
            // The child's placement goes on the right, so it applies first and the ancestors'
            // placements follow.
            add(parts, child, toRoot * localMatrix(gltf_.nodes.at(child)), depth + 1);
        }
    }

    void addPrimitive(std::vector<ModelPart>& parts, const tinygltf::Primitive& p, const glm::mat4& toRoot) {
        // A mode of -1, none given, counts as triangles.
        if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) return;  // points and lines are not drawn
        const int positionAccessor = attribute(p, "POSITION");
        if (positionAccessor < 0) throw Refused("a primitive has no POSITION");
        const std::vector<float> positions = readFloats(gltf_, positionAccessor, 3);
        const size_t count = positions.size() / 3;
        const int normalAccessor = attribute(p, "NORMAL"), uvAccessor = attribute(p, "TEXCOORD_0");
        const int colourAccessor = attribute(p, "COLOR_0");
        const std::vector<float> normals =
            normalAccessor >= 0 ? readFloats(gltf_, normalAccessor, 3) : std::vector<float>{};
        const std::vector<float> uvs = uvAccessor >= 0 ? readFloats(gltf_, uvAccessor, 2) : std::vector<float>{};
        const int colourComponents =
            colourAccessor >= 0 ? tinygltf::GetNumComponentsInType(gltf_.accessors.at(colourAccessor).type) : 0;
        const std::vector<float> colours =
            colourAccessor >= 0 ? readFloats(gltf_, colourAccessor, colourComponents) : std::vector<float>{};
        // Each attribute present must have one entry per vertex, as the loop below reads them all
        // with the same index. An absent one is empty and passes.
        if (normals.size() / 3 != (normals.empty() ? 0 : count) || uvs.size() / 2 != (uvs.empty() ? 0 : count) ||
            (colourComponents && colours.size() / colourComponents != count))
            throw Refused("a primitive's attributes differ in length");
        std::vector<uint32_t> indices = readIndices(gltf_, p, count);
        // The flip comes last, after the placement in glTF's axes: with no placement, (1, 2, 3)
        // becomes (1, 2, -3).
        const glm::mat4 place = kFlipZ * toRoot;
        // Normals need the inverse transpose: under an uneven scale the plain matrix would tilt
        // them away from the perpendicular. Their length changes too, hence the normalize below.
        const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(place)));
        ModelPart& part = partFor(parts, p.material);
        // The part may already hold vertices of other primitives, while this primitive's indices
        // count from 0. With 24 vertices there, index 5 is stored as 29.
        const auto first = static_cast<uint32_t>(part.vertices.size());
        for (size_t i = 0; i < count; ++i) {
            ModelVertex v{};
            v.position = Vec3(place * glm::vec4(positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2], 1.0f));
            v.normal = normals.empty()
                           ? Vec3(0, 1, 0)
                           : glm::normalize(turn * Vec3(normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]));
            if (!uvs.empty()) v.uv = {uvs[i * 2], 1.0f - uvs[i * 2 + 1]};  // glTF's v runs down the image
            if (colourComponents) {
                const float* c = &colours[i * colourComponents];
                v.colour = {c[0], c[1], c[2], colourComponents == 4 ? c[3] : 1.0f};
            }
            part.vertices.push_back(v);
        }
        // Runs once the vertices are in the part, since it reads their placed positions, and takes
        // the indices before `first` is added. It replaces the placeholder (0, 1, 0).
        if (normals.empty()) flatNormals(part, first, indices);
        for (uint32_t i : indices) part.indices.push_back(first + i);
    }

    // A mesh without normals is shaded by its faces' normals, averaged where faces share a vertex.
    static void flatNormals(ModelPart& part, uint32_t first, const std::vector<uint32_t>& indices) {
        std::vector<Vec3> sums(part.vertices.size() - first, Vec3(0.0f));
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            const Vec3 a = part.vertices[first + indices[t]].position;
            // Left unnormalised on purpose of the sum: its length is twice the triangle's area, so
            // larger faces weigh more in a shared vertex's normal.
            const Vec3 face = glm::cross(part.vertices[first + indices[t + 1]].position - a,
                                         part.vertices[first + indices[t + 2]].position - a);
            for (int k = 0; k < 3; ++k) sums[indices[t + k]] += face;
        }
        for (size_t i = 0; i < sums.size(); ++i) {
            // A vertex that no triangle uses, or whose faces cancel out, has a zero sum that
            // cannot be normalised and keeps its placeholder.
            if (glm::length(sums[i]) > 0) part.vertices[first + i].normal = glm::normalize(sums[i]);
        }
    }

    const tinygltf::Model& gltf_;
    std::string path_;
    fs::path folder_;
    // In the file's order, so a primitive's material number is the index here.
    std::vector<std::shared_ptr<Material>> materials_;
    std::shared_ptr<Material> fallback_ = std::make_shared<Material>("model default");
};

// Reports success without touching the image, so that loading goes on; material() needs only the
// image's uri.
bool keepImageUndecoded(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
                        void*) {
    return true;
}

// A file that cannot be opened or is shorter than four bytes fails the read and counts as no .glb.
bool isGlb(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    return in && std::memcmp(magic, "glTF", 4) == 0;
}

std::string firstLine(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    return line.empty() ? "unreadable" : line;
}

}  // namespace

// An empty name picks the first node that has no parent and is not a far version. Any other name
// must match exactly, the first match winning, so "Tree@40" can be asked for by its full name.
const Model::Node* Model::node(const std::string& name) const {
    std::string base;
    float from = 0;
    for (const Node& n : nodes_) {
        if (name.empty() ? n.parent < 0 && !readLodName(n.name, base, from) : n.name == name) return &n;
    }
    return nullptr;
}

// Relies on `lods` being sorted by distance. With versions from 40 and 100, a distance of 39 keeps
// the node itself, 60 gives the first version and exactly 100 the second. A version without
// triangles yields null, which ends the drawing from there on.
const Model::Node* Model::nodeAt(const Node& node, float distance) {
    const Node* drawn = &node;
    for (const Lod& lod : node.lods) {
        if (distance < lod.from) break;
        drawn = lod.node;
    }
    return drawn->parts.empty() ? nullptr : drawn;
}

// Splits at the last '@': "Tree@40" gives "Tree" and 40. "@40", "Tree@", "Tree@4m" and "Tree@0"
// are ordinary names, as the rest must be wholly a finite number above 0. `base` and `from` are
// written only on success.
bool Model::readLodName(const std::string& name, std::string& base, float& from) {
    const size_t at = name.rfind('@');
    if (at == std::string::npos || at == 0 || at + 1 == name.size()) return false;
    const std::string metres = name.substr(at + 1);
    char* end = nullptr;
    const float value = std::strtof(metres.c_str(), &end);
    if (end != metres.c_str() + metres.size() || !(value > 0) || !std::isfinite(value)) return false;
    base = name.substr(0, at);
    from = value;
    return true;
}

// Each "NAME@METRES" node joins NAME's versions; one whose NAME is not in the file is refused,
// since a misspelt name would otherwise draw the far version up close.
void Model::linkLods() {
    for (const Node& n : nodes_) {
        std::string base;
        float from = 0;
        if (!readLodName(n.name, base, from)) continue;
        auto owner = std::find_if(nodes_.begin(), nodes_.end(), [&](const Node& o) { return o.name == base; });
        if (owner == nodes_.end())
            throw std::runtime_error("node \"" + n.name + "\" is a far version of \"" + base + "\", which is not there");
        // Points into `nodes_`, so the vector must not grow or be reordered after this; that is
        // why read() links only once every node is in.
        owner->lods.push_back({from, &n});
    }
    // nodeAt stops at the first version that is too far off, so they must be in increasing
    // distance whatever their order in the file.
    for (Node& n : nodes_)
        std::sort(n.lods.begin(), n.lods.end(), [](const Lod& a, const Lod& b) { return a.from < b.from; });
}

// Counts the node's subtree as drawn up close; its far versions are not included.
size_t Model::triangleCount(const Node& node) const {
    size_t count = 0;
    for (const ModelPart& part : node.parts) count += part.indices.size() / 3;
    return count;
}

std::shared_ptr<Model> Model::read(const std::string& path, const std::string& file, std::string& error) {
    if (!isGlb(file)) {
        error = file + ": not a glTF binary (.glb)";
        return nullptr;
    }
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(keepImageUndecoded, nullptr);
    tinygltf::Model gltf;
    std::string err, warn;
    if (!loader.LoadBinaryFromFile(&gltf, &err, &warn, file)) {
        error = file + ": " + firstLine(err);
        return nullptr;
    }
    try {
        auto model = std::make_shared<Model>(path);
        Reader reader(gltf, path, fs::path(file).parent_path());
        // glTF lists children only, so the parents are found by turning those lists round; a node
        // that no list names keeps -1 and is a root.
        std::vector<int> parents(gltf.nodes.size(), -1);
        for (size_t i = 0; i < gltf.nodes.size(); ++i) {
            for (int child : gltf.nodes[i].children) {
                // Checked before the write to `parents`, which a bad number would put outside the
                // vector.
                if (child < 0 || child >= static_cast<int>(gltf.nodes.size()))
                    throw Refused("a node's child is missing");
                parents[child] = static_cast<int>(i);
            }
        }
        // Nodes keep the file's order, so the numbers in `parents` hold for `nodes_` too. A mesh's
        // triangles are stored again in each ancestor that draws it, so any node can be drawn
        // alone.
        for (size_t i = 0; i < gltf.nodes.size(); ++i)
            model->nodes_.push_back({gltf.nodes[i].name, parents[i], reader.parts(static_cast<int>(i)), {}});
        if (model->nodes_.empty()) throw Refused("no nodes");
        model->linkLods();
        return model;
    } catch (const std::exception& e) {
        error = file + ": " + e.what();
        return nullptr;
    }
}

// The "model:" prefix keeps these entries apart from other kinds of asset with the same path,
// which the unchecked cast relies on. Only successes are cached, so a failed path is tried again
// at the next call.
template <>
std::shared_ptr<Model> Assets::get<Model>(const std::string& path, std::string* error) {
    if (auto it = cache_.find("model:" + path); it != cache_.end()) return std::static_pointer_cast<Model>(it->second);
    std::string why;
    const std::string file = fileFor(path, {".glb"});
    auto model = file.empty() ? nullptr : Model::read(path, file, why);
    if (file.empty()) why = "no model \"" + path + "\" (looked for " + root_ + "/" + path + ".glb)";
    if (!model) {
        if (error) *error = why;
        return nullptr;
    }
    cache_["model:" + path] = model;
    return model;
}

}  // namespace rt
